/*
 * Shows the current chapter's quests in a window and the quest to follow next in two widgets of
 * the city. The window takes its chapter id from QuestsManager, and InitData rebuilds everything
 * from that id; the manager's OnChange and OnChapterChange events run it again, so claims need no
 * redraw of their own. After each rebuild a pointer is set on the button to press next. Claims are
 * sent through QuestsManager and guarded against double taps by a ClaimGuard. The main quest
 * widget stays hidden until the chapters have ended.
 */
#include "game/quests/windows/guide_quest_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "core/color_utils.h"
#include "engine/animation/animator.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/items.h"
#include "game/common/faces/quests.h"
#include "game/common/items/drop_manager.h"
#include "game/common/jumps.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/quests/windows/quests_window.h"
#include "texts/hero_visit.h"
#include "texts/quests.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/edition.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using GuideQuestWindowData = GuideQuestWindow::TransformData;
R47_RECORD(GuideQuestWindowData, Fields(chapter, chapterName, content, questCount, questGrid,
                                        rewardGrid, rewardBtnSelect, recieveAllBtn));
R47_COMPONENT(QuestPointer, Component, Fields(hand));
R47_COMPONENT(GuideQuestItem, UIGridItemBase,
              Fields(stateObj, content, num, recieveSelect, goBtn, recieveBtn, gridCount),
              Methods(GoBtn, RecieveBtn, ShowReward));
R47_COMPONENT(GuideQuestWindow, WindowBase, Fields(data, mask), Methods(RecieveAllReward));
R47_COMPONENT(MainCityGuideQuest, Component,
              Fields(guideObj, content, completeObj, recieveEffectObj), Methods(OpenChapterWindow));
R47_COMPONENT(MainCityMainQuest, Component,
              Fields(commendObj, questTitle, questProgress, questState, questCompleteEffect,
                     finishState),
              Optional(guideAnimator), Methods(CompleteBtn));

namespace {

QuestsManager& Quests() { return Manager<QuestsManager>(); }

List<IntPair> FixedItems(int dropId) { return Manager<DropManager>().GetFixedtems(dropId); }

// The masks of a row's claim switch, and of the chapter's.
constexpr int RowGo = 1;
// The values are single bits, which is why 4 follows 2.
constexpr int RowClaim = 2;
constexpr int RowClaimed = 4;
constexpr int AwardReady = 1;
constexpr int AwardWaiting = 2;
// A chapter's guide that leads to these needs the city first.
constexpr std::array CityGuides = {"706", "501"};

// Without a guide manager the tutorial counts as not ended, so the city widgets stay hidden.
bool TutorialEnded() {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    return guide && guide->IsGuideEnd();
}

// Uses the centre of the rectangle, not the node's origin, which may lie elsewhere. A rectangle
// from (0, 0) to (200, 80) gives the local point (100, 40); the fourth coordinate of 1 lets the
// matrix apply its translation too.
Vector3 CentreOf(const Handle<Node>& target) {
    const Vector2 centre = target->LocalRect().Center();
    return Vector3(target->LocalToWorld() * Vector4(centre.x, centre.y, 0, 1));
}

// A chapter quest's jump is its first entry, its parts joined by ":".
void OpenChapterQuickGuide(const List<std::string>& quickOpen) {
    // Later entries are ignored. A first entry of "12:706" is passed on as the two texts "12" and
    // "706"; a missing or empty one makes no jump.
    if (!quickOpen.IsEmpty() && !quickOpen[0].empty()) {
        Jumps::Open("QuestsQuickOpen", {.texts = Split(quickOpen[0], ':')});
    }
}

}  // namespace

// The pointer.

void QuestPointer::PointAt(const Handle<Node>& target) {
    node()->SetActive(true);
    hand->SetPosition(CentreOf(target));
}

void QuestPointer::Hide() { node()->SetActive(false); }

void QuestPointer::Update() {
    // Any press hides the pointer, wherever it lands. It comes back when the window next rebuilds
    // itself.
    if (Input::GetMouseButtonDown() || Input::TouchCount() > 0) {
        Hide();
    }
}

// A row.

void GuideQuestItem::ShowData(int questId) {
    // Fills the row from two sources that can each be missing: the player's progress and the
    // config row. Without progress the row reads 0/0 and offers the go button; without a config
    // row its text is empty and drop id 0 is used for the reward.
    questId_ = questId;
    questsData = Quests().GetQuestsById(questId);
    questsDefine = TabtoyLoaderExtension::ToQuestsDefine.Find(questId);
    node()->name = Format("quest{0}", questId);
    content->SetText(questsDefine ? Localized(questsDefine->descId) : "");
    const std::string shown = Format("{0}", questsData ? questsData->ShownValue() : 0);
    // Only the reached value is coloured white; the total after the slash keeps the label's own
    // colour.
    num->SetText(ColorUtils::withColor(shown, ColorUtils::WHITE) +
                 Format("/{0}", questsData ? questsData->maxValue : 0));
    const QuestsState state = questsData ? questsData->state : QuestsState::Unreceived;
    stateObj->SetActive(questsData && questsData->IsDone());
    // Finished means done but not yet claimed, Delivered means claimed. Any other state, the
    // fallback for missing progress included, shows the go button.
    recieveSelect->Show(state == QuestsState::Finished    ? RowClaim
                        : state == QuestsState::Delivered ? RowClaimed
                                                          : RowGo);
    gridCount->UpdateList(FixedItems(questsDefine ? questsDefine->reward : 0));
}

// Gives the node for the pointer and for UIUtils::GetGuideQuestBtn. Only a claimable row gives its
// claim button; a claimed one gives the go button.
Handle<Node> GuideQuestItem::GetCurrentBtn() const {
    const bool claimable = questsData && questsData->state == QuestsState::Finished;
    return claimable ? recieveBtn->node() : goBtn->node();
}

void GuideQuestItem::GoBtn() {
    if (!questsData || !questsDefine) {
        return;
    }
    UIManager::Instance().FinishWindow<GuideQuestWindow>();
    OpenChapterQuickGuide(questsDefine->quickOpen);
}

Task<> GuideQuestItem::RecieveBtn() {
    if (questsData) {
        // The guard belongs to the row, so a running claim here does not block the other rows.
        co_await ClaimQuest(claim_, questsData);
    }
}

void GuideQuestItem::ShowReward() {
    if (questsData) {
        ShowQuestReward(*questsData);
    }
}

// The window.

void UIUtils::OpenChapterWindow() { GuideQuestWindow::OpenChapterWindow(); }

Handle<Node> UIUtils::GetGuideQuestBtn(int questId) {
    const Handle<GuideQuestWindow> window = UIManager::Instance().FindWindow<GuideQuestWindow>();
    // Gives null when the window is not open or holds no row for the quest, so callers have to
    // check.
    const Handle<GuideQuestItem> row = window ? window->GetItemById(questId) : nullptr;
    return row ? row->GetCurrentBtn() : nullptr;
}

void GuideQuestWindow::OpenChapterWindow() {
    // The chapter is handed over by ShowData after opening; DoEnable only subscribes and draws
    // nothing.
    const int chapter = Quests().chapterId;
    if (const Handle<GuideQuestWindow> window =
            UIManager::Instance().OpenWindow<GuideQuestWindow>()) {
        window->ShowData(chapter);
    }
}

void GuideQuestWindow::DoEnable() {
    Listen(Quests().OnChange, &GuideQuestWindow::InitData);
    Listen(Quests().OnChapterChange, &GuideQuestWindow::OnChapterChange);
}

void GuideQuestWindow::DoDisable() { OnGuideEnd(); }

void GuideQuestWindow::ShowData(int chapterId) {
    id = chapterId;
    InitData();
}

void GuideQuestWindow::InitData() {
    // An id without a config row gives empty texts, no quests and a count of (0/0) instead of
    // stopping.
    chapterDefine = TabtoyLoaderExtension::ToQuestsChapterDefine.Find(id);
    const List<int> ids =
        chapterDefine ? QuestsManager::ChapterQuestIds(*chapterDefine) : List<int>();
    data.chapterName->SetText(chapterDefine ? Localized(chapterDefine->nameId) : "");
    data.chapter->SetText(Localized(Texts::ChapterNumber, id));
    data.content->SetText(chapterDefine ? Localized(chapterDefine->descId) : "");
    const int done = ids.Count([](int questId) {
        const Ref<QuestsData> quest = Quests().GetQuestsById(questId);
        return quest && quest->IsDone();
    });
    data.questCount->SetText(Format("({0}/{1})", done, ids.Count()));
    // With 4 of 5 quests done the chapter's award waits; with 5 of 5 it is ready. Quests count as
    // done by IsDone, whether or not their own reward was claimed.
    data.rewardBtnSelect->Show(done < ids.Count() ? AwardWaiting : AwardReady);
    // Emptied before the grid is filled, because the callback below enters the rows again.
    // Otherwise the quests of an earlier chapter would stay in the map and could attract the
    // pointer.
    itemList.Clear();
    // The ids are captured by value, so the callback does not depend on this call's local list. A
    // cell that is not a GuideQuestItem is hidden and stays out of itemList.
    data.questGrid->SetCount(ids.Count(), {this, [this, ids](Handle<UIGridItemBase> cell, int at) {
                                               const Handle<GuideQuestItem> row =
                                                   cell.As<GuideQuestItem>();
                                               if (!row) {
                                                   cell->SetActive(false);
                                                   return;
                                               }
                                               row->ShowData(ids[at]);
                                               itemList.Set(ids[at], row);
                                           }});
    data.rewardGrid->UpdateList(FixedItems(chapterDefine ? chapterDefine->awards : 0));
    // Not awaited: the pointer is placed a frame later, from the rows as they stand then.
    [[maybe_unused]] const Task<> point = WaitForPointDown();
}

void GuideQuestWindow::OnChapterChange() {
    id = Quests().chapterId;
    // After the last chapter there is nothing to draw, so the window says so and closes instead of
    // rebuilding.
    if (!Quests().IsChapterEnd()) {
        InitData();
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::AllChaptersDone));
    FinishWindow();
}

// True only for a quest listed in SpecialQuests while an army queue is in the state QsAttMon. The
// pointer then passes over that quest. Without a queue manager the answer is false.
bool GuideQuestWindow::SpecialQuest(int questId) {
    if (std::find(SpecialQuests.begin(), SpecialQuests.end(), questId) == SpecialQuests.end()) {
        return false;
    }
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    return queues && queues->GetQueuesByType(static_cast<int>(wire::QueueType::QtArmy))
                         .Exists([](const Ref<FunctionQueue>& queue) {
                             return queue->data && queue->data->state == wire::QueueState::QsAttMon;
                         });
}

// Picks the button to press next, in this order: the claim button of a finished quest, the go
// button of the first unfinished quest that is not special, and the chapter's claim button if no
// quest is unfinished. If only special quests are unfinished, it gives null and nothing is pointed
// at.
Handle<Node> GuideQuestWindow::GetCurrentGuideObj() const {
    Handle<GuideQuestItem> running;
    bool anyRunning = false;
    for (const auto& [questId, row] : itemList) {
        if (!row || !row->questsData) {
            continue;
        }
        if (row->questsData->state == QuestsState::Finished) {
            return row->GetCurrentBtn();
        }
        if (row->questsData->state == QuestsState::Unfinished) {
            anyRunning = true;
            // Only remembered, not returned, because a finished quest later in the list still
            // comes first. With an unfinished row followed by a finished one, the second row is
            // chosen.
            if (!running && !SpecialQuest(questId)) {
                running = row;
            }
        }
    }
    if (running) {
        return running->GetCurrentBtn();
    }
    return anyRunning ? nullptr : data.recieveAllBtn->node();
}

Task<> GuideQuestWindow::WaitForPointDown() {
    // The wait is tied to this window. If there is no target afterwards, the pointer is left as it
    // is.
    co_await Wait::NextFrame(Handle<Component>(this));
    if (const Handle<Node> target = GetCurrentGuideObj()) {
        mask->PointAt(target);
    }
}

void GuideQuestWindow::OnGuideEnd() { mask->Hide(); }

List<IntPair> GuideQuestWindow::GetAllRewards() const {
    List<IntPair> items;
    for (const int questId :
         chapterDefine ? QuestsManager::ChapterQuestIds(*chapterDefine) : List<int>()) {
        const Ref<QuestsData> quest = Quests().GetQuestsById(questId);
        // Quests already delivered are left out, as their rewards were claimed earlier.
        if (quest && quest->state == QuestsState::Finished) {
            items.AddRange(FixedItems(quest->RewardId()));
        }
    }
    return items;
}

Task<bool> GuideQuestWindow::QuestToServerToRecieve() {
    // The chapter, its award, the quests' rewards and the last-chapter flag are all read before
    // the request. While it runs, a change event can replace chapterDefine and the quests' states,
    // and the tips would then name the wrong rewards.
    const Ref<QuestsChapterDefine> chapter = chapterDefine;
    if (!chapter) {
        co_return true;
    }
    const List<IntPair> award = FixedItems(chapter->awards);
    const List<IntPair> quests = GetAllRewards();
    // A nextId below 1 means that no chapter follows.
    const bool last = chapter->nextId < 1;
    if (!co_await Manager<QuestsManager>().GetChapterReward(chapter->id)) {
        UIUtils::SimpleTips(Localized(Texts::VisitClaimFailed));
        co_return true;
    }
    UIUtils::SimpleItemTipsResList(award);
    // Quests that were finished but unclaimed get their own list and tip; if there were none, only
    // the chapter's award is shown.
    if (!quests.IsEmpty()) {
        UIUtils::SimpleItemTipsList(quests);
        UIUtils::SimpleTips(Localized(Texts::ChapterQuestsClaimedToo));
    }
    if (last) {
        UIUtils::SimpleTips(Localized(Texts::LastChapterDone));
        UIUtils::GameEvent("mission_9th");
        FinishWindow();
    }
    co_return true;
}

Task<> GuideQuestWindow::RecieveAllReward() {
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    // Begin gives no hold while a claim is running, so a second tap ends here.
    if (!hold || !chapterDefine) {
        co_return;
    }
    // Copied before the claim, since chapterDefine may already be the next chapter's when the
    // answer arrives.
    const std::string guide = Trim(chapterDefine->guide);
    co_await QuestToServerToRecieve();
    // The guard covers only the request. A change of scene or a jump below does not keep it held.
    hold.reset();
    if (guide.empty()) {
        co_return;
    }
    const List<std::string> parts = Split(guide, ':');
    // The second part decides whether the city is needed: "12:706" has "706" and goes there first,
    // while "12:300" jumps from the current scene. A guide with only one part uses the fallback of
    // GetOr.
    const std::string second = parts.GetOr(1);
    if (std::find(CityGuides.begin(), CityGuides.end(), second) != CityGuides.end()) {
        // In the city only the window has to go; from another scene the change is awaited, so the
        // jump is not made before it has finished.
        if (SceneDirector::Instance().CurrentScene() == AC_Scenes::Items::MyCity) {
            UIManager::Instance().FinishWindow<GuideQuestWindow>();
        } else {
            co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true);
        }
    }
    co_await Wait::NextFrame();
    Jumps::Open("QuestsQuickOpen", {.texts = parts});
}

// The city's widgets.

void MainCityGuideQuest::OnEnable() {
    const Handle<QuestsManager> quests = FindManager<QuestsManager>();
    if (!quests) {
        guideObj->SetActive(false);
        return;
    }
    // Drawn once by hand, because the events only report later changes. Both events lead to the
    // same method, as the line shows the chapter as well as the quest's progress.
    OnChapterChange();
    Listen(quests->OnChapterChange, &MainCityGuideQuest::OnChapterChange);
    Listen(quests->OnChange, &MainCityGuideQuest::OnChapterChange);
}

void MainCityGuideQuest::SetCurrentData(const Ref<QuestsData>& quest) {
    // Stored even when the widget stays hidden because the tutorial has not ended.
    questsData = quest;
    const bool shown = quest && TutorialEnded();
    guideObj->SetActive(shown);
    if (!shown) {
        return;
    }
    completeObj->SetActive(quest->IsDone());
    recieveEffectObj->SetActive(true);
    const QuestsManager& quests = Quests();
    const IntPair done = quests.GetCurrentCompleteGuideQuest();
    const Ref<QuestsChapterDefine> chapter =
        TabtoyLoaderExtension::ToQuestsChapterDefine.Find(quests.chapterId);
    // A quest whose reward was already claimed gives way to the chapter's name; otherwise the
    // quest's own name is shown. In the line below, done.x and done.y fill the two places after
    // the chapter number.
    const int name =
        quest->state == QuestsState::Delivered ? (chapter ? chapter->nameId : 0) : quest->NameId();
    content->SetText(
        Localized(Texts::ChapterWidgetLine, quests.chapterId, done.x, done.y, Localized(name)));
}

void MainCityMainQuest::OnEnable() {
    // Switched off first, so that the effect of an earlier claim does not show again when the
    // widget is enabled.
    questCompleteEffect->SetActive(false);
    const Handle<QuestsManager> quests = FindManager<QuestsManager>();
    if (!quests) {
        commendObj->SetActive(false);
        return;
    }
    ShowCommendQuests();
    Listen(quests->OnChange, &MainCityMainQuest::ShowCommendQuests);
}

void MainCityMainQuest::ShowCommendQuests() {
    const QuestsManager& quests = Quests();
    // The chapters come first: until they have ended, this widget stays hidden and its quest is
    // not updated.
    if (!quests.IsChapterEnd()) {
        commendObj->SetActive(false);
        return;
    }
    questData = quests.GetFirstMainData();
    // Hidden until the tutorial has ended, but the texts below are filled in as long as there is a
    // quest.
    commendObj->SetActive(questData && TutorialEnded());
    if (!questData) {
        return;
    }
    questTitle->SetText(Localized(questData->NameId()));
    questProgress->SetText(UIUtils::ResourceFormatByInt(questData->ShownValue()) + "/" +
                           UIUtils::ResourceFormatByInt(questData->maxValue));
    const bool claimable = questData->state == QuestsState::Finished;
    questState->SetActive(claimable);
    finishState->SetActive(claimable);
    // The animator is registered as optional, hence the check. It runs only while the quest is
    // still open; a claimable quest shows its finish marks instead.
    if (guideAnimator) {
        guideAnimator->node()->SetActive(!claimable);
        if (!claimable) {
            guideAnimator->Play("Quest");
        }
    }
}

void MainCityMainQuest::CompleteBtn() {
    if (!questData) {
        return;
    }
    // A finished quest is claimed, any other leads to its jump. The claim's sound plays at once,
    // without waiting for the server; a quest without a jump does nothing and stays silent.
    if (questData->state == QuestsState::Finished) {
        [[maybe_unused]] const Task<> claim = CompleteQuest();
        AudioManagerExtension::PlaySound(AC_Audio::Items::renwu_lingqu);
        return;
    }
    if (HasQuickOpen(*questData)) {
        GoToQuest(*questData);
        AudioManagerExtension::PlaySound(AC_Audio::Items::dianji);
    }
}

Task<> MainCityMainQuest::CompleteQuest() {
    // A tap during a running claim gets no hold and sends no second request.
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    if (!hold || !questData) {
        co_return;
    }
    const bool claimed = co_await Manager<QuestsManager>().QuestsAward(questData->id);
    hold.reset();
    if (claimed) {
        // Switched off and on again to restart the effect: it may still be active from the last
        // claim, and switching it on alone would then change nothing.
        questCompleteEffect->SetActive(false);
        questCompleteEffect->SetActive(true);
    }
}

}  // namespace r47
