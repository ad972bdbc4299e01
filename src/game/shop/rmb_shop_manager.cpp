/*
 * Decides which real-money shop rows to display and shows what a finished purchase has granted.
 * The rows for this channel are picked from the table once, then filtered by type, purchase limit
 * and weekly availability. The counts and card end times behind those filters come from
 * SC_GetRmbShopInfo, which replaces all of them at once. A purchase result is turned into goods,
 * shown when no scene is loading, and followed by a request for fresh shop info.
 */
#include "game/common/faces/shop/rmb_shop_manager.h"

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/wait.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/faces/items.h"
#include "game/shop/rmb_shop_type1_item_controller.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "platform/account/platform_api_setting.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(RmbShopManager);

using namespace TabtoyLoaderExtension;

namespace {

constexpr int OfferedRegion = 2;

struct ShopProducts : Object {
    bool built = false;
    List<Ref<RmbShopDefine>> rows;
};

int Seconds(const List<std::int64_t>& ends, int index) {
    // The server's times are in milliseconds, so 5000 becomes 5. A list too short for the index
    // gives 0.
    return index < ends.Count() ? static_cast<int>(ends[index] / 1000) : 0;
}

bool SoldThisWeek(int id) {
    const Handle<RewardWeekManager> week = FindManager<RewardWeekManager>();
    // Without the weekly manager nothing is held back.
    return !week || week->CanShopItemSold(id);
}

// Once the scene being loaded is in. Signing out meanwhile throws the managers away, and with them
// what was credited to the game that was left.
Task<> ShowCredited(Handle<Object> owner, List<IntPair> goods) {
    // The wait is tied to the owner, so it does not outlast the manager that received the
    // purchase.
    co_await Wait::Until({owner, [] { return !SceneDirector::Instance().IsLoading(); }});
    UIUtils::ShowItemGotWindow(goods, false);
    // The purchase has changed the counts and perhaps the card times, so they are asked for again.
    ServerConnector::SendToGameSvr(wire::CS_GetRmbShopInfo{});
}

}  // namespace

const List<Ref<RmbShopDefine>>& RmbShopManager::CurrentPlatformProductConfigs() {
    ShopProducts& products = AppState<ShopProducts>();
    if (!products.built) {
        // Set even if no row matches, so an empty result is not searched for again. The channel is
        // read only on this first build; a later change of it would not alter the list.
        products.built = true;
        const std::string channel = ToString(PlatformAPISetting::Value().Channel);
        products.rows = TabtoyLoader::Config().RmbShop.Where([&](const Ref<RmbShopDefine>& row) {
            return row->region == OfferedRegion && row->channel == channel;
        });
        products.rows.Sort([](const Ref<RmbShopDefine>& a, const Ref<RmbShopDefine>& b) {
            // Higher priorities come first, and the filters further on keep this order.
            return a->displayPriority > b->displayPriority;
        });
    }
    return products.rows;
}

List<Ref<RmbShopDefine>> RmbShopManager::GetConfigsByType(int type) {
    return CurrentPlatformProductConfigs().Where(
        [type](const Ref<RmbShopDefine>& row) { return row->type == type; });
}

List<RmbShopDisplayRow> RmbShopManager::GetDisplayDataByType(int type, int curType1Label) const {
    return MakeDisplayData(type, curType1Label, GetConfigsByType(type));
}

List<RmbShopDisplayRow> RmbShopManager::MakeDisplayData(
    int type, int curType1Label, const List<Ref<RmbShopDefine>>& configs) const {
    List<RmbShopDisplayRow> rows;
    // Time-limited rows come from the server's offers, not straight from the table, and skip the
    // limit and weekly checks below.
    if (type == TypeTimeLimited) {
        for (const Ref<wire::RmbShopClientCacheItem>& offer :
             RmbShopType1ItemController::Instance().GetItemsByLabel(
                 curType1Label, UIUtils::ClientTime(), configs)) {
            const Ref<RmbShopDefine> row = ToRmbShopDefine.Find(offer->shopItemId);
            // An offer whose id is not in the table is still listed, so users of the result must
            // expect a null row here.
            rows.Add({.templateName = row ? row->template_ : "", .row = row, .offer = offer});
        }
        return rows;
    }
    for (const Ref<RmbShopDefine>& row : configs) {
        // The limit is applied to the count-limited type alone; a limitNum of 0 means no limit.
        if (type == TypeCountLimited && row->limitNum != 0 && !ValidateLimitBuyNum(row->id)) {
            continue;
        }
        if (!SoldThisWeek(row->id)) {
            continue;
        }
        rows.Add({.templateName = row->template_, .row = row});
    }
    return rows;
}

bool RmbShopManager::ValidateLimitBuyNum(int configId) const {
    const Ref<RmbShopDefine> row = ToRmbShopDefine.Find(configId);
    // With a limit of 3, a count of 2 passes and a count of 3 does not. An id without a row passes
    // as well.
    return !row || row->limitNum == 0 || GetItemBuyNum(configId) < row->limitNum;
}

// An id that the server did not mention counts as never bought.
int RmbShopManager::GetItemBuyNum(int configId) const { return rmbShopBuyInfo_.GetOr(configId, 0); }

bool RmbShopManager::HasTypeTypeCountLimitedItem() const {
    // Looks at the limits only, not at the weekly check, so it can be true while MakeDisplayData
    // gives no row.
    return GetConfigsByType(TypeCountLimited).Exists([this](const Ref<RmbShopDefine>& row) {
        return ValidateLimitBuyNum(row->id);
    });
}

Task<Ref<wire::SC_OpenFirstPayPannel>> RmbShopManager::GetFirstPayPanel() {
    co_return co_await Request<wire::SC_OpenFirstPayPannel>(wire::CS_OpenFirstPayPannel{},
                                                            OnFailure::GiveNull);
}

Task<Ref<wire::SC_GetFirstPayReward>> RmbShopManager::GetFirstPayReward() {
    co_return co_await Request<wire::SC_GetFirstPayReward>(wire::CS_GetFirstPayReward{},
                                                           OnFailure::GiveNull);
}

void RmbShopManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_FirstPayRewardIndex.Add(this, &RmbShopManager::OnFirstChargeIndex);
    dispatcher.onSC_GetRmbShopInfo.Add(this, &RmbShopManager::onSC_GetRmbShopInfo);
    dispatcher.onSC_BuyGoodsResult.Add(this, &RmbShopManager::OnBuyGoodResult);
}

void RmbShopManager::onSC_GetRmbShopInfo(const Ref<wire::SC_GetRmbShopInfo>& message) {
    // The message is a full state and not a change, so counts from the one before must not
    // survive.
    rmbShopBuyInfo_.Clear();
    for (const Ref<wire::GoodsLimitStruct>& limit : message->goodsInfo) {
        // Each id comes once; should one come again, its last count stands.
        rmbShopBuyInfo_.Set(limit->id, limit->buyNum);
    }
    for (const int id : message->boughtGoods) {
        // Each mention adds one to the count from goodsInfo: an id with 2 there and one mention
        // here ends at 3, and an id absent there starts from 0.
        ++rmbShopBuyInfo_.GetOrAdd(id);
    }
    // In both lists the first entry is the low card and the second the advanced one. All four are
    // set before the event, so listeners see one consistent state.
    LowMonthCardEndTimeInSec = Seconds(message->monthCardsOverTime, 0);
    AdvanceMonthCardEndTimeInSec = Seconds(message->monthCardsOverTime, 1);
    LowWeekCardEndTimeInSec = Seconds(message->weekCardsOverTime, 0);
    AdvanceWeekCardEndTimeInSec = Seconds(message->weekCardsOverTime, 1);
    OnSC_GetRmbShopInfo.Invoke();
}

void RmbShopManager::OnFirstChargeIndex(const Ref<wire::SC_FirstPayRewardIndex>& message) {
    currentIndex_ = message->rewardIndex;
    OnRewardIdChange.Invoke();
}

List<IntPair> CreditedGoods(const List<Ref<wire::BuyGoodsStruct>>& purchases) {
    List<IntPair> goods;
    for (const Ref<wire::BuyGoodsStruct>& purchase : purchases) {
        const Ref<RmbShopDefine> row = ToRmbShopDefine.Find(purchase->goods);
        // An unknown id is logged and skipped, so the other purchases of the same message are
        // still shown.
        if (!row) {
            Log::Error("OnBuyGoodResult: id {0} not found", purchase->goods);
            continue;
        }
        // A nonzero state selects the row's firstGoods in place of its usual goods.
        const std::string& text = purchase->state != 0 ? row->firstGoods : row->goods;
        const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(text, ',', ':');
        if (pairs.IsEmpty()) {
            Log::Error("OnBuyGoodResult: pack {0} grants nothing", purchase->goods);
        }
        // Pairs are appended without merging, so an item granted by two purchases appears twice in
        // the list.
        goods.AddRange(pairs);
    }
    return goods;
}

void RmbShopManager::OnBuyGoodResult(const Ref<wire::SC_BuyGoodsResult>& message) {
    // The goods are worked out now and handed over by value, so the wait for the scene does not
    // depend on the message.
    ShowCredited(this, CreditedGoods(message->goods));
}

}  // namespace r47
