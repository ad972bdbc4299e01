#include "devtools/pack/figures/figure.h"
#include "tests/support/test.h"

namespace r47::pack {
namespace {

// A beast that dies sinks where it stands, as a fallen soldier does: it lies on its belly at the
// end, upright, no further aside than it stood, and lower than it stood.
TEST(Figures, ABeastDiesWhereItStandsAndEndsOnItsBelly) {
    for (const FigureKind kind : {FigureKind::Boar, FigureKind::Wolf, FigureKind::Tiger}) {
        const List<PosedClip> clips = ClipsFor({.kind = kind});
        const int index =
            clips.FindIndex([](const PosedClip& clip) { return clip.name == "Death"; });
        ASSERT_GE(index, 0) << static_cast<int>(kind);
        const PosedClip& death = clips[index];
        ASSERT_FALSE(death.poses.IsEmpty());
        for (const Pose& pose : death.poses) {
            const BonePose root = pose.GetOr("Root");
            const Vector3 up = root.turn * Vector3(0, 1, 0);
            EXPECT_GT(up.y, 0.99F) << static_cast<int>(kind);
            EXPECT_NEAR(root.shift.x, 0, 1e-4F) << static_cast<int>(kind);
        }
        EXPECT_LT(death.poses.Last().GetOr("Root").shift.y, -0.3F) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace r47::pack
