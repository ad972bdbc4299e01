/*
 * Shows two reward pages built alike, one for weekly spending and one for total recharge. A page
 * draws from the panel its manager holds when it is enabled, again on each change event, and once
 * more when its own request is answered. The page passes table rows to the grid, and each row then
 * looks up its own state and the amount so far in the manager's panel. Claims go from the row to
 * the manager, and the goods are shown once the reply grants them.
 */
#include "game/shop/windows/reward_list_views.h"

#include <algorithm>

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/shop/windows/page_answers.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "texts/heroes.h"
#include "texts/shop.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(CostAndRechargeBaseListItem, UIGridItemBase,
              Fields(titleText, progresText, progressSliderImage, completeState, btnState, GotBtn));
R47_COMPONENT(CostListItem, CostAndRechargeBaseListItem, Methods(ShowReward));
R47_COMPONENT(TotalRechargeListItem, CostAndRechargeBaseListItem, Methods(ShowReward));
R47_COMPONENT(RewardListView, Component, Fields(gridCount, time, timeTitle, timeSelect));
R47_COMPONENT(CostView, RewardListView, Methods(OpenRechargeWindow));
R47_COMPONENT(TotalRechargeView, RewardListView, Methods(OpenRechargeWindow));

namespace {

// The row states as the panel sends them. Claimed is the negative one, so the states must not be
// compared by size.
constexpr int Below = 0;
constexpr int Reached = 1;
constexpr int Claimed = -1;
constexpr float Sliver = 0.01F;

template <class Row>
List<Ref<Row>> ById(List<Ref<Row>> rows) {
    // The rows are shown by id, whatever their order in the table.
    rows.Sort([](const Ref<Row>& a, const Ref<Row>& b) { return a->id < b->id; });
    return rows;
}

template <class Panel>
auto EntryOf(const Ref<Panel>& panel, int id) {
    using Entry = typename decltype(panel->rewards)::value_type;
    // Without a panel, or without an entry for the id, the result is empty, and the rows then
    // count as Below.
    return panel ? panel->rewards.Find([id](const Entry& entry) { return entry->id == id; })
                 : Entry{};
}

}  // namespace

void CostAndRechargeBaseListItem::OnEnable() {
    // Paired with the removal in OnDisable: without it, a row switched off and on again would hold
    // two handlers and send two claims for one tap.
    GotBtn->onClick.Add(this, [this] { QuestSeverForRewards(); });
}

void CostAndRechargeBaseListItem::OnDisable() { GotBtn->onClick.RemoveAll(this); }

void CostAndRechargeBaseListItem::SetBtnState(int state) {
    // The numbers given to Show pick a look of the button and do not follow the states' own
    // values. An unknown state leaves the button as it was.
    switch (state) {
    case Below:
        btnState->Show(2);
        break;
    case Reached:
        btnState->Show(1);
        break;
    case Claimed:
        btnState->Show(4);
        break;
    default:
        break;
    }
}

void CostAndRechargeBaseListItem::SetTitleText(std::string title) {
    titleText->SetText(std::move(title));
}

void CostAndRechargeBaseListItem::SetCompleteState(int state) {
    // A claimed row still counts as complete, so it shares look 2 with a reached one; other states
    // get look 1.
    completeState->Show(state == Reached || state == Claimed ? 2 : 1);
}

void CostAndRechargeBaseListItem::SetProgressText(int currentNum, int maxNum) {
    progresText->SetText(Format("{0}/{1}", currentNum, maxNum));
}

void CostAndRechargeBaseListItem::SetProgressText(float currentNum, int maxNum) {
    progresText->SetText(Format("{0}/{1}", currentNum, maxNum));
}

// Amounts arrive as double so that whole numbers are not divided as integers: 250 of 1000 gives
// 0.25, not 0.
float CostAndRechargeBaseListItem::Fill(double currentNum, int maxNum) {
    if (maxNum <= 0) {
        // No threshold to reach: nothing is missing.
        return 1;
    }
    float fill = static_cast<float>(currentNum / maxNum);
    // A small start stays visible: 5 of 1000 would be 0.005 and is raised to 0.01, while exactly 0
    // stays empty. Amounts above the threshold are cut to 1.
    if (fill > 0) {
        fill = std::max(fill, Sliver);
    }
    return std::min(1.0F, fill);
}

void CostAndRechargeBaseListItem::SetProgressSliderImage(int currentNum, int maxNum) {
    progressSliderImage->SetFillAmount(Fill(currentNum, maxNum));
}

void CostAndRechargeBaseListItem::SetProgressSliderImage(float currentNum, int maxNum) {
    progressSliderImage->SetFillAmount(Fill(currentNum, maxNum));
}

template <class Amount>
void CostAndRechargeBaseListItem::ShowRow(int state, int nameId, Amount amount, int threshold) {
    // The state comes from the server's entry and is not worked out from the amount, so the button
    // and the bar are set independently.
    SetBtnState(state);
    SetTitleText(LanguageManager::ToLanguage(nameId));
    SetCompleteState(state);
    // The amount is capped for the text as well as the bar: 1200 of 1000 reads "1000/1000". Its
    // type, int or float, picks the matching overloads below.
    const Amount current = std::min(amount, static_cast<Amount>(threshold));
    SetProgressText(current, threshold);
    SetProgressSliderImage(current, threshold);
}

void CostAndRechargeBaseListItem::ShowRewardView(const std::string& rewardId) {
    UIUtils::OpenRewardView(ParseExcelStringTool::GetIntVec2(rewardId, ',', ':'), nullptr, false,
                            true, Localized(Texts::HandbookRewardTitle));
}

void CostListItem::ShowData(const Any& data) {
    // Data of another type clears the definition, and with it the claim and the preview do
    // nothing.
    define = data.Is<Ref<CostRewardDefine>>() ? data.As<Ref<CostRewardDefine>>() : nullptr;
    if (!define) {
        return;
    }
    const Ref<wire::SC_GetWeekCostPanel>& panel = Manager<CostRewardManager>().costData;
    rewardData = EntryOf(panel, define->id);
    // An absent entry is shown as Below and an absent panel as an amount of 0, so the row can be
    // drawn before the first answer.
    ShowRow(rewardData ? rewardData->state : Below, define->nameId, panel ? panel->num : 0,
            define->costNum);
}

void CostListItem::QuestSeverForRewards() {
    if (define) {
        // The goods to show are read from the table when the tap is made, so the tip no longer
        // needs this row when the reply comes.
        TipGoodsWhenGranted(Manager<CostRewardManager>().GetWeekCostReward(define->id),
                            ParseExcelStringTool::GetIntVec2(define->rewardId, ',', ':'));
    }
}

void CostListItem::ShowReward() {
    if (define) {
        ShowRewardView(define->rewardId);
    }
}

void TotalRechargeListItem::ShowData(const Any& data) {
    define = data.Is<Ref<TotalChargeDefine>>() ? data.As<Ref<TotalChargeDefine>>() : nullptr;
    if (!define) {
        return;
    }
    const Ref<wire::SC_GetTotalChargePanel>& panel = Manager<TotalRechargeManager>().chargeData;
    rewardData = EntryOf(panel, define->id);
    // The 0.0F keeps the amount a float, which leads ShowRow to the float overloads and keeps the
    // fractions.
    ShowRow(rewardData ? rewardData->state : Below, define->nameId, panel ? panel->num : 0.0F,
            define->money);
}

void TotalRechargeListItem::QuestSeverForRewards() {
    if (define) {
        TipGoodsWhenGranted(Manager<TotalRechargeManager>().GetTatolRechargeReward(define->id),
                            ParseExcelStringTool::GetIntVec2(define->rewardId, ',', ':'));
    }
}

void TotalRechargeListItem::ShowReward() {
    if (define) {
        ShowRewardView(define->rewardId);
    }
}

void RewardListView::ShowTime(int seconds, std::string endTitle) {
    // Less than one second left counts as ended and gets look 2; a running event gets look 1.
    timeSelect->Show(seconds < 1 ? 2 : 1);
    // The count-down takes milliseconds. The cast comes before the multiplication because 30 days
    // are 2,592,000 seconds, and times 1000 that exceeds a 32-bit int.
    UIUtils::SetCountDownTimeWithDurationCh(time, static_cast<std::int64_t>(seconds) * 1000,
                                            {this, [this, endTitle] {
                                                 // Runs when the count-down ends with the page open
                                                 // and gives it the ended look. The title is captured
                                                 // by value because the count-down outlives this
                                                 // call.
                                                 time->SetText("");
                                                 timeTitle->SetText(endTitle);
                                                 timeSelect->Show(2);
                                             }});
}

void CostView::OnEnable() {
    Listen(Manager<CostRewardManager>().OnRewardChange, &CostView::ShowData);
    // The panel already held is drawn at once; before the first answer it is null, and ShowData
    // leaves the page alone.
    ShowData(Manager<CostRewardManager>().costData);
}

Task<bool> CostView::WaitForShow() {
    return ShowPageOnAnswer(Handle<CostView>(this),
                            Manager<CostRewardManager>().GetWeekCostPanel());
}

void CostView::ShowData(Ref<wire::SC_GetWeekCostPanel> panel) {
    if (!panel) {
        return;
    }
    // The rows read the manager's costData, not this argument, which supplies just the time. The
    // manager must therefore hold the new panel before this runs.
    gridCount->SetCount(ById(TabtoyLoader::Config().CostReward));
    ShowTime(panel->time, Localized(Texts::FundTimeOver));
}

void RewardListView::OpenShop() {
    UIManager::Instance().OpenWindow<RmbShopWindow>(
        {.loadMaskLayer = true, .oldTop = OldTop::Hide});
}

void CostView::OpenRechargeWindow() { OpenShop(); }

void TotalRechargeView::OnEnable() {
    Listen(Manager<TotalRechargeManager>().OnRewardChange, &TotalRechargeView::ShowData);
    ShowData(Manager<TotalRechargeManager>().chargeData);
}

Task<bool> TotalRechargeView::WaitForShow() {
    return ShowPageOnAnswer(Handle<TotalRechargeView>(this),
                            Manager<TotalRechargeManager>().GetTatolRechargePanel());
}

void TotalRechargeView::ShowData(Ref<wire::SC_GetTotalChargePanel> panel) {
    if (!panel) {
        return;
    }
    // As on the spending page, the rows take their state from the manager's chargeData, so it has
    // to be up to date by now.
    gridCount->SetCount(ById(TabtoyLoader::Config().TotalCharge));
    ShowTime(panel->time, Localized(Texts::RechargeEventEnded));
}

void TotalRechargeView::OpenRechargeWindow() { OpenShop(); }

}  // namespace r47
