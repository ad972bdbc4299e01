/*
 * Opens the loading view for the scene director, shows the load's progress and hides the view at
 * the end. Opening starts the clouds and waits for the updater; only then do the indicators
 * appear. The clouds report their own completion separately, and the view does not wait for it.
 */
#include "ui/framework/scene_loading_view.h"

#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/canvas/label.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {

R47_COMPONENT(SceneLoadingCloudAnimation, Component, Fields(animator1, animator2, IsComplete),
              Methods(Paly));
R47_COMPONENT(SceneLoadingView, Component,
              Fields(ProgressTxt, ProgressBar, Indicators, Updater, Clouds));

namespace {

// As a number pattern of "00%": at least two digits, the sign before them.
std::string Percentage(float progress) {
    // Rounds to whole percent, then pads the digits without the sign: 0.05 gives "05%", -0.05
    // gives "-05%" and 1.2 gives "120%".
    const long whole = std::lround(static_cast<double>(progress) * 100);
    std::string digits = std::to_string(std::abs(whole));
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return (whole < 0 ? "-" : "") + digits + "%";
}

// Gives null when there is no canvas root or it has no view; otherwise the view, once its opening
// has ended.
Task<Handle<ILoadingView>> OpenRootView() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    const Handle<SceneLoadingView> view = root ? root->SceneLoading : nullptr;
    if (!view) {
        co_return nullptr;
    }
    co_await view->Open();
    co_return Handle<ILoadingView>(view.Get());
}

}  // namespace

void SceneLoadingCloudAnimation::Paly(bool reverse) {
    IsComplete = false;
    const float speed = reverse ? -1 : 1;
    for (const auto& [animator, state] :
         {std::pair{animator1, "yun_shang"}, {animator2, "yun_xia"}}) {
        if (animator) {
            // The speed comes first, so that the first pose is that of the right end.
            animator->SetFloat("Speed", speed);
            animator->Play(state);
        }
    }
}

void SceneLoadingCloudAnimation::Update() {
    if (!IsComplete && animator1 && animator1->NormalizedTime() > 0.8F) {
        IsComplete = true;
    }
}

void SceneLoadingView::ServeSceneDirector() {
    // Hands over the function, not a view, so that the canvas root is looked up anew at each
    // opening.
    SceneDirector::Instance().ShowLoadingView = OpenRootView;
}

Task<> SceneLoadingView::Open() {
    SetProgress(0);
    node()->SetActive(true);
    // SetComplete hides only the whole node, so the indicators would still be on from the opening
    // before.
    Indicators->SetActive(false);
    if (Clouds) {
        Clouds->Paly(false);
    }
    // The component may be destroyed during the wait; the handle lets the code after it check
    // before touching a member.
    const Handle<SceneLoadingView> self(this);
    // A view hidden before it has opened opens no further.
    co_await TimerExtension::GetAwaiter(Timer::UpdateUntilReturnTrue(
        {this, [this] { return !node()->ActiveSelf() || Updater->IsComplete(); }}));
    if (self && self->node()->ActiveSelf()) {
        self->Indicators->SetActive(true);
    }
}

void SceneLoadingView::SetProgress(float progress) {
    ProgressTxt->SetText(Percentage(progress));
    ProgressBar->SetPercent(progress);
}

void SceneLoadingView::SetComplete() { node()->SetActive(false); }

}  // namespace r47
