/*
 * Tests the root canvas with what lies on it, and the raycaster that finds scene objects under the
 * pointer. Raw input and changes of the screen's size reach the canvas on the next Pilot step, so
 * the tests step between an act and its check. Timed effects are checked by waiting to either side
 * of the moment when they should end.
 */
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_canvas_resolution_match.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_click_to_scene.h"
#include "ui/framework/ui_touch_effect.h"
#include "ui/framework/waiting_view.h"
#include "ui/framework/window_base.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

// The using declaration makes the base's function public, so that a test can call it from outside.
class PuttingAwayWindow : public WindowBase {
public:
    using WindowBase::CloseTouchEffect;
};

// Makes the class known by name, as the template in the touch test asks for it.
R47_COMPONENT(PuttingAwayWindow, WindowBase);

struct CanvasRoot : StageTest {
    // Initialised after the base's constructor, which has set up the stage by then.
    Handle<UICanvasRoot> root = UICanvasRoot::Instance();

    Handle<Node> Burst() const { return root->TouchEffect->effect; }
    Vector2 CanvasSize() const { return root->canvas->node()->Size(); }
};

TEST_F(CanvasRoot, TheWaitingViewShowsWhileAnyReasonHoldsWithTheLatestText) {
    using enum WaitingView::WaitType;
    const Handle<WaitingView> view = root->waitingView;
    view->Set(Message, true, "Sending");
    view->Set(Network, true, "Connecting");
    // Clearing a reason without a text empties the line; the "Connecting" of the reason that
    // remains does not come back.
    view->Set(Message, false);
    EXPECT_EQ(view->IsWaiting(), static_cast<int>(Network));
    EXPECT_TRUE(view->node()->ActiveSelf());
    EXPECT_EQ(view->WaitingTxt->Text(), "");

    // Clearing a reason that is not set changes only the text.
    view->Set(Buzhen, false, "Setting out");
    EXPECT_EQ(view->IsWaiting(), static_cast<int>(Network));
    EXPECT_EQ(view->WaitingTxt->Text(), "Setting out");
    view->Set(Network, false);
    EXPECT_FALSE(view->node()->ActiveSelf());
}

TEST_F(CanvasRoot, TheMaskIsNotCountedAndTheFrontLayerClearsAloneWithoutTheWindows) {
    UICanvasRoot::OpenMask();
    UICanvasRoot::OpenMask();
    EXPECT_TRUE(root->MaskGo->ActiveSelf());
    // One call undoes both openings above.
    UICanvasRoot::HideMask();
    EXPECT_FALSE(root->MaskGo->ActiveSelf());

    // Scaled, moved and inactive, so that each thing PutInFrontUI resets would show if it were
    // left out.
    const Handle<Node> label =
        Build("<Label text=\"Wei army\" scale=\"3\" pos=\"40 40\" active=\"false\"/>");
    root->PutInFrontUI(label);
    EXPECT_EQ(label->Parent(), root->FrontUI);
    EXPECT_EQ(label->LocalPosition(), Vector3(0));
    EXPECT_EQ(label->LocalScale(), Vector3(1));
    EXPECT_TRUE(label->ActiveSelf());
    // A window stands open to show that clearing the front layer leaves it alone.
    UIUtils::ShowMessageBox("On provisions", "Fill the granary.");
    Pilot::Step();
    root->ClearFrontUI();
    Pilot::Step();
    EXPECT_FALSE(label);
    EXPECT_EQ(root->FrontUI->ChildCount(), 0);
    Pilot::Expect("MessageBoxWindow");
}

TEST_F(CanvasRoot, WideScreensKeepTheHeightAndNarrowOnesTheWidth) {
    struct Case {
        Vector2Int screen;
        float match;
    };
    // The dividing shape is 16 to 9, about 1.78. 2048 by 1536 is 1.33 and matches the width, a 0;
    // wider shapes and 16 to 9 itself match the height, a 1. A height of zero also gives 1.
    for (const auto& [screen, match] : List<Case>{{{2340, 1080}, 1},
                                                  {{1920, 1080}, 1},
                                                  {{1280, 720}, 1},
                                                  {{2048, 1536}, 0},
                                                  {{1000, 0}, 1}}) {
        EXPECT_EQ(UICanvasResolutionMatch::MatchFor(screen), match) << screen.x << "x" << screen.y;
    }

    // The root canvas follows a window that changes its shape.
    Screen::SetSize({2048, 1536});
    Pilot::Step();
    // Matched by width: 2048 / 1280 is a scale of 1.6, and 1536 / 1.6 gives 960.
    EXPECT_NEAR(CanvasSize().x, 1280, 0.01F);
    EXPECT_NEAR(CanvasSize().y, 960, 0.01F);
    Screen::SetSize({2340, 1080});
    Pilot::Step();
    // Matched by height: 1080 / 720 is a scale of 1.5, and 2340 / 1.5 gives 1560.
    EXPECT_NEAR(CanvasSize().x, 1560, 0.01F);
    EXPECT_NEAR(CanvasSize().y, 720, 0.01F);
}

TEST_F(CanvasRoot, TheTouchEffectShowsWhereOneFingerGoesDownAndGoesWhenItMoves) {
    const Vector2 middle = Vector2(Screen::Size()) / 2.0F;
    RawInput::TouchDown(0, middle + Vector2(200, -100));
    Pilot::Step();
    ASSERT_TRUE(Burst()->ActiveSelf());
    // The effect's position is measured from the middle of the canvas, and at the stage's own size
    // a pixel is one canvas unit, so the offset comes back unchanged.
    EXPECT_NEAR(Burst()->LocalPosition().x, 200, 0.5F);
    EXPECT_NEAR(Burst()->LocalPosition().y, -100, 0.5F);

    // Holding still keeps it; moving hides it, and lifting the finger leaves it so.
    Pilot::Step(3);
    EXPECT_TRUE(Burst()->ActiveSelf());
    RawInput::TouchMove(0, middle + Vector2(260, -100));
    Pilot::Step();
    EXPECT_FALSE(Burst()->ActiveSelf());
    RawInput::TouchUp(0, middle + Vector2(260, -100));
    Pilot::Step();
    EXPECT_FALSE(Burst()->ActiveSelf());

    // Two fingers neither show nor hide it.
    RawInput::TouchDown(0, middle);
    // Both fingers go down before the step, so the canvas sees two at once and never one alone.
    RawInput::TouchDown(1, middle + Vector2(100, 0));
    Pilot::Step();
    EXPECT_FALSE(Burst()->ActiveSelf());
    RawInput::TouchUp(1, middle + Vector2(100, 0));
    Pilot::Step();
    RawInput::TouchMove(0, middle + Vector2(40, 0));
    RawInput::TouchUp(0, middle + Vector2(40, 0));
    Pilot::Step();

    // The mouse counts as a finger, and a window can put the effect away.
    RawInput::MouseDown(middle);
    Pilot::Step();
    EXPECT_TRUE(Burst()->ActiveSelf());
    EXPECT_NEAR(Burst()->LocalPosition().x, 0, 0.5F);
    const auto window =
        Build("<Node class=\"PuttingAwayWindow\"/>")->GetComponent<PuttingAwayWindow>();
    window->CloseTouchEffect();
    // Checked without a step, as the window's call hides the effect at once.
    EXPECT_FALSE(Burst()->ActiveSelf());
    RawInput::MouseUp(middle);
    Pilot::Step();
}

// If the burst took pointer hits it would lie over the button and swallow the second tap, leaving
// one click.
TEST_F(CanvasRoot, TheTouchEffectTakesNoTapFromTheWidgetsBelow) {
    int clicks = 0;
    const auto button = Build("<Button size=\"300 120\" text=\"Muster\"/>");
    button->GetComponent<Button>()->onClick.Add(Unowned([&] { ++clicks; }));
    // The second tap comes while the first one's burst is still there.
    Pilot::Tap("\"Muster\"");
    Pilot::Tap("\"Muster\"");
    EXPECT_TRUE(Burst()->ActiveSelf());
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasRoot, TheCloudsCloseAndStayAndPartAndGo) {
    const Handle<Animator> clouds = root->cloudAnimation;
    ASSERT_TRUE(clouds);
    EXPECT_FALSE(clouds->node()->ActiveSelf());

    root->ShowCloud();
    EXPECT_TRUE(clouds->node()->ActiveSelf());
    EXPECT_EQ(clouds->CurrentState(), "ui_scene_dituqiehuan_01");
    // Long enough to show that the closed clouds do not go by themselves.
    Pilot::Wait(3);
    EXPECT_TRUE(clouds->node()->ActiveSelf());

    root->CloseCloud();
    EXPECT_EQ(clouds->CurrentState(), "ui_scene_dituqiehuan_02");
    // The parting clouds are put away about 1.5 seconds after the call: still there at 1.4, gone
    // at 1.6.
    Pilot::Wait(1.4F);
    EXPECT_TRUE(clouds->node()->ActiveSelf());
    Pilot::Wait(0.2F);
    EXPECT_FALSE(clouds->node()->ActiveSelf());

    // Clouds called up again while they part stay up.
    root->ShowCloud();
    root->CloseCloud();
    Pilot::Wait(0.5F);
    // Comes 0.5 seconds into the parting, so the wait that follows runs past the moment when the
    // clouds would have been put away. Showing them has to cancel that.
    root->ShowCloud();
    Pilot::Wait(2);
    EXPECT_TRUE(clouds->node()->ActiveSelf());
    EXPECT_EQ(clouds->CurrentState(), "ui_scene_dituqiehuan_01");

    // Without clouds both do nothing.
    root->cloudAnimation = nullptr;
    root->ShowCloud();
    root->CloseCloud();
    Pilot::Wait(2);
    EXPECT_TRUE(clouds->node()->ActiveSelf());
}

struct ClickToScene : StageTest {
    static constexpr int GroundLayer = 8;

    Handle<UIClickToScene> raycaster;

    ClickToScene() {
        // The scene's camera sees a frame of 1280 by 720 on a screen of twice that.
        Screen::SetSize({2560, 1440});
        const Handle<Node> eye = Node::Create("eye");
        const auto camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        raycaster = eye->AddComponent<UIClickToScene>();
    }

    // A box in front of the camera, at a point of the view from 0 to 1.
    static void Box(std::string name, Vector2 viewport, float distance = 10) {
        const Handle<Node> box = Node::Create(std::move(name));
        box->SetLayer(GroundLayer);
        const float halfWidth = 5 * 16.0F / 9.0F;
        box->SetPosition({(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * 5, distance});
        box->AddComponent<BoxCollider>();
    }

    List<std::string> Names(const List<PointerHit>& hits) const {
        return hits.Select([](const PointerHit& hit) { return hit.node->name; });
    }
};

TEST_F(ClickToScene, PointsAreScaledIntoTheFrameAndIgnoredLayersLetThePointerThrough) {
    // The frame's 1280 by 720 over the screen's 2560 by 1440.
    EXPECT_FLOAT_EQ(raycaster->screenScaleX, 0.5F);
    EXPECT_FLOAT_EQ(raycaster->screenScaleY, 0.5F);
    Box("far", {0.25F, 0.25F});
    // Lies where an unscaled point would hit, so its absence from the results proves the scaling.
    Box("middle", {0.5F, 0.5F});
    Box("near", {0.25F, 0.25F}, 6);

    // The middle of the screen is a quarter of the way into the frame; the nearest comes first.
    List<PointerHit> hits;
    // 1280 * 0.5 is 640, and 640 of 2560 is 0.25, where the other two boxes lie.
    raycaster->Raycast({1280, 720}, hits);
    EXPECT_EQ(Names(hits), (List<std::string>{"near", "far"}));

    // The interface's hits are in the list before, and an ignored layer takes them out too.
    const Handle<Node> panel = Node::Create("panel");
    panel->SetLayer(Layers::UI);
    hits = {PointerHit{.node = panel, .isUI = true}};
    // The layers are bits of a mask, so several can be ignored at once.
    raycaster->ignoreLayer = 1 << Layers::UI;
    raycaster->Raycast({1280, 720}, hits);
    EXPECT_EQ(Names(hits), (List<std::string>{"near", "far"}));
    raycaster->ignoreLayer |= 1 << GroundLayer;
    // The list still holds both boxes from the call before, so an empty result shows that old hits
    // are filtered as well as new ones.
    raycaster->Raycast({1280, 720}, hits);
    EXPECT_TRUE(hits.IsEmpty());

    // The scales follow the screen.
    Screen::SetSize({1280, 720});
    // Read without a step: 1280 / 1280 is 1 as soon as the size has changed.
    EXPECT_FLOAT_EQ(raycaster->screenScaleX, 1);
}

}  // namespace
}  // namespace r47
