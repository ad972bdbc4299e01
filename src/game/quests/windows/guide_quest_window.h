// The quest chapters: the current chapter's quests with their claim and go buttons, the chapter's
// reward and its claim, and a hand on the next thing to do. The city shows the chapter's current
// quest while chapters remain, and the first main quest once all are done.
#pragma once

#include "game/common/claim_guard.h"
#include "game/common/quests/quests_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Animator;
class Button;
class EasyGrid;
class Label;
class UIGridCount;
class UISelectGroup;

// A hand over a target, and a ring round it, which the next touch anywhere puts away; the touch
// still reaches what it lands on.
class QuestPointer : public Component {
public:
    Handle<Node> hand;

    void PointAt(const Handle<Node>& target);
    void Hide();
    bool IsShown() const { return node()->ActiveSelf(); }

private:
    void Update() override;
};

class GuideQuestItem : public UIGridItemBase {
public:
    Ref<QuestsData> questsData;
    Ref<QuestsDefine> questsDefine;
    Handle<Node> stateObj;
    Handle<Label> content;
    Handle<Label> num;
    Handle<UISelectGroup> recieveSelect;
    Handle<Button> goBtn;
    Handle<Button> recieveBtn;
    Handle<EasyGrid> gridCount;

    using UIGridItemBase::ShowData;
    void ShowData(int questId);
    // The claim of a quest that can be claimed, else the go.
    Handle<Node> GetCurrentBtn() const;
    void GoBtn();
    Task<> RecieveBtn();
    void ShowReward();

private:
    int questId_ = 0;
    ClaimGuard claim_;
};

class GuideQuestWindow : public WindowBase {
public:
    // The quests that the hand passes over while the lord has an army out attacking a monster.
    static constexpr std::array SpecialQuests = {60019, 60034, 60043};

    struct TransformData {
        Handle<Label> chapter;
        Handle<Label> chapterName;
        Handle<Label> content;
        Handle<Label> questCount;
        Handle<UIGridCount> questGrid;
        Handle<EasyGrid> rewardGrid;
        Handle<UISelectGroup> rewardBtnSelect;
        Handle<Button> recieveAllBtn;
    };

    TransformData data;
    Handle<QuestPointer> mask;
    Ref<QuestsChapterDefine> chapterDefine;
    int id = 0;
    Dict<int, Handle<GuideQuestItem>> itemList;

    static void OpenChapterWindow();
    void ShowData(int chapterId);
    void InitData();
    void OnChapterChange();
    Handle<GuideQuestItem> GetItemById(int questId) const { return itemList.GetOr(questId); }
    Task<> RecieveAllReward();
    Task<bool> QuestToServerToRecieve();
    List<IntPair> GetAllRewards() const;
    Handle<Node> GetCurrentGuideObj() const;
    static bool SpecialQuest(int questId);
    Task<> WaitForPointDown();
    void OnGuideEnd();

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    ClaimGuard claim_;
};

// The city's line of the current chapter's quest, which opens the chapter.
class MainCityGuideQuest : public Component {
public:
    // What shows of the widget, which hides it while there is no quest to show.
    Handle<Node> guideObj;
    Handle<Label> content;
    Handle<Node> completeObj;
    Handle<Node> recieveEffectObj;
    Ref<QuestsData> questsData;

    void OnChapterChange() { SetCurrentData(Manager<QuestsManager>().GetCurrentGuideQuest()); }
    void SetCurrentData(const Ref<QuestsData>& quest);
    void OpenChapterWindow() { GuideQuestWindow::OpenChapterWindow(); }

protected:
    void OnEnable() override;
};

// The city's first main quest, once every chapter is done: claimed from there, or gone to.
class MainCityMainQuest : public Component {
public:
    Handle<Node> commendObj;
    Handle<Label> questTitle;
    Handle<Label> questProgress;
    Handle<Node> questState;
    Handle<Node> questCompleteEffect;
    Handle<Node> finishState;
    // Shown while the quest waits to be done, playing its state "Quest"; a widget may have none.
    Handle<Animator> guideAnimator;
    Ref<QuestsData> questData;

    void ShowCommendQuests();
    void CompleteBtn();
    Task<> CompleteQuest();

protected:
    void OnEnable() override;

private:
    ClaimGuard claim_;
};

}  // namespace r47
