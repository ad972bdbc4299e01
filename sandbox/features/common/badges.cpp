#include "net/wire/ui.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// The types that the server keeps.
struct Badges {
    explicit Badges(const Account& account) {
        if (account.IsDemo()) {
            // Today's sign-in, the officials' pay and the world trend's goal.
            states = {{2001, 1}, {3001, 1}, {2, 1}, {2006, 0}};
        }
    }

    Dict<int, int> states;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_getRedPointState) {
    const Dict<int, int>& states = session.State<Badges>().states;
    wire::SC_getRedPointState reply;
    const auto report = [&](int type, int state) {
        reply.states.Add(Share(wire::RedPointState{.redPointType = type, .state = state}));
    };
    for (const int type : request.redPointType) {
        if (type == 0) {
            for (const auto& [known, state] : states) {
                report(known, state);
            }
        } else {
            report(type, states.GetOr(type));
        }
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
