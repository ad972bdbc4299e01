// The soldier test and the hit-test scenes: the quadratic path and its direction, the marching
// groups and their aims, the hundred soldiers in their holders, the sharing switch, the curve's
// beacon; the three degrees written beside their shapes and the angle's trial.
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/tools/sandbox/server_hit_test.h"
#include "game/tools/sandbox/test_curve.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// With start (0, 0, 0), end (10, 0, 0) and control point (5, 0, 10), the weights at t = 0.5 are
// 1/4, 1/4 and 1/2, so x is 2.5 + 2.5 = 5 and z is 5: the third member bends the path and does not
// lie on it.
TEST(TestCurvePath, TheQuadraticPathAndItsDirectionUseTheirOwnDifferences) {
    const BezierStruct path{{0, 0, 0}, {10, 0, 0}, {5, 0, 10}};
    EXPECT_EQ(TestCurve::Bezier(path, 0), Vector3(0, 0, 0));
    EXPECT_EQ(TestCurve::Bezier(path, 1), Vector3(10, 0, 0));
    EXPECT_EQ(TestCurve::Bezier(path, 0.5F), Vector3(5, 0, 5));
    // Near the start the direction is taken forwards, from t to t + 0.01, for a step back from 0
    // would leave the path.
    for (const float t : {0.0F, 0.01F}) {
        EXPECT_EQ(TestCurve::DirOfBesier(path, t),
                  glm::normalize(TestCurve::Bezier(path, t + 0.01F) - TestCurve::Bezier(path, t)))
            << t;
    }
    // Here it is taken backwards. z peaks at 0.5, so the step from 0.49 rises by 0.002 where a
    // step on to 0.51 would fall by as much, and the wrong difference would show.
    EXPECT_EQ(TestCurve::DirOfBesier(path, 0.5F),
              glm::normalize(TestCurve::Bezier(path, 0.5F) - TestCurve::Bezier(path, 0.49F)));
}

// The constructor enters the scene before each test's body, so counts start afresh; the tests then
// read and set the component's fields directly.
struct SoldierTestScene : StageTest {
    SoldierTestScene() {
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::SoldierTest));
        Pilot::Step(2);
        test = Pilot::Expect("SoldierTest")->GetComponent<TestCurve>();
    }

    Handle<TestCurve> test;
};

TEST_F(SoldierTestScene, GroupsComeFifteenAtATimeAndMarchTowardsTheirAims) {
    Pilot::Tap("bar/addGroups");
    ASSERT_EQ(test->groups.Count(), 15);
    ASSERT_EQ(test->amis.Count(), 15);
    EXPECT_EQ(test->soldierCount, 45);
    Pilot::Expect("count/\"Now: 45\"");
    const Handle<ActivitySoldierGroop> group = test->groups[0];
    group->node()->SetPosition({0, 0, 0});
    test->amis[0] = {10, 0, 10};
    Pilot::Step();
    const Vector3 moved = group->node()->Position();
    // A step covers 3 units a second however far the aim is, here about 14.1, and equal x and z
    // show a straight course to it.
    EXPECT_NEAR(glm::length(moved), 3 * Time::DeltaTime(), 1e-4);
    EXPECT_NEAR(moved.x, moved.z, 1e-5);
    // Near its aim's x, though far from its z, it takes another aim.
    test->amis[0] = {moved.x + 0.2F, 0, 15.5F};
    Pilot::Step();
    EXPECT_NE(test->amis[0], Vector3(moved.x + 0.2F, 0, 15.5F));
    // An aim's x is a whole number from -20 to 19; the replaced aim is held to this as well as
    // those drawn at the start.
    for (const Vector3& aim : test->amis) {
        EXPECT_EQ(aim.x, std::trunc(aim.x));
        EXPECT_GE(aim.x, -20);
        EXPECT_LT(aim.x, 20);
    }
}

TEST_F(SoldierTestScene, AHundredSoldiersFillFifteenHoldersAndTheSwitchSaysWhatItSharesNext) {
    ASSERT_TRUE(test->soldier);
    // The parent has children already, the soldier among them, so the new holders are found from
    // this index on.
    const int before = test->soldier->Parent()->ChildCount();
    Pilot::Tap("bar/add100");
    EXPECT_EQ(test->soldierCount, 100);
    EXPECT_EQ(test->anims.Count(), 100);
    const Handle<Node> parent = test->soldier->Parent();
    ASSERT_EQ(parent->ChildCount(), before + 15);
    // Six in the first holder, seven in each of the thirteen between and three in the last make 6
    // + 91 + 3 = 100.
    EXPECT_EQ(parent->Child(before)->ChildCount(), 6);
    EXPECT_EQ(parent->Child(before + 1)->ChildCount(), 7);
    EXPECT_EQ(parent->Child(before + 14)->ChildCount(), 3);

    Pilot::Expect("batch/\"Sharing on\"");
    Pilot::Tap("bar/batching");
    EXPECT_FALSE(test->isBatchOpen);
    Pilot::Expect("batch/\"Sharing off\"");
    // A Chinese session reads the switch as the test scene has it.
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    Pilot::Tap("bar/batching");
    Pilot::Expect("batch/\"合批已开\"");
}

TEST_F(SoldierTestScene, ThePennantsTravelThePathApartAndWrapToItsStart) {
    test->objTimeDelay = 3;
    test->LoopTime = 5;
    test->UpdateBesier();
    const BezierStruct path{test->startPos->Position(), test->endPos->Position(),
                            test->pPos->Position()};
    // No step runs after UpdateBesier, so this is the time by which the pennants were placed.
    const double now = Time::Now();
    for (int i = 0; i < test->objs.Count(); ++i) {
        // Each pennant is 3 seconds ahead of the one before in a loop of 5: at time 0 the first
        // four stand at t = 0, 0.6, 0.2 and 0.8.
        const float t = static_cast<float>(std::fmod(now + 3.0 * i, 5.0) / 5);
        const Vector3 at = test->objs[i]->Position();
        const Vector3 expected = TestCurve::Bezier(path, t);
        EXPECT_NEAR(at.x, expected.x, 1e-3) << i;
        EXPECT_NEAR(at.z, expected.z, 1e-3) << i;
    }
    EXPECT_EQ(test->startPos2, Vector2(-1.5F, -0.8F));
}

// 7106.4 * 65536 is 465725030.4; the raw number keeps 465725030, which divided by 65536 again
// gives 7106.399993896484.
TEST_F(SoldierTestScene, TheFixedPointSelfTestLogsItsThreeValues) {
    TestLog::ExpectError("465725030");
    TestLog::ExpectError("7106.399993896484");
    TestLog::ExpectError("7106.4");
    Pilot::Tap("bar/fixVal");
}

TEST(TestAnimationCurve, OnceTheCurveStopsAtItsValueAtOne) {
    Stage::SetUp(TestFolder());
    const Handle<Node> beacon = Node::Create("beacon");
    const Handle<TestAnimation> animation = beacon->AddComponent<TestAnimation>();
    animation->Curve = Curve::Linear({{0, 1}, {1, 4}});
    animation->Speed = 2;
    // At speed 2 a quarter of a second reaches 0.5 on the curve, about 2.5 in height; the bounds
    // leave room for the length of a step.
    Pilot::Wait(0.25F);
    EXPECT_GT(beacon->LocalScale().y, 1);
    EXPECT_LT(beacon->LocalScale().y, 4);
    Pilot::Wait(1);
    // By now the curve's end is long past, and the height holds 4 while the width is untouched.
    EXPECT_FLOAT_EQ(beacon->LocalScale().y, 4);
    EXPECT_FLOAT_EQ(beacon->LocalScale().x, 1);
}

TEST(HitTestScene, TheDegreesStandBesideTheirShapesAndTheAngleNamesItsNode) {
    Stage::SetUp(TestFolder());
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::HitTest));
    Pilot::Step(2);
    const Handle<ServerHitTest> shapes = Pilot::Expect("shapes")->GetComponent<ServerHitTest>();
    // Radii and places in the test's own plane: the circle's radius 120, the target's 40.
    const Vector3 circle = shapes->circlePos->LocalPosition();
    // The target is wholly inside up to 120 - 40 = 80 and outside from 160, so 120 lies halfway
    // and gives 0.5.
    for (const auto& [offset, degree] :
         List<std::pair<float, std::string>>{{0, "1"}, {120, "0.5"}, {170, "0"}}) {
        shapes->targetPos->SetLocalPosition(circle + Vector3(offset, 0, 0));
        Pilot::Step();
        Pilot::Expect(Format("circleDegree/\"circle:{0}\"", degree));
    }
    shapes->targetPos->SetLocalPosition(shapes->sectorPos->LocalPosition() + Vector3(0, -400, 0));
    Pilot::Step();
    Pilot::Expect("sectorDegree/\"sector:0\"");
    Pilot::Expect("rayDegree/\"ray:0\"");
    const Vector3 band = shapes->rayPosEnd->LocalPosition() - shapes->rayPos->LocalPosition();
    EXPECT_NEAR(shapes->rayDir.x, band.x, 0.05);
    EXPECT_NEAR(shapes->rayDir.y, band.y, 0.05);

    const Handle<AngleTest> angle = Pilot::Expect("HitTest")->GetComponentInChildren<AngleTest>();
    angle->target->SetPosition(angle->origin->Position() + Vector3(-50, -50, 0));
    Pilot::Step();
    // Left and down by equal amounts is -135 degrees; read back as an Euler angle the same turn is
    // 225.
    EXPECT_FLOAT_EQ(angle->angle, -135);
    EXPECT_EQ(angle->node()->name, "AngleTest -135");
    EXPECT_NEAR(angle->Avator->EulerAngles().z, 225, 1e-3);
}

}  // namespace
}  // namespace r47
