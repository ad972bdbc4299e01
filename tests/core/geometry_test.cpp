/*
 * Checks steps between angles and points, rotations, curves, debug lines and colour codes. Much of
 * it is about limits: a step stops at its target, and a curve parameter past the end is held
 * there. Baking the rotations and the colour lookup set shared state, so the order of calls
 * counts, and debug lines reach the test through a registered callback.
 */
#include "core/color_utils.h"
#include "core/debug_draw_utils.h"
#include "core/transf_utils.h"
#include "core/vector_utils.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace TransfUtils;

MATCHER_P3(IsAt, x, y, z, "") { return glm::distance(arg, Vector3(x, y, z)) < 1e-3F; }

TEST(TransfUtils, StepsNeverOvershoot) {
    // Offsets take the short way round. From 350 to 10 is 20, within the step of 30, so the result
    // is 370, not wrapped to 10. From 10 to 270 is -100, and 10/50 of that takes 10 to -10.
    const std::pair<float, float> cases[] = {
        {AngleOffset(350, 10), 20},
        {AngleOffset(10, 350), -20},
        {AngleOffset(0, -180), 180},
        {DegreesStep(350, 10, 30), 370},
        {DegreesStepSmoothly(10, 270, 10, 50), -10},
        {LinearStep(0, -10, 3), -3},
        {SmoothStep(0, 100, 10, 50), 20},
        {SmoothStep(0, 0.001F, 10, 50), 0.001F},
        {DirToAngle({-1, 0, 0}), -90},
        {SimpleDistance({1, 2, 3}, {2, 0, 3}), 3},
    };
    for (const auto& [result, expected] : cases) {
        EXPECT_FLOAT_EQ(result, expected);
    }
    EXPECT_THAT(Step({0, 0, 0}, {0, 3, 4}, 6), IsAt(0, 3, 4));
    EXPECT_THAT(StepSmoothly({0, 0, 0}, {2, 0, 0}, 10, 50), IsAt(1, 0, 0));
    using Vector3UniformSmoothExtension::UniformSmooth;
    EXPECT_THAT(UniformSmooth({2, 0, 0}, {4, 0, 0}, 10, 5), IsAt(3, 0, 0));
    EXPECT_THAT(UniformSmooth({2, 0, 0}, {4, 0, 0}, 0, 0), IsAt(4, 0, 0));
}

TEST(TransfUtils, BakedRotationsGoByWholeDegrees) {
    // Until the table is baked, asking for a baked rotation gives the exact one, so this has to
    // come before the bake.
    EXPECT_EQ(ToQuaterY(0.5F, true), AngleAxis(0.5F, Axis::Up));
    BakeAllQuaterion();
    EXPECT_EQ(ToQuaterY(0.5F, false), AngleAxis(0.5F, Axis::Up));
    // Halves round to the even degree. 360 has its own entry: it is the same turn as 0, but its
    // quaternion has the opposite sign and would not compare equal.
    const std::pair<float, float> cases[] = {
        {0.5F, 0}, {1.5F, 2}, {359.6F, 360}, {-90, 270}, {NAN, 0}};
    for (const auto& [degrees, entry] : cases) {
        EXPECT_EQ(ToQuaterZ(degrees, true), AngleAxis(entry, Axis::Forward)) << degrees;
    }
    EXPECT_THAT(AngleToDir(90.4F), IsAt(1, 0, 0));
}

TEST(TransfUtils, ArcsAndProjections) {
    // A height of 0.5 times the span puts the control point at (5, 5), so the curve passes at 2.5
    // in the middle and is 45 degrees steep at both ends.
    const QuadraticBezierCurve arc({0, 0, 0}, {10, 0, 0}, 0.5F);
    EXPECT_THAT(arc.EvaluatePos(0.5F), IsAt(5, 2.5, 0));
    EXPECT_NEAR(arc.EvaluateAngle(0), -45, 1e-3);
    EXPECT_NEAR(arc.EvaluateAngle(2), 45, 1e-3);
    EXPECT_THAT(MultiplyPoint(CreateOthoProjectionMatrix({2, 2, 0}), {2, 0, 7}), IsAt(1, -1, 7));
    EXPECT_THAT(VectorUtils::yzx({1, 2, 3}), IsAt(2, 3, 1));
}

TEST(DebugDrawUtils, AnArrowsHeadLeavesItsColourBehind) {
    List<DebugLine> lines;
    DebugDrawUtils::OnLine().Add(Unowned([&](const DebugLine& line) { lines.Add(line); }));
    DebugDrawUtils::DrawArrow({0, 0, 0}, {5, 0, 0}, Colors::Red, 1, 30);
    DebugDrawUtils::DrawBox({0, 0}, {2, 4});
    ASSERT_EQ(lines.Count(), 9);
    // The shaft is drawn before the colour changes, and the box takes over the red that the
    // arrow's head set.
    EXPECT_EQ(lines[0].color, Colors::White);
    // 5 - cos 30 = 4.134 and sin 30 = 0.5.
    EXPECT_THAT(lines[1].to, IsAt(4.134, 0.5, 0));
    EXPECT_THAT(lines[5].from, IsAt(-1, 2, 0));
    EXPECT_EQ(lines[5].color, Colors::Red);
}

TEST(ColorUtils, WritesAndReadsCodes) {
    EXPECT_EQ(ColorUtils::withColor("{0}", Colors::Gray), "<color=#808080FF>{0}</color>");
    EXPECT_EQ(ColorUtils::withColor("a", ColorUtils::SKILL_RELEASE_MY),
              "<color=#89E2FD80>a</color>");
    // The last two digits, cc, do not affect the colour.
    EXPECT_EQ(ColorUtils::HexToColor("ff8000cc"), Color::FromBytes(255, 128, 0));
    EXPECT_THAT([] { ColorUtils::HexToColor("fff"); }, Fails<RangeError>());
    EXPECT_THAT([] { ColorUtils::HexToColor("#ff8000"); }, Fails<FormatError>());
}

TEST(ColorUtils, AQualityWithoutARowLeavesTheTextPlain) {
    enum class Grade { Green = 3 };
    ColorUtils::SetQualityLookup(
        [](int grade) { return std::string(Dict<int, std::string>{{3, "00ff00"}}[grade]); });
    EXPECT_EQ(ColorUtils::withColor("a", Grade::Green), "<color=#00ff00>a</color>");
    EXPECT_EQ(ColorUtils::GetColorByQuality(Grade::Green), Colors::Green);
    TestLog::ExpectError("品质为4的ItemQuatity配置错误");
    // The lookup fails for 4; withColor logs that and returns plain text, while GetColorByQuality
    // lets an error through.
    EXPECT_EQ(ColorUtils::withColor("a", 4), "a");
    EXPECT_THAT([] { ColorUtils::GetColorByQuality(4); }, Fails());
}

}  // namespace
}  // namespace r47
