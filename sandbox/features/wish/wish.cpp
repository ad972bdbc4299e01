// The wishing pool of the sample account: a free wish waiting (his bag holds twelve wish coins and
// four hundred shells), a luck of 60 after 24 wishes, the first reward for the count of wishes
// claimed and the second within reach. A wish draws from the pool of the luck's level, going round
// it, and raises the luck by 10; the free wish comes back eight hours after it was taken.
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/seasonal.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToWishPoolShopDefine;
using TabtoyLoaderExtension::ToWishPoolTotalDefine;

// In milliseconds, like NowMilliseconds, to which it is added.
constexpr std::int64_t FreeEvery = 8 * 3'600'000LL;
constexpr int LuckPerWish = 10;
// With 0 for a reward not reached yet, these are the states that the panel sends.
constexpr int Claimable = 1;
constexpr int Claimed = 2;

struct WishPool {
    explicit WishPool(const Account& account) {
        if (account.IsDemo()) {
            luck = 60;
            wishes = 24;
            claimed.Add(1);
            // A wish is free from freeTime on, so a time already past leaves it waiting. The other
            // branch takes the present moment, which does the same.
            freeTime = NowMilliseconds() - 60'000;
        } else {
            freeTime = NowMilliseconds();
        }
        for (const Ref<WishPoolShopDefine>& row : TabtoyLoader::Config().WishPoolShop) {
            left.Add(row->id, row->time);
        }
    }

    int luck = 0;
    int wishes = 0;
    std::int64_t freeTime = 0;
    HashSet<int> claimed;
    // What is still to be had of each shop row, by its id; it starts from the row's time and only
    // CS_WishPoolBuy lowers it.
    Dict<int, int> left;
    // Runs on through all draws and is not set back when the luck reaches another level, so the
    // next pool is entered wherever the count happens to point.
    int drawn = 0;

    wire::SC_WishPoolInfo Panel() const {
        wire::SC_WishPoolInfo panel{
            .result = 1, .luck = luck, .freeTime = freeTime, .time = wishes};
        for (const Ref<WishPoolTotalDefine>& row : TabtoyLoader::Config().WishPoolTotal) {
            // Claimed is asked first, because a reward already taken still has enough wishes
            // behind it and would otherwise show as claimable again.
            const int state = claimed.Contains(row->id) ? Claimed
                              : wishes >= row->time     ? Claimable
                                                        : 0;
            panel.total.Add(Share(wire::WishPoolTotal{.id = row->id, .state = state}));
        }
        return panel;
    }

    wire::SC_WishPoolShop Shop() const {
        wire::SC_WishPoolShop shop;
        for (const Ref<WishPoolShopDefine>& row : TabtoyLoader::Config().WishPoolShop) {
            shop.shop.Add(Share(wire::WishPoolShop{.id = row->id, .time = left.GetOr(row->id)}));
        }
        return shop;
    }

    // The level that the luck has reached.
    Ref<WishPoolItemDefine> Level() const {
        Ref<WishPoolItemDefine> best;
        for (const Ref<WishPoolItemDefine>& row : TabtoyLoader::Config().WishPoolItem) {
            // The highest threshold not above the luck, whatever the order of the rows: with 0, 50
            // and 100, a luck of 60 gives the row of 50. It is null when the luck is below them
            // all.
            if (row->luck <= luck && (!best || row->luck > best->luck)) {
                best = row;
            }
        }
        return best;
    }
};

WishPool& PoolOf(Session& session) { return session.State<WishPool>(); }

// A cost that does not read as a pair becomes goldPrice in gold.
Goods CostOf(const std::string& cost, int goldPrice) {
    const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(cost);
    return pair ? Goods{*pair} : Goods{{IdOf(wire::ItemResType::Gold), goldPrice}};
}

}  // namespace

R47_SANDBOX_ANSWER(CS_WishPoolInfo) { session.Push(PoolOf(session).Panel()); }

R47_SANDBOX_ANSWER(CS_WishPoolRoll) {
    WishPool& pool = PoolOf(session);
    const Ref<WishPoolDefine> row = TabtoyLoaderExtension::ToWishPoolDefine.Find(1);
    // Chosen once, before any draw, so a ten-fold wish stays with the same pool even if its own
    // draws lift the luck past the next threshold.
    const Ref<WishPoolItemDefine> level = pool.Level();
    const int count = request.ten == 1 ? 10 : 1;
    // Only a single wish can be free. Ten at once are paid in full and leave the free one waiting.
    const bool free = count == 1 && NowMilliseconds() >= pool.freeTime;
    // Comes before the payment, so a missing row costs neither coins nor the free wish.
    if (!row || !level) {
        session.Push(wire::SC_WishPoolRoll{.result = 0});
        return;
    }
    if (!free) {
        const Goods coins = CostOf(count == 1 ? row->one : row->ten, 0);
        const Goods gold = {
            {IdOf(wire::ItemResType::Gold), count == 1 ? row->oneGold : row->tenGold}};
        // Gold is tried only when the coins do not suffice, so just one of the two is paid.
        if (!Spend(session, coins) && !Spend(session, gold)) {
            session.Push(wire::SC_WishPoolRoll{.result = 0});
            return;
        }
    } else {
        // Counted from now and not from the old freeTime, so free wishes left waiting do not pile
        // up.
        pool.freeTime = NowMilliseconds() + FreeEvery;
    }
    const Goods contents = ParseExcelStringTool::GetIntVec2(level->item);
    wire::SC_WishPoolRoll roll{.result = 1};
    Goods won;
    // The test for an empty pool also guards the remainder below against a division by zero.
    for (int i = 0; i < count && !contents.IsEmpty(); ++i) {
        // With five items in the pool and seven drawn so far, this takes the one at index 2 and
        // leaves the count at 8.
        const IntPair item = contents[pool.drawn++ % contents.Count()];
        pool.luck += LuckPerWish;
        won.Add(item);
        // Each item carries the luck as it stands after its own draw: ten wishes from 60 report
        // 70, 80 and so on up to 160.
        roll.item.Add(
            Share(wire::WishPoolRollItem{.item = item.x, .num = item.y, .luck = pool.luck}));
    }
    pool.wishes += count;
    Grant(session, won);
    session.Push(pool.Panel());
    session.Push(roll);
}

R47_SANDBOX_ANSWER(CS_WishPoolGetTotal) {
    WishPool& pool = PoolOf(session);
    const Ref<WishPoolTotalDefine> row = ToWishPoolTotalDefine.Find(request.id);
    if (!row || pool.claimed.Contains(row->id) || pool.wishes < row->time) {
        session.ReplyState(Refused);
        return;
    }
    pool.claimed.Add(row->id);
    Grant(session, ParseExcelStringTool::GetIntVec2(row->item));
    session.Push(pool.Panel());
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_WishPoolShop) { session.Push(PoolOf(session).Shop()); }

R47_SANDBOX_ANSWER(CS_WishPoolBuy) {
    WishPool& pool = PoolOf(session);
    const Ref<WishPoolShopDefine> row = ToWishPoolShopDefine.Find(request.id);
    // A count of 0 or below is taken as 1; a negative one would pass the check of the stock and
    // turn the price around.
    const int num = std::max(request.num, 1);
    if (!row || pool.left.GetOr(row->id) < num) {
        session.ReplyState(Refused);
        return;
    }
    Goods price = ParseExcelStringTool::GetIntVec2(row->consume);
    // The row gives the price of one piece, so each part of it is multiplied.
    for (IntPair& each : price) {
        each.y *= num;
    }
    if (!Spend(session, price)) {
        session.ReplyState(Refused);
        return;
    }
    // Lowered only after the payment has gone through, so a refused purchase leaves the stock as
    // it was.
    pool.left[row->id] -= num;
    // In a row of type 1, itemId names a hero, who joins at level 1; in the others it names goods.
    if (row->type != 1) {
        Grant(session, {{row->itemId, num}});
    } else if (Heroes& heroes = session.State<Heroes>(); !heroes.Find(row->itemId)) {
        const auto hero = Share(wire::HeroInfoOne{.heroId = row->itemId, .level = 1});
        heroes.owned.Add(hero);
        PushHero(session, hero);
    }
    session.Push(pool.Shop());
    session.ReplyState();
}

}  // namespace r47::sandbox
