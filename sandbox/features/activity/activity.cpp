// The activities of the sample week: which run, from when and until when. The week begins when the
// account is first seen; each activity's times follow from it.
#include "net/wire/activities.h"
#include "net/wire/worldmap.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Hour = 3'600'000;
constexpr std::int64_t Day = 24 * Hour;

struct Activities {
    explicit Activities(const Account&) : weekStart(NowMilliseconds()) {}

    // Running, about to open, or waiting for conditions; all within their whole run. The first four
    // are entries of the activity centre, the others pages of the daily and time-limited events and
    // the merged realms' activities.
    struct Entry {
        int id = 0;
        int state = 0;
        // From the beginning of the week.
        std::int64_t closeAfter = 0;
        std::int64_t nextOpenAfter = 0;
    };

    List<Ref<wire::ActivityInfo>> List() const {
        const std::initializer_list<Entry> entries = {
            {.id = 1101, .state = 4, .closeAfter = 3 * Day},
            {.id = 1102, .state = 1, .closeAfter = 0, .nextOpenAfter = Day + 2 * Hour},
            {.id = 1103, .state = 4, .closeAfter = 5 * Day},
            {.id = 1104, .state = 2, .closeAfter = 7 * Day},
            {.id = 2001, .state = 4, .closeAfter = 7 * Day},
            {.id = 2002, .state = 4, .closeAfter = 7 * Day},
            {.id = 2003, .state = 4, .closeAfter = 7 * Day},
            {.id = 2004, .state = 4, .closeAfter = 7 * Day},
            {.id = 2005, .state = 4, .closeAfter = 6 * Day},
            {.id = 63, .state = 4, .closeAfter = 7 * Day},
            {.id = 2006, .state = 4, .closeAfter = 5 * Day},
            {.id = 2101, .state = 4, .closeAfter = 5 * Day},
            {.id = 2102, .state = 4, .closeAfter = 3 * Day},
            {.id = 222, .state = 4, .closeAfter = 6 * Day},
            {.id = 223, .state = 4, .closeAfter = 6 * Day},
            {.id = 62, .state = 4, .closeAfter = 7 * Day},
            {.id = 303, .state = 4, .closeAfter = 7 * Day, .nextOpenAfter = Day},
            {.id = 2201, .state = 4, .closeAfter = 7 * Day},
            {.id = 2202, .state = 4, .closeAfter = 7 * Day},
            {.id = 2203, .state = 4, .closeAfter = 7 * Day},
            {.id = 2204, .state = 4, .closeAfter = 7 * Day},
            {.id = 2205, .state = 4, .closeAfter = 5 * Day},
            {.id = 3, .state = 4},
            {.id = 4, .state = 4},
            {.id = 1900, .state = 4, .closeAfter = 6 * Day},
            {.id = 1901, .state = 4, .closeAfter = 6 * Day},
            {.id = 1902, .state = 4, .closeAfter = 6 * Day},
            {.id = 1903, .state = 4, .closeAfter = 6 * Day},
            {.id = 1904, .state = 4, .closeAfter = 6 * Day},
            {.id = 1905, .state = 4, .closeAfter = 6 * Day},
            {.id = 1906, .state = 4, .closeAfter = 6 * Day},
            {.id = 73, .state = 4, .closeAfter = 7 * Day},
            {.id = 72, .state = 4, .closeAfter = 7 * Day},
            // The foreign invasion, whose stages its own answers keep.
            {.id = 3401, .state = 4},
            // The war chapters, always open.
            {.id = 1105, .state = 4},
        };
        r47::List<Ref<wire::ActivityInfo>> list;
        for (const Entry& entry : entries) {
            list.Add(Share(wire::ActivityInfo{
                .actId = entry.id,
                .state = entry.state,
                .closeTime = entry.closeAfter ? weekStart + entry.closeAfter : 0,
                .nextOpenTime = entry.nextOpenAfter ? weekStart + entry.nextOpenAfter : 0,
                .bigBeginTime = weekStart - Hour,
                .bigEndTime = weekStart + 7 * Day}));
        }
        return list;
    }

    std::int64_t weekStart;
};

void PushActivities(Session& session) {
    session.Push(wire::SC_ActivityList{.data = session.State<Activities>().List()});
}

}  // namespace

R47_SANDBOX_ON_ENTER(60) { PushActivities(session); }

R47_SANDBOX_ANSWER(CS_ActivityList) { PushActivities(session); }

// The lord's place in the world trend's ranking: the sample lord's seventh, another's none yet.
R47_SANDBOX_ANSWER(CS_GetMyRank) {
    session.Push(wire::SC_GetMyRank{.index = session.account->IsDemo() ? 7 : 0});
}

}  // namespace r47::sandbox
