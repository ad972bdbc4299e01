// The light that runs round the tutorial's rectangular hole: along each edge, clockwise from the
// top left, stopping at each corner where the edge turns.
#include "game/tutorial/guide_mask.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using GuideTrailPath = StageTest;
using Direct = GuideTrail::RectDirect;

TEST_F(GuideTrailPath, TheLightRunsEachEdgeClockwiseAndTurnsWhereItReachesOrPassesTheCorner) {
    const Handle<GuideTrail> trail =
        Build(R"(<Node class="GuideTrail" trail="#light" speed="3"><Node name="light"/></Node>)")
            ->GetComponent<GuideTrail>();
    ASSERT_TRUE(trail && trail->trail);
    // 200 by 100 round the middle: a lap of 600 in 3 seconds, 200 a second.
    trail->DrawRectangle({0, 0}, 200, 100);
    EXPECT_EQ(trail->Position(), Vector2(-100, 50));
    struct Run {
        float seconds;
        Vector2 at;
        Direct direct;
    };
    for (const auto& [seconds, at, direct] : List<Run>{
             {0.5F, {0, 50}, Direct::Right},
             // Past the corner: the light stops in it, and the rest of the step is lost.
             {0.6F, {100, 50}, Direct::Down},
             {0.25F, {100, 0}, Direct::Down},
             {0.3F, {100, -50}, Direct::Left},
             {0.75F, {-50, -50}, Direct::Left},
             {0.5F, {-100, -50}, Direct::Up},
             // Just on the corner turns as well.
             {0.5F, {-100, 50}, Direct::Right},
         }) {
        trail->Advance(seconds);
        EXPECT_EQ(trail->Position(), at) << seconds;
        EXPECT_EQ(trail->direct, direct) << seconds;
    }
}

}  // namespace
}  // namespace r47
