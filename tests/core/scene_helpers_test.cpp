/*
 * Runs small scene components and node helpers against a real scene, stepped by hand. Each test
 * builds its own nodes, changes them and lets a fixed number of quarter-second steps pass, so
 * expected times can be counted in steps. Some effects show at once and others need a step, such
 * as a scene load or a delayed destruction, and the places where Frames is called mark that
 * difference.
 */
#include "core/components/delay_action.h"
#include "core/components/drag_with_constant_y.h"
#include "core/components/sprite_animation.h"
#include "core/components/sprite_roat_with_cam.h"
#include "core/components/trail_clear_on_deactivate.h"
#include "core/engine_utils.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Four steps make one second. A quarter has an exact binary form, so the sums carry no rounding
// error and a limit is met on a known step.
void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        FrameLoop::Step(0.25F);
    }
}

template <class T>
Handle<T> Make() {
    return Node::Create("thing")->AddComponent<T>();
}

// The tilt matters for dragging: with a level orthographic camera the view rays would run parallel
// to the plane of constant height and never meet it. The tag lets the camera be found by code that
// is not handed it, as in the drag test.
Handle<Camera> TiltedCamera() {
    const Handle<Camera> camera = Make<Camera>();
    camera->node()->tag = "MainCamera";
    camera->node()->SetPosition({0, 10, 0});
    camera->node()->SetEulerAngles({30, 0, 0});
    return camera;
}

TEST(EngineUtils, TheParkingNodeSurvivesLoadsAndComesBack) {
    const Handle<Node> first = EngineUtils::TempNode();
    Scenes::Load("other", nullptr);
    Frames(1);
    EXPECT_EQ(EngineUtils::TempNode(), first);
    DestroyImmediate(first);
    EXPECT_EQ(EngineUtils::TempNode()->Position(), Vector3(-1000, 0, 0));
}

TEST(EngineUtils, ACopyOfAnInactiveNodeHasWokenOnce) {
    const Handle<Node> original = Node::Create("original");
    original->SetActive(false);
    original->SetLocalPosition({1, 2, 3});
    original->AddComponent<DelayAction>();
    const Handle<Node> parent = Node::Create("parent");
    bool seenActive = false;
    // The copy is active while the callback runs, which wakes its components, and has the inactive
    // state of the original again on return.
    const Handle<Node> copy = EngineUtils::InstantiateEnsureAwake(
        original, parent,
        Unowned([&](const Handle<Node>& node) { seenActive = node->ActiveInHierarchy(); }));
    EXPECT_TRUE(seenActive);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(copy->GetComponent<DelayAction>()->IsAwake());
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->LocalPosition(), Vector3(1, 2, 3));
}

TEST(EngineUtils, WorksOnChildren) {
    const Handle<Node> parent = Node::Create("parent");
    // The empty entry is skipped but keeps its place, so index 2 means "b".
    const List<Handle<Node>> nodes = {Node::Create("a", parent), nullptr, Node::Create("b", parent),
                                      Node::Create("c", parent)};
    EXPECT_EQ(EngineUtils::ShowIndex(nodes, 2), nodes[2]);
    EXPECT_EQ(parent->Subtree(Search::Active), (List{parent, nodes[2]}));

    // An unknown layer name logs an error and leaves the layers as they were. The error has to be
    // announced before the call.
    TestLog::ExpectError("Heaven");
    EngineUtils::SetLayerRecursively(parent, "RenderTexture");
    EngineUtils::SetLayerRecursively(parent, "Heaven");
    EXPECT_EQ(nodes[0]->Layer(), Layers::RenderTexture);

    // The node leaves its parent at once, but lives until the next step, so its position can still
    // be read here.
    EngineUtils::DetachAndDestroy(nodes[0]);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(nodes[0]->Position(), Vector3(0));
    EngineUtils::DestroyAll(parent, true);
    EXPECT_EQ(parent->ChildCount(), 0);
    Frames(1);
    EXPECT_FALSE(nodes[0]);
}

TEST(ComponentWait, EndsWithItsRunnerAndWarnsOfOneNotRunning) {
    // One runner stays active, one is destroyed, one is switched off and one is empty from the
    // start. The last three leave their waits abandoned rather than completed.
    const List<Handle<Camera>> runners = {Make<Camera>(), Make<Camera>(), Make<Camera>(), nullptr};
    const List<Task<>> waits =
        runners.Select([](const Handle<Camera>& runner) { return Wait::Seconds(1, runner); });
    Destroy(runners[1]);
    runners[2]->SetActive(false);
    Frames(3);
    EXPECT_FALSE(waits[0].IsCompleted());
    Frames(1);
    EXPECT_TRUE(waits[0].IsCompleted());
    EXPECT_EQ(waits.Count([](const Task<>& wait) { return wait.IsAbandoned(); }), 3);

    // Starting a wait on a runner that is already inactive differs from switching the runner off
    // during one: it brings a warning, and the wait still completes.
    const Task<> late = Wait::NextFrame(runners[2]);
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "Camera thing 没有激活"));
    Frames(1);
    EXPECT_TRUE(late.IsCompleted());
}

TEST(DelayAction, CountsFromEachActivation) {
    const Handle<DelayAction> delay = Make<DelayAction>();
    const Handle<Node> node = delay->node();
    delay->Time = 1;
    Frames(3);
    // Without this the 3 steps before and the 4 after would add up to 1.75 seconds and the node
    // would already be off. The action comes one step after the full second, hence 4 and then 1.
    delay->Reset();
    Frames(4);
    EXPECT_TRUE(node->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(node->ActiveSelf());
    delay->ActionEnum = DelayActionEnum::Destroy;
    // Activating the node again starts a new count, this time ending in destruction.
    node->SetActive(true);
    Frames(5);
    EXPECT_FALSE(node);
}

// Records the index of each picture it is told to show. The picture that playing starts from is
// not among them, so the record begins with the one after it.
struct FlipBook : SpriteAnimation {
    FlipBook() {
        SpriteFrames.Resize(4);
        AutoPlay = true;
    }
    void SetSprite(int index) override { shown += r47::ToString(index); }

    std::string shown;
};

TEST(SpriteAnimation, LoopsBothWaysFromItsOffset) {
    const Handle<FlipBook> book = Make<FlipBook>();
    book->Loop = true;
    book->FrameOffset = 2;
    Frames(4);
    book->PlayReverse();
    Frames(2);
    // From offset 2 the pictures run 3, 0, 1, 2, wrapping past the end, and then back through 1
    // and 0.
    EXPECT_EQ(book->shown, "301210");
}

TEST(SpriteAnimation, StopsAtItsEnd) {
    const Handle<FlipBook> book = Make<FlipBook>();
    book->FPS = 4;
    Frames(20);
    EXPECT_FALSE(book->IsPlaying);
    // Playing had ended by itself, so the picture that follows proves that Rewind also starts it
    // again.
    book->Rewind();
    Frames(3);
    EXPECT_EQ(book->shown, "12301");
}

TEST(DragWithConstantY, TheNodeStaysUnderThePointerAtItsHeight) {
    const Handle<Camera> camera = TiltedCamera();
    camera->orthographic = true;
    const Handle<DragWithConstantY> drag = Make<DragWithConstantY>();
    drag->node()->SetPosition({1, 2, 15});
    const auto onScreen = [&] {
        return Vector2(camera->WorldToScreenPoint(drag->node()->Position()));
    };
    const Vector2 start = onScreen();
    // The node is grabbed 5 pixels off its centre. The pointer then goes to 45, and the node must
    // move by the difference of 40 instead of jumping to the pointer.
    drag->OnPointerDown({.position = start + 5.0F});
    drag->OnDrag({.position = start + 45.0F});
    Frames(2);
    EXPECT_LT(glm::distance(onScreen(), start + 40.0F), 0.1F);
    EXPECT_EQ(drag->node()->Position().y, 2);
}

TEST(SpriteRoatWithCam, FacesAsTheCameraDoes) {
    const Handle<SpriteRoatWithCam> sprite = Make<SpriteRoatWithCam>();
    // The component has no camera yet and must get through this step without one.
    Frames(1);
    sprite->camera = TiltedCamera();
    Frames(1);
    EXPECT_NEAR(sprite->node()->EulerAngles().x, 30, 0.01);
}

TEST(TrailClearOnDeactivate, AHiddenTrailStartsAfresh) {
    const Handle<TrailRenderer> trail = Make<TrailRenderer>();
    trail->node()->AddComponent<TrailClearOnDeactivate>();
    for (float x = 0; x < 9; ++x) {
        trail->node()->SetPosition({x, 0, 0});
        Frames(1);
    }
    EXPECT_GT(trail->PointCount(), 1);
    trail->SetActive(false);
    EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
}  // namespace r47
