/*
 * Shows the daily recharge event from one panel message and claims its rewards. Enabling the
 * window subscribes to the manager's change event and also requests the panel; both ways end in
 * DailyRechargeView::ShowData, which first resolves the current day and then redraws each part
 * from it. The day cells get their entries from SetRewardGrid, and a cell's claim finishes by
 * requesting the panel again. The window's setters read dailyData without a null check, so they
 * may run only after ShowData has stored a panel.
 */
#include "game/shop/windows/daily_recharge_view.h"

#include <algorithm>

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/items.h"
#include "texts/shop.h"
#include "texts/ui_utils.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(DailyRechargeRewardItem, MilestoneRewardRow, Optional(maxSelectGroup));
R47_RECORD(DailyRechargeView::TransformData,
           Fields(rewardGrid, itemGrid, btnText, contentText, Timetext, progress));
R47_COMPONENT(DailyRechargeView, WindowBase, Fields(data), Methods(OpenShopWindow));

using namespace TabtoyLoaderExtension;

namespace {

// Seven days make six steps along the bar, hence the divisor in ProgressOf.
constexpr int LastDayIndex = 6;
constexpr const char* DateFormat = "MM/dd HH:mm";

DailyRechargeManager& Daily() { return Manager<DailyRechargeManager>(); }

}  // namespace

void DailyRechargeRewardItem::ShowData(Ref<wire::DailyRechargeStruct> entry) {
    itemData = std::move(entry);
    // Must be set before SetState and SetNameText, as both ask IsMaxReward, which reads define. An
    // entry without a row hides its cell.
    define = ToDailyRechargeDefine.Find(itemData->id);
    if (!define) {
        Log::Warning("[Log Self] WishPoolTotalDefine is null, Id  is{0}", itemData->id);
        SetActive(false);
        return;
    }
    SetActive(true);
    SetState();
    SetNameText();
}

void DailyRechargeRewardItem::SetState() {
    const bool last = IsMaxReward();
    if (maxSelectGroup) {
        maxSelectGroup->SetActive(last);
    }
    selectGroup->SetActive(!last);
    // The base class turns the state into a mask, and the last day's own group is given the same
    // mask, so both looks follow one rule.
    const int mask = ShowState(itemData->state);
    if (maxSelectGroup) {
        maxSelectGroup->Show(mask);
    }
}

void DailyRechargeRewardItem::SetNameText() {
    valueLbl->SetText(IsMaxReward() ? Localized(Texts::DailyRechargeLastDay)
                                    : Localized(Texts::DayCount, define->days));
}

void DailyRechargeRewardItem::ShowReward(bool canGot) {
    // A cell whose entry has no config row has no reward list to open.
    if (!define) {
        return;
    }
    UIUtils::OpenRewardView(ParseExcelStringTool::GetIntVec2(define->reward, ',', ':'),
                            {this, [this](List<IntPair> items) { Recieve(std::move(items)); }},
                            canGot, false, Localized(Texts::RewardDetails));
}

// Nothing of the cell is touched after the first wait: the id and the items live in the coroutine
// itself. The cell may therefore be refilled or destroyed while the request is under way. Keep it
// so when adding steps, or hold a Handle to the cell and test it.
Task<> DailyRechargeRewardItem::Recieve(List<IntPair> items) {
    const int id = itemData->id;
    if (!co_await Daily().GetDailyReward(id)) {
        UIUtils::SimpleTips(Localized(Texts::DailyRechargeRefused), 0.6F, 1.2F);
        co_return;
    }
    UIUtils::SimpleItemTipsResList(items);
    co_await Daily().GetDailyPanel();
}

void DailyRechargeView::DoEnable() {
    WindowBase::DoEnable();
    Listen(Daily().OnDailyPanelChange, &DailyRechargeView::UpdateData);
    WaitForShow();
}

Task<bool> DailyRechargeView::WaitForShow() {
    // The window can be destroyed while the answer is awaited; the handle then tests false and the
    // panel is dropped instead of being drawn on a dead window.
    const Handle<DailyRechargeView> self = this;
    const Ref<wire::SC_OpenDailyRechargePanel> panel = co_await Daily().GetDailyPanel();
    if (!panel || !self) {
        co_return false;
    }
    self->ShowData(panel);
    co_return true;
}

void DailyRechargeView::UpdateData() {
    if (Daily().dailyData) {
        ShowData(Daily().dailyData);
    }
}

void DailyRechargeView::ShowData(Ref<wire::SC_OpenDailyRechargePanel> panel) {
    dailyData = std::move(panel);
    // Stays null when no entry has the id nowDayId; the row looked up from it is then null too,
    // and SetItemGrid and SetContent show the day as blank.
    currentDailyStruct =
        dailyData->rewardInfo.Find([&](const Ref<wire::DailyRechargeStruct>& entry) {
            return entry->id == dailyData->nowDayId;
        });
    currentDailyDefine =
        currentDailyStruct ? ToDailyRechargeDefine.Find(currentDailyStruct->id) : nullptr;
    SetRewardGrid();
    SetItemGrid();
    SetTimes();
    SetContent();
    SetProgress();
}

void DailyRechargeView::SetRewardGrid() {
    List<Ref<wire::DailyRechargeStruct>> entries = dailyData->rewardInfo;
    const auto days = [](const Ref<wire::DailyRechargeStruct>& entry) {
        const Ref<DailyRechargeDefine> row = ToDailyRechargeDefine.Find(entry->id);
        // An entry without a row counts as day 0, so it sorts to the front, where its cell hides
        // itself in DailyRechargeRewardItem::ShowData.
        return row ? row->days : 0;
    };
    entries.Sort([&](const Ref<wire::DailyRechargeStruct>& a,
                     const Ref<wire::DailyRechargeStruct>& b) { return days(a) < days(b); });
    data.rewardGrid->SetCount(entries.Count());
    for (int i = 0; i < data.rewardGrid->ItemUsed.Count(); ++i) {
        const Handle<Node> cell = data.rewardGrid->ItemUsed[i];
        if (const Handle<DailyRechargeRewardItem> day =
                cell->GetComponent<DailyRechargeRewardItem>()) {
            // Cell i takes entry i, so the grid must not hold more used cells than the count set
            // above.
            day->ShowData(entries[i]);
        } else {
            cell->SetActive(false);
        }
    }
}

// Without a current day, nothing is shown of it.
void DailyRechargeView::SetItemGrid() {
    const List<IntPair> rewards =
        currentDailyDefine ? ParseExcelStringTool::GetIntVec2(currentDailyDefine->reward, ',', ':')
                           : List<IntPair>{};
    RewardRow::Fill(*data.itemGrid, rewards);
}

void DailyRechargeView::SetTimes() {
    data.Timetext->SetText(
        Localized(Texts::DailyRechargeDates,
                  DateTimeUtils::ToMilliDateTimeStrFormat(dailyData->startTime, DateFormat),
                  DateTimeUtils::ToMilliDateTimeStrFormat(dailyData->endTime, DateFormat)));
}

void DailyRechargeView::SetContent() {
    if (!currentDailyStruct || !currentDailyDefine) {
        data.contentText->SetText("");
        return;
    }
    switch (currentDailyStruct->state) {
    case DailyRechargeRewardItem::STATE_FINISH:
        data.contentText->SetText(Localized(Texts::DailyRechargeReached));
        break;
    case DailyRechargeRewardItem::STATE_RECIEVED:
        data.contentText->SetText(Localized(Texts::DailyRechargeClaimed));
        break;
    default:
        // The remainder stops at zero: with money at 30, a recharge of 12 leaves 18, and one of 40
        // leaves 0 rather than -10.
        data.contentText->SetText(
            Localized(Texts::DailyRechargeToday, dailyData->nowRecharge,
                      std::max(0, currentDailyDefine->money - dailyData->nowRecharge)));
        break;
    }
}

float DailyRechargeView::ProgressOf(int completedDays) {
    // Four completed days give 3 / 6, half the bar. Zero days would give a negative share, which
    // the clamp raises to 0. The cast comes before the division, which would otherwise drop the
    // fraction.
    return std::clamp(static_cast<float>(completedDays - 1) / LastDayIndex, 0.0F, 1.0F);
}

void DailyRechargeView::SetProgress() {
    // Days count whether or not their reward has been taken, and wherever they lie: days 1 and 3
    // without day 2 still count as two.
    const int completed = dailyData->rewardInfo.Count([](const Ref<wire::DailyRechargeStruct>& e) {
        return e->state == DailyRechargeRewardItem::STATE_FINISH ||
               e->state == DailyRechargeRewardItem::STATE_RECIEVED;
    });
    data.progress->SetFillAmount(ProgressOf(completed));
}

void DailyRechargeView::OpenShopWindow() { UIUtils::OpenShopWindow(); }

}  // namespace r47
