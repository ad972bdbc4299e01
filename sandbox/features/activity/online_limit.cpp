// The timed chests of the sample day, by the server's clock from when the account was first seen:
// the first jar's hour has passed unclaimed, the second's runs, and the third's begins a minute
// and a half later.
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using ParseExcelStringTool::GetIntVec2;

constexpr std::int64_t Minute = 60'000;

struct Chests {
    explicit Chests(const Account&) {
        const std::int64_t now = NowMilliseconds();
        windows = {{now - 120 * Minute, now - 60 * Minute},
                   {now - 10 * Minute, now + 60 * Minute},
                   {now + 90'000, now + 120 * Minute}};
    }

    int State(int index) const {
        const std::int64_t now = NowMilliseconds();
        if (claimed.Contains(index + 1)) {
            return 3;
        }
        if (now < windows[index].first) {
            return 0;
        }
        return now < windows[index].second ? 1 : 2;
    }

    List<std::pair<std::int64_t, std::int64_t>> windows;
    HashSet<int> claimed;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_OnlineLimitPanel) {
    const Chests& chests = session.State<Chests>();
    wire::SC_OnlineLimitPanel panel;
    for (int i = 0; i < chests.windows.Count(); ++i) {
        panel.state.Add(Share(wire::OnlineLimitPanel{.id = i + 1,
                                                     .state = chests.State(i),
                                                     .start = chests.windows[i].first,
                                                     .end = chests.windows[i].second}));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_GetOnlineLimit) {
    Chests& chests = session.State<Chests>();
    const int index = request.id - 1;
    const Ref<OnlineLimitDefine> row = TabtoyLoader::Config().OnlineLimit.Find(
        [&](const Ref<OnlineLimitDefine>& each) { return each->id == request.id; });
    const int wanted = request.type == 0 ? 1 : 2;
    if (!row || index < 0 || index >= chests.windows.Count() || chests.State(index) != wanted ||
        (request.type == 1 && !Spend(session, GetIntVec2(row->consume)))) {
        session.ReplyState(Refused);
        return;
    }
    chests.claimed.Add(request.id);
    const List<IntPair> reward = GetIntVec2(row->reward);
    if (!reward.IsEmpty()) {
        Grant(session, {reward.First()});
    }
    session.ReplyState();
}

}  // namespace r47::sandbox
