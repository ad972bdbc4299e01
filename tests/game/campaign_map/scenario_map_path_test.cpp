// The scenario map's marches and its drag: the points of a route, one march for each army however
// often its route changes, the arrows ahead of a march and the trails that draw them, the heads of
// the marches, what ending a march leaves, and how the picture follows a finger and stops at its
// bounds.
#include "game/campaign/map/scenario_map_path.h"

#include "bundles/scene_object_pool.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_system.h"
#include "engine/scene/node.h"
#include "game/campaign/map/image_drag_ctrl.h"
#include "game/common/vantor/vantor_paths_data.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// Xuchang, Yingchuan and Luoyang at the first difficulty: roads 101 (forward) and 102.
constexpr int Xuchang = 1101;
constexpr int Yingchuan = 1102;
constexpr int Luoyang = 1103;

struct ScenarioMarches : StageTest {
    ScenarioMarches() {
        const Handle<Node> container = Node::Create("paths", StageTest::Build("<Node/>"));
        ctrl = container->AddComponent<ScenarioMapPathCtrl>();
        const Handle<Node> mod = Node::Create("march", container);
        ctrl->pathMod = mod->AddComponent<ScenarioMapPath>();
        mod->SetActive(false);
        ctrl->arrowObj = Node::Create("arrow", container);
        ctrl->arrowObj->AddComponent<ScenarioArrowTrail>();
        ctrl->arrowObj->SetSize({24, 24});
        ctrl->arrowObj->SetActive(false);
        const Handle<Node> heads = Node::Create("heads", container);
        ctrl->heads = heads->AddComponent<ScenarioArrowTrail>();
        heads->SetSize({40, 40});
        ctrl->Init();
        ctrl->InitPathArrow();
    }

    // The trails of arrows that show, the heads' left out.
    List<Handle<ScenarioArrowTrail>> Trails() const {
        List<Handle<ScenarioArrowTrail>> shown;
        for (int i = 0; i < ctrl->arrowRoot->ChildCount(); ++i) {
            const Handle<Node> trail = ctrl->arrowRoot->Child(i);
            if (trail->ActiveSelf() && trail != ctrl->heads->node()) {
                shown.Add(trail->GetComponent<ScenarioArrowTrail>());
            }
        }
        return shown;
    }

    // The arrows drawn by the trails that show.
    int ArrowsShown() const {
        int shown = 0;
        for (const Handle<ScenarioArrowTrail>& trail : Trails()) {
            shown += static_cast<int>(trail->Arrows().size());
        }
        return shown;
    }

    Handle<ScenarioMapPathCtrl> ctrl;
};

const VantorPath& Road(int id) { return *ScenarioMapPathCtrl::Config().GetPath(id); }

TEST_F(ScenarioMarches, ARouteWalksEachRoadInTurnForwardOrBackAndSkipsACityNamedTwice) {
    List<Vector3> expected = Road(101).pathForward;
    expected.AddRange(Road(102).pathForward);
    EXPECT_EQ(ScenarioMapPathCtrl::GetPathPoint({Xuchang, Yingchuan, Yingchuan, Luoyang}),
              expected);
    EXPECT_EQ(ScenarioMapPathCtrl::GetPathPoint({Yingchuan, Xuchang}), Road(101).pathBack);
    // No road joins Xuchang and Luoyang: that step adds nothing, and the server's route is said
    // to be wrong.
    TestLog::ExpectError("The server sent a route's road that no table knows: (1101, 1103)");
    EXPECT_EQ(ScenarioMapPathCtrl::GetPathPoint({Xuchang, Luoyang}), List<Vector3>());
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
    EXPECT_EQ(ctrl->CreatePath(1, 0, {Xuchang, Luoyang}, 10), nullptr);
}

TEST_F(ScenarioMarches,
       ANewRouteForAMarchingArmyReplacesItsMarchAndTheOldArrivalLeavesTheNewOneAlone) {
    const Handle<ScenarioMapPath> first = ctrl->CreatePath(1, 3, {Xuchang, Yingchuan}, 2);
    first->SetPercent(0);
    Pilot::Wait(0.5F);
    const Handle<ScenarioMapPath> second = ctrl->CreatePath(1, 3, {Yingchuan, Luoyang}, 20);
    second->SetPercent(0);
    EXPECT_EQ(ctrl->Count(), 1);
    EXPECT_EQ(ctrl->GetPathForId(1, 3), second);
    // Well past the first march's arrival time, the new one still runs.
    Pilot::Wait(3);
    EXPECT_EQ(ctrl->GetPathForId(1, 3), second);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(second->node()->ActiveSelf());
}

TEST_F(ScenarioMarches, AMarchRunsByTheGamesClockStandsStillWhilePausedAndArrivesAtItsEnd) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan, Luoyang}, 10);
    const auto standsAt = [&](float time) {
        Vector3 at;
        const std::optional<float> angle = march->Where(time, at);
        EXPECT_NEAR(glm::distance(march->node()->LocalPosition(), at), 0, 0.01F) << time;
        ASSERT_TRUE(angle);
        EXPECT_NEAR(std::abs(DeltaAngle(march->node()->LocalEulerAngles().z, *angle)), 0, 0.01F);
    };
    march->SetPercent(2);
    standsAt(2);
    // Within a frame of the clock: played between frames, it counts from the frame before.
    Pilot::Wait(1);
    EXPECT_NEAR(march->Elapsed(), 3, 0.1F);
    standsAt(march->Elapsed());
    march->Pause();
    const float held = march->Elapsed();
    const Vector3 there = march->node()->LocalPosition();
    Pilot::Wait(1);
    EXPECT_EQ(march->Elapsed(), held);
    EXPECT_EQ(march->node()->LocalPosition(), there);
    march->Play();
    Pilot::Wait(4);
    EXPECT_NEAR(march->Elapsed(), held + 4, 0.1F);
    standsAt(march->Elapsed());
    EXPECT_EQ(ctrl->GetPathForId(1, 1), march);
    Pilot::Wait(3.2F);
    EXPECT_EQ(ctrl->GetPathForId(1, 1), nullptr);
    EXPECT_FALSE(march->IsPlaying());
    EXPECT_NEAR(glm::distance(march->node()->LocalPosition(), march->listPath.Last()), 0, 0.01F);
}

TEST_F(ScenarioMarches, ArrowsRunOneSecondApartAheadOfTheMarchAndAShortMarchHasNone) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan}, 3.5F);
    march->SetPercent(0);
    EXPECT_EQ(march->arrowTimes.Count(), 3);
    // They are laid out before the frame is drawn.
    Pilot::Step();
    EXPECT_EQ(ArrowsShown(), 3);
    ASSERT_EQ(march->Arrows().size(), 3);
    // Each stands where the march will be a second, two and three seconds on, facing the road.
    const float now = march->Elapsed();
    for (int i = 0; i < 3; ++i) {
        Vector3 at;
        const float angle = march->Where(float(i + 1) + now, at).value_or(0);
        const ScenarioArrowTrail::Arrow& arrow = march->Arrows()[i];
        EXPECT_NEAR(glm::distance(arrow.at, Vector2(at)), 0, 0.01F) << i;
        EXPECT_NEAR(arrow.angle, angle, 0.01F) << i;
    }
    // They run with the march, and leave at the route's end.
    Pilot::Wait(1.6F);
    EXPECT_EQ(ArrowsShown(), 1);
    Pilot::Wait(1);
    EXPECT_EQ(ArrowsShown(), 0);
    const Handle<ScenarioMapPath> quick = ctrl->CreatePath(1, 2, {Yingchuan, Luoyang}, 1);
    quick->SetPercent(0);
    EXPECT_EQ(quick->arrowTimes.Count(), 0);
}

TEST_F(ScenarioMarches, ArrowsOverSeveralRoadsStandWhereTheMarchWillBeAndFaceItsWayThere) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan, Luoyang}, 20);
    march->SetPercent(0);
    Pilot::Wait(2.3F);
    const float now = march->Elapsed();
    const std::span<const ScenarioArrowTrail::Arrow> arrows = march->Arrows();
    ASSERT_EQ(arrows.size(), 17);
    float facing = 0;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        Vector3 at;
        facing = march->Where(march->arrowTimes[i] + now, at).value_or(facing);
        EXPECT_NEAR(glm::distance(arrows[i].at, Vector2(at)), 0, 0.01F) << i;
        EXPECT_NEAR(arrows[i].angle, facing, 0.01F) << i;
    }
    // The two roads run different ways, so the arrows turn where one meets the other.
    EXPECT_GT(std::abs(arrows.front().angle - arrows.back().angle), 1);
}

// Long marches, an arrow a second: more arrows than one trail holds.
constexpr float LongMarch = 3000;

TEST_F(ScenarioMarches, AMapFullOfMarchesSharesItsArrowsAmongFewTrailsAndReturnsThemAsTheyGo) {
    constexpr int Marches = 12;
    for (int army = 0; army < Marches; ++army) {
        ctrl->CreatePath(1, army, {Xuchang, Yingchuan, Luoyang}, LongMarch)->SetPercent(0);
    }
    Pilot::Step();
    // The arrows of all marches, march after march, each at most so many to a trail.
    int laid = 0;
    for (int army = 0; army < Marches; ++army) {
        const Handle<ScenarioMapPath> march = ctrl->GetPathForId(1, army);
        EXPECT_EQ(march->Arrows().size(), march->arrowTimes.Count()) << army;
        laid += march->arrowTimes.Count();
    }
    ASSERT_EQ(static_cast<int>(ctrl->Arrows().size()), laid);
    EXPECT_EQ(ArrowsShown(), laid);
    const int trails = (laid + ScenarioArrowTrail::Most - 1) / ScenarioArrowTrail::Most;
    EXPECT_EQ(Trails().Count(), trails);
    EXPECT_GT(trails, 1);
    for (const Handle<ScenarioArrowTrail>& trail : Trails()) {
        EXPECT_LE(trail->Arrows().size(), ScenarioArrowTrail::Most);
    }
    // As the marches end, the trails they no longer fill go back to the pool.
    for (int army = 1; army < Marches; ++army) {
        ctrl->StopPath(1, army);
    }
    Pilot::Step();
    EXPECT_EQ(Trails().Count(), 1);
    EXPECT_EQ(ArrowsShown(), ctrl->GetPathForId(1, 0)->arrowTimes.Count());
}

// However many trails share the arrows, those on the screen are drawn as copies of the sprite's
// quad in one call; the heads, drawn from quads of their own, are not among them.
TEST_F(ScenarioMarches, TheArrowsOfAMapFullOfMarchesAreDrawnAsCopiesOfOneQuadInOneCall) {
    constexpr int Marches = 12;
    for (int army = 0; army < Marches; ++army) {
        ctrl->CreatePath(1, army, {Xuchang, Yingchuan, Luoyang}, LongMarch)->SetPercent(army);
    }
    // The whole route on the screen, small, around its first road's middle arrow.
    ctrl->node()->SetLocalScale(0.05F);
    Pilot::Step();
    ASSERT_GT(Trails().Count(), 1);
    const Handle<Canvas> canvas = Canvas::RootOf(ctrl->node());
    ASSERT_TRUE(canvas);
    const Vector3 middle =
        canvas->node()->TransformPoint(Vector3(canvas->node()->LocalRect().Center(), 0));
    const Handle<ScenarioArrowTrail> first = Trails().First();
    const Vector3 at = first->node()->TransformPoint(
        Vector3(first->Arrows()[static_cast<std::size_t>(LongMarch / 3)].at, 0));
    ctrl->node()->SetPosition(ctrl->node()->Position() + middle - at);
    // A trail is drawn from its mesh as it first shows, and from copies as it moves on.
    for (int frame = 0; frame < 3; ++frame) {
        Pilot::Step();
        Canvases::Prepare();
    }
    int copied = 0;
    std::size_t copies = 0;
    for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*canvas)) {
        for (const CanvasBatches::Batch& batch : sheet.batches->Batches()) {
            copied += batch.drawsCopies ? 1 : 0;
            copies += batch.copies.size();
            if (batch.drawsCopies) {
                EXPECT_EQ(batch.vertices.size(), 4);
            }
        }
    }
    EXPECT_EQ(copied, 1);
    EXPECT_GT(copies, static_cast<std::size_t>(ScenarioArrowTrail::Most));
    EXPECT_LE(copies, ctrl->Arrows().size());
}

TEST_F(ScenarioMarches, EachMarchHasAHeadAheadOfItThatPointsItsWayAndLeavesWithIt) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan}, 10);
    march->SetPercent(0);
    const Handle<ScenarioMapPath> other = ctrl->CreatePath(1, 2, {Yingchuan, Xuchang}, 10);
    other->SetPercent(0);
    Pilot::Wait(1);
    const std::span<const ScenarioArrowTrail::Arrow> heads = ctrl->heads->Arrows();
    ASSERT_EQ(heads.size(), 2);
    for (const Handle<ScenarioMapPath>& each : {march, other}) {
        Vector3 at;
        const float angle = each->Where(each->Elapsed(), at).value_or(0);
        EXPECT_NEAR(glm::distance(Vector2(each->node()->LocalPosition()), Vector2(at)), 0, 0.01F);
        const Vector2 ahead =
            Vector2(at) + Vector2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle))) *
                              ScenarioMapPath::HeadAhead;
        const bool shown = std::ranges::any_of(heads, [&](const ScenarioArrowTrail::Arrow& head) {
            return glm::distance(head.at, ahead) < 0.01F && std::abs(head.angle - angle) < 0.01F;
        });
        EXPECT_TRUE(shown);
    }
    ctrl->StopPath(1, 1);
    ctrl->StopPath(1, 2);
    Pilot::Step();
    EXPECT_TRUE(ctrl->heads->Arrows().empty());
}

TEST_F(ScenarioMarches, ATrailDrawsTheArrowsOnTheScreenAndLeavesOutThoseBeyondIt) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan}, 3.5F);
    march->SetPercent(0);
    Pilot::Step();
    ASSERT_EQ(Trails().Count(), 1);
    const Handle<ScenarioArrowTrail> trail = Trails().First();
    const Handle<Canvas> canvas = Canvas::RootOf(trail->node());
    ASSERT_TRUE(canvas);
    // The middle arrow at the middle of the screen: the road is short, all three are on it.
    const Rect screen = canvas->node()->LocalRect();
    const Vector3 middle = canvas->node()->TransformPoint(Vector3(screen.Center(), 0));
    const auto centreOn = [&](const ScenarioArrowTrail::Arrow& arrow) {
        const Vector3 at = trail->node()->TransformPoint(Vector3(arrow.at, 0));
        ctrl->node()->SetPosition(ctrl->node()->Position() + middle - at);
        Pilot::Step();
    };
    centreOn(trail->Arrows()[1]);
    EXPECT_EQ(trail->CurrentMesh().vertices.Count(), 3 * 4);
    // Two screens on: none is drawn, though all three still run ahead of the march.
    const float width = glm::distance(canvas->node()->TransformPoint(Vector3(screen.Min(), 0)),
                                      canvas->node()->TransformPoint(Vector3(screen.Max(), 0)));
    const auto shift = [&](float by) {
        ctrl->node()->SetPosition(ctrl->node()->Position() + Vector3(by, 0, 0));
        Pilot::Step();
    };
    shift(width * 2);
    EXPECT_EQ(trail->CurrentMesh().vertices.Count(), 0);
    EXPECT_EQ(trail->Arrows().size(), 3);
    shift(-width * 2);
    EXPECT_EQ(trail->CurrentMesh().vertices.Count(), 3 * 4);
}

TEST_F(ScenarioMarches, EndingAMarchTakesItToTheRoutesEndAndReturnsItsArrowsSoundAndEntry) {
    const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, 1, {Xuchang, Yingchuan}, 10);
    march->SetPercent(0);
    ASSERT_TRUE(march->audio);
    const Handle<AudioSource> sound = march->audio;
    Pilot::Step();
    ASSERT_EQ(ArrowsShown(), 9);
    ctrl->StopPath(1, 1);
    EXPECT_EQ(march->node()->LocalPosition(), Road(101).pathForward.Last());
    EXPECT_EQ(ctrl->GetPathForId(1, 1), nullptr);
    EXPECT_EQ(march->audio, nullptr);
    Pilot::Step();
    EXPECT_EQ(ArrowsShown(), 0);
    EXPECT_FALSE(march->node()->ActiveSelf());
}

TEST_F(ScenarioMarches, RemovingAllMarchesStopsTheirSoundsAndArrows) {
    for (int army = 0; army < 3; ++army) {
        ctrl->CreatePath(1, army, {Xuchang, Yingchuan}, 10)->SetPercent(0);
    }
    Pilot::Step();
    ASSERT_GT(ArrowsShown(), 0);
    ctrl->RecyleAllPath();
    EXPECT_EQ(ctrl->Count(), 0);
    Pilot::Step();
    EXPECT_EQ(ArrowsShown(), 0);
    EXPECT_TRUE(ctrl->heads->Arrows().empty());
}

// The map's node taken away with its marches still walking, as a scene or a sign-out takes it: the
// marches' looping hooves stop with them, where they went on under every later screen.
TEST_F(ScenarioMarches, AMarchDestroyedWithItsMapStopsItsSound) {
    List<Handle<AudioSource>> sounds;
    for (int army = 0; army < 2; ++army) {
        const Handle<ScenarioMapPath> march = ctrl->CreatePath(1, army, {Xuchang, Yingchuan}, 10);
        march->SetPercent(0);
        ASSERT_TRUE(march->audio);
        sounds.Add(march->audio);
    }
    Pilot::Step();
    ASSERT_TRUE(sounds.All([](const Handle<AudioSource>& sound) { return sound->IsPlaying(); }));
    Destroy(ctrl->node());
    Pilot::Step();
    for (const Handle<AudioSource>& sound : sounds) {
        ASSERT_TRUE(sound);
        EXPECT_FALSE(sound->IsPlaying());
    }
}

using ScenarioDrag = StageTest;

TEST_F(ScenarioDrag, ThePictureFollowsTheDragGlidesAfterAThrowAndStopsAtItsBounds) {
    const Handle<Node> surface = StageTest::Build("<Node/>");
    const Handle<BackgroundDrag> drag = surface->AddComponent<BackgroundDrag>();
    const Handle<Node> map = Node::Create("map", surface);
    const Handle<ImageDragCtrl> ctrl = map->AddComponent<ImageDragCtrl>();
    ctrl->dragImage = drag;
    ctrl->velocity = 100;
    ctrl->inertialValue = 100;
    ctrl->minPos = {-10000, -10000};
    ctrl->maxPos = {10000, 10000};
    Pilot::Step();
    const Vector2 minPos = ctrl->minPos;
    const Vector2 maxPos = ctrl->maxPos;

    drag->dragBegin.Invoke();
    drag->dragDelta.Invoke({1, 0.5F, 0});
    Pilot::Step(30);
    EXPECT_NEAR(map->LocalPosition().x, 100, 0.01F);
    EXPECT_NEAR(map->LocalPosition().y, 50, 0.01F);
    // A slow end stays; a fast one glides on at the throw's damping.
    drag->dragEndDelta.Invoke({1, 0, 0});
    EXPECT_EQ(ctrl->targetPos.x, 100);
    drag->dragEndDelta.Invoke({20, 0, 0});
    EXPECT_FLOAT_EQ(ctrl->damping, 0.03F);
    EXPECT_EQ(ctrl->targetPos.x, 2100);
    // A jump beyond the bounds stops at them.
    ctrl->SetTarget({100000, -100000, 0}, true);
    EXPECT_EQ(ctrl->targetPos.x, maxPos.x);
    EXPECT_EQ(ctrl->targetPos.y, minPos.y);
}

}  // namespace
}  // namespace r47
