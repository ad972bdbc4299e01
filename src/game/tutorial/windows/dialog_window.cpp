/*
 * Plays dialogue tasks one at a time: each line is shown on its side, typed out and held until a
 * tap or a timeout, and the last line may be followed by a choice of answers. Display runs the
 * whole course and shares its state with the callbacks through the window's members. _currentTask
 * is the task that holds the window, and _nextTask is the latest one asked for, or a cancel mark.
 * Whenever the two differ, the steps of the running display cut themselves short and it ends.
 * Since the window can be destroyed or handed over during any wait, Display checks both after each
 * step before touching members again.
 */
#include "game/tutorial/windows/dialog_window.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_audio.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/harem.h"
#include "config/tables/heroes.h"
#include "config/tables/player.h"
#include "core/audio_manager.h"
#include "core/timer.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/windows/dialog_parts.h"
#include "texts/tutorial.h"
#include "ui/utils/icons.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(DialogWindow, WindowBase,
              Fields(Typer, LeftGroup, RightGroup, ClickSymbol, RenderTextureTool,
                     AnswerItemTemplate, AnswerListRoot),
              Methods(OnClickNext));

namespace {

using Type = DialogItem::DialogType;

// The guide's figure in the UI catalogue.
constexpr std::string_view GuideFigure = "GuideFigure";

// The appearance of the lord's avatar, or null.
Ref<PlayerShowDefine> LordLook() {
    // Null when there is no player manager, no player data or no row for the avatar, so callers
    // must test it.
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> data = players ? players->mPlayerData() : nullptr;
    return data ? TabtoyLoaderExtension::ToPlayerShowDefine.Find(data->avatar) : nullptr;
}

std::string LordName() {
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> data = players ? players->mPlayerData() : nullptr;
    return data ? data->name : std::string();
}

}  // namespace

void DialogWindow::OnAwake() {
    WindowBase::OnAwake();
    const Handle<Node> pool = Node::Create("Pool", node());
    _answerPool = SceneObjectPool::CreateSetActivePool("answerPool", pool, false);
    ClickSymbol->SetActive(false);
}

void DialogWindow::DoDisable() {
    Log::Info("DoDisable CancelCurrentTask");
    // Cleared before the cancel mark is set, so that a display waiting for its turn is let through
    // and does not wait on a window that is hidden.
    _currentTask = nullptr;
    CancelCurrentTask();
}

void DialogWindow::CancelCurrentTask() {
    // The click ends a typing or a wait in progress, and the fresh cancel mark, which equals no
    // shown task, makes the running display stop after its current step.
    _clicked = true;
    _nextTask = Share(DialogTask{.IsCancel = true});
}

bool DialogWindow::CurrentTaskShouldSkip() const {
    return _nextTask && _nextTask != _currentTask && _currentTask;
}

// A display asks after its own task: the window's current one is cleared at once when it hides,
// and the next display may have taken its place before this one has seen the cancel.
bool DialogWindow::ShouldSkip(const Ref<DialogTask>& task) const {
    return _nextTask && _nextTask != task;
}

void DialogWindow::OnClickSelectIndex(int index) {
    // Writes into the result of the display that last took the window; ShowAnswerList polls that
    // same object.
    if (_result) {
        _result->AnswerIndex = index;
    }
}

// Follows the order of the children under the list's root and leaves out inactive ones, so a
// position here need not be the child's position there.
List<Handle<Node>> DialogWindow::AnswerButtons() const {
    List<Handle<Node>> buttons;
    for (int i = 0; i < AnswerListRoot->ChildCount(); ++i) {
        if (const Handle<Node> child = AnswerListRoot->Child(i); child->ActiveSelf()) {
            buttons.Add(child);
        }
    }
    return buttons;
}

Task<DialogWindow::DialogResult> DialogWindow::Display(Ref<DialogTask> task) {
    const Handle<DialogWindow> self(this);
    // Set before the wait below: this is what tells the running display to step aside.
    _nextTask = task;
    while (_currentTask) {
        co_await Wait::NextFrame();
        if (!self) {
            co_return DialogResult{.ResultEnum = DialogResultEnum::Canceled};
        }
    }
    // No wait lies between the loop's last look at _currentTask and this line, so two waiting
    // displays cannot both take the window. One that was itself replaced while waiting still takes
    // its turn, but its first line is cut short at once and it ends with Override.
    _currentTask = task;
    _queue = task->DialogItems;
    // Shared rather than local, because the answer buttons write the index into it through _result
    // while this display waits.
    const Ref<DialogResult> result = Share(DialogResult{});
    _result = result;
    // Hidden while it waited and overtaken at once by the next display, which holds the window's
    // lines now: it ends there, and leaves them and the window to that one.
    const auto overtaken = [&] {
        if (_currentTask == task) {
            return false;
        }
        // After a hide alone _nextTask is the cancel mark, which gives Canceled; if a new display
        // has replaced the mark, the result is Override.
        result->ResultEnum = _nextTask && _nextTask != task && !_nextTask->IsCancel
                                 ? DialogResultEnum::Override
                                 : DialogResultEnum::Canceled;
        return true;
    };
    try {
        ReleaseAnswer();
        while (!_queue.IsEmpty()) {
            // A copy, since another display may replace the queue while this line is being shown.
            const DialogItem item = _queue[0];
            co_await ShowItem(item);
            // The window is gone, so no member may be read or reset from here on.
            if (!self) {
                co_return DialogResult{.ResultEnum = DialogResultEnum::Canceled};
            }
            if (overtaken()) {
                co_return *result;
            }
            co_await WaitForClick(task->AutoCloseTime);
            if (!self) {
                co_return DialogResult{.ResultEnum = DialogResultEnum::Canceled};
            }
            if (overtaken()) {
                co_return *result;
            }
            // Keeps the voice of a line that was tapped away from running on into the next line or
            // the answers.
            StopAudioClip();
            // The line just shown is still in the queue, so a count of 1 means it was the last.
            // With three lines the count is 3, 2 and then 1, and the answers appear only the third
            // time. The removal below must therefore stay after this test.
            if (_queue.Count() == 1 && task->Answers && !task->Answers->IsEmpty() &&
                !ShouldSkip(task)) {
                co_await ShowAnswerList(*task->Answers);
                if (!self) {
                    co_return DialogResult{.ResultEnum = DialogResultEnum::Canceled};
                }
                if (overtaken()) {
                    co_return *result;
                }
            }
            _queue.RemoveAt(0);
            if (ShouldSkip(task)) {
                // A newer task ends this one early even after its last line; an answer chosen
                // before that stays in the result.
                result->ResultEnum =
                    _nextTask->IsCancel ? DialogResultEnum::Canceled : DialogResultEnum::Override;
                break;
            }
        }
    } catch (...) {
        // A fault of the row must not hold up the displays that come after it.
        if (_currentTask == task) {
            _currentTask = nullptr;
        }
        throw;
    }
    // Frees the window for a waiting display, but only if this one still holds it. The queue can
    // still have lines after an early end.
    if (_currentTask == task) {
        _currentTask = nullptr;
        _queue.Clear();
    }
    co_return *result;
}

void DialogWindow::ShowSide(const Handle<DialogLayoutGroup>& group, const DialogItem& item) {
    // Heroes and beauties are drawn as models through the render texture; the lord and the guide
    // have figures of their own, and a raw line has neither figure nor name.
    const bool model = item.Type == Type::Hero || item.Type == Type::Beauty;
    group->NameTxt->node()->SetActive(item.Type != Type::Raw);
    group->RenderTargetImage->node()->SetActive(model);
    RenderTextureTool->node()->SetActive(model);
    group->PlayerRoleTrans->SetActive(item.Type == Type::Player);
    group->GuideRoleTrans->SetActive(item.Type == Type::Guide);
}

Task<> DialogWindow::ShowItem(DialogItem item) {
    const bool right = item.Dir == DialogItem::Direction::Right;
    const Handle<DialogLayoutGroup> group = right ? RightGroup : LeftGroup;
    group->node()->SetActive(true);
    (right ? LeftGroup : RightGroup)->node()->SetActive(false);
    ShowSide(group, item);
    bool isBoy = false;
    switch (item.Type) {
    case Type::Hero:
        group->NameTxt->SetText(item.isShadowHero
                                    ? Localized(Texts::ShadowHeroName)
                                    : LanguageManager::ToLanguage(item.HeroConfig->nameId));
        // One render texture tool serves both sides, so its output is pointed at this side's image
        // before the model is set.
        RenderTextureTool->ChangeTargetImage(group->RenderTargetImage);
        RenderTextureTool->SetModel(item.HeroConfig->model, 1, false, item.isShadowHero);
        break;
    case Type::Player: {
        // The lord's figure is made once and kept; later lines only move it to the holder of the
        // side that speaks. The guide's figure below is treated the same way.
        if (!_playerRole) {
            _playerRole = UIUtils::CreateSelfSkeletonRole(group->PlayerRoleTrans);
        }
        if (_playerRole) {
            _playerRole->SetParent(group->PlayerRoleTrans);
        }
        group->NameTxt->SetText(LordName());
        const Ref<PlayerShowDefine> look = LordLook();
        // Without a look the lord counts as no boy, and the common clip is used.
        isBoy = look && look->sex == 1;
        break;
    }
    case Type::Guide:
        if (!_guideRole) {
            _guideRole = AC_UI::GetAssetFromUI<Node>(GuideFigure, group->GuideRoleTrans);
        }
        if (_guideRole) {
            _guideRole->SetParent(group->GuideRoleTrans);
        }
        group->NameTxt->SetText(Localized(Texts::GuideName));
        break;
    case Type::Beauty:
        group->NameTxt->SetText(LanguageManager::ToLanguage(item.BeautyConfig->nameId));
        RenderTextureTool->ChangeTargetImage(group->RenderTargetImage);
        RenderTextureTool->SetModel(item.BeautyConfig->model, 1, false, false);
        break;
    case Type::Raw:
        break;
    }
    // Forgets earlier taps, which would otherwise finish this line's typing at its first step.
    _clicked = false;
    PlayAudioClip(item, isBoy);
    // Held for the check below, which must go on asking about this display even when the window's
    // current task is cleared or replaced.
    const Ref<DialogTask> task = _currentTask;
    const std::string word = item.Word;
    co_await Typer->Run(word, {this, [this, task, word] {
                                   if (!_clicked && !ShouldSkip(task)) {
                                       return true;
                                   }
                                   // A tap during the typing puts up the whole line and stops its
                                   // voice. It does not turn to the next line, because
                                   // WaitForClick clears the click again and waits for another.
                                   Typer->WordText->SetText(word);
                                   StopAudioClip();
                                   return false;
                               }});
}

Task<> DialogWindow::WaitForClick(float time) {
    const Handle<DialogWindow> self(this);
    // Shared with the timer, which may fire after a tap has already ended this wait; it then sets
    // a flag that no one reads.
    const Ref<bool> timedOut = Share(false);
    if (time > 0) {
        Timer::DelayAction(time, Unowned([timedOut] { *timedOut = true; }));
    }
    ClickSymbol->SetActive(true);
    // Drops the tap that may have finished the typing, so that the full line stays up until a new
    // one.
    _clicked = false;
    const Ref<DialogTask> task = _currentTask;
    while (!_clicked && !*timedOut && !ShouldSkip(task)) {
        co_await Wait::NextFrame();
        if (!self) {
            co_return;
        }
    }
    ClickSymbol->SetActive(false);
}

Task<> DialogWindow::ShowAnswerList(List<DialogAnswer> answers) {
    const Handle<DialogWindow> self(this);
    const Ref<DialogResult> result = _result;
    // Marks the choice as open; the loop below ends when a button writes an index of 0 or more.
    result->AnswerIndex = -1;
    _answerPool->ConstrainAndGetList<AnswerItemView>(
        AnswerItemTemplate, AnswerListRoot, answers.Count(),
        {this, [this, &answers](Handle<AnswerItemView> view, int i) {
             view->Setup(i, answers[i], {this, &DialogWindow::OnClickSelectIndex});
         }});
    const Ref<DialogTask> task = _currentTask;
    // The task's AutoCloseTime has no part here: only a choice, or a newer or cancelling task,
    // ends the wait.
    while (result->AnswerIndex == -1 && !ShouldSkip(task)) {
        co_await Wait::NextFrame();
        if (!self) {
            co_return;
        }
    }
}

// Called as a display begins, so the buttons of an earlier choice do not stand beside the new
// lines.
void DialogWindow::ReleaseAnswer() {
    _answerPool->ReleaseAllChildren(AnswerListRoot, AnswerItemTemplate);
}

void DialogWindow::PlayAudioClip(const DialogItem& item, bool IsBoy) {
    std::string name = LanguageManager::ToLanguageAssetName(item.audioClip, true);
    // The boy's clip has the same name with "b_" in front, and is used only when the catalogue
    // holds it. For a clip "x" the lookup tries the localised "b_x" first and falls back to the
    // localised "x".
    if (IsBoy) {
        if (std::string boy = LanguageManager::ToLanguageAssetName("b_" + item.audioClip, true);
            AC_Audio::IsIn_AC_Audio(boy)) {
            name = std::move(boy);
        }
    }
    if (item.audioClip.empty() || !AC_Audio::IsIn_AC_Audio(name)) {
        // A line without a clip of its own still silences the one before it.
        StopAudioClip();
        return;
    }
    StopAudioClip();
    _audioSource = AudioManager::PlaySound(name, false);
}

void DialogWindow::StopAudioClip() {
    // Null until a first clip has been played.
    if (_audioSource) {
        _audioSource->Stop();
        _audioSource->SetClip(nullptr);
    }
}

}  // namespace r47
