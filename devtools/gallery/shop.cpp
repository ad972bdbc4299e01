#include "net/wire/shop.h"

#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/widgets/toggle.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/shop/windows/first_recharge_window.h"
#include "game/shop/windows/link_pack_window.h"
#include "game/shop/windows/reward_list_views.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "game/shop/windows/zero_pack_window.h"
#include "platform/store/store.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using Gallery::Feed;

constexpr std::int64_t Day = 86'400'000;
constexpr int MonthCardPage = 2201;
constexpr int FundPage = 2202;
constexpr int CostPage = 2203;
constexpr int TotalRechargePage = 2204;

// The pack of 60 gold bought, so that its bonus is gone; a general's pack bought once of three;
// the month card running for twelve more days.
void OpenShop(int tab) {
    Pilot::Await(Store::LoadProducts());
    Feed(wire::SC_GetRmbShopInfo{
        .goodsInfo = {Share(wire::GoodsLimitStruct{.id = 101, .buyNum = 1}),
                      Share(wire::GoodsLimitStruct{.id = 202, .buyNum = 1})},
        .monthCardsOverTime = {static_cast<std::int64_t>(UIUtils::ClientTime()) * 1000 +
                               12 * Day}});
    const auto window = UIManager::Instance().OpenWindow<RmbShopWindow>(PopUp);
    Pilot::Step(2);
    window->MyToggleGroup->Select(tab);
    Pilot::Step(2);
}

}  // namespace

R47_GALLERY_IN(City, RmbShopWindow) { OpenShop(0); }

R47_GALLERY_IN(City, RmbShopWindow_Packs) { OpenShop(1); }

R47_GALLERY_IN(City, RmbShopWindow_Limited) { OpenShop(2); }

R47_GALLERY_IN(City, RmbShopWindow_Cards) { OpenShop(3); }

// The offers are drawn before the window opens, which then finds them kept.
R47_GALLERY_IN(City, RmbShopWindow_TimeLimited) {
    Manager<RmbShopManager>().GetDisplayDataByType(RmbShopManager::TypeTimeLimited, 1);
    OpenShop(4);
}

R47_GALLERY_IN(City, RmbShopWindow_WeekCards) { OpenShop(5); }

// The first tier with its general, not yet paid for; the second, ready to claim.
R47_GALLERY_IN(City, FirstRechargeWindow) {
    UIManager::Instance().OpenWindow<FirstRechargeWindow>(PopUp)->ShowData(
        Share(wire::SC_OpenFirstPayPannel{.rewardIndex = 1, .rmb = 0}));
}

R47_GALLERY_IN(City, FirstRechargeWindow_Claim) {
    UIManager::Instance().OpenWindow<FirstRechargeWindow>(PopUp)->ShowData(
        Share(wire::SC_OpenFirstPayPannel{.rewardIndex = 3, .rmb = 120}));
}

// The second pack bought two days ago: its goods claimed, its first gold claimable, its second
// counting down.
R47_GALLERY_IN(City, ZeroPackWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto slot = [](int pos, int state, std::int64_t time) {
        return Share(wire::ZeroPackRewardData{.pos = pos, .state = state, .time = time});
    };
    const auto pack = [](int id, int buy, List<Ref<wire::ZeroPackRewardData>> rd) {
        return Share(wire::ZeroPackData{.id = id, .buy = buy, .rd = std::move(rd)});
    };
    const wire::SC_ZeroPackPanel panel{
        .dt = {pack(1, 0, {slot(1, 0, 0), slot(2, 0, 0), slot(3, 0, 0)}),
               pack(2, 1, {slot(1, 2, now), slot(2, 1, now), slot(3, 0, now + Day + 3'600'000)}),
               pack(3, 0, {slot(1, 0, 0), slot(2, 0, 0), slot(3, 0, 0)})}};
    const auto window = UIManager::Instance().OpenWindow<ZeroPackWindow>(PopUp);
    window->ShowUI();
    Pilot::Expect("ZeroPackWindow/\"198 gold\"");
    Feed(panel);
    window->tData.toggles[1]->SetOn(true);
}

// The month card's page of the daily events: the card held for eighteen of its days.
R47_GALLERY_IN(City, DailyActivityWindow_MonthCard) {
    TabPageHub::Open(MonthCardPage);
    Pilot::Wait(2);
}

// The growth fund's page, on sale and not bought yet.
R47_GALLERY_IN(City, DailyActivityWindow_Fund) {
    TabPageHub::Open(FundPage);
    Pilot::Wait(2);
}

// The weekly spending's page, with its first two rows reached; the total recharge's.
R47_GALLERY_IN(City, DailyActivityWindow_Cost) {
    TabPageHub::Open(CostPage);
    Pilot::Wait(2);
}

R47_GALLERY_IN(City, DailyActivityWindow_TotalRecharge) {
    TabPageHub::Open(TotalRechargePage);
    Pilot::Wait(2);
}

// The total recharge once its event is over.
R47_GALLERY_IN(City, DailyActivityWindow_TotalRechargeEnded) {
    TabPageHub::Open(TotalRechargePage);
    Pilot::Wait(2);
    const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
    const Handle<TotalRechargeView> page = window ? window->GetPage<TotalRechargeView>() : nullptr;
    TotalRechargeManager& recharges = Manager<TotalRechargeManager>();
    if (page && recharges.chargeData) {
        recharges.chargeData->time = 0;
        page->ShowData(recharges.chargeData);
    }
    Pilot::Step(2);
}

// The third day of the daily recharge, with nothing recharged yet today.
R47_GALLERY_IN(City, DailyRechargeView) {
    UIManager::Instance().OpenWindowReturnWin("DailyRechargeView", PopUp);
    Pilot::Expect("DailyRechargeView/\"Last day\"");
}

// Two packs of five bought: the third to buy, the fourth after it, and the last one locked.
R47_GALLERY_IN(City, LinkPackWindow) {
    Feed(wire::SC_LinkPackPanel{.id = 2});
    UIManager::Instance().OpenWindow<LinkPackWindow>(PopUp)->SetUIData();
}

}  // namespace r47
