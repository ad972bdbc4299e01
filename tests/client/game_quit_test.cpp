#include "client/game_quit.h"

#include "app/app_settings.h"
#include "game/common/facts.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using BackKey = StageTest;

// The back key takes the player nowhere while the tutorial leads him or a forced step runs, nor
// over a window that the settings bar.
TEST_F(BackKey, IsBarredWhileTheTutorialLeadsAndOverABarredWindow) {
    bool leads = false;
    bool forced = false;
    facts::guideLeads.Answer(Unowned([&] { return leads; }));
    facts::isMustGuide.Answer(Unowned([&] { return forced; }));
    AppSettings::Value().QuickReturnBlackWindow = {"BarredWindow"};
    struct Case {
        bool leads;
        bool forced;
        const char* window;
        const char* barrier;
    };
    for (const Case& c : List<Case>{{false, false, "MsgWindow", ""},
                                    {true, false, "MsgWindow", "must guide"},
                                    {false, true, "MsgWindow", "force guide"},
                                    {true, true, "BarredWindow", "must guide"},
                                    {false, false, "BarredWindow", "BarredWindow"}}) {
        leads = c.leads;
        forced = c.forced;
        EXPECT_EQ(GameQuit::FindBarrier(c.window), c.barrier) << c.leads << c.forced << c.window;
    }
}

}  // namespace
}  // namespace r47
