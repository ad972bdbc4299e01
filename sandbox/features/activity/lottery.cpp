// The lottery of the sample week: period 13 draws five hours after the lord comes in. He holds
// fifteen tickets of it and has claimed the award of ten; tickets cost 20 gold, ten of them 180.
// Periods 11 and 12 have been drawn. Another lord holds no ticket of it yet.
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Sells numbered tickets until the opening time, grants awards for the number of tickets held and
// lists past winners. One record in the session's state holds the tickets and the claimed awards;
// purchases add to it, and the panel, the ticket list and the award check read it. A purchase
// sends the refreshed panel first, then the new numbers.
constexpr std::int64_t Hour = 3'600'000;
constexpr int OneGold = 20;
constexpr int TenGold = 180;
// The awards that the table lists for a period, by their ticket counts.
constexpr std::pair<int, int> Awards[] = {{10, 500}, {20, 1000}, {50, 0}, {100, 0}};

struct Lottery {
    // The opening time is fixed once here, so asking for the panel again does not put it off.
    explicit Lottery(const Account& account) : openTime(NowMilliseconds() + 5 * Hour) {
        if (!account.IsDemo()) {
            claimed.Clear();
            return;
        }
        // Member initialisers run before this body, so the first Draw finds an empty list.
        for (int i = 0; i < 15; ++i) {
            Draw();
        }
    }

    // The number follows from the count: the first ticket is 130417, the second 130454, the
    // fifteenth 130935. Tickets are only ever added, so none repeats; removing one would break
    // that.
    void Draw() { tickets.Add(Format("{0:D6}", 130417 + 37 * tickets.Count())); }

    std::int64_t openTime;
    int period = 13;
    int sold = 4210;
    List<std::string> tickets;
    List<int> claimed = {10};
};

void PushPanel(Session& session) {
    const Lottery& lottery = session.State<Lottery>();
    session.Push(wire::SC_LotteryMainPanel{.idx = lottery.period,
                                           .ljCount = lottery.sold,
                                           .oneGold = OneGold,
                                           .tenGold = TenGold,
                                           .myCount = lottery.tickets.Count(),
                                           .openTime = lottery.openTime,
                                           .ljAward = lottery.claimed});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_LotteryMainPanel) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_LotteryMyBuy) {
    session.Push(wire::SC_LotteryMyBuy{.infos = session.State<Lottery>().tickets});
}

R47_SANDBOX_ANSWER(CS_LotteryBuy) {
    Lottery& lottery = session.State<Lottery>();
    const int count = request.type == 1 ? 10 : 1;
    // The time is checked before Spend, so a late request costs nothing.
    if (NowMilliseconds() >= lottery.openTime ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), count == 10 ? TenGold : OneGold}})) {
        session.Push(wire::SC_LotteryBuy{});
        return;
    }
    List<std::string> bought;
    for (int i = 0; i < count; ++i) {
        lottery.Draw();
        bought.Add(lottery.tickets.Last());
    }
    // Raised before the panel is pushed, so that the panel shows the new total.
    lottery.sold += count;
    PushPanel(session);
    session.Push(wire::SC_LotteryBuy{.infos = bought});
}

R47_SANDBOX_ANSWER(CS_LotteryGetAwardLJ) {
    Lottery& lottery = session.State<Lottery>();
    for (const auto& [count, copper] : Awards) {
        // The request names an award by its ticket count, not by its place in the list. With
        // fifteen tickets, 20 is refused; after ten more it can be claimed.
        if (count == request.idx && lottery.tickets.Count() >= count &&
            !lottery.claimed.Contains(count)) {
            lottery.claimed.Add(count);
            // An award with no copper gives item 2101 instead, one for 50 tickets and two for 100.
            Grant(session, {{copper > 0 ? IdOf(wire::ItemResType::Copper) : 2101,
                             copper > 0 ? copper : count / 50}});
            session.ReplyState();
            return;
        }
    }
    session.ReplyState(Refused);
}

R47_SANDBOX_ANSWER(CS_LotteryHistory) {
    List<Ref<wire::LotteryHistory>> his;
    const char* winners[] = {"Lady Sun", "Ma Chao", "Lu Su"};
    for (int period : {11, 12}) {
        for (int lv = 1; lv <= 3; ++lv) {
            // The number joins the period and a padded product: period 12 at level 3 gives 120933.
            his.Add(Share(wire::LotteryHistory{.idx = period,
                                               .lv = lv,
                                               .number = Format("{0}{1:D4}", period, 311 * lv),
                                               .name = winners[lv - 1],
                                               .myInfo = period == 12 && lv == 3 ? 3 : 0}));
        }
    }
    session.Push(wire::SC_LotteryHistory{.his = his});
}

}  // namespace r47::sandbox
