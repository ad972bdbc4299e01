/*
 * Drives nodes, components, scenes and timed waits by hand and checks what they do and in which
 * order. Probe components write the hooks they receive into one trace shared through the
 * application state, and tests compare it with an expected line of text. Time passes in
 * FrameLoop::Step, so where a Step stands between two calls decides what has already happened:
 * switching a node acts at once, while starts, updates and ordinary destruction wait for the
 * frame.
 */
#include "base/arena.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

struct Trace {
    List<std::string> lines;
};

// Taking the trace also empties it, so an expectation covers just the hooks since the one before.
std::string TakeTrace() { return Join(" ", std::exchange(AppState<Trace>().lines, {})); }

struct Pairing {
    Handle<Node> partner;
};
R47_RECORD(Pairing, Fields(partner));

struct Probe : Component {
    void Note(const char* hook) { AppState<Trace>().lines.Add(node()->name + "." + hook); }

    void Awake() override { Note("wake"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("off"); }
    void OnDestroy() override { Note("destroy"); }
    void OnEnable() override {
        // The note comes before the action, so whatever the action causes is traced after the "on"
        // that led to it.
        Note("on");
        whenEnabled();
    }

    Action<> whenEnabled;
    Handle<Node> outer;
    List<Pairing> pairs;
};
R47_COMPONENT(Probe, Component, Fields(outer, pairs));

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3F)
        << actual.x << " " << actual.y << " " << actual.z;
}

struct LifeCycleTest : testing::Test {
    LifeCycleTest() {
        // Switched off before the probes come, the tree holds back their hooks until a test turns
        // it on.
        parent->SetActive(false);
        parent->AddComponent<Probe>();
        child->AddComponent<Probe>();
    }

    Handle<Node> parent = Node::Create("p");
    Handle<Node> child = Node::Create("c", parent);
};

TEST_F(LifeCycleTest, HooksRunInOrder) {
    EXPECT_EQ(TakeTrace(), "");
    parent->SetActive(true);
    EXPECT_EQ(TakeTrace(), "p.wake p.on c.wake c.on");
    FrameLoop::Step(0.1F);
    EXPECT_EQ(TakeTrace(), "p.start c.start p.update c.update");

    child->SetActive(false);
    FrameLoop::Step(0.1F);
    child->SetActive(true);
    // Destroy leaves the tree alive into the next frame: both probes still update there, then both
    // are disabled before the first is destroyed. Coming back on gives c no second wake or start.
    Destroy(parent);
    EXPECT_EQ(TakeTrace(), "c.off p.update c.on");
    FrameLoop::Step(0.1F);
    EXPECT_EQ(TakeTrace(), "p.update c.update p.off c.off p.destroy c.destroy");
    EXPECT_FALSE(child);
}

TEST_F(LifeCycleTest, ListeningEndsWithEachDisabling) {
    struct Ear : Component {
        void OnEnable() override { Listen(bell, &Ear::Hear); }
        void Hear(int strokes) { heard += strokes; }

        Event<int> bell;
        int heard = 0;
    };
    const Handle<Ear> ear = child->AddComponent<Ear>();
    // Heard once, not at all, once again: 2. A subscription that outlived the disabling would hear
    // the second stroke and hear the third twice, giving 4.
    for (const bool active : {true, false, true}) {
        parent->SetActive(active);
        ear->bell.Invoke(1);
    }
    EXPECT_EQ(ear->heard, 2);
}

TEST_F(LifeCycleTest, AHookMaySwitchItsOwnTreeOff) {
    parent->GetComponent<Probe>()->whenEnabled = {parent, [&] { parent->SetActive(false); }};
    parent->SetActive(true);
    FrameLoop::Step(0.1F);
    // Since p goes off inside its own enabling, c is not woken, and the frame finds nothing to
    // start or update.
    EXPECT_EQ(TakeTrace(), "p.wake p.on p.off");
}

TEST_F(LifeCycleTest, AHookMayDestroyItsOwnTreeAndThenThrow) {
    // DestroyImmediate tears down the whole tree while c is still inside OnEnable, and the next
    // call throws on the dead node. The error has to end in the log, not in the SetActive that set
    // it off.
    TestLog::ExpectError("Probe on a destroyed node");
    child->GetComponent<Probe>()->whenEnabled = {child, [&] {
                                                     DestroyImmediate(parent);
                                                     child->SetActive(false);
                                                 }};
    parent->SetActive(true);
    EXPECT_EQ(TakeTrace(), "p.wake p.on c.wake c.on p.off c.off p.destroy c.destroy");
}

TEST_F(LifeCycleTest, AClonePointsIntoItselfButKeepsWhatLiesOutside) {
    const Handle<Node> outside = Node::Create("outside");
    const Handle<Probe> original = parent->GetComponent<Probe>();
    original->outer = outside;
    original->pairs = {{child}, {outside}};

    const Handle<Probe> copy = Instantiate(original, outside);
    EXPECT_EQ(copy->node()->Path(), "outside/p(Clone)");
    EXPECT_EQ(copy->outer, outside);
    EXPECT_EQ(copy->pairs[0].partner, copy->node()->Find("c"));
    EXPECT_EQ(copy->pairs[1].partner, outside);
    EXPECT_EQ(original->pairs[0].partner, child);
}

TEST_F(LifeCycleTest, TheArenaHoldsEachNodeComponentAndLifetimeUntilItGoes) {
    if (!Arena::Pooled()) {
        GTEST_SKIP() << "under the sanitizers they come from the heap";
    }
    const std::int64_t before = Arena::LiveShared();
    {
        const Handle<Node> node = Node::Create("pooled");
        node->AddComponent<Probe>();
        Node::Create("child", node);
        // Two nodes, one component, a lifetime for each, and the lists of the first node's
        // component and child, which the frame's walks read with it.
        EXPECT_EQ(Arena::LiveShared() - before, 8);
        EXPECT_TRUE(node->Components().IsInArena());
        EXPECT_TRUE(node->Children().IsInArena());
        const Handle<Node> copy = Instantiate(node);
        EXPECT_TRUE(copy->Components().IsInArena());
        EXPECT_TRUE(copy->Children().IsInArena());
        DestroyImmediate(copy);
        DestroyImmediate(node);
    }
    // The frame lets go of the component that was waiting for its start.
    FrameLoop::Step(0.1F);
    EXPECT_EQ(Arena::LiveShared(), before);
}

TEST(Node, AddingAChildOrAComponentLeavesTheOthersWhereTheyLie) {
    // Past a slot of the arena the lists lie on the heap; each addition must not move them again.
    const Handle<Node> parent = Node::Create("parent");
    for (int i = 0; i < 200; ++i) {
        Node::Create("child", parent);
        parent->AddComponent<Probe>();
    }
    // Taken after the growth: item 201 must go into room that the list already has.
    const Ref<Node>* children = parent->Children().Span().data();
    const Ref<Component>* components = parent->Components().Span().data();
    Node::Create("one more", parent);
    parent->AddComponent<Probe>();
    EXPECT_EQ(parent->Children().Span().data(), children);
    EXPECT_EQ(parent->Components().Span().data(), components);
    DestroyImmediate(parent);
}

// A node stops telling its components of its moves once none of them listens, and tells again
// each one that comes, or starts running, after that.
TEST(Node, AMoveIsHeardByEveryRunningComponentThatListensWhenEverItCame) {
    struct Ear : Component {
        void OnTransformChanged() override { ++heard; }
        int heard = 0;
    };
    const Handle<Node> node = Node::Create("node");
    const Handle<Node> child = Node::Create("child", node);
    node->AddComponent<Probe>();
    child->AddComponent<Probe>();
    float x = 0;
    // x grows with each call, so no move repeats a place and could pass for no change.
    const auto move = [&] {
        child->Position();
        node->SetLocalPosition({++x, 0, 0});
    };
    // Probe does not override OnTransformChanged, so these moves give the node its chance to find
    // that nobody listens before Ear arrives.
    move();
    move();
    const Handle<Ear> ear = node->AddComponent<Ear>();
    move();
    EXPECT_EQ(ear->heard, 1);
    ear->SetEnabled(false);
    move();
    EXPECT_EQ(ear->heard, 1);
    ear->SetEnabled(true);
    move();
    EXPECT_EQ(ear->heard, 2);

    // One that comes to a node switched off hears once the node is on.
    child->SetActive(false);
    const Handle<Ear> below = child->AddComponent<Ear>();
    move();
    EXPECT_EQ(below->heard, 0);
    child->SetActive(true);
    move();
    EXPECT_EQ(below->heard, 1);
    ExpectNear(child->Position(), {x, 0, 0});
    DestroyImmediate(node);
}

TEST(Node, ReparentsWithOrWithoutItsPlaceInTheWorld) {
    const Handle<Node> parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({-2, 2, 2});
    const Handle<Node> node = Node::Create("node");
    node->SetLocalPosition({0, 0, 1});

    // The local place is kept: (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to
    // (2, 0, 0) and moved by 10 to (12, 0, 0).
    node->SetParent(parent);
    ExpectNear(node->Position(), {12, 0, 0});
    node->SetParent(nullptr, true);
    ExpectNear(node->LocalPosition(), {12, 0, 0});
    ExpectNear(node->LocalEulerAngles(), {0, 90, 0});
    node->SetParent(parent, true);
    ExpectNear(node->LocalScale(), {1, 1, 1});
    ExpectNear(MultiplyPoint(node->WorldToLocal(), node->TransformPoint({1, 2, 3})), {1, 2, 3});

    // A parent of scale 0 squeezes its children's places into one point, so no local position can
    // reach (5, 5, 5); it falls back to zero.
    parent->SetLocalScale(0);
    node->SetPosition({5, 5, 5});
    EXPECT_TRUE(node->IsCollapsed());
    ExpectNear(node->LocalPosition(), {});
    EXPECT_THAT([&] { parent->SetParent(node); }, Fails("under itself"));
}

TEST(Node, RectanglesFollowTheirAnchors) {
    const Handle<Node> panel = Node::Create("panel");
    const Handle<Node> body = Node::Create("body", panel);
    const Handle<Node> badge = Node::Create("badge", body);
    body->Fill({.top = 30, .left = 10});
    badge->SetAnchors({1, 1}, {1, 1});
    // The panel has no size yet, so the body's right edge is at 0 and its top at 0 - 30. At 200 by
    // 100 around the centre, that corner moves to 100 and 50 - 30 = 20.
    ExpectNear(badge->Position(), {0, -30, 0});

    panel->SetSize({200, 100});
    EXPECT_EQ(body->Size(), Vector2(190, 70));
    ExpectNear(badge->Position(), {100, 20, 0});
    panel->SetPivot({0, 0});
    ExpectNear(body->WorldCorners()[0], {10, 0, 0});
}

TEST(Scenes, ASingleLoadSparesOnlyTheSurvivors) {
    const Handle<Node> doomed = Node::Create("doomed");
    const Handle<Node> kept = Node::Create("kept");
    Scenes::KeepAcrossLoads(kept);
    const Ref<Node> content = Node::CreateDetached("");
    Node::Create("gate", content);

    const Ref<SceneLoad> load = Scenes::LoadAsync("city", content);
    // Held back, the load leaves the old scene standing over a whole frame.
    load->allowActivation = false;
    FrameLoop::Step(0.1F);
    EXPECT_TRUE(doomed);
    load->allowActivation = true;
    FrameLoop::Step(0.1F);

    EXPECT_TRUE(load->done.IsCompleted());
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
    Scenes::Load("yard", content, LoadSceneMode::Additive);
    Scenes::Unload(Scenes::Find("yard"));
    EXPECT_TRUE(Scenes::FindNode("city/gate"));
    EXPECT_FALSE(Scenes::FindNode("yard"));
}

TEST(Wait, FollowsItsClockAndDiesWithItsRunner) {
    const Handle<Node> runner = Node::Create("runner");
    const Task<> game = Wait::Seconds(0.2F);
    const Task<> real = Wait::RealSeconds(0.2F);
    const Task<> bound = Wait::NextFrame(runner);
    // Off and on again before any frame: even so short a break abandons the wait bound to the
    // runner.
    runner->SetActive(false);
    runner->SetActive(true);

    // At time scale 0 a step of 0.25 passes 0.2 on the real clock but adds nothing to the game's.
    Time::SetTimeScale(0);
    FrameLoop::Step(0.25F);
    EXPECT_TRUE(bound.IsAbandoned());
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(game.IsCompleted());
    Time::SetTimeScale(1);
    FrameLoop::Step(0.25F);
    EXPECT_TRUE(game.IsCompleted());
}

TEST(Rotations, EulerAnglesSurviveTheRoundTrip) {
    // Angles are compared as plain numbers, so ToEuler must answer 300 and not the equal turn -60.
    // At pitch 90, yaw and roll turn about the same axis, and the roll has to come out as 0.
    for (const Vector3& angles : {Vector3(30, 200, 10), Vector3(90, 45, 0), Vector3(300, 0, 350)}) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.05F);
    }
    for (const Vector3& forward : {Vector3(1, 2, -3), Axis::Up}) {
        ExpectNear(LookRotation(forward) * Axis::Forward, Normalized(forward));
    }
}

}  // namespace
}  // namespace r47
