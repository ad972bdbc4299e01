// A story dialogue over the game: its lines typed out beside the speaker's figure, a tap to go on,
// and after the last line the answers, of which the lord chooses one.
#pragma once

#include "game/tutorial/dialog_items.h"
#include "ui/framework/window_base.h"

namespace r47 {

class AudioSource;
class DialogLayoutGroup;
class DialogTyper;
class RenderTextureTool;
class SceneObjectPool;

class DialogWindow : public WindowBase {
public:
    using DialogAnswer = r47::DialogAnswer;

    struct DialogTask {
        bool IsCancel = false;
        List<DialogItem> DialogItems;
        std::optional<List<DialogAnswer>> Answers;
        // 0 or less: each line waits for a tap.
        float AutoCloseTime = 0;
    };

    enum class DialogResultEnum { Normal = 0, Override = 1, Canceled = 2 };

    struct DialogResult {
        DialogResultEnum ResultEnum = DialogResultEnum::Normal;
        // Among the row's answers that are not empty; -1 until one is chosen.
        int AnswerIndex = -1;
    };

    Handle<DialogTyper> Typer;
    Handle<DialogLayoutGroup> LeftGroup;
    Handle<DialogLayoutGroup> RightGroup;
    Handle<Node> ClickSymbol;
    Handle<r47::RenderTextureTool> RenderTextureTool;
    Handle<Node> AnswerItemTemplate;
    Handle<Node> AnswerListRoot;

    // Shows the task once the one before it has stepped aside; a newer task makes this one end
    // after its current step, with Override.
    Task<DialogResult> Display(Ref<DialogTask> task);
    void CancelCurrentTask();
    bool CurrentTaskShouldSkip() const;
    void OnClickNext() { _clicked = true; }
    void OnClickSelectIndex(int index);

    // The task shown, or null.
    const Ref<DialogTask>& CurrentTask() const { return _currentTask; }
    // The answers' buttons shown.
    List<Handle<Node>> AnswerButtons() const;

protected:
    void OnAwake() override;
    void DoDisable() override;

private:
    Task<> ShowItem(DialogItem item);
    Task<> WaitForClick(float time);
    Task<> ShowAnswerList(List<DialogAnswer> answers);
    void ReleaseAnswer();
    void PlayAudioClip(const DialogItem& item, bool IsBoy);
    void StopAudioClip();
    void ShowSide(const Handle<DialogLayoutGroup>& group, const DialogItem& item);
    bool ShouldSkip(const Ref<DialogTask>& task) const;

    Handle<SceneObjectPool> _answerPool;
    List<DialogItem> _queue;
    bool _clicked = false;
    Handle<Node> _playerRole;
    Handle<Node> _guideRole;
    Handle<AudioSource> _audioSource;
    Ref<DialogTask> _nextTask;
    Ref<DialogTask> _currentTask;
    Ref<DialogResult> _result;
};

}  // namespace r47
