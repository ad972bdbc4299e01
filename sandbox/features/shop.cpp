// The gold shop of the sample lord: the second general's pack bought once, the gold pack of 60
// bought before (so that its first-purchase bonus is gone), and a month card that ends in twelve
// days.
#include "net/wire/shop.h"

#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Day = 24LL * 3'600'000;

struct RmbShop {
    explicit RmbShop(const Account&) : monthCardEnd(NowMilliseconds() + 12 * Day) {}

    Dict<int, int> bought{{101, 1}, {202, 1}};
    std::int64_t monthCardEnd;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_GetRmbShopInfo) {
    const RmbShop& shop = session.State<RmbShop>();
    wire::SC_GetRmbShopInfo reply{.monthCardsOverTime = {shop.monthCardEnd}};
    for (const auto& [id, count] : shop.bought) {
        reply.goodsInfo.Add(Share(wire::GoodsLimitStruct{.id = id, .buyNum = count}));
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
