// The gold shop of the sample lord: the gold pack of 60 bought before, so that its first-purchase
// bonus is gone, the second general's pack bought once, a month card that ends in twelve days, and
// every tier of the first recharge claimed.
// The store's payments are credited here, as the game server does once the store has told it.
#include "config/tables/shop.h"

#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/shop.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/spring/spring.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr std::int64_t Day = 24LL * 3'600'000;
constexpr int MonthCardDays = 30;
constexpr int TypeMonthCard = 4;
// The week cards are listed on a page of their own.
constexpr int TypeWeekCard = 6;
constexpr int WeekCardDays = 7;

struct RmbShop {
    explicit RmbShop(const Account& account) {
        if (account.IsDemo()) {
            rechargedInEvent = 30;
            bought = {{101, 1}, {202, 1}};
            monthCardEnds[0] = NowMilliseconds() + 12 * Day;
        }
    }

    Dict<int, int> bought;
    // Of the low and the advanced card; 0 for none.
    std::int64_t monthCardEnds[2] = {0, 0};
    std::int64_t weekCardEnds[2] = {0, 0};
    // The first recharge: the tier that the lord is on, past the last since the sample lord has
    // claimed them all, and what he has recharged since he reached it, in the table's unit.
    int firstPayTier = 1 + static_cast<int>(TabtoyLoader::Config().PayReward.Count());
    float recharged = 0;
    // Of the total recharge event, which began with thirty recharged by the sample lord, and of
    // today.
    float rechargedInEvent = 0;
    float rechargedToday = 0;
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
    if (shop.weekCardEnds[0] != 0 || shop.weekCardEnds[1] != 0) {
        reply.weekCardsOverTime = {shop.weekCardEnds[0], shop.weekCardEnds[1]};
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
    } else if (row->type == TypeWeekCard) {
        std::int64_t& end = shop.weekCardEnds[row->weekCard == 1 ? 0 : 1];
        end = std::max(end, NowMilliseconds()) + WeekCardDays * Day;
    }
    // The column that the client leaves unread holds the price, which counts towards the tier.
    shop.recharged += row->cnyTest;
    shop.rechargedInEvent += row->cnyTest;
    shop.rechargedToday += row->cnyTest;
    session.Push(wire::SC_BuyGoodsResult{
        .goods = {Share(wire::BuyGoodsStruct{.goods = productId, .state = first ? 1 : 0})}});
    CreditGiftBag(session, productId);
}

R47_SANDBOX_ON_ENTER(500) {
    session.Push(
        wire::SC_FirstPayRewardIndex{.rewardIndex = session.State<RmbShop>().firstPayTier});
}

R47_SANDBOX_ANSWER(CS_OpenFirstPayPannel) {
    const RmbShop& shop = session.State<RmbShop>();
    session.Push(
        wire::SC_OpenFirstPayPannel{.rewardIndex = shop.firstPayTier, .rmb = shop.recharged});
}

// The tier is granted once enough is recharged, and the next one begins from nothing.
R47_SANDBOX_ANSWER(CS_GetFirstPayReward) {
    RmbShop& shop = session.State<RmbShop>();
    const Ref<PayRewardDefine> tier = ToPayRewardDefine.Find(shop.firstPayTier);
    if (!tier || shop.recharged < tier->rmb) {
        session.Push(wire::SC_GetFirstPayReward{.success = false});
        return;
    }
    Grant(session, ParseExcelStringTool::GetIntVec2(tier->rewardId));
    if (tier->heroId > 0) {
        Grant(session,
              ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->firstPayReward));
    }
    ++shop.firstPayTier;
    shop.recharged = 0;
    session.Push(wire::SC_FirstPayRewardIndex{.rewardIndex = shop.firstPayTier});
    session.Push(wire::SC_GetFirstPayReward{.success = true});
}

}  // namespace r47::sandbox

// The linked packs: the sample lord has bought none of the chain yet.
namespace r47::sandbox {
namespace {

struct LinkPacks {
    explicit LinkPacks(const Account&) {}

    int bought = 0;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_LinkPackPanel) {
    session.Push(wire::SC_LinkPackPanel{.id = session.State<LinkPacks>().bought});
}

R47_SANDBOX_ANSWER(CS_LinkPackReward) {
    LinkPacks& packs = session.State<LinkPacks>();
    const Ref<LinkPackDefine> row = TabtoyLoader::Config().LinkPack.Find(
        [&](const Ref<LinkPackDefine>& pack) { return pack->id == request.id; });
    if (!row || request.id != packs.bought + 1 ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), row->buyGold}})) {
        session.ReplyState(Refused);
        return;
    }
    ++packs.bought;
    Grant(session, DropItems(row->reward));
    session.Push(wire::SC_LinkPackPanel{.id = packs.bought});
    session.ReplyState();
}

}  // namespace r47::sandbox

// The zero-price packs: none bought yet. A pack bought gives its goods at once, and its two gold
// rewards a day and three days later, as its table's titles say.
namespace r47::sandbox {
namespace {

constexpr int Waiting = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;
constexpr std::int64_t DayMs = 24LL * 3'600'000;

struct ZeroPacks {
    explicit ZeroPacks(const Account&) {
        for (const Ref<ZeroPackDefine>& row : TabtoyLoader::Config().ZeroPack) {
            auto pack = Share(wire::ZeroPackData{.id = row->id});
            for (int pos = 1; pos <= 3; ++pos) {
                pack->rd.Add(Share(wire::ZeroPackRewardData{.pos = pos}));
            }
            packs.Add(pack);
        }
    }

    List<Ref<wire::ZeroPackData>> packs;
};

void PushZeroPacks(Session& session) {
    const ZeroPacks& packs = session.State<ZeroPacks>();
    // Slots come due on the server's clock.
    for (const Ref<wire::ZeroPackData>& pack : packs.packs) {
        for (const Ref<wire::ZeroPackRewardData>& slot : pack->rd) {
            if (pack->buy == 1 && slot->state == Waiting && slot->time <= NowMilliseconds()) {
                slot->state = Claimable;
            }
        }
    }
    session.Push(wire::SC_ZeroPackPanel{.dt = packs.packs});
}

Ref<wire::ZeroPackData> ZeroPackOf(Session& session, int id) {
    return session.State<ZeroPacks>().packs.Find(
        [id](const Ref<wire::ZeroPackData>& pack) { return pack->id == id; });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_ZeroPackPanel) { PushZeroPacks(session); }

R47_SANDBOX_ANSWER(CS_ZeroPackBuy) {
    const Ref<wire::ZeroPackData> pack = ZeroPackOf(session, request.id);
    const Ref<ZeroPackDefine> row = TabtoyLoader::Config().ZeroPack.Find(
        [&](const Ref<ZeroPackDefine>& zero) { return zero->id == request.id; });
    if (!pack || !row || pack->buy == 1 ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), row->buyGold}})) {
        session.ReplyState(Refused);
        return;
    }
    pack->buy = 1;
    const List<IntPair> days = ParseExcelStringTool::GetIntVec2(row->reward);
    for (const Ref<wire::ZeroPackRewardData>& slot : pack->rd) {
        if (slot->pos == 1) {
            slot->state = Claimable;
        } else if (slot->pos - 1 < days.Count()) {
            slot->time = NowMilliseconds() + days[slot->pos - 1].y * DayMs;
        }
    }
    PushZeroPacks(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ZeroPackReward) {
    const Ref<wire::ZeroPackData> pack = ZeroPackOf(session, request.id);
    const Ref<ZeroPackDefine> row = TabtoyLoader::Config().ZeroPack.Find(
        [&](const Ref<ZeroPackDefine>& zero) { return zero->id == request.id; });
    const Ref<wire::ZeroPackRewardData> slot =
        pack ? pack->rd.Find([&](const Ref<wire::ZeroPackRewardData>& one) {
            return one->pos == request.pos;
        })
             : nullptr;
    if (!slot || !row || slot->state != Claimable) {
        session.ReplyState(Refused);
        return;
    }
    slot->state = Claimed;
    if (slot->pos == 1) {
        const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(row->reward);
        Grant(session, pairs.IsEmpty() ? Goods{} : DropItems(pairs[0].x));
    } else {
        const int share = slot->pos == 2 ? 30 : 70;
        Grant(session, {{IdOf(wire::ItemResType::Gold), row->buyGold * share / 100}});
    }
    PushZeroPacks(session);
    session.ReplyState();
}

}  // namespace r47::sandbox

// The month card's days: of the card that the lord holds, the days gone by are claimed but today's,
// and the days to come wait.
namespace r47::sandbox {
namespace {

struct ClaimedCardDays {
    explicit ClaimedCardDays(const Account&) {}

    HashSet<int> claimed;
};

wire::SC_FreshMonthCardInfo MonthCardState(Session& session) {
    const std::int64_t end = session.State<RmbShop>().monthCardEnds[0];
    const std::int64_t now = NowMilliseconds();
    if (end <= now) {
        return {.open = 0};
    }
    const int today = MonthCardDays - static_cast<int>((end - now) / Day);
    const ClaimedCardDays& days = session.State<ClaimedCardDays>();
    wire::SC_FreshMonthCardInfo info{.open = 1, .time = end - now};
    for (int day = 1; day <= MonthCardDays; ++day) {
        const int state = day > today ? 0 : day < today || days.claimed.Contains(day) ? 2 : 1;
        info.day.Add(Share(wire::MonthCardEachDay{.day = day, .state = state}));
    }
    return info;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_MonthCardInfo) { session.Push(MonthCardState(session)); }

R47_SANDBOX_ANSWER(CS_GetMonthCardDaily) {
    const wire::SC_FreshMonthCardInfo info = MonthCardState(session);
    const Ref<wire::MonthCardEachDay> day = info.day.Find(
        [&](const Ref<wire::MonthCardEachDay>& one) { return one->day == request.day; });
    if (day && day->state == 1) {
        session.State<ClaimedCardDays>().claimed.Add(request.day);
        Grant(session, {{12, TabtoyLoaderExtension::LowMonthCardDailyCoin()}});
    }
    session.Push(MonthCardState(session));
}

}  // namespace r47::sandbox

// The growth fund: on sale for five more days, not bought yet. Once bought, each reward of a level
// that the lord has reached can be claimed.
namespace r47::sandbox {
namespace {

constexpr int FundSaleDays = 5;

struct GrowthFund {
    explicit GrowthFund(const Account&) : saleEnd(NowMilliseconds() + FundSaleDays * Day) {}

    std::int64_t saleEnd;
    bool bought = false;
    HashSet<int> claimed;
};

wire::SC_GetFundPanel FundPanel(Session& session) {
    const GrowthFund& fund = session.State<GrowthFund>();
    const int level = session.State<Lord>().profile.playerLevel;
    wire::SC_GetFundPanel panel{
        .time =
            static_cast<int>(std::max<std::int64_t>(0, fund.saleEnd - NowMilliseconds()) / 1000),
        .buy = fund.bought};
    for (const Ref<FundDefine>& row : TabtoyLoader::Config().Fund) {
        const int state = fund.claimed.Contains(row->id) ? -1 : fund.bought && level >= row->level;
        panel.rewards.Add(Share(wire::FundRewardInfo{.id = row->id, .state = state}));
    }
    return panel;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GetFundPanel) { session.Push(FundPanel(session)); }

R47_SANDBOX_ANSWER(CS_BuyFund) {
    GrowthFund& fund = session.State<GrowthFund>();
    if (fund.bought || session.State<Lord>().vip.level < 3 ||
        !Spend(session,
               {{IdOf(wire::ItemResType::Gold), TabtoyLoader::GlobalConfig()->fundPrice}})) {
        session.Push(wire::SC_BuyFund{.result = false});
        return;
    }
    fund.bought = true;
    session.Push(wire::SC_BuyFund{.result = true});
}

R47_SANDBOX_ANSWER(CS_GetFundReward) {
    const Ref<wire::FundRewardInfo> reward = FundPanel(session).rewards.Find(
        [&](const Ref<wire::FundRewardInfo>& info) { return info->id == request.id; });
    const Ref<FundDefine> row = TabtoyLoader::Config().Fund.Find(
        [&](const Ref<FundDefine>& fund) { return fund->id == request.id; });
    if (!reward || !row || reward->state != 1) {
        session.Push(wire::SC_GetFundReward{.id = request.id, .result = false});
        return;
    }
    session.State<GrowthFund>().claimed.Add(request.id);
    Grant(session, {{IdOf(wire::ItemResType::Gold), row->gold}});
    session.Push(wire::SC_GetFundReward{.id = request.id, .result = true});
}

}  // namespace r47::sandbox

// The weekly spending and the total recharge: the sample lord's gold spent this week and money
// recharged during the event reach their first rows; the stand-in store's payments add to the
// recharge.
namespace r47::sandbox {
namespace {

constexpr int EventSeconds = 4 * 24 * 3600;

struct RewardLists {
    explicit RewardLists(const Account& account)
        : end(NowMilliseconds() + EventSeconds * 1000LL), spent(account.IsDemo() ? 620 : 0) {}

    std::int64_t end;
    // Gold, this week.
    int spent;
    HashSet<int> costClaimed;
    HashSet<int> rechargeClaimed;
};

int SecondsLeft(const RewardLists& lists) {
    return static_cast<int>(std::max<std::int64_t>(0, lists.end - NowMilliseconds()) / 1000);
}

template <class Info, class Row>
List<Ref<Info>> States(const List<Ref<Row>>& rows, const HashSet<int>& claimed, float amount,
                       int Row::* threshold) {
    List<Ref<Info>> states;
    for (const Ref<Row>& row : rows) {
        const int state = claimed.Contains(row->id) ? -1 : amount >= (*row).*threshold ? 1 : 0;
        states.Add(Share(Info{.id = row->id, .state = state}));
    }
    return states;
}

wire::SC_GetWeekCostPanel CostPanel(Session& session) {
    const RewardLists& lists = session.State<RewardLists>();
    return {.num = lists.spent,
            .time = SecondsLeft(lists),
            .rewards = States<wire::WeekCostRewardInfo>(TabtoyLoader::Config().CostReward,
                                                        lists.costClaimed, lists.spent,
                                                        &CostRewardDefine::costNum)};
}

wire::SC_GetTotalChargePanel RechargePanel(Session& session) {
    const RewardLists& lists = session.State<RewardLists>();
    const float recharged = session.State<RmbShop>().rechargedInEvent;
    return {.num = recharged,
            .time = SecondsLeft(lists),
            .rewards = States<wire::TotalChargeRewardInfo>(TabtoyLoader::Config().TotalCharge,
                                                           lists.rechargeClaimed, recharged,
                                                           &TotalChargeDefine::money)};
}

template <class Info>
bool CanClaim(const List<Ref<Info>>& states, int id) {
    return states.Exists(
        [id](const Ref<Info>& info) { return info->id == id && info->state == 1; });
}

// A claim of a row of a list of rewards, whose states the panel gives: its reward is granted and
// the row kept as claimed, unless the table lacks it or it is not to be claimed.
template <class Reply, class Define, class Info>
void Claim(Session& session, const List<Ref<Define>>& table, const List<Ref<Info>>& states,
           HashSet<int>& claimed, int id) {
    const Ref<Define> row = table.Find([&](const Ref<Define>& one) { return one->id == id; });
    if (!row || !CanClaim(states, id)) {
        session.Push(Reply{.id = id, .result = false});
        return;
    }
    claimed.Add(id);
    Grant(session, ParseExcelStringTool::GetIntVec2(row->rewardId));
    session.Push(Reply{.id = id, .result = true});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GetWeekCostPanel) { session.Push(CostPanel(session)); }

R47_SANDBOX_ANSWER(CS_GetWeekCostReward) {
    Claim<wire::SC_GetWeekCostReward>(session, TabtoyLoader::Config().CostReward,
                                      CostPanel(session).rewards,
                                      session.State<RewardLists>().costClaimed, request.id);
}

R47_SANDBOX_ANSWER(CS_GetTotalChargePanel) { session.Push(RechargePanel(session)); }

R47_SANDBOX_ANSWER(CS_GetTotalChargeReward) {
    Claim<wire::SC_GetTotalChargeReward>(session, TabtoyLoader::Config().TotalCharge,
                                         RechargePanel(session).rewards,
                                         session.State<RewardLists>().rechargeClaimed, request.id);
}

}  // namespace r47::sandbox

// The daily recharge: the event began two days ago, whose days the sample lord recharged and
// claimed; today asks for its amount, which the stand-in store's payments make up.
namespace r47::sandbox {
namespace {

constexpr int DailyToday = 3;

struct DailyRecharge {
    explicit DailyRecharge(const Account& account)
        : start(NowMilliseconds() - (DailyToday - 1) * Day) {
        if (account.IsDemo()) {
            claimed = {1, 2};
        }
    }

    std::int64_t start;
    HashSet<int> claimed;
};

wire::SC_OpenDailyRechargePanel DailyPanel(Session& session) {
    const DailyRecharge& daily = session.State<DailyRecharge>();
    const int today = static_cast<int>(session.State<RmbShop>().rechargedToday);
    wire::SC_OpenDailyRechargePanel panel{.nowRecharge = today,
                                          .nowDayId = DailyToday,
                                          .startTime = daily.start,
                                          .endTime = daily.start + 7 * Day};
    for (const Ref<DailyRechargeDefine>& row : TabtoyLoader::Config().DailyRecharge) {
        const int state = daily.claimed.Contains(row->id)                ? 2
                          : row->id == DailyToday && today >= row->money ? 1
                                                                         : 0;
        panel.rewardInfo.Add(
            Share(wire::DailyRechargeStruct{.index = row->days, .id = row->id, .state = state}));
    }
    return panel;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_OpenDailyRechargePanel) { session.Push(DailyPanel(session)); }

R47_SANDBOX_ANSWER(CS_GetDailyRechargeReward) {
    const Ref<wire::DailyRechargeStruct> day = DailyPanel(session).rewardInfo.Find(
        [&](const Ref<wire::DailyRechargeStruct>& entry) { return entry->id == request.id; });
    const Ref<DailyRechargeDefine> row = ToDailyRechargeDefine.Find(request.id);
    if (!day || !row || day->state != 1) {
        session.Push(wire::SC_GetDailyRechargeReward{.id = request.id, .result = 0});
        return;
    }
    session.State<DailyRecharge>().claimed.Add(request.id);
    Grant(session, ParseExcelStringTool::GetIntVec2(row->reward));
    session.Push(DailyPanel(session));
    session.Push(wire::SC_GetDailyRechargeReward{.id = request.id, .result = 1});
}

}  // namespace r47::sandbox
