// The welfare rows of the sample account: four purchases this month, the first row claimed, the
// second claimable, the third short of its target. Another lord has bought nothing yet.
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "net/wire/activities.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

struct Welfare {
    explicit Welfare(const Account& account) : purchases(account.IsDemo() ? 4 : 0) {
        states = {{1, purchases > 0 ? -1 : 0}, {2, purchases > 0 ? 1 : 0}, {3, 0}};
    }

    int purchases;
    Dict<int, int> states;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_GetWellbeingPanel) {
    const Welfare& welfare = session.State<Welfare>();
    wire::SC_GetWellbeingPanel panel{.num = welfare.purchases};
    for (const auto& [id, state] : welfare.states) {
        panel.rewards.Add(Share(wire::RewardProto{.id = id, .state = state}));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_GetWellbeingReward) {
    Welfare& welfare = session.State<Welfare>();
    const Ref<WellbeingDefine> row = TabtoyLoader::Config().Wellbeing.Find(
        [&](const Ref<WellbeingDefine>& each) { return each->id == request.id; });
    if (!row || welfare.states.GetOr(request.id) != 1) {
        session.Push(wire::SC_GetWellbeingReward{.id = request.id, .result = false});
        return;
    }
    welfare.states[request.id] = -1;
    Grant(session, {{IdOf(wire::ItemResType::Gold), row->gold}});
    session.Push(wire::SC_GetWellbeingReward{.id = request.id, .result = true});
}

}  // namespace r47::sandbox
