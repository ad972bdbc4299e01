// The lucky dial of the sample week: eight prizes, twelve draws and one free one, and the wins of
// a few lords. Each draw takes the next prize of a fixed round, so that runs repeat.
#include "net/wire/draws.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// The prizes, by slot: item id (0 for gold) and count.
constexpr std::pair<int, int> Prizes[] = {{0, 88}, {12, 5000},  {2101, 2}, {0, 288},
                                          {50, 3}, {12, 20000}, {2101, 5}, {0, 888}};
// The slots that the draws fall on, in turn.
constexpr int Round[] = {2, 5, 0, 6, 1, 3, 7, 4, 1, 6, 2, 0, 5};

struct Dial {
    explicit Dial(const Account&) {}

    int num = 12;
    int freeNum = 1;
    int pool = 126880;
    int drawn = 0;
    List<Ref<wire::DialRecord>> record = {Share(wire::DialRecord{.name = "Lady Sun", .gold = 288}),
                                          Share(wire::DialRecord{.name = "Ma Chao", .gold = 88}),
                                          Share(wire::DialRecord{.name = "Lu Su", .gold = 888})};
};

Ref<wire::DialAward> PrizeOf(int slot) {
    return Share(wire::DialAward{
        .idx = slot + 1, .itemId = Prizes[slot].first, .itemNum = Prizes[slot].second});
}

void PushPanel(Session& session) {
    const Dial& dial = session.State<Dial>();
    List<Ref<wire::DialAward>> awards;
    for (int slot = 0; slot < 8; ++slot) {
        awards.Add(PrizeOf(slot));
    }
    session.Push(wire::SC_DialPanel{.bonusPool = dial.pool,
                                    .num = dial.num,
                                    .awards = awards,
                                    .record = dial.record,
                                    .freeNum = dial.freeNum});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_DialPanel) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_DialDraw) {
    Dial& dial = session.State<Dial>();
    const int count = request.type == 2 ? 10 : 1;
    if (dial.num + dial.freeNum < count) {
        session.Push(wire::SC_DialDraw{});
        return;
    }
    const int free = std::min(dial.freeNum, count);
    dial.freeNum -= free;
    dial.num -= count - free;
    List<Ref<wire::DialAward>> drawn;
    for (int i = 0; i < count; ++i) {
        const Ref<wire::DialAward> prize = PrizeOf(Round[dial.drawn++ % std::size(Round)]);
        Grant(session, {{prize->itemId == 0 ? IdOf(wire::ItemResType::Gold) : prize->itemId,
                         prize->itemNum}});
        drawn.Add(prize);
    }
    PushPanel(session);
    session.Push(wire::SC_DialDraw{.idx = drawn});
}

}  // namespace r47::sandbox
