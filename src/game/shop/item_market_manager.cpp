/*
 * Mirrors the item markets on the client and merges the server's answers into that mirror. A full
 * answer, from Fetch or from a paid refresh, goes through OnScNewMarketInfo, which stores the
 * record with its arrival time before it tells the listeners. Purchases and locks bring back a
 * single slot, which AddOrSetAGoods merges into the stored record. An answer that the goods are
 * out of date asks for the whole market again. The countdown is worked out from the arrival time,
 * and reading it can itself start a request.
 */
#include "game/shop/item_market_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/time.h"
#include "net/server_connector.h"
#include "texts/shop.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(ItemMarketManager);

namespace {

double NowSeconds() { return static_cast<double>(Time::UnixMilliseconds()) / 1000; }

}  // namespace

ItemMarketManager::ItemMarketManager() {
    // Every configured market starts as Empty with time 0. No countdown comes from that 0, because
    // Remaining first requires a stored record.
    for (const Ref<MarketDefine>& row : TabtoyLoader::Config().Market) {
        const auto type = static_cast<wire::MarketType>(row->id);
        marketLockState_.Set(type, MarketState::Empty);
        lastRefreshTimes_.Set(type, 0);
    }
    for (const Ref<MarketGoodsDefine>& row : TabtoyLoader::Config().MarketGoods) {
        // On a repeated index the first row keeps its place and the later one is only logged.
        if (!MarketGoodsDefines.TryAdd(row->index, row)) {
            Log::Error("配置表 商品id重复:id={0}", row->index);
        }
    }
}

void ItemMarketManager::RequestData(wire::MarketType marketType) {
    // One flag serves all markets, so a request for a second market while the first is on its way
    // is dropped, not queued.
    if (isRequesting_) {
        return;
    }
    Log::Info("requesting {0}", ToString(marketType));
    isRequesting_ = true;
    Fetch(marketType);
}

Task<> ItemMarketManager::Fetch(wire::MarketType marketType) {
    const Ref<wire::SC_NewMarketInfo> reply = co_await Request<wire::SC_NewMarketInfo>(
        wire::CS_NewMarketInfo{.marketType = marketType}, OnFailure::GiveNull);
    // Signing out during the wait throws the managers away, so the state is reached through a new
    // lookup and not through this.
    ItemMarketManager& self = Manager<ItemMarketManager>();
    if (reply) {
        Log::Info("请求商品返回：{0}", Dump(*reply));
        // Set before the listeners run, so that they can already read this answer's state with
        // GetMarketStateByType.
        self.marketLockState_.Set(marketType, static_cast<MarketState>(reply->result));
        self.OnScNewMarketInfo(reply);
    } else {
        Log::Error("connect 商店数据求情失败");
    }
    // Cleared on both paths, or a failed answer would block all later requests. It comes after the
    // listeners, so a RequestData made from one of them is ignored.
    self.isRequesting_ = false;
}

Ref<wire::MarketData> ItemMarketManager::GetMarketDataByType(wire::MarketType marketType) const {
    return allMarketDatas_.GetOr(marketType);
}

Ref<wire::MarketData> ItemMarketManager::GetMarketDataOrRefresh(wire::MarketType marketType) {
    // The answer will put another record in the dictionary, so the one returned here stays the old
    // one, or null on a first visit. OnOneMarketDataGet tells when the new one is in.
    const Ref<wire::MarketData> data = GetMarketDataByType(marketType);
    RequestData(marketType);
    return data;
}

std::optional<int> ItemMarketManager::Remaining(wire::MarketType marketType, int least) const {
    const Ref<wire::MarketData> data = GetMarketDataByType(marketType);
    // The caller's least decides whether a refreshTime of 0 counts: IsTimeOut passes 0 and accepts
    // it, GetCountDownInt passes 1 and does not.
    if (!data || data->refreshTime < least) {
        return std::nullopt;
    }
    // refreshTime is a span counted from the arrival, not a moment. A record that came at 1000
    // with 60 gives 49 at 1010.5, as the cast drops the fraction towards zero.
    return static_cast<int>(lastRefreshTimes_.GetOr(marketType, 0) + data->refreshTime -
                            NowSeconds());
}

bool ItemMarketManager::IsTimeOut(wire::MarketType marketType) {
    const std::optional<int> remaining = Remaining(marketType, 0);
    // With an arrival at 1000 and a refreshTime of 60, 1061.9 gives -1 and still waits, while 1062
    // gives -2 and asks. True is returned even when RequestData finds a request already on its
    // way.
    if (remaining && *remaining <= -2) {
        RequestData(marketType);
        return true;
    }
    return false;
}

int ItemMarketManager::GetCountDownInt(wire::MarketType marketType) {
    // Called for its effect: a view that polls the countdown thereby also starts the overdue
    // request.
    IsTimeOut(marketType);
    return Remaining(marketType, 1).value_or(-1);
}

Task<int> ItemMarketManager::GoldRequestData(wire::MarketType marketType) {
    // This flag is apart from isRequesting_, so a paid refresh can run beside an ordinary request,
    // but not beside another paid one of any market.
    if (isGoldRequesting_) {
        co_return 2;
    }
    Log::Info("Refreshing {0}", ToString(marketType));
    isGoldRequesting_ = true;
    const Ref<wire::SC_RefreshMarket> reply = co_await Request<wire::SC_RefreshMarket>(
        wire::CS_RefreshMarket{.type = static_cast<int>(marketType)}, OnFailure::GiveNull);
    ItemMarketManager& self = Manager<ItemMarketManager>();
    self.isGoldRequesting_ = false;
    if (!reply) {
        Log::Error("connect 商店数据求情失败");
        co_return 0;
    }
    Log::Info("刷新商品返回：{0}", Dump(*reply));
    // The new goods are wrapped as an ordinary market answer, so they take the same path to the
    // mirror and the listeners. marketLockState_ is left as it was.
    if (reply->result == 1) {
        self.OnScNewMarketInfo(
            Share(wire::SC_NewMarketInfo{.result = 1, .marketData = reply->data}));
    }
    co_return reply->result;
}

Task<bool> ItemMarketManager::BuyGoods(wire::MarketType marketType, int index, int position,
                                       int num) {
    const Ref<wire::SC_BuyGoods> reply = co_await Request<wire::SC_BuyGoods>(
        wire::CS_BuyGoods{.marketType = marketType, .pos = position, .index = index, .num = num},
        OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    ItemMarketManager& self = Manager<ItemMarketManager>();
    switch (reply->result) {
    case 0:
        UIUtils::SimpleTips(Localized(Texts::MarketBuyRefused), 0.6F, 1.2F);
        co_return false;
    case 1:
        // The slot is merged before the caller resumes, so a true result means that the mirror
        // already holds the returned goods, if the market has a record.
        self.AddOrSetAGoods(marketType, reply->goodsData);
        co_return true;
    // The player's view was stale: the whole market is asked for again and the purchase is not
    // repeated.
    case 2:
        UIUtils::SimpleTips(Localized(Texts::MarketGoodsOutOfDate), 0.6F, 1.2F);
        Log::Info("goods out of data,now refreshing");
        self.RequestData(marketType);
        co_return false;
    default:
        co_return false;
    }
}

Task<bool> ItemMarketManager::LockGoods(wire::MarketType marketType, int posIndex,
                                        wire::GoodsUnlockType goodsUnlockType, int goodsIdex) {
    const Ref<wire::SC_LockGoods> reply =
        co_await Request<wire::SC_LockGoods>(wire::CS_LockGoods{.marketType = marketType,
                                                                .pos = posIndex,
                                                                .index = goodsIdex,
                                                                .lockType = goodsUnlockType},
                                             OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    ItemMarketManager& self = Manager<ItemMarketManager>();
    if (reply->result == 1) {
        self.AddOrSetAGoods(marketType, reply->goodsData);
        co_return true;
    }
    // Stale goods are handled as in BuyGoods, but without a tip to the player.
    if (reply->result == 2) {
        Log::Info("goods out of data,now refreshing");
        self.RequestData(marketType);
    }
    co_return false;
}

ItemMarketManager::MarketState ItemMarketManager::GetMarketStateByType(
    wire::MarketType marketType) {
    const MarketState state = marketLockState_.GetOr(marketType, MarketState::Empty);
    // Reading resets the state, so a second call before the next answer gives Empty. A caller that
    // needs the value twice must keep it.
    marketLockState_.Set(marketType, MarketState::Empty);
    return state;
}

void ItemMarketManager::OnScNewMarketInfo(const Ref<wire::SC_NewMarketInfo>& data) {
    // Stored first, so that listeners who read the mirror find the new record. An answer without
    // market data leaves the old record in place, and the listeners are still told.
    AddOrSetMarketData(data->marketData);
    OnOneMarketDataGet.Invoke(data);
}

void ItemMarketManager::AddOrSetMarketData(const Ref<wire::MarketData>& marketData) {
    if (!marketData) {
        return;
    }
    // Taken from the device's clock on arrival, as NowSeconds is in Remaining; both must use the
    // same clock for the difference to hold.
    lastRefreshTimes_.Set(marketData->marketType, NowSeconds());
    allMarketDatas_.Set(marketData->marketType, marketData);
}

bool ItemMarketManager::IsSameGoods(const wire::GoodsData& goods1, const wire::GoodsData& goods2) {
    // Position and index together identify a slot, so the same index at another position is a
    // different one.
    return goods1.position == goods2.position && goods1.index == goods2.index;
}

bool ItemMarketManager::IsNewGoods(const wire::GoodsData& goods,
                                   wire::MarketType marketType) const {
    const Ref<wire::MarketData> data = GetMarketDataByType(marketType);
    // A market without a record counts every slot as new; empty entries in the list are passed
    // over.
    return !data || !data->goodsData.Exists([&](const Ref<wire::GoodsData>& slot) {
        return slot && IsSameGoods(*slot, goods);
    });
}

void ItemMarketManager::AddOrSetAGoods(wire::MarketType marketType,
                                       const Ref<wire::GoodsData>& goods) {
    if (!goods || !GetMarketDataByType(marketType)) {
        // A slot of a market that was never shown has nothing to join.
        return;
    }
    // A new slot takes both steps, so listeners hear Add and then ChageState for it. A known slot
    // gives ChageState alone.
    if (IsNewGoods(*goods, marketType)) {
        AddGoods(goods, marketType);
    }
    ReplaceGoods(goods, marketType);
}

void ItemMarketManager::AddGoods(const Ref<wire::GoodsData>& goods, wire::MarketType marketType) {
    // Checked again here, so that the list never gains a second copy through this step; the Add
    // event goes out either way.
    if (IsNewGoods(*goods, marketType)) {
        GetMarketDataByType(marketType)->goodsData.Add(goods);
    }
    OnOneGoodsDataChange.Invoke(goods, marketType, OneGoodsChangeType::Add);
}

void ItemMarketManager::ReplaceGoods(const Ref<wire::GoodsData>& goods,
                                     wire::MarketType marketType) {
    // The loop variable is a reference, so the assignment changes the list itself. There is no
    // early exit, because every matching copy has to be replaced.
    for (Ref<wire::GoodsData>& slot : GetMarketDataByType(marketType)->goodsData) {
        if (slot && IsSameGoods(*slot, *goods)) {
            slot = goods;
        }
    }
    OnOneGoodsDataChange.Invoke(goods, marketType, OneGoodsChangeType::ChageState);
}

}  // namespace r47
