// The prayers of the sample day: the free prayer ready, five humble and three grand offerings for
// gold. Every third prayer is answered twice over; a free prayer sets the next one eight hours on.
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Hour = 3'600'000;
constexpr int Copper = 12;

struct Prayers {
    explicit Prayers(const Account&) {
        kinds = {Share(wire::PrayInfo{.type = 1, .num = 1, .baseCopper = 5000}),
                 Share(wire::PrayInfo{.type = 2, .num = 5, .baseCopper = 20000, .gold = 20}),
                 Share(wire::PrayInfo{.type = 3, .num = 3, .baseCopper = 100000, .gold = 80})};
    }

    List<Ref<wire::PrayInfo>> kinds;
    std::int64_t freeTime = NowMilliseconds() - 1000;
    int prayed = 0;
};

void PushInfo(Session& session) {
    const Prayers& prayers = session.State<Prayers>();
    session.Push(wire::SC_PrayInfo{.infos = prayers.kinds, .freeTime = prayers.freeTime});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_PrayInfo) { PushInfo(session); }

R47_SANDBOX_ANSWER(CS_ParyOne) {
    Prayers& prayers = session.State<Prayers>();
    const Ref<wire::PrayInfo> kind = prayers.kinds.Find(
        [&](const Ref<wire::PrayInfo>& each) { return each->type == request.type; });
    const bool free = request.type == 1;
    if (!kind || kind->num < 1 || (free && NowMilliseconds() < prayers.freeTime) ||
        (!free && !Spend(session, {{IdOf(wire::ItemResType::Gold), kind->gold}}))) {
        session.Push(wire::SC_ParyOne{.type = request.type});
        return;
    }
    --kind->num;
    if (free) {
        prayers.freeTime = NowMilliseconds() + 8 * Hour;
    }
    const int times = ++prayers.prayed % 3 == 0 ? 2 : 1;
    Grant(session, {{Copper, kind->baseCopper * times}});
    PushInfo(session);
    session.Push(wire::SC_ParyOne{
        .type = request.type, .copper = kind->baseCopper * times, .double_ = times});
}

}  // namespace r47::sandbox
