/*
 * Runs single guide steps, and then whole groups through the controller, against the real mask,
 * click catcher and touch listener of the guide's view. A step is built from a table row written
 * in the test, started with Excute, and then driven by taps, global events, elapsed time or a stop
 * of its group. The tests check when its task completes and what is left on screen afterwards.
 * Steps run without the controller share one view, so a test that starts the catcher must also end
 * it.
 */
#include "game/tutorial/guide_step.h"

#include "devtools/drive/pilot.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "engine/widgets/button.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_controller.h"
#include "game/tutorial/guide_event.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_mask.h"
#include "game/tutorial/windows/dialog_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Type = GlobalEventType;

struct GuideSteps : GameTest {
    GuideSteps() { Enter<PlayerManager, GuideManager, DialogManager>(); }

    // A mandatory group that is not done, with no step of its own.
    static Ref<GuideGroup> Group() {
        const Ref<GuideGroup> group = New<GuideGroup>(Share(GuideGroupDefine{.id = 7, .type = 1}));
        group->invalidAndCon = {
            GuideCondition(Share(GuideConditionDefine{.id = 1, .type = 19, .param = "0"}))};
        return group;
    }

    // Starts the step with the parts of the shared view, as a full guide would. The group is
    // passed as a handle, so the caller holds it for as long as the step runs.
    Task<bool> Run(const Ref<GuideStep>& step, const Ref<GuideGroup>& group) {
        const Handle<GuideView> view = GuideView::Instance();
        return step->Excute(view->mask, view->guideEvent, view->guidePointDown,
                            Handle<GuideGroup>(group.Get()));
    }
};

// The rectangle is 100 by 40, so its drawn half sizes are 50 and 20. A click 64 to the side still
// counts and one at 66 does not; upwards the limit is 40, which is itself inside.
TEST_F(GuideSteps, TheHoleTakesClicksALittleWiderAndHigherThanItIsDrawn) {
    const GuideStepDefine rect{.shapeType = 1, .size = {100, 40}};
    const GuideStepDefine circle{.shapeType = 2, .radius = 50, .offsetPos = {5, 0}};
    // An offset must have exactly two numbers to count. With {5, 0} the circle's centre moves from
    // 10 to 15, and a click at x = -64 is 79 away and misses. With three numbers the centre stays
    // at 10, the distance is 74, and the click hits.
    const GuideStepDefine oddOffset{.shapeType = 2, .radius = 50, .offsetPos = {5, 0, 0}};
    struct Case {
        const GuideStepDefine* row;
        Vector2 centre;
        Vector2 click;
        bool inside;
    };
    for (const Case& c : List<Case>{
             {&rect, {0, 0}, {64, 0}, true},
             {&rect, {0, 0}, {66, 0}, false},
             {&rect, {0, 0}, {0, 40}, true},
             {&rect, {0, 0}, {0, 41}, false},
             {&circle, {10, 10}, {15, 84}, true},
             {&circle, {10, 10}, {15, 86}, false},
             {&circle, {10, 10}, {-64, 10}, false},
             {&oddOffset, {10, 10}, {-64, 10}, true},
         }) {
        EXPECT_EQ(GuideStep::IsPointInBtn(c.centre, c.click, c.row), c.inside)
            << c.click.x << ", " << c.click.y;
    }
    // Without a row there is no hole, so even a click on the centre is outside.
    EXPECT_FALSE(GuideStep::IsPointInBtn({0, 0}, {0, 0}, nullptr));
}

TEST_F(GuideSteps, AnEventThatComesWhileTheHandlerStillWaitsEndsTheStepWhenItsParameterMatches) {
    for (const auto& [parameter, ends] : List<std::pair<int, bool>>{{1001, true}, {1002, false}}) {
        const Ref<GuideGroup> group = Group();
        // The part of waitEvent after the colon is the parameter to match: of the two events sent,
        // 1001 ends the step and 1002 leaves it waiting.
        const Ref<GuideStep> step = New<GuideStep>(Share(GuideStepDefine{
            .id = 5, .type = 10, .waitEvent = "ScQuestsOne:1001", .targetPath = "400"}));
        const Task<bool> run = Run(step, group);
        // Lets the step get under way before the event is sent, so that the event arrives while
        // the handler is busy.
        Pilot::Step(2);
        GlobalEventDispatcher::OnGlobalEvent().Invoke(Type::ScQuestsOne, Any(parameter));
        Pilot::Wait(1);
        EXPECT_EQ(run.IsCompleted(), ends) << parameter;
        // Ends the run that the wrong parameter left open, and does no harm to the one already
        // finished.
        group->Stop();
        Pilot::Step(2);
        EXPECT_TRUE(run.IsCompleted()) << parameter;
    }
}

TEST_F(GuideSteps, AStepOfAGroupThatIsStoppedEndsItsWaitWithinAFrame) {
    const Ref<GuideGroup> group = Group();
    const Ref<GuideStep> step =
        New<GuideStep>(Share(GuideStepDefine{.id = 5, .type = 999, .waitEvent = "ScSearch"}));
    // The awaited event is not sent in this test, so the stop is the one thing here that can end
    // the wait.
    const Task<bool> run = Run(step, group);
    Pilot::Wait(0.5F);
    EXPECT_FALSE(run.IsCompleted());
    group->Stop();
    Pilot::Step(2);
    EXPECT_TRUE(run.IsCompleted());
}

// The world's first dialogue waits 0.8 s before it shows. A sign-out in that time stops its group,
// and the dialogue must not open over the sign-in, where it would take the first tap, even if it
// is closed again a frame later.
TEST_F(GuideSteps, ADialogueStepWhoseGroupIsStoppedDuringItsIntervalNeverOpens) {
    for (const bool stopped : {false, true}) {
        const Ref<GuideGroup> group = Group();
        const Ref<GuideStep> step = New<GuideStep>(Share(
            GuideStepDefine{.id = 1090302, .interval = 800, .type = 2, .targetPath = "1107"}));
        const Task<bool> run = Run(step, group);
        // Half a second is inside the 0.8 s interval and leaves 0.3 s, which the 30 frames below
        // must outlast. The pass without a stop proves that they do, since the dialogue has to
        // open in it.
        Pilot::Wait(0.5F);
        if (stopped) {
            group->Stop();
        }
        // Even a dialogue closed again a frame later would have taken a tap.
        bool opened = false;
        for (int frame = 0; frame < 30; ++frame) {
            Pilot::Step();
            opened = opened || UIManager::Instance().FindWindow<DialogWindow>();
        }
        EXPECT_EQ(opened, !stopped) << stopped;
        // In the pass without a stop the step is still running here, because its open dialogue
        // waits for the player. The stop that follows must end the step and close the window.
        EXPECT_EQ(run.IsCompleted(), stopped) << stopped;
        group->Stop();
        Pilot::Wait(1);
        EXPECT_TRUE(run.IsCompleted()) << stopped;
        EXPECT_FALSE(UIManager::Instance().FindWindow<DialogWindow>()) << stopped;
    }
}

TEST_F(GuideSteps, AStepWhoseRowIsMissingFails) {
    const Ref<GuideStep> step = New<GuideStep>(nullptr);
    // The missing row does not throw out of Run; the error is stored in the task and comes out of
    // Result as a KeyError.
    const Task<bool> run = Run(step, Group());
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THAT([&] { run.Result(); }, Fails<KeyError>());
}

// The pilot's taps are the desktop's mouse, which must reach the catcher and the hole as a touch.
TEST_F(GuideSteps, AClickInTheHoleReachesTheTargetOnceAndOneOutsideReachesNothing) {
    const Handle<Node> built = Build(R"(
        <Node name="guideTarget" anchor="fill">
          <Button name="target" size="120 60" pos="200 100"/>
        </Node>)");
    // The step finds its button by the path "StaticUI/guideTarget/target", so the root of the
    // built tree must carry this name.
    built->name = "guideTarget";
    const Handle<Button> button = built->Find("target")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.Add(built, [&] { ++clicks; });
    const Ref<GuideGroup> group = Group();
    const Ref<GuideStep> step =
        New<GuideStep>(Share(GuideStepDefine{.id = 5,
                                             .type = 1,
                                             .event = 1,
                                             .mask = 1,
                                             .shapeType = 2,
                                             .radius = 60,
                                             .targetPath = "StaticUI/guideTarget/target"}));
    const Handle<GuideView> view = GuideView::Instance();
    // The step is run without the controller, so the test starts the catcher itself and ends it at
    // the bottom.
    view->guideEvent->DoStart();
    const Task<bool> run = Run(step, group);
    Pilot::Step(3);
    EXPECT_TRUE(view->mask->IsShown());
    EXPECT_TRUE(view->mask->handObj->ActiveSelf());

    // A tap far from the hole must neither finish the step nor get through to the button.
    Pilot::Tap("@0.1,0.9");
    Pilot::Step(2);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(clicks, 0);

    // The catcher covers the target, so the tap goes to the point where it stands.
    const Vector2 at = Canvases::LocalToScreen(built->Find("target"), {0, 0});
    // Tap takes fractions of the screen, so the pixel position is divided by the screen's size: x
    // = 480 on a screen 1920 wide would become 0.25.
    Pilot::Tap(Format("@{0},{1}", at.x / static_cast<float>(Screen::Size().x),
                      at.y / static_cast<float>(Screen::Size().y)));
    Pilot::Step(2);
    EXPECT_TRUE(run.IsCompleted());
    // Exactly one click: the tap must be passed on to the button, but not delivered a second time.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(view->mask->IsShown());
    view->guideEvent->DoEnd();
}

TEST_F(GuideSteps, AStepThatWaitsForATouchAnywhereTakesTheDesktopsMouse) {
    const Handle<Node> built = Build(R"(
        <Node name="guideTarget" anchor="fill">
          <Button name="target" size="120 60" pos="200 100"/>
        </Node>)");
    built->name = "guideTarget";
    // The row differs from the one in the test above in its event, 2 instead of 1. There, the same
    // tap at the edge left the step waiting; here it completes it.
    const Ref<GuideStep> step =
        New<GuideStep>(Share(GuideStepDefine{.id = 5,
                                             .type = 1,
                                             .event = 2,
                                             .mask = 1,
                                             .shapeType = 2,
                                             .radius = 60,
                                             .targetPath = "StaticUI/guideTarget/target"}));
    const Ref<GuideGroup> group = Group();
    const Handle<GuideView> view = GuideView::Instance();
    view->guideEvent->DoStart();
    const Task<bool> run = Run(step, group);
    Pilot::Step(3);
    ASSERT_FALSE(run.IsCompleted());
    // A click of the mouse far from the hole is the touch that the step waits for.
    Pilot::Tap("@0.1,0.9");
    Pilot::Step(2);
    EXPECT_TRUE(run.IsCompleted());
    // The listener for touches must be switched off again with the step, or it would stay active
    // after the guide has moved on.
    EXPECT_FALSE(view->guidePointDown->node()->ActiveSelf());
    view->guideEvent->DoEnd();
}

// Adds nothing to its base; it gives the tests of the controller a suite name of their own.
struct GuideDriver : GuideSteps {};

TEST_F(GuideDriver, AnErrorInARunLeavesNoCatcherMaskOrFlagBehind) {
    const Handle<GuideController> driver = GuideController::Instance();
    // A forced group, not done, whose one step the table lacks.
    const Ref<GuideGroupDefine> row = Share(GuideGroupDefine{
        .id = 10950, .step = {987654}, .type = 1, .forceGuide = 1, .andInvalid = {987655}});
    // DoExcuteGroup is called directly, so the flags of a running forced guide are set by hand.
    // Otherwise the checks that they are cleared would prove nothing.
    driver->isGuide = true;
    driver->isMustGuide = true;
    const Task<bool> run = driver->DoExcuteGroup({row});
    Pilot::Step(1);
    // The catcher is up after one frame, before the error ends the run, so the checks below test a
    // real clean-up.
    EXPECT_TRUE(driver->guideEvent->IsShown());
    Pilot::Step(5);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THAT([&] { run.Result(); }, Fails<KeyError>());
    EXPECT_FALSE(driver->guideEvent->IsShown());
    EXPECT_FALSE(driver->mask->IsShown());
    EXPECT_FALSE(driver->IsGuide());
    EXPECT_FALSE(driver->IsMustGuide());
}

TEST_F(GuideDriver, SigningOutPartsTheCloudsThatTheIntroLeftUpAndLeavesNoneOtherwise) {
    const Handle<GuideController> driver = GuideController::Instance();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    ASSERT_TRUE(root && root->cloudAnimation);
    const Handle<Node> clouds = root->cloudAnimation->node();
    // The first sign-out comes with no clouds up and must not bring them on, not even for the
    // frame after it.
    driver->Logout();
    Pilot::Step(1);
    EXPECT_FALSE(clouds->ActiveSelf());
    root->ShowCloud();
    // The clouds need time to come in and, after the second sign-out, three seconds to part before
    // their node is switched off.
    Pilot::Wait(2);
    ASSERT_TRUE(clouds->ActiveSelf());
    driver->Logout();
    Pilot::Wait(3);
    EXPECT_FALSE(clouds->ActiveSelf());
}

TEST_F(GuideDriver, AGroupOfAnotherTypeWithoutStopConditionsStopsTheRunAtOnce) {
    const Handle<GuideController> driver = GuideController::Instance();
    const Ref<GuideGroupDefine> row =
        Share(GuideGroupDefine{.id = 10951, .step = {987654}, .type = 2, .andInvalid = {987655}});
    // The row names the same missing step as the test of the error above, yet Result gives false
    // instead of a KeyError: the run ends before the step is looked up, and without a frame
    // passing.
    const Task<bool> run = driver->DoExcuteGroup({row});
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.Result());
    EXPECT_TRUE(driver->IsCurrentStop());
}

}  // namespace
}  // namespace r47
