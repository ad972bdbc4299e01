/*
 * Shows the fund: a sorted list of level rewards, the time left, the price and the purchase. The
 * panel reaches FundView::ShowData from the manager's cache, its change event or a fresh request,
 * and ShowData rebuilds the whole list from the config table. Each FundListItem then asks
 * FundManager for the state of its own row, so the manager's data has to be current before the
 * list is filled. Buying goes from BuyFund's checks through a confirmation to Buy, which requests
 * the panel again on success.
 */
#include "game/shop/windows/fund_view.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/page_answers.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "texts/activity.h"
#include "texts/common.h"
#include "texts/shop.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(FundListItem::TransformData, Fields(item, content, num, select, GotBtn, btnText));
R47_COMPONENT(FundListItem, UIGridItemBase, Fields(data), Methods(FundBtn));
R47_COMPONENT(FundView, Component,
              Fields(gridCount, time, timeTitle, cost, got, btnSelect, rightObj, condition),
              Methods(BuyFund, OpenRechargeWindow, OpenVipWindow));

namespace {

constexpr int GoldItemId = 10;
constexpr int FundVipLv = 3;
constexpr int FundDouble = 10;

FundManager& Funds() { return Manager<FundManager>(); }

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

int FundPrice() { return TabtoyLoader::GlobalConfig()->fundPrice; }

// Any missing link in the chain gives level 0, which is below FundVipLv, so BuyFund refuses until
// the VIP data has come.
int VipLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level
                                                                 : 0;
}

int LordLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
}

}  // namespace

void FundListItem::ShowData(const Any& row) {
    // A value of another type is ignored, and the cell keeps what it showed before.
    if (!row.Is<Ref<FundDefine>>()) {
        return;
    }
    define = row.As<Ref<FundDefine>>();
    data.item->SetConfigId(GoldItemId, define->gold, true);
    data.content->SetText(Localized(Texts::FundLevel, define->level));
    data.num->SetText(Format("{0}/{1}", LordLevel(), define->level));
    SetState(Funds().StateOf(define->id));
    const bool bought = Funds().fundData && Funds().fundData->buy;
    // The claim button shows only on a reward that has come due, so once the fund is bought it
    // says Claim rather than the wording of a reward not yet reached.
    data.btnText->SetText(Localized(bought ? Texts::MonthCardClaim : Texts::FundBuyFirst));
}

// The three states select 1, 2 and 4, one bit each. Any other state leaves the group as it was,
// which on a reused cell is the look of its former row.
void FundListItem::SetState(int state) {
    switch (state) {
    case 1:
        data.select->Show(1);
        break;
    case 0:
        data.select->Show(2);
        break;
    case -1:
        data.select->Show(4);
        break;
    default:
        break;
    }
}

void FundListItem::FundBtn() {
    if (define) {
        Claim();
    }
}

Task<> FundListItem::Claim() {
    // The cell may be given another row while the answer is awaited. The local keeps the claimed
    // one, so the tip shows the gold of the reward that was asked for, and no member is read
    // afterwards.
    const Ref<FundDefine> row = define;
    const Ref<wire::SC_GetFundReward> reply = co_await Funds().GetFundReward(row->id);
    if (reply && reply->result) {
        UIUtils::SimpleItemTips(GoldItemId, row->gold, 0.2F, 2);
    }
}

List<Ref<FundDefine>> FundView::Sorted() {
    List<Ref<FundDefine>> rows = TabtoyLoader::Config().Fund;
    const FundManager& funds = Funds();
    rows.Sort([&](const Ref<FundDefine>& a, const Ref<FundDefine>& b) {
        const int stateA = funds.StateOf(a->id);
        const int stateB = funds.StateOf(b->id);
        // Higher states come first, so 1, then 0, then -1, and rows of equal state go by rising
        // level. Level 20 in state 1 therefore stands above level 10 in state 0.
        return stateA != stateB ? stateA > stateB : a->level < b->level;
    });
    return rows;
}

void FundView::OnEnable() {
    Listen(Funds().OnRewardChange, &FundView::ShowData);
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        // A new VIP level triggers a fresh request instead of a redraw of the cached panel.
        // WhileEnabled ties the listener to the time the view is enabled.
        player->OnVipInfoRefresh.Add(WhileEnabled(),
                                     [this](const Ref<wire::SC_VipInfo>&) { Reload(); });
    }
    // The cached panel fills the page at once, without waiting for a request.
    if (Funds().fundData) {
        ShowData(Funds().fundData);
    }
}

Task<bool> FundView::WaitForShow() {
    return ShowPageOnAnswer(Handle<FundView>(this), Funds().GetFundPanel());
}

Task<> FundView::Reload() { co_await WaitForShow(); }

void FundView::ShowData(Ref<wire::SC_GetFundPanel> fundData) {
    if (!fundData) {
        return;
    }
    gridCount->SetCount(Sorted());
    rightObj->SetActive(fundData->time >= 0);
    if (fundData->time != 0) {
        // The panel's time is turned into milliseconds for the countdown: 90 becomes 90000.
        const auto ms = static_cast<std::int64_t>(static_cast<float>(fundData->time) * 1000.0F);
        UIUtils::SetCountDownTimeWithDurationCh(
            time, ms, {this, [this] {
                           time->SetText("");
                           timeTitle->SetText(Localized(Texts::FundTimeOver));
                           rightObj->SetActive(false);
                       }});
    }
    btnSelect->Show(fundData->buy ? 2 : 1);
    cost->SetText(Format("{0}", FundPrice()));
    // The figure shown is ten times the price: a price of 500 gives 5000.
    got->SetText(Format("{0}", FundPrice() * FundDouble));
    condition->SetText(Localized(Texts::BowlVip, FundVipLv));
}

void FundView::BuyFund() {
    // The VIP level is tested before the gold, so a player short of both is sent to the VIP
    // window. Level 3 passes and level 2 does not.
    if (VipLevel() < FundVipLv) {
        Jumps::Open("OpenPlayerVipWindow");
        Tip(Localized(Texts::FundVipTooLow, FundVipLv));
        return;
    }
    // Gold equal to the price is enough. Nothing is sent until the player confirms, and Buy then
    // goes by the reply alone.
    if (UIUtils::GetItemNumByConfigId(GoldItemId) >= FundPrice()) {
        UIUtils::MsgWindowAsk(Localized(Texts::FundAskBuy, FundPrice()), {this, [this] { Buy(); }});
        return;
    }
    Tip(Localized(Texts::FundGoldShort, FundPrice()));
}

Task<> FundView::Buy() {
    // The view may be gone when the reply comes. The failure tip does not need it and is shown
    // regardless; only the reload requires a living view.
    const Handle<FundView> self = this;
    const Ref<wire::SC_BuyFund> reply = co_await Funds().BuyFund();
    if (!reply || !reply->result) {
        Tip(Localized(Texts::FundBuyFailed));
        co_return;
    }
    if (self) {
        co_await self->WaitForShow();
    }
}

void FundView::OpenRechargeWindow() {
    UIManager::Instance().OpenWindow<RmbShopWindow>(
        {.loadMaskLayer = true, .oldTop = OldTop::Hide});
}

void FundView::OpenVipWindow() {
    // From FundVipLv upwards the press does nothing.
    if (VipLevel() < FundVipLv) {
        Jumps::Open("OpenPlayerVipWindow");
    }
}

}  // namespace r47
