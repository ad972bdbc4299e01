/*
 * Checks the static helpers of a task's row: when its way to the task can be taken, and how its
 * progress is written.
 */
#include "game/common/quests/task_row.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(TaskRow, AGoLeadsFromAFirstEntryNotEmptyAndPastBlanksFromOneNotBlank) {
    struct Case {
        List<std::string> quickOpen;
        bool go, pastBlank;
    };
    // Just the first entry counts, so an empty one followed by "1:2" leads nowhere. A lone blank
    // or tab is not empty and passes CanGo, but CanGoPastBlank needs something besides blanks.
    for (const Case& test : List<Case>{{{}, false, false},
                                       {{""}, false, false},
                                       {{"", "1:2"}, false, false},
                                       {{" "}, true, false},
                                       {{"\t"}, true, false},
                                       {{"1:2"}, true, true},
                                       {{" 1"}, true, true}}) {
        const std::string name = Format("[{0}]", Join(",", test.quickOpen));
        EXPECT_EQ(TaskRow::CanGo(test.quickOpen), test.go) << name;
        EXPECT_EQ(TaskRow::CanGoPastBlank(test.quickOpen), test.pastBlank) << name;
    }
}

TEST(TaskRow, TheProgressStopsAtTheGoalAndShowsLessAsItStands) {
    // Only the upper end is capped: 7 of 3 becomes 3, while -1 is shown unchanged.
    EXPECT_EQ(TaskRow::Progress(7, 3), "3/3");
    EXPECT_EQ(TaskRow::Progress(3, 3), "3/3");
    EXPECT_EQ(TaskRow::Progress(2, 3), "2/3");
    EXPECT_EQ(TaskRow::Progress(-1, 3), "-1/3");
}

}  // namespace
}  // namespace r47
