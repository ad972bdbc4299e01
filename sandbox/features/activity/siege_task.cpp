// The siege tasks of the sample week, one for each city type: the sample lord's of the prefecture
// seats has been done and can be claimed, the others not yet.
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Works out the state of a city type's task on demand, for reading and for claiming alike. A claim
// goes ahead only when that state is 1; it then records the city type, grants the listed items and
// returns the state as claimed.
constexpr std::int64_t Day = 24LL * 3'600'000;
constexpr int PrefectureSeat = 11003;

struct SiegeTasks {
    // The start lies a day back, so six of the seven days remain when the state is made.
    explicit SiegeTasks(const Account& account)
        : start(NowMilliseconds() - Day), seatTaken(account.IsDemo()) {}

    std::int64_t start;
    bool seatTaken;
    HashSet<int> claimed;
};

wire::SC_CityAwardAct StateOf(Session& session, int cityType) {
    const SiegeTasks& tasks = session.State<SiegeTasks>();
    // Claimed is tested first, or a claimed seat would go on showing 1.
    const int state = tasks.claimed.Contains(cityType)
                          ? 2
                          : (cityType == PrefectureSeat && tasks.seatTaken ? 1 : 0);
    return {.cityType = cityType,
            .startTime = tasks.start,
            .endTime = tasks.start + 7 * Day,
            .state = state,
            .items = {Share(wire::Xiaohao{.itemId = 10, .itemNum = 300}),
                      Share(wire::Xiaohao{.itemId = 3001, .itemNum = 1}),
                      Share(wire::Xiaohao{.itemId = 2101, .itemNum = 5})}};
}

}  // namespace

R47_SANDBOX_ANSWER(CS_CityAwardAct) { session.Push(StateOf(session, request.cityType)); }

R47_SANDBOX_ANSWER(CS_CityAwardActGet) {
    wire::SC_CityAwardAct state = StateOf(session, request.cityType);
    if (state.state == 1) {
        session.State<SiegeTasks>().claimed.Add(request.cityType);
        Goods goods;
        // The goods come from the reply itself, so what is shown and what is granted cannot
        // differ.
        for (const Ref<wire::Xiaohao>& item : state.items) {
            goods.Add({item->itemId, item->itemNum});
        }
        Grant(session, goods);
        // The reply was built before the claim was recorded, so its state is set by hand.
        state.state = 2;
    }
    session.Push(state);
}

}  // namespace r47::sandbox
