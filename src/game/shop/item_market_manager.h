// The item markets: the last state of each market that the player has opened, its purchases, the
// locks of its slots, its paid refreshes and when its automatic refresh is due. The server's
// market messages come only as the answers to these requests.
#pragma once

#include "app/base_manager.h"
#include "config/tables/shop.h"
#include "net/wire/shop.h"

namespace r47 {

class ItemMarketManager : public BaseManager {
public:
    // What the last answer to a market's request reported; 0 to 2 are the server's results.
    enum class MarketState { Lock = 0, DataErr = 1, Ok = 2, Empty = 3 };
    enum class OneGoodsChangeType { Add = 0, Delete = 1, ChageState = 2 };

    ItemMarketManager();

    // Asks for the market's state unless a request is on its way.
    void RequestData(wire::MarketType marketType);
    Ref<wire::MarketData> GetMarketDataByType(wire::MarketType marketType) const;
    // The mirror as it stands, and a request for a fresh one.
    Ref<wire::MarketData> GetMarketDataOrRefresh(wire::MarketType marketType);
    // Asks again two seconds after the automatic refresh was due.
    bool IsTimeOut(wire::MarketType marketType);
    // Seconds to the automatic refresh; -1 for none.
    int GetCountDownInt(wire::MarketType marketType);
    // The server's result; 0 when no answer came, 2 while a refresh is on its way.
    Task<int> GoldRequestData(wire::MarketType marketType);
    Task<bool> BuyGoods(wire::MarketType marketType, int index, int position, int num);
    Task<bool> LockGoods(wire::MarketType marketType, int posIndex,
                         wire::GoodsUnlockType goodsUnlockType, int goodsIdex);
    // Each reported state is told once.
    MarketState GetMarketStateByType(wire::MarketType marketType);

    void OnScNewMarketInfo(const Ref<wire::SC_NewMarketInfo>& data);
    void AddOrSetMarketData(const Ref<wire::MarketData>& marketData);
    void AddOrSetAGoods(wire::MarketType marketType, const Ref<wire::GoodsData>& goods);
    static bool IsSameGoods(const wire::GoodsData& goods1, const wire::GoodsData& goods2);

    // Every MarketGoods row, by its index.
    Dict<int, Ref<MarketGoodsDefine>> MarketGoodsDefines;

    Event<Ref<wire::SC_NewMarketInfo>> OnOneMarketDataGet;
    Event<Ref<wire::GoodsData>, wire::MarketType, OneGoodsChangeType> OnOneGoodsDataChange;

private:
    bool IsNewGoods(const wire::GoodsData& goods, wire::MarketType marketType) const;
    // The steps of a merge, on a market that has its record: a slot appended when it is new, and
    // every copy of it replaced; each is told to the listeners.
    void AddGoods(const Ref<wire::GoodsData>& goods, wire::MarketType marketType);
    void ReplaceGoods(const Ref<wire::GoodsData>& goods, wire::MarketType marketType);
    // Seconds left to the automatic refresh, or nothing without one to count.
    std::optional<int> Remaining(wire::MarketType marketType, int least) const;
    Task<> Fetch(wire::MarketType marketType);

    Dict<wire::MarketType, Ref<wire::MarketData>> allMarketDatas_;
    Dict<wire::MarketType, MarketState> marketLockState_;
    // When each market's state came, by the device's clock in seconds.
    Dict<wire::MarketType, double> lastRefreshTimes_;
    bool isRequesting_ = false;
    bool isGoldRequesting_ = false;
};

}  // namespace r47
