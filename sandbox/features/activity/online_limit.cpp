// The timed chests: each opens its window at the hours that its row prints, every day of the
// server's clock; a chest claimed one day comes back the next.
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using ParseExcelStringTool::GetIntVec2;

constexpr std::int64_t Minute = 60'000;
constexpr std::int64_t Day = 24 * 60 * Minute;

// A time of day written "HH:MM", in milliseconds from the day's start; none for any other text.
std::optional<std::int64_t> TimeOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> hours = TryParseInt(text.substr(0, colon));
    const std::optional<int> minutes = TryParseInt(text.substr(colon + 1));
    if (!hours || !minutes || *hours < 0 || *hours > 24 || *minutes < 0 || *minutes > 59 ||
        *hours * 60 + *minutes > 24 * 60) {
        return std::nullopt;
    }
    return (*hours * 60 + *minutes) * Minute;
}

// A chest's window today, from its row's hours.
struct Window {
    std::int64_t start;
    std::int64_t end;
};
std::optional<Window> Today(const OnlineLimitDefine& row) {
    const std::optional<std::int64_t> start = TimeOfDay(row.start);
    const std::optional<std::int64_t> end = TimeOfDay(row.end);
    if (!start || !end || *end <= *start) {
        return std::nullopt;
    }
    const std::int64_t day = NowMilliseconds() / Day * Day;
    return Window{day + *start, day + *end};
}

// The day of each chest's last claim.
struct Chests {
    explicit Chests(const Account&) {}

    int State(int id, const Window& window) const {
        const std::int64_t now = NowMilliseconds();
        if (claimed.GetOr(id, -1) == now / Day) {
            return 3;
        }
        if (now < window.start) {
            return 0;
        }
        return now < window.end ? 1 : 2;
    }

    Dict<int, std::int64_t> claimed;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_OnlineLimitPanel) {
    const Chests& chests = session.State<Chests>();
    wire::SC_OnlineLimitPanel panel;
    for (const Ref<OnlineLimitDefine>& row : TabtoyLoader::Config().OnlineLimit) {
        if (const std::optional<Window> window = Today(*row)) {
            panel.state.Add(Share(wire::OnlineLimitPanel{.id = row->id,
                                                         .state = chests.State(row->id, *window),
                                                         .start = window->start,
                                                         .end = window->end}));
        }
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_GetOnlineLimit) {
    Chests& chests = session.State<Chests>();
    const Ref<OnlineLimitDefine> row = TabtoyLoader::Config().OnlineLimit.Find(
        [&](const Ref<OnlineLimitDefine>& each) { return each->id == request.id; });
    const std::optional<Window> window = row ? Today(*row) : std::nullopt;
    const int wanted = request.type == 0 ? 1 : 2;
    if (!window || chests.State(row->id, *window) != wanted ||
        (request.type == 1 && !Spend(session, GetIntVec2(row->consume)))) {
        session.ReplyState(Refused);
        return;
    }
    chests.claimed.Set(row->id, NowMilliseconds() / Day);
    const List<IntPair> reward = GetIntVec2(row->reward);
    if (!reward.IsEmpty()) {
        Grant(session, {reward.First()});
    }
    session.ReplyState();
}

}  // namespace r47::sandbox
