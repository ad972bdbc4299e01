// The spring festival of the sample account: the sign-in on its fourth day, with the three days
// before signed, and seven visits of the ten that earn the visit reward. A new lord begins on the
// first day with no visit. Every lord is offered the gift bags: the day's three packs, the first
// bought once, and three packs of a limited time.
#include "sandbox/features/spring/spring.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/seasonal.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/draws.h"
#include "net/wire/seasonal.h"
#include "net/wire/shop.h"
#include "sandbox/features/activity/dice_piece.h"
#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

constexpr int Days = 10;
constexpr int Signable = 0;
constexpr int Signed = 1;
// A day still to come, which the client shows as it was.
constexpr int Ahead = 2;
constexpr int NotYet = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;

struct Spring {
    explicit Spring(const Account& account)
        : today(account.IsDemo() ? 4 : 1), visits(account.IsDemo() ? 7 : 0) {
        for (int day = 1; day < today; ++day) {
            signedDays.Add(day);
        }
    }

    // A day below 1 would also come out as signable; the answer to CS_SpringSign relies on the
    // table row to turn such a day away.
    int StateOf(int day) const {
        return signedDays.Contains(day) ? Signed : day <= today ? Signable : Ahead;
    }

    int today;
    HashSet<int> signedDays;
    int visits;
    bool claimed = false;
};

// In milliseconds, 86,400,000 in all, to be added straight to offeredAt.
constexpr std::int64_t Day = 24 * 3'600'000LL;

constexpr int BoardActivity = 1906;
constexpr int BoardType = 37;
constexpr int BoardCells = 20;
constexpr int BoardLaps = 2;
constexpr int SpringCoin = 52;

// A type of its own, so that this board's state is kept in the session apart from other state.
// Panel hides the base's method and fills in the board's activity and type, which is why the call
// inside is qualified; unqualified it would name itself.
struct SpringBoard : DicePiece {
    wire::SC_DicePanel Panel() const { return DicePiece::Panel(BoardActivity, BoardType); }
};

// The packs offered, by their RmbShopTime ids: how often each was bought.
struct GiftBags {
    // Stamped once, so the end times stay put however often the offers are pushed.
    explicit GiftBags(const Account&) : offeredAt(NowMilliseconds()) {}

    // The keys decide which packs are offered; CreditGiftBag and the push on entering walk just
    // these. Pack 1 starts as bought once.
    Dict<int, int> bought{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    std::int64_t offeredAt;
};

Ref<wire::RMBShopInfo> Offer(const GiftBags& bags, int id) {
    const Ref<RmbShopTimeDefine> row = TabtoyLoaderExtension::TormbShopTimeDefine.Find(id);
    // The row's time is in seconds: 7200 gives an end 7,200,000 milliseconds after offeredAt.
    // Without a row the pack lasts a day and may be bought once.
    return Share(wire::RMBShopInfo{.id = id,
                                   .endTime = bags.offeredAt + (row ? row->time * 1000LL : Day),
                                   .buyNum = bags.bought.GetOr(id),
                                   .buyNumMax = row ? row->buyNum : 1});
}

void PushSignPanel(Session& session) {
    const Spring& spring = session.State<Spring>();
    wire::SC_SpringSignPanel panel;
    for (int day = 1; day <= Days; ++day) {
        panel.day.Add(Share(wire::SpringSignData{.day = day, .state = spring.StateOf(day)}));
    }
    session.Push(panel);
}

void PushRollPanel(Session& session) {
    const Spring& spring = session.State<Spring>();
    const int state = spring.claimed                                                    ? Claimed
                      : spring.visits >= TabtoyLoader::GlobalConfig()->springVisitCount ? Claimable
                                                                                        : NotYet;
    session.Push(wire::SC_SpringRollPanel{.time = spring.visits, .state = state});
}

}  // namespace

void CountSpringVisits(Session& session, int visits) { session.State<Spring>().visits += visits; }

// The paid product is matched to shopId, not to the pack's own id, and the search goes on after a
// match, so packs that share a product are all credited. A product of no pack changes nothing.
void CreditGiftBag(Session& session, int productId) {
    GiftBags& bags = session.State<GiftBags>();
    for (auto& [id, count] : bags.bought) {
        const Ref<RmbShopTimeDefine> row = TabtoyLoaderExtension::TormbShopTimeDefine.Find(id);
        if (row && row->shopId == productId) {
            // Count refers to the entry in the dictionary, so it is raised there before Offer
            // reads it and the client gets the new number.
            ++count;
            session.Push(wire::SC_RMBShopTriggerOne{.info = Offer(bags, id)});
        }
    }
}

R47_SANDBOX_ANSWER(CS_DiceSpringPanel) { session.Push(session.State<SpringBoard>().Panel()); }

// A roll costs a coin, a gold roll five, as the dice table says.
R47_SANDBOX_ANSWER(CS_DiceSpring) {
    SpringBoard& board = session.State<SpringBoard>();
    // When the coins cannot be spent, an empty roll goes back and neither the piece nor the roll
    // counter moves.
    if (!Spend(session, {{SpringCoin, request.type == 1 ? 5 : 1}})) {
        session.Push(wire::SC_Dice{});
        return;
    }
    static constexpr int faces[] = {4, 2, 6, 3, 5, 1};
    // The faces come in a fixed round: with rolls at 0 the face is 4, at 1 it is 2, and at 6 it is
    // 4 again.
    const int face = faces[board.rolls++ % 6];
    wire::SC_Dice roll = board.Move(face, BoardCells, BoardLaps, BoardType);
    // The message only shows the reward; the Grant below credits it, so both must name the same
    // amount. A face of 4 gives 8000 of item 12.
    roll.getReward = {Share(wire::DiceTurnTableReward{.itemId = 12, .itemNum = 2000 * face})};
    Grant(session, {{12, 2000 * face}});
    session.Push(roll);
}

R47_SANDBOX_ON_ENTER(520) {
    const GiftBags& bags = session.State<GiftBags>();
    wire::SC_RMBShopTrigger offers;
    for (const auto& [id, count] : bags.bought) {
        offers.infos.Add(Offer(bags, id));
    }
    session.Push(offers);
}

R47_SANDBOX_ANSWER(CS_SpringSignPanel) { PushSignPanel(session); }

R47_SANDBOX_ANSWER(CS_SpringSign) {
    Spring& spring = session.State<Spring>();
    const Ref<SpringSignDefine> row = TabtoyLoader::Config().SpringSign.Find(
        [&](const Ref<SpringSignDefine>& sign) { return sign->id == request.day; });
    if (!row || spring.StateOf(request.day) != Signable) {
        session.ReplyState(Refused);
        return;
    }
    // Marked before the panel is pushed, so that it shows the day as signed.
    spring.signedDays.Add(request.day);
    if (const Ref<IntPair> reward = ParseExcelStringTool::ToVec2(row->reward)) {
        Grant(session, {*reward});
    }
    PushSignPanel(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_SpringRollPanel) { PushRollPanel(session); }

R47_SANDBOX_ANSWER(CS_SpringRoll) {
    Spring& spring = session.State<Spring>();
    if (spring.claimed || spring.visits < TabtoyLoader::GlobalConfig()->springVisitCount) {
        session.ReplyState(Refused);
        return;
    }
    spring.claimed = true;
    Grant(session,
          ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->springVisitReward));
    PushRollPanel(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
