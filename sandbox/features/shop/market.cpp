// The item markets of the sample game: the grocery's six slots out of its eight goods, bought with
// silver or gold, a slot locked by the player kept through a paid refresh, five paid refreshes a
// period at rising prices, and an automatic refresh every four hours; the fortress, recruits' and
// blacksmith's markets without refreshes, where an offer's column totalTime stands for the stock
// that the market has of it.
#include "config/parse_excel_string_tool.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader.h"
#include "net/wire/shop.h"
#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

// Result codes differ between the replies: 2 is success for the market's info, but an outdated
// slot for a purchase or a lock, where 1 is success.
constexpr int Bought = 1;
constexpr int OutOfDate = 2;
constexpr int MarketOk = 2;
constexpr int MarketError = 1;
constexpr int NotOpen = -2;
// Negative, so that the "goodsNum >= 0" tests of a purchase neither limit nor lower it. A count of
// 0 means bought out, which is why GoodsNum turns a per of 0 into this value.
constexpr int Unlimited = -1;

// The goods must not be empty, since Fill takes a remainder by their count; MarketOf turns such a
// market away before filling it. The slots are shared references that the answers change in place.
struct Market {
    Ref<MarketDefine> row;
    List<Ref<MarketGoodsDefine>> goods;
    List<Ref<wire::GoodsData>> slots;
    int refreshesUsed = 0;
    // Which goods the slots begin with; each refresh moves it on.
    int offset = 0;
    std::int64_t nextRefresh = 0;
};

struct Markets {
    Dict<int, Ref<Market>> byType;
};

// What the player may buy of an offer: its count each period, or no limit; an offer that asks for a
// map city is not open to him, who holds none.
int GoodsNum(const MarketGoodsDefine& row) {
    if (!IsBlank(row.unlock)) {
        return NotOpen;
    }
    return row.per > 0 ? row.per : Unlimited;
}

// Deals the goods in the table's order, starting at the offset and wrapping round. With six slots,
// eight goods and an offset of 6, the slots take goods 6, 7, 0, 1, 2 and 3.
void Fill(Market& market) {
    const int count = std::min<int>(market.row->num, market.goods.Count());
    List<Ref<wire::GoodsData>> slots;
    for (int position = 0; position < count; ++position) {
        const Ref<wire::GoodsData> kept =
            position < market.slots.Count() ? market.slots[position] : nullptr;
        // A locked slot is kept as the same object, with its lock and what is left of its counts;
        // the other slots are made anew with full counts.
        if (kept && kept->lock == 1) {
            slots.Add(kept);
            continue;
        }
        const Ref<MarketGoodsDefine>& row =
            market.goods[(position + market.offset) % market.goods.Count()];
        slots.Add(
            Share(wire::GoodsData{.position = position,
                                  .index = row->index,
                                  .goodsNum = GoodsNum(*row),
                                  .goodsTotalNum = row->totalTime > 0 ? row->totalTime : -1}));
    }
    market.slots = slots;
    // Widened to 64 bits before the seconds become milliseconds: four hours are 14,400 s, or
    // 14,400,000 ms. A paid refresh passes here too and so restarts the wait.
    market.nextRefresh =
        NowMilliseconds() + static_cast<std::int64_t>(market.row->refreshTime) * 1000;
}

// Builds a market on its first use and keeps it for the session. Gives null for a type that has no
// row or no goods, so callers must check.
Ref<Market> MarketOf(Session& session, int type) {
    Markets& markets = session.State<Markets>();
    if (const Ref<Market>* known = markets.byType.Find(type)) {
        return *known;
    }
    const Ref<MarketDefine> row = TabtoyLoader::Config().Market.Find(
        [&](const Ref<MarketDefine>& market) { return market->id == type; });
    if (!row) {
        return nullptr;
    }
    const auto market = New<Market>();
    market->row = row;
    market->goods = TabtoyLoader::Config().MarketGoods.Where(
        [&](const Ref<MarketGoodsDefine>& goods) { return goods->marketType == type; });
    if (market->goods.IsEmpty()) {
        return nullptr;
    }
    Fill(*market);
    markets.byType.Add(type, market);
    return market;
}

Ref<wire::MarketData> DataOf(Market& market) {
    // No timer runs: a refresh that is due happens when the market's data is next asked for.
    // However many periods have gone by, the offset moves one step and the next wait counts from
    // now.
    if (market.row->refreshTime > 0 && NowMilliseconds() >= market.nextRefresh) {
        market.offset += market.row->num;
        Fill(market);
    }
    return Share(wire::MarketData{
        .marketType = static_cast<wire::MarketType>(market.row->id),
        .goodsData = market.slots,
        .refreshTime = market.row->refreshTime > 0
                           ? static_cast<int>((market.nextRefresh - NowMilliseconds()) / 1000)
                           : -1,
        .handTime = std::max(0, market.row->refresh - market.refreshesUsed)});
}

// Both must match: after a refresh the same position may hold another offer, and a request made
// from the old view then finds nothing and is answered as out of date.
Ref<wire::GoodsData> SlotOf(Market& market, int position, int index) {
    return market.slots.Find([&](const Ref<wire::GoodsData>& slot) {
        return slot->position == position && slot->index == index;
    });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_NewMarketInfo) {
    const Ref<Market> market = MarketOf(session, static_cast<int>(request.marketType));
    if (!market) {
        session.Push(wire::SC_NewMarketInfo{.result = MarketError});
        return;
    }
    session.Push(wire::SC_NewMarketInfo{.result = MarketOk, .marketData = DataOf(*market)});
}

R47_SANDBOX_ANSWER(CS_BuyGoods) {
    const Ref<Market> market = MarketOf(session, static_cast<int>(request.marketType));
    const Ref<wire::GoodsData> slot =
        market ? SlotOf(*market, request.pos, request.index) : nullptr;
    if (!slot) {
        session.Push(wire::SC_BuyGoods{.result = OutOfDate});
        return;
    }
    // Found whenever the slot was, since Fill takes each slot's index from this same list. The
    // index names the offer, while the row's id is the item granted below.
    const Ref<MarketGoodsDefine> row = market->goods.Find(
        [&](const Ref<MarketGoodsDefine>& goods) { return goods->index == request.index; });
    const Ref<IntPair> price = ParseExcelStringTool::ToVec2(row->price);
    // Spend stands last, so nothing is paid unless the other checks pass. A count below 1 is
    // refused first, as it would make the price zero or negative. Three pieces at 20 each cost 60.
    if (request.num < 1 || (slot->goodsNum >= 0 && request.num > slot->goodsNum) ||
        (slot->goodsTotalNum >= 0 && request.num > slot->goodsTotalNum) || !price ||
        !Spend(session, {{price->x, price->y * request.num}})) {
        session.Push(wire::SC_BuyGoods{.result = 0});
        return;
    }
    Grant(session, {{row->id, request.num}});
    // The check above keeps the count from falling below 0, where it would read as unlimited: 5
    // less 2 leaves 3, and 5 less 5 leaves 0.
    if (slot->goodsNum >= 0) {
        slot->goodsNum -= request.num;
    }
    if (slot->goodsTotalNum >= 0) {
        slot->goodsTotalNum -= request.num;
    }
    session.Push(wire::SC_BuyGoods{.result = Bought, .goodsData = slot});
}

R47_SANDBOX_ANSWER(CS_LockGoods) {
    const Ref<Market> market = MarketOf(session, static_cast<int>(request.marketType));
    const Ref<wire::GoodsData> slot =
        market ? SlotOf(*market, request.pos, request.index) : nullptr;
    if (!slot) {
        session.Push(wire::SC_LockGoods{.result = OutOfDate});
        return;
    }
    // Any lock type but GultLock unlocks the slot. Fill reads this flag at the next refresh, paid
    // or automatic.
    slot->lock = request.lockType == wire::GoodsUnlockType::GultLock ? 1 : 0;
    session.Push(wire::SC_LockGoods{.result = Bought, .goodsData = slot});
}

R47_SANDBOX_ANSWER(CS_RefreshMarket) {
    const Ref<Market> market = MarketOf(session, request.type);
    // Also refuses the markets without paid refreshes, whose limit of 0 is met from the start.
    if (!market || market->refreshesUsed >= market->row->refresh) {
        session.Push(wire::SC_RefreshMarket{.result = 0});
        return;
    }
    // Prices go by the refresh's number within the market: after two refreshes, the row with time
    // 3 is charged. Without such a row the refresh costs nothing.
    const Ref<MarketRefreshDefine> cost =
        TabtoyLoader::Config().MarketRefresh.Find([&](const Ref<MarketRefreshDefine>& row) {
            return row->marketType == request.type && row->time == market->refreshesUsed + 1;
        });
    if (cost && !Spend(session, ParseExcelStringTool::GetIntVec2(cost->consume))) {
        session.Push(wire::SC_RefreshMarket{.result = 0});
        return;
    }
    // Reached only once the price is paid. The offset must move before Fill, which reads it, and
    // the count must rise before DataOf, which reports the refreshes left.
    ++market->refreshesUsed;
    market->offset += market->row->num;
    Fill(*market);
    session.Push(wire::SC_RefreshMarket{.result = 1, .data = DataOf(*market)});
}

}  // namespace r47::sandbox
