#include "client/game_quit.h"

#include "app/app_settings.h"
#include "game/common/facts.h"
#include "game/common/tutorial/guide_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

struct BackKey : GameTest {
    BackKey() { Enter<GuideManager>(); }
};

// The back key takes the player nowhere while the mandatory tutorial leads him (its last finished
// group 20110 or below, and its run going) or a forced step runs, nor over a window that the
// settings bar. A progress below the end that no run follows holds nothing.
TEST_F(BackKey, IsBarredWhileTheMandatoryTutorialLeadsOrAForcedStepRunsAndOverABarredWindow) {
    bool forced = false;
    bool guiding = false;
    facts::isMustGuide.Answer(Unowned([&] { return forced; }));
    facts::isGuiding.Answer(Unowned([&] { return guiding; }));
    AppSettings::Value().QuickReturnBlackWindow = {"BarredWindow"};
    struct Case {
        int mustId;
        bool guiding;
        bool forced;
        const char* window;
        const char* barrier;
    };
    for (const Case& c : List<Case>{{20111, true, false, "MsgWindow", ""},
                                    {20112, false, false, "MsgWindow", ""},
                                    {20110, true, false, "MsgWindow", "must guide"},
                                    {0, true, false, "MsgWindow", "must guide"},
                                    {20110, false, false, "MsgWindow", ""},
                                    {0, false, false, "MsgWindow", ""},
                                    {20111, false, true, "MsgWindow", "force guide"},
                                    {20110, true, true, "BarredWindow", "must guide"},
                                    {20111, false, false, "BarredWindow", "BarredWindow"}}) {
        Manager<GuideManager>().mustId = c.mustId;
        guiding = c.guiding;
        forced = c.forced;
        EXPECT_EQ(GameQuit::FindBarrier(c.window), c.barrier)
            << c.mustId << c.guiding << c.forced << c.window;
    }
}

}  // namespace
}  // namespace r47
