/*
 * Draws one stage of the event at a time and sends the claims made from it. Two panels drive the
 * view: inStageMes, the server's latest for the lord's own stage, and selectedPanel, the one on
 * screen; comparing their ids tells whether the stage shown is passed, current or ahead. ShowData
 * sets both, a stage toggle changes only selectedPanel, and either way RefreshData leads to
 * InitData, which redraws each part and hands every target to its TiggerHeroItem row. A target's
 * claim is followed by a request for a new panel, which returns through OnPanelChange, while the
 * stage's claim closes the window.
 */
#include "game/hero_visit/windows/tigger_hero_window.h"

#include "app/language_manager.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/quests/task_row.h"
#include "game/hero_visit/windows/tigger_hero_rank_window.h"
#include "texts/hero_visit.h"
#include "texts/heroes.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

using TiggerHeroItemData = TiggerHeroItem::TransformData;
// The window handle is filled at run time by SetList. A row without it still works, but shows no
// count and takes its mark from the target's state alone.
R47_RECORD(TiggerHeroItemData, Fields(stateObj, content, num, recieveSelect, goBtn, recieveBtn),
           Optional(itemIcon, itemNum, gridCount, scroll, window));
R47_COMPONENT(TiggerHeroItem, UIGridItemBase, Fields(data), Methods(ShowReward));
using TiggerHeroWindowData = TiggerHeroWindow::TransformData;
R47_RECORD(TiggerHeroWindowData,
           Fields(title, chapterName, content, timeTxt, countDownTime, lockTime, finishTime,
                  inStageTime, questCount, questGrid, rewardGrid, rewardBtnSelect, recieveAllBtn,
                  leftToggleItem));
R47_COMPONENT(TiggerHeroWindow, WindowBase, Fields(data), Methods(OnRankBtnClick));

namespace {

using TabtoyLoaderExtension::ToTiggerHeroDefine;
using TabtoyLoaderExtension::ToTiggerHeroTargetDefine;

// How a tip of the event is shown.
void Tip(int textId) { UIUtils::SimpleTips(Localized(textId), 0.6F, 1.2F); }

// Without a drop manager the list is empty, so callers have no items to show rather than a null to
// follow.
List<IntPair> FixedItemsOf(int dropGroup) {
    const DropManager* drops = FindManager<DropManager>().Get();
    return drops ? drops->GetFixedtems(dropGroup) : List<IntPair>();
}

// The stage's targets at state 0, as the client shows a stage other than the lord's own.
Ref<wire::SC_TiggerHeroPanel> Placeholder(const TiggerHeroDefine& row) {
    // Only the id and the targets are filled in. The dates, the stage's claim state and the
    // progress keep their defaults, which is why the drawing code has to cope with a panel that
    // has no dates.
    const Ref<wire::SC_TiggerHeroPanel> panel = Share(wire::SC_TiggerHeroPanel{.id = row.id});
    // A part that is no number, or whose id has no row, is left out: "101, 102,,x" gives the
    // targets 101 and 102 when both have rows.
    for (const std::string& part : SplitNonEmpty(row.targets, ',')) {
        const std::optional<int> id = TryParseInt(Trim(part));
        if (const Ref<TiggerHeroTargetDefine> target =
                id ? ToTiggerHeroTargetDefine(*id) : nullptr) {
            panel->targetInfo.Add(Share(wire::TiggerHeroTargetInfo{.id = target->id}));
        }
    }
    return panel;
}

}  // namespace

// --- a target ---------------------------------------------------------------------------------

void TiggerHeroItem::OnEnable() {
    data.goBtn->onClick.Add(WhileEnabled(), [this] { GoBtn(); });
    data.recieveBtn->onClick.Add(WhileEnabled(), [this] { RecieveBtn(); });
}

void TiggerHeroItem::ShowData(const Any& target) {
    targetData = target.As<Ref<wire::TiggerHeroTargetInfo>>();
    // May be null when the id has no row. The text is then blank, and the go button, the claim's
    // item list and the reward view each check for it.
    targetDefine = ToTiggerHeroTargetDefine(targetData->id);
    SetContent(targetDefine ? LanguageManager::ToLanguage(targetDefine->desId) : "");
    SetNum(targetData->cur, targetData->needValue);
    SetCompleteState(TiggerHeroWindow::IsComplete(*targetData));
    // State 1 is a finished target whose reward waits and 2 one already claimed; any other value
    // counts as in progress.
    int mark = targetData->state == 1 ? Claimable : targetData->state == 2 ? Claimed : InProgress;
    // The stage outranks the target's own state. With the lord in stage 13, each row of stage 12
    // is marked Passed and each row of stage 14 Ahead, whatever its state; only stage 13 keeps the
    // marks worked out above.
    if (const Handle<TiggerHeroWindow>& window = data.window) {
        if (window->selectedPanel->id < window->inStageMes->id) {
            mark = Passed;
        } else if (window->inStageMes->id < window->selectedPanel->id) {
            mark = Ahead;
        }
    }
    SetRecieveState(mark);
}

void TiggerHeroItem::SetContent(const std::string& text) { data.content->SetText(text); }

void TiggerHeroItem::SetNum(int min, int max) {
    const Handle<TiggerHeroWindow>& window = data.window;
    // Progress is known only for the lord's own stage, so a row of another one shows no count
    // instead of a misleading zero.
    if (!window || !window->IsInThisStage(window->selectedPanel->id)) {
        data.num->SetText("");
        return;
    }
    data.num->SetText(ColorUtils::withColor(UIUtils::ResourceFormatByInt(TaskRow::Done(min, max)),
                                            ColorUtils::WHITE) +
                      "/" + UIUtils::ResourceFormatByInt(max));
}

void TiggerHeroItem::SetCompleteState(bool complete) { data.stateObj->SetActive(complete); }

// The marks are single bits (1, 2, 4, 8, 16) and exactly one is passed at a time. The go button
// needs both the InProgress mark and a target that leads somewhere, so it is off for stages passed
// or ahead even when the target has a place to go.
void TiggerHeroItem::SetRecieveState(int mark) {
    data.recieveSelect->Show(mark);
    const bool canGo = targetDefine && TaskRow::CanGoPastBlank(targetDefine->quickOpen);
    data.goBtn->SetActive(mark == InProgress && canGo);
}

void TiggerHeroItem::GoBtn() {
    if (targetDefine) {
        TaskRow::Go(targetDefine->quickOpen);
    }
}

Task<> TiggerHeroItem::Recieve() {
    if (!targetData) {
        co_return;
    }
    // The id and the items are taken before the wait, because a new panel may give this row
    // another target meanwhile. After the wait nothing of the row's target is read.
    const int id = targetData->id;
    const List<IntPair> items = targetDefine ? FixedItemsOf(targetDefine->reward) : List<IntPair>();
    if (!co_await TaskRow::Claim(claim_,
                                 Unowned([id] { return TiggerHeroManager::GetConReward(id); }),
                                 items, Texts::VisitClaimFailed)) {
        co_return;
    }
    // The new panel redraws the window as it comes.
    co_await TiggerHeroManager::GetPanel();
}

void TiggerHeroItem::ShowReward() {
    if (!targetDefine) {
        return;
    }
    UIUtils::OpenRewardView(FixedItemsOf(targetDefine->reward), nullptr, false, true,
                            Localized(Texts::HandbookRewardTitle));
}

// --- the window -------------------------------------------------------------------------------

void TiggerHeroWindow::DoEnable() {
    data.recieveAllBtn->onClick.Add(WhileEnabled(), [this] { RecieveAllReward(); });
    // Without the manager the window still draws what ShowData gives it, but it does not follow
    // later panels.
    if (const Handle<TiggerHeroManager> visits = FindManager<TiggerHeroManager>()) {
        Listen(visits->OnPanelChange, &TiggerHeroWindow::OnPanelChange);
    }
}

void TiggerHeroWindow::DoDisable() {}

// Asks for a fresh panel and draws nothing itself; the answer reaches the window through
// OnPanelChange.
void TiggerHeroWindow::DoReactive() { QuestNew(); }

void TiggerHeroWindow::ShowData(const Ref<wire::SC_TiggerHeroPanel>& panel) {
    inStageMes = panel;
    RefreshData(panel);
}

void TiggerHeroWindow::RefreshData(const Ref<wire::SC_TiggerHeroPanel>& panel) {
    selectedPanel = panel;
    InitData();
}

// The new panel is kept in any case, but the view is redrawn only if it shows that same stage, so
// a lord looking at another stage is not thrown back. Before the first ShowData selectedPanel has
// the id -1, which cannot match an id above 0, so an early panel is just stored.
void TiggerHeroWindow::OnPanelChange(const Ref<wire::SC_TiggerHeroPanel>& panel) {
    inStageMes = panel;
    if (panel && panel->id > 0 && panel->id == selectedPanel->id) {
        RefreshData(panel);
    }
}

bool TiggerHeroWindow::IsInThisStage(int stageId) const {
    return inStageMes && stageId == inStageMes->id;
}

// Each type takes ten ids in a row: id 13 of type 2 gives 13 - 20 + 10 = 3, the third stage of its
// group. An id without a row gives 0, which is no valid place.
int TiggerHeroWindow::GetLevelOfTigerById(int id) {
    const Ref<TiggerHeroDefine> row = ToTiggerHeroDefine(id);
    return row ? id - 10 * row->type + 10 : 0;
}

bool TiggerHeroWindow::IsComplete(const wire::TiggerHeroTargetInfo& target) {
    return target.state == 1 || target.state == 2;
}

void TiggerHeroWindow::InitData() {
    // Comes first, since the toggles, the texts and the reward all read define. For a stage
    // without a row the parts already drawn stay as they are.
    define = ToTiggerHeroDefine(selectedPanel->id);
    if (!define) {
        return;
    }
    const List<Ref<wire::TiggerHeroTargetInfo>> targets = selectedPanel->targetInfo;
    InitLeftToggles();
    LeftToggleRefresh();
    SetTitle();
    SetInfo();
    SetTime();
    SetCountDownTime();
    SetCount(targets);
    SetList(targets);
    SetReward();
}

void TiggerHeroWindow::InitLeftToggles() {
    // The toggles are built on the first draw that has a stage row; later draws only move the
    // selection, in LeftToggleRefresh.
    if (std::exchange(isInited, true)) {
        return;
    }
    if (!leftItemPool) {
        leftItemPool.emplace(data.leftToggleItem->node(), data.leftToggleItem->node()->Parent(), 0);
    }
    List<Handle<ToggleListItem>> used;
    for (const auto& [id, toggle] : _toggles) {
        used.Add(toggle);
    }
    leftItemPool->RecycleItems(used);
    _toggles.Clear();
    for (const Ref<TiggerHeroDefine>& row : TabtoyLoader::Config().TiggerHero) {
        if (row->type != define->type) {
            continue;
        }
        const Ref<wire::SC_TiggerHeroPanel> placeholder = Placeholder(*row);
        const Handle<ToggleListItem> toggle = leftItemPool->GetItem();
        toggle->Name->SetText(LanguageManager::ToLanguage(row->nameId));
        toggle->Select(row->id == selectedPanel->id);
        const int stageId = row->id;
        // The choice between the two panels is made at the click, not here, so the toggle of the
        // lord's stage opens the latest inStageMes even if the lord has moved on since the toggles
        // were built. The placeholder serves for the other stages.
        toggle->onClicked = {this, [this, stageId, placeholder] {
                                 RefreshData(IsInThisStage(stageId) ? inStageMes : placeholder);
                             }};
        _toggles.Add({stageId, toggle});
    }
    leftItemPool->ClearTmpRecycledItem();
}

void TiggerHeroWindow::LeftToggleRefresh() {
    for (const auto& [id, toggle] : _toggles) {
        toggle->Select(id == selectedPanel->id);
    }
}

void TiggerHeroWindow::SetTitle() {
    data.title->SetText(LanguageManager::ToLanguage(define->nameId));
}

void TiggerHeroWindow::SetInfo() {
    data.chapterName->SetText(LanguageManager::ToLanguage(define->nameId));
    data.content->SetText(LanguageManager::ToLanguage(define->descId));
}

void TiggerHeroWindow::SetTime() {
    const int selected = selectedPanel->id;
    // With no server panel the current stage counts as 0, so a stage with a positive id shows as
    // locked. Exactly one of the three nodes below is on: for selected 12 and current 11 it is
    // lockTime.
    const int current = inStageMes ? inStageMes->id : 0;
    data.inStageTime->SetActive(selected == current);
    data.lockTime->SetActive(current < selected);
    data.finishTime->SetActive(selected < current);
    if (current < selected) {
        // The stage to finish first: the row just before this one in the whole table.
        Ref<TiggerHeroDefine> before;
        for (const Ref<TiggerHeroDefine>& row : TabtoyLoader::Config().TiggerHero) {
            if (row->id == selected) {
                break;
            }
            before = row;
        }
        if (const Handle<Label> text = data.lockTime->GetComponentInChildren<Label>()) {
            text->SetText(before ? Localized(Texts::VisitStageLockedAfter,
                                             LanguageManager::ToLanguage(before->nameId))
                                 : Localized(Texts::VisitFirstStageLocked));
        }
    }
    // A stage other than the lord's has no times of its own: it shows none rather than the epoch.
    const bool dated = selectedPanel->startTime > 0 || selectedPanel->endTime > 0;
    data.timeTxt->SetText(
        dated ? DateTimeUtils::ToMilliDateTimeStrFormat(selectedPanel->startTime, "yyyy.MM.dd") +
                    "-" +
                    DateTimeUtils::ToMilliDateTimeStrFormat(selectedPanel->endTime, "yyyy.MM.dd")
              : "");
}

void TiggerHeroWindow::SetCountDownTime() {
    // A panel without an end time falls in here too, its end being 0. The text is written after
    // the call on the label, so that it is what the label is left with.
    if (UIUtils::ClientTimeMillisecond() >= selectedPanel->endTime) {
        UIUtils::SetCountDownTimeWithEnd(data.countDownTime, 0);
        data.countDownTime->SetText(Localized(Texts::EventEnded));
        return;
    }
    // When the time runs out the window asks for a new panel instead of working out the next state
    // itself.
    UIUtils::SetCountDownTimeWithEnd(data.countDownTime, selectedPanel->endTime,
                                     {this, [this] { QuestNew(); }});
}

void TiggerHeroWindow::SetCount(const List<Ref<wire::TiggerHeroTargetInfo>>& targets) {
    // Finished and claimed targets both count as done: states 1, 2 and 0 give "(2/3)" and
    // NotAllDone.
    const int done = targets.Where([](const auto& target) { return IsComplete(*target); }).Count();
    data.questCount->SetText(Format("({0}/{1})", done, targets.Count()));
    data.rewardBtnSelect->Show(done < targets.Count() ? NotAllDone : AllDone);
    // Must follow the choice above, as a stage already claimed overrides AllDone.
    if (selectedPanel->reward == 2) {
        data.rewardBtnSelect->Show(StageClaimed);
    }
}

void TiggerHeroWindow::SetList(const List<Ref<wire::TiggerHeroTargetInfo>>& targets) {
    data.questGrid->SetCount(targets.Count());
    for (int i = 0; i < data.questGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& row = data.questGrid->ItemUsed[i];
        const Handle<TiggerHeroItem> item = row->GetComponent<TiggerHeroItem>();
        if (!item) {
            row->SetActive(false);
            continue;
        }
        // Has to be set before ShowData, which reads the window's two panels for the mark and the
        // count.
        item->data.window = this;
        item->ShowData(targets[i]);
    }
}

void TiggerHeroWindow::SetReward() {
    RewardRow::Fill(*data.rewardGrid, FixedItemsOf(define->reward));
}

// Targets at state 1 add their items to the stage's own; state 2 was paid out earlier and state 0
// is not finished. Items are appended without merging, so the same item from two targets appears
// twice.
List<IntPair> TiggerHeroWindow::GetAllRewards() const {
    List<IntPair> items = define ? FixedItemsOf(define->reward) : List<IntPair>();
    for (const Ref<wire::TiggerHeroTargetInfo>& target : selectedPanel->targetInfo) {
        if (target->state != 1) {
            continue;
        }
        if (const Ref<TiggerHeroTargetDefine> row = ToTiggerHeroTargetDefine(target->id)) {
            items.AddRange(FixedItemsOf(row->reward));
        }
    }
    return items;
}

Task<> TiggerHeroWindow::RecieveLast() {
    // The window may be gone when the answer comes, so the handle is checked before closing it.
    // The items are listed before the request too, while the panel still shows which targets are
    // unclaimed.
    const Handle<TiggerHeroWindow> self = this;
    const List<IntPair> items = GetAllRewards();
    if (!co_await TiggerHeroManager::GetLastReward(selectedPanel->id)) {
        Tip(Texts::VisitClaimFailed);
        co_return;
    }
    UIUtils::SimpleItemTipsList(items);
    if (self) {
        FinishWindow();
    }
}

Task<> TiggerHeroWindow::QuestNew() { co_await TiggerHeroManager::GetPanel(); }

void TiggerHeroWindow::OnRankBtnClick() {
    if (!selectedPanel) {
        UIUtils::SimpleTips("empty data");
        return;
    }
    if (const Handle<TiggerHeroRankWindow> ranking =
            UIManager::Instance().OpenWindow<TiggerHeroRankWindow>(PopUp)) {
        // The ranking gets both numbers: the place within the group, such as 3, and the stage id
        // itself, such as 13.
        ranking->Show(GetLevelOfTigerById(selectedPanel->id), selectedPanel->id);
    }
}

}  // namespace r47
