/*
 * Checks the shapes that show where a skill will land, and the requests built from them. The first
 * tests show shapes through the catalogue's controller, with a stub that supplies the aim and
 * another that records the outcome, and step time to watch them open, grow and change colour. The
 * later ones start a battle and turn a skill, with or without a shape, into the request for the
 * server. Showing a shape holds it until Do or Reset ends the hold.
 */
#include "catalog/ac_battle.h"
#include "game/battle/view/skill_splats.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/ui/stage_test.h"

namespace r47::battle {
namespace {

// Stands in for the player's drag: the direction is set at construction, and a test can flip `out`
// while a shape is already showing.
class Aim final : public IIconOperationProvider {
public:
    explicit Aim(Vector3 dir) : dir(dir) {}
    Vector3 GetDir() override { return dir; }
    bool IsOutRange() override { return out; }

    Vector3 dir;
    bool out = false;
};

// Keeps the last result and counts the calls, so that a handler told twice, or told when it should
// not be, shows in `calls`.
class Handler final : public ISplatHandler {
public:
    void Done(bool isComplete, Splat* result) override {
        ++calls;
        complete = isComplete;
        shape = result;
    }

    int calls = 0;
    bool complete = false;
    Splat* shape = nullptr;
};

// The id is the same for each skill made here; the tests vary just the range, which decides how
// the skill is aimed, and its parameters.
Ref<tables::SkillConifgDefine> Skill(int range, List<float> params = {}) {
    return Share(tables::SkillConifgDefine{.id = 5001, .range = range, .rangeparam = params});
}

// The battle catalogue's shapes.
struct BattleSplats : StageTest {
    BattleSplats() {
        splats = AC_Battle::GetAsset<Node>(AC_Battle::Items::GameSplatController)
                     ->GetComponent<GameSplatController>();
    }

    Handle<GameSplatController> splats;
};

TEST_F(BattleSplats, OneShapeShowsAtATimeAndItsHandlerIsToldOnceUnlessReset) {
    const auto hero = Node::Create("hero");
    const auto handler = New<Handler>();
    EXPECT_FALSE(splats->IsHolding());
    splats->Do(true);
    EXPECT_EQ(handler->calls, 0);

    splats->ShowRay(hero, New<Aim>(Vector3(0, 0, 1)), 8, 2, handler);
    EXPECT_TRUE(splats->Ray->node()->ActiveSelf());
    const auto later = New<Handler>();
    // Shown while the ray is still held, so this takes the ray's place without any Do or Reset
    // between them.
    splats->ShowSector(hero, New<Aim>(Vector3(1, 0, 0)), 6, 60, later);
    EXPECT_FALSE(splats->Ray->node()->ActiveSelf());
    EXPECT_TRUE(splats->Sector->node()->ActiveSelf());
    // The first call ends the hold and tells the handler; the second finds nothing held, which is
    // why the count below stays at 1.
    splats->Do(true);
    splats->Do(true);
    // The replaced handler hears nothing; the last one once, with the shape still readable.
    EXPECT_EQ(handler->calls, 0);
    EXPECT_EQ(later->calls, 1);
    EXPECT_EQ(later->shape, splats->Sector.Get());
    EXPECT_EQ(later->shape->ResultDir(), Vector3(1, 0, 0));
    EXPECT_FALSE(splats->IsHolding());

    // The first handler can be used again because its count is still 0: a call made by Reset, or
    // by the Do after it, would show.
    splats->ShowFixedCircle(hero, 3, New<Aim>(Vector3(0, 0, 1)), handler);
    splats->Reset();
    EXPECT_FALSE(splats->FixedCircle->node()->ActiveSelf());
    splats->Do(true);
    EXPECT_EQ(handler->calls, 0);
}

TEST_F(BattleSplats, ShapesTakeTheirSizesOpenAndGrowAndAreRedOutOfRange) {
    const auto hero = Node::Create("hero");
    hero->SetPosition({10, 0, 5});
    const auto aim = New<Aim>(Vector3(1, 0, 0));
    const Handle<Ray> ray = splats->ShowRay(hero, aim, 8, 2, nullptr);
    // The 2 comes back as the body's x scale, while the 8 is not used as it stands: the body's y
    // scale is 12 and the head sits at 7, one short of it.
    EXPECT_EQ(ray->Body->LocalScale(), Vector3(2, 12, 0));
    EXPECT_EQ(ray->Head->LocalPosition(), Vector3(0, 0, 7));
    EXPECT_EQ(ray->node()->Position(), Vector3(10, 0, 5));
    EXPECT_EQ(ray->CurrentColor(), Splat::Valid);
    aim->out = true;
    // The shape is already showing, so it needs a step to ask the aim again and turn red.
    Pilot::Step();
    EXPECT_EQ(ray->CurrentColor(), Splat::Invalid);

    const Handle<Sector> sector =
        splats->ShowSector(hero, New<Aim>(Vector3(0, 0, 1)), 6, 60, nullptr);
    // The sector opens at a fifth of its 60 degrees. Each border stands half the current angle
    // from the middle, hence 6 here.
    EXPECT_FLOAT_EQ(sector->CurrentAngle(), 12);
    EXPECT_NEAR(sector->ContentBorder->LocalEulerAngles().y, 6, 0.01F);
    // The gap closes by about its own size a second, and never slower than 1.6 degrees.
    Pilot::Wait(2);
    // The gap starts at 60 - 12 = 48 and shrinks to about 48 / e^2 = 6.5 in two seconds, so the
    // angle is near 53.5. The wide bounds leave room for the size of the steps.
    EXPECT_GT(sector->CurrentAngle(), 45);
    EXPECT_LT(sector->CurrentAngle(), 58);
    Pilot::Wait(10);
    EXPECT_NEAR(sector->CurrentAngle(), 60, 0.01F);
    // The second border is at -30 degrees, which reads back as 330.
    EXPECT_NEAR(sector->ContentBorder2->LocalEulerAngles().y, 360 - 30, 0.05F);

    const Handle<FixedCircle> circle =
        splats->ShowFixedCircle(hero, 3, New<Aim>(Vector3(0, 0, 1)), nullptr);
    EXPECT_FLOAT_EQ(circle->CurrentRadius(), 0);
    Pilot::Wait(10);
    // The content is scaled to the diameter, so a radius of 3 ends at 6.
    EXPECT_NEAR(circle->Content->LocalScale().x, 6, 0.01F);
}

TEST_F(BattleSplats, AFollowingCircleIsValidOnlyStrictlyInsideItsRegion) {
    const auto region = Node::Create("region");
    // The node is off while the component gets its two points, and is turned on when both are in
    // place.
    region->SetActive(false);
    const auto define = region->AddComponent<XZRegionDefine>();
    define->StartPoint = Node::Create("start", region);
    define->EndPoint = Node::Create("end", region);
    define->EndPoint->SetLocalPosition({60, 0, 40});
    region->SetActive(true);
    const Handle<Circle> circle = splats->Circle;
    circle->Config(2, define, false);
    // The region runs from (0, 0) to (60, 40) in x and z. The first point is inside in spite of
    // its height of 5; the next three lie exactly on an edge and the last is outside.
    for (const auto& [pos, valid] : List<std::pair<Vector3, bool>>{{{30, 5, 20}, true},
                                                                   {{0, 0, 20}, false},
                                                                   {{60, 0, 20}, false},
                                                                   {{30, 0, 40}, false},
                                                                   {{-1, 0, 20}, false}}) {
        circle->SetPos(pos);
        EXPECT_EQ(circle->IsValid(), valid) << pos.x << " " << pos.z;
    }
    // This corner takes its x from the end point and its z from the start point.
    EXPECT_EQ(define->GetRegionPoints()[1], Vector3(60, 0, 0));
}

using BattleSkillExecutor = BattleTest;

TEST_F(BattleSkillExecutor, SkillsWithoutAnAimAreReadyAtOnceAndUnknownRangesAreRefused) {
    Begin(SampleBattle(), 7, BattleMode::Test, false);
    for (const int range : {1, 6, 7, 8, 9, 10, 11}) {
        const auto handler = New<Handler>();
        HeroSkillExecutor executor(Skill(range), 1, nullptr, nullptr);
        EXPECT_TRUE(executor.Ready(handler)) << range;
        EXPECT_EQ(handler->calls, 1);
        EXPECT_TRUE(handler->complete);
        EXPECT_FALSE(handler->shape);
        // With no shape to read, the request carries the actor alone and leaves the vector unset.
        const Ref<wire::CS_HeroSkillRequest> request = executor.RequestOf(nullptr);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->actorId, 1);
        EXPECT_FALSE(request->vector);
    }
    // 0 and 12 are the neighbours of the accepted 1 and 11. RequestOf refuses them by itself,
    // without relying on Ready having been called.
    for (const int range : {0, 12, -1}) {
        HeroSkillExecutor executor(Skill(range), 1, nullptr, nullptr);
        EXPECT_THROW(executor.Ready(New<Handler>()), Error) << range;
        EXPECT_THROW(executor.RequestOf(nullptr), Error) << range;
    }
}

TEST_F(BattleSkillExecutor, ARayAimedOnAReversedFieldIsSentInTheBattlesCoordinates) {
    // Player 8 owns the second side, which is shown on the left.
    Begin(SampleBattle(), 8, BattleMode::Test, false);
    ASSERT_TRUE(GameplayContext::IsReversePosition());
    // Gives a fixed direction and position, so that the numbers below depend on the conversion
    // alone.
    struct Shown final : Splat {
        Vector3 ResultDir() const override { return {1, 0, 0}; }
        Vector3 ResultPos() const override { return {10, 0, 5}; }
        void Step(float) override {}
    };
    const Handle<Shown> shape = Node::Create("shape")->AddComponent<Shown>();
    const Ref<wire::CS_HeroSkillRequest> ray =
        HeroSkillExecutor(Skill(2, {8, 2}), 3, nullptr, nullptr).RequestOf(shape.Get());
    ASSERT_TRUE(ray && ray->vector);
    // A ray sends its direction: x turns from 1 to -1, and the vector's y is taken from the
    // shape's z.
    EXPECT_FLOAT_EQ(ray->vector->x, -1);
    EXPECT_FLOAT_EQ(ray->vector->y, 0);
    const Ref<wire::CS_HeroSkillRequest> circle =
        HeroSkillExecutor(Skill(4, {3}), 3, nullptr, nullptr).RequestOf(shape.Get());
    ASSERT_TRUE(circle && circle->vector);
    // A circle sends its position, mirrored on both axes: 60 - 10 = 50 and 40 - 5 = 35.
    EXPECT_FLOAT_EQ(circle->vector->x, 50);
    EXPECT_FLOAT_EQ(circle->vector->y, 35);
}

}  // namespace
}  // namespace r47::battle
