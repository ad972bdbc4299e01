// The gold shop of the sample lord: the gold pack of 60 bought before, so that its first-purchase
// bonus is gone, the second general's pack bought once, and a month card that ends in twelve days.
// The store's payments are credited here, as the game server does once the store has told it.
#include "config/tables/shop.h"

#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "net/wire/shop.h"
#include "sandbox/features/goods.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr std::int64_t Day = 24LL * 3'600'000;
constexpr int MonthCardDays = 30;
constexpr int TypeMonthCard = 4;

struct RmbShop {
    explicit RmbShop(const Account& account) {
        if (account.IsDemo()) {
            bought = {{101, 1}, {202, 1}};
            monthCardEnds[0] = NowMilliseconds() + 12 * Day;
        }
    }

    Dict<int, int> bought;
    // Of the low and the advanced card; 0 for none.
    std::int64_t monthCardEnds[2] = {0, 0};
};

void PushShop(Session& session) {
    const RmbShop& shop = session.State<RmbShop>();
    wire::SC_GetRmbShopInfo reply;
    for (const auto& [id, count] : shop.bought) {
        reply.goodsInfo.Add(Share(wire::GoodsLimitStruct{.id = id, .buyNum = count}));
    }
    if (shop.monthCardEnds[0] != 0 || shop.monthCardEnds[1] != 0) {
        reply.monthCardsOverTime = {shop.monthCardEnds[0], shop.monthCardEnds[1]};
    }
    session.Push(reply);
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GetRmbShopInfo) { PushShop(session); }

R47_SANDBOX_ON_PURCHASE {
    const Ref<RmbShopDefine> row = ToRmbShopDefine.Find(productId);
    if (!row) {
        Log::Error("The store was paid for pack {0}, which no table knows", productId);
        return;
    }
    RmbShop& shop = session.State<RmbShop>();
    int& count = shop.bought.GetOrAdd(productId);
    const bool first = count == 0;
    ++count;
    Grant(session, ParseExcelStringTool::GetIntVec2(first ? row->firstGoods : row->goods));
    if (row->type == TypeMonthCard) {
        std::int64_t& end = shop.monthCardEnds[row->vipCard == 1 ? 0 : 1];
        end = std::max(end, NowMilliseconds()) + MonthCardDays * Day;
    }
    session.Push(wire::SC_BuyGoodsResult{
        .goods = {Share(wire::BuyGoodsStruct{.goods = productId, .state = first ? 1 : 0})}});
}

}  // namespace r47::sandbox
