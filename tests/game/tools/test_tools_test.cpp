// The small tools' arithmetic: the soft hit tests of circles, sectors and bands, and the
// fixed-point numbers of the soldier test.
#include "tests/support/test.h"

#include "game/tools/sandbox/fix_val.h"
#include "game/tools/sandbox/hit_test_util.h"

namespace r47 {
namespace {

namespace H = HitTestUtil;

TEST(HitTestUtilTest, ACircleCountsTheTargetInsideOutsideAndHalfway) {
    for (const auto& [distance, expected] :
         List<std::pair<float, float>>{{0, 1}, {4, 1}, {5, 0.5F}, {6, 0}, {9, 0}}) {
        EXPECT_FLOAT_EQ(H::Circle({distance, 0}, 1, {0, 0}, 5), expected) << distance;
    }
    // A target without radius is wholly inside at any distance: the bounds meet.
    EXPECT_FLOAT_EQ(H::Circle({50, 0}, 0, {0, 0}, 5), 1);
    EXPECT_FLOAT_EQ(H::InverseLerp(3, 3, 7), 0);
    EXPECT_FLOAT_EQ(H::InverseLerp(4, 2, 4), 0);
    EXPECT_FLOAT_EQ(H::InverseLerp(4, 2, 2), 1);
}

TEST(HitTestUtilTest, ASectorWeighsTheTargetsDirectionAndReach) {
    const Vector2 apex{0, 0};
    const Vector2 dir{10, 0};
    // On the middle line, within reach; covering the apex from behind.
    EXPECT_FLOAT_EQ(H::Sector({5, 0}, 1, apex, dir, 60), 1);
    EXPECT_FLOAT_EQ(H::Sector({-0.5F, 0}, 1, apex, dir, 60), 1);
    // Well outside the opening, and past the reach.
    EXPECT_FLOAT_EQ(H::Sector({0, 5}, 1, apex, dir, 60), 0);
    EXPECT_FLOAT_EQ(H::Sector({20, 0}, 1, apex, dir, 60), 0);
    const float edge = H::Sector({5 * std::cos(0.5236F), 5 * std::sin(0.5236F)}, 1, apex, dir, 60);
    EXPECT_NEAR(edge, 0.5F, 0.01F);
}

TEST(HitTestUtilTest, ABandMissesWhatIsLevelWithItsStartOrBeyondItsEnd) {
    const Vector2 start{0, 0};
    const Vector2 dir{10, 0};
    EXPECT_FLOAT_EQ(H::Ray({5, 0}, 1, start, dir, 2), 1);
    EXPECT_FLOAT_EQ(H::Ray({0, 1}, 1, start, dir, 2), 0);
    EXPECT_FLOAT_EQ(H::Ray({11, 0}, 1, start, dir, 2), 0);
    EXPECT_FLOAT_EQ(H::Ray({5, 4}, 1, start, dir, 2), 0);
    EXPECT_FLOAT_EQ(H::Angle({1, 0}, {-1, 0}), 180);
    EXPECT_TRUE(std::isnan(H::Angle({0, 0}, {1, 0})));
    EXPECT_TRUE(std::isnan(H::Normalize({0, 0}).x));
}

TEST(FixValTest, ArithmeticWrapsRoundsHalvesUpAndDividesByZeroToZero) {
    const FixVal quotient = FixVal(35532) / FixVal(5);
    EXPECT_EQ(quotient.GetRaw(), 465725030);
    EXPECT_DOUBLE_EQ(static_cast<double>(quotient), 7106.399993896484);
    EXPECT_EQ((FixVal(1) * FixVal(1)).GetRaw(), 65536);
    EXPECT_EQ((FixVal::FromRaw(0x8000) * FixVal(1)).GetRaw(), 0x8000);
    EXPECT_EQ((FixVal::FromRaw(1) * FixVal::FromRaw(0x8000)).GetRaw(), 1);
    EXPECT_EQ((FixVal::FromRaw(-1) * FixVal::FromRaw(0x8000)).GetRaw(), 0);
    EXPECT_EQ((FixVal(7) / FixVal::FromRaw(0)).GetRaw(), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(FixVal::FromRaw(-1)), -0.0000152587890625);
    EXPECT_EQ((FixVal::FromRaw(INT64_MAX) + FixVal::FromRaw(1)).GetRaw(), INT64_MIN);
    EXPECT_EQ((FixVal(3) - FixVal(5)).GetRaw(), -2 * 65536);
}

}  // namespace
}  // namespace r47
