#include "client/game_quit.h"

#include "app/app_settings.h"
#include "game/common/facts.h"
#include "game/common/tutorial/guide_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct BackKey : GameTest {
    BackKey() { Enter<GuideManager>(); }
};

// The back key takes the player nowhere while the mandatory tutorial is not over (its last
// finished group 20110 or below, whether one of its groups runs or not) or a forced step runs, nor
// over a window that the settings bar.
TEST_F(BackKey, IsBarredUntilTheMandatoryTutorialIsOverWhileAForcedStepRunsAndOverABarredWindow) {
    bool forced = false;
    facts::isMustGuide.Answer(Unowned([&] { return forced; }));
    AppSettings::Value().QuickReturnBlackWindow = {"BarredWindow"};
    struct Case {
        int mustId;
        bool forced;
        const char* window;
        const char* barrier;
    };
    for (const Case& c : List<Case>{{20111, false, "MsgWindow", ""},
                                    {20112, false, "MsgWindow", ""},
                                    {20110, false, "MsgWindow", "must guide"},
                                    {0, false, "MsgWindow", "must guide"},
                                    {20111, true, "MsgWindow", "force guide"},
                                    {20110, true, "BarredWindow", "must guide"},
                                    {20111, false, "BarredWindow", "BarredWindow"}}) {
        Manager<GuideManager>().mustId = c.mustId;
        forced = c.forced;
        EXPECT_EQ(GameQuit::FindBarrier(c.window), c.barrier) << c.mustId << c.forced << c.window;
    }
}

}  // namespace
}  // namespace r47
