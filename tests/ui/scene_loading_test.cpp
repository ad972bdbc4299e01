/*
 * Checks the loading view by itself and as a scene switch uses it: its text and bar, its opening
 * and closing, the clouds it plays and what it keeps from being drawn. SceneLoading connects the
 * view to the scene director and holds a handle to the instance under UICanvasRoot. LookingHandler
 * runs within the switch after the scene's own load, notes what the view shows at that moment and
 * can fail on demand. Tests await EnterScene and read those notes afterwards, when the view is
 * already hidden again.
 */
#include "app/scene_director.h"
#include "engine/animation/animator.h"
#include "engine/canvas/label.h"
#include "engine/render/rendering.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/scene_loading_view.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {
namespace {

using Scene = AC_Scenes::Items;

// Takes a share of the bar, and sees the view as it runs.
class LookingHandler final : public Object, public ISceneLoadingHandler {
public:
    float HandlePercent() const override { return 0.3F; }
    Task<> StartSceneLoadingHandle(Handle<ILoadingView> loadingView) override {
        given = loadingView;
        // Taken from the canvas root and not from the argument, so the state can be noted even
        // when the switch passes no view.
        const Handle<SceneLoadingView> view = UICanvasRoot::Instance()->SceneLoading;
        shownWhileLoading = view->node()->ActiveSelf();
        indicatorsWhileLoading = view->Indicators->ActiveSelf();
        // Read before SetProgress below changes it, so this is the text that the scene's load left
        // behind.
        textAfterTheScene = view->ProgressTxt->Text();
        if (loadingView) {
            loadingView->SetProgress(0.85F);
            textOfTheShare = view->ProgressTxt->Text();
        }
        if (fail) {
            throw Error("the preload failed");
        }
        // The co_return makes this a coroutine, so the error above travels in the Task to whoever
        // awaits it.
        co_return;
    }

    bool fail = false;
    Handle<ILoadingView> given;
    bool shownWhileLoading = false;
    bool indicatorsWhileLoading = false;
    std::string textAfterTheScene;
    std::string textOfTheShare;
};

struct SceneLoading : StageTest {
    // Runs after the view member below is set, as members are initialised before the constructor's
    // body. StageTest's constructor comes before both.
    SceneLoading() { SceneLoadingView::ServeSceneDirector(); }

    Handle<SceneLoadingView> view = UICanvasRoot::Instance()->SceneLoading;

    // The filled share of the bar, from 0 to 1, measured from its width on the canvas and not from
    // a stored progress.
    float BarFill() const {
        return view->ProgressBar->Content->Size().x / view->ProgressBar->MaxWidth;
    }
};

TEST_F(SceneLoading, TheTextShowsTheWholePercentWithTwoDigitsAndTheBarStopsAtItsEnds) {
    struct Case {
        float progress;
        std::string_view text;
        float fill;
    };
    // 0.456 is 45.6 percent and shows as 46%. Text and bar part ways outside 0 to 1: 1.2 shows
    // 120% over a full bar, and -0.3 shows -30% over an empty one.
    for (const Case& each : {Case{0, "00%", 0}, Case{0.05F, "05%", 0.05F},
                             Case{0.456F, "46%", 0.456F}, Case{0.5F, "50%", 0.5F},
                             Case{1, "100%", 1}, Case{1.2F, "120%", 1}, Case{-0.3F, "-30%", 0}}) {
        view->SetProgress(each.progress);
        EXPECT_EQ(view->ProgressTxt->Text(), each.text) << each.progress;
        EXPECT_NEAR(BarFill(), each.fill, 0.002F) << each.progress;
    }
}

TEST_F(SceneLoading, TheViewIsHiddenUntilOpenedAndItsIndicatorsComeOnlyOnceTheMotionEnds) {
    EXPECT_FALSE(view->node()->ActiveSelf());
    // Stands for what an earlier load left. Open has to clear it, or the view would come up at
    // 80%.
    view->SetProgress(0.8F);
    const Task<> opening = view->Open();
    // Open shows the node before it first waits, so the view is up as soon as the call returns.
    EXPECT_TRUE(view->node()->ActiveSelf());
    EXPECT_EQ(view->ProgressTxt->Text(), "00%");
    EXPECT_NEAR(BarFill(), 0, 0.002F);
    // One frame is too short for the motion to end, so the indicators must still be off.
    Pilot::Step();
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_FALSE(view->Indicators->ActiveSelf());

    Pilot::Await(opening);
    EXPECT_TRUE(view->Updater->IsComplete());
    EXPECT_TRUE(view->Indicators->ActiveSelf());
    // A fraction of a second, on the clock that the test sets.
    EXPECT_LT(view->Updater->Duration, 0.5F);

    view->SetComplete();
    EXPECT_FALSE(view->node()->ActiveSelf());
}

TEST_F(SceneLoading, ASwitchShowsTheViewWhileItLoadsAndTheHandlerFillsItsShare) {
    const Ref<LookingHandler> handler = New<LookingHandler>();
    Pilot::Await(SceneDirector::Instance().EnterScene(Scene::buzhenBG4, true, handler.Get()));

    EXPECT_TRUE(handler->given);
    EXPECT_TRUE(handler->shownWhileLoading);
    EXPECT_TRUE(handler->indicatorsWhileLoading);
    // The scene's load fills the bar up to the handler's share.
    EXPECT_EQ(handler->textAfterTheScene, "70%");
    // SetProgress takes the progress of the whole bar and not a part of the handler's 0.3, so 0.85
    // shows as 85%.
    EXPECT_EQ(handler->textOfTheShare, "85%");
    EXPECT_FALSE(view->node()->ActiveSelf());
}

TEST_F(SceneLoading, ASwitchWithoutTheViewGivesTheHandlerNone) {
    const Ref<LookingHandler> handler = New<LookingHandler>();
    Pilot::Await(SceneDirector::Instance().EnterScene(Scene::buzhenBG4, false, handler.Get()));

    // Without the view the handler gets an empty handle, which is why it tests loadingView before
    // use.
    EXPECT_FALSE(handler->given);
    EXPECT_FALSE(handler->shownWhileLoading);
    EXPECT_FALSE(view->node()->ActiveSelf());
}

TEST_F(SceneLoading, AFailedStepTakesTheViewAway) {
    const Ref<LookingHandler> handler = New<LookingHandler>();
    handler->fail = true;
    EXPECT_THROW(
        Pilot::Await(SceneDirector::Instance().EnterScene(Scene::buzhenBG4, true, handler.Get())),
        Error);

    // Shows that the view was up when the step failed. Otherwise finding it hidden below would
    // prove nothing.
    EXPECT_TRUE(handler->shownWhileLoading);
    EXPECT_FALSE(view->node()->ActiveSelf());
    // A failure has to end the director's loading state as well as hide the view.
    EXPECT_FALSE(SceneDirector::Instance().IsLoading());
}

TEST_F(SceneLoading, WhileItCoversTheScreenWhatLiesBehindIsNotDrawn) {
    Pilot::Await(view->Open());
    // Its cover is known to hide the screen once its picture has been sent.
    Rendering::Present();
    const int alone = Rendering::Present().drawCalls;
    for (const std::string_view sprite : {"ui_card", "ui_logo", "ui_landscape"}) {
        Build(Format("<Image sprite=\"{0}\" size=\"300 200\"/>", sprite));
    }
    // The new images get one frame before the count, as the view's own picture did.
    Rendering::Present();
    EXPECT_EQ(Rendering::Present().drawCalls, alone);

    view->SetComplete();
    Rendering::Present();
    // Without it they are drawn.
    EXPECT_GE(Rendering::Present().drawCalls, 3);
}

TEST_F(SceneLoading, TheCloudsAreCompleteOnlyPastEightyPercentUntilTheNextPlayEitherWay) {
    const Handle<SceneLoadingCloudAnimation> clouds = view->Clouds;
    const Handle<Animator> first = clouds->animator1;
    // Opening plays them forwards.
    const Task<> opening = view->Open();
    EXPECT_EQ(first->CurrentState(), "yun_shang");
    EXPECT_EQ(clouds->animator2->CurrentState(), "yun_xia");
    Pilot::Await(opening);
    // The test moves the first animator by hand, to land on the bound.
    first->manual = true;
    const float length = first->FindClip("yun_shang")->length;
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "backwards" : "forwards");
        // In the second round IsComplete is still true from the first, so the check below also
        // shows that Paly clears it.
        clouds->Paly(reverse);
        EXPECT_FALSE(clouds->IsComplete);
        // Exactly 0.8 of the clip does not count as past the bound. The further 0.01 below does.
        first->Step(length * 0.8F);
        Pilot::Step();
        EXPECT_FALSE(clouds->IsComplete);
        first->Step(length * 0.01F);
        // The flag is brought up to date on a frame of the stage, so a stage step has to follow
        // the one made by hand.
        Pilot::Step();
        EXPECT_TRUE(clouds->IsComplete);
        // Started again by other means, it is still complete until the next play.
        first->Play("yun_shang");
        Pilot::Step();
        EXPECT_TRUE(clouds->IsComplete);
    }
}

TEST_F(SceneLoading, TheCloudsPlayedBackwardsShowTheirForwardPosesInTurnFromTheEnd) {
    // Made active directly, since Open would start the clouds itself.
    view->node()->SetActive(true);
    const Handle<SceneLoadingCloudAnimation> clouds = view->Clouds;
    const Handle<Animator> lower = clouds->animator2;
    lower->manual = true;
    const Handle<Node> bank = lower->node()->Find("bank");
    const float length = lower->FindClip("yun_xia")->length;
    // Starts the clip anew and then moves it by the given seconds, so a pose does not depend on
    // the one asked for before it.
    const auto poseAt = [&](bool reverse, float seconds) {
        clouds->Paly(reverse);
        lower->Step(seconds);
        return bank->AnchoredPosition();
    };
    const Vector2 forwardAtAQuarter = poseAt(false, length * 0.25F);
    const Vector2 forwardAtTheEnd = poseAt(false, length);
    // Without this check, clouds that stand still would pass the comparisons below.
    EXPECT_NE(forwardAtAQuarter, forwardAtTheEnd);
    EXPECT_EQ(poseAt(true, 0), forwardAtTheEnd);
    const Vector2 backwardsAtThreeQuarters = poseAt(true, length * 0.75F);
    // Played backwards, time t shows the forward pose of length - t, so three quarters match one
    // quarter. The tolerance allows for sampling the clip at a slightly different time.
    EXPECT_NEAR(backwardsAtThreeQuarters.x, forwardAtAQuarter.x, 0.5F);
    EXPECT_NEAR(backwardsAtThreeQuarters.y, forwardAtAQuarter.y, 0.5F);
}

}  // namespace
}  // namespace r47
