/*
 * Turns frame time into a progress value that drives the look of a node. Trigger, ReverseTrigger
 * and Toggle set a start and a target through Restart, Update steps from one to the other, and
 * each step goes out through OnProgressUpdate. Modifiers on the same node subscribe in Awake and
 * map the value through curves to alpha, position, scale or rotation. UpdateSceneObject ties an
 * updater to showing and hiding a node, and WorldPosTracker, independent of the rest, keeps a UI
 * node over a target in the world.
 */
#include "ui/widgets/progressive_updater.h"

#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_COMPONENT(ProgressiveUpdater, Component,
              Optional(InitProgressValue, Duration, TriggerOnEnable, ResetOnDisable),
              Methods(Trigger, ReverseTrigger, Toggle, UpdateProgress));
R47_COMPONENT(ProgressModifier, Component);
R47_COMPONENT(UpdateGraphicAlpha, ProgressModifier, Fields(Graphics), Optional(Curve));
R47_COMPONENT(UpdateGraphicListAlpha, ProgressModifier, Fields(Graphics), Optional(Curve));
R47_COMPONENT(UpdateRectTransform, ProgressModifier,
              Optional(PositionEnd, PositionBegin, ScaleEnd, ScaleBegin, PositionCurve, ScaleCurve),
              Methods(SaveAsBegin, SaveAsEndPosition, LoadBeginPosition, LoadEndPosition));
R47_COMPONENT(UpdateTransform, ProgressModifier,
              Optional(PositionEnd, PositionBegin, ScaleEnd, ScaleBegin, PositionCurve, ScaleCurve),
              Methods(SaveAsBegin, SaveAsEndPosition, LoadBeginPosition, LoadEndPosition));
R47_COMPONENT(UpdateRotation, ProgressModifier, Optional(rotationEnd, rotationBegin, rotationCurve),
              Methods(SaveAsBeginRotation, SaveAsEndRotation));
R47_COMPONENT(UpdateSceneObject, Component, Fields(updater), Methods(Open, Close, ToggleActive));
R47_COMPONENT(WorldPosTracker, Component, Methods(Clear));

// ProgressiveUpdater

void ProgressiveUpdater::Awake() {
    if (InitProgressValue > 0) {
        // Start and target are equal, so the value is sent once and Update has nothing to animate.
        Restart(InitProgressValue, InitProgressValue);
    }
}

void ProgressiveUpdater::OnEnable() {
    if (TriggerOnEnable) {
        Trigger();
    }
}

void ProgressiveUpdater::OnDisable() {
    if (ResetOnDisable) {
        // Goes through Restart so that the modifiers are told and the look is reset along with the
        // number.
        Restart(InitProgressValue, InitProgressValue);
    }
}

void ProgressiveUpdater::OnDestroy() {
    OnComplete = nullptr;
    IsPause = nullptr;
    OnProgressUpdate.Clear();
}

// Leaves the target alone, so Update carries on from here towards the old one; InitProgress moves
// both and stays put.
void ProgressiveUpdater::SetProgress(float progress) {
    progress_ = progress;
    UpdateProgress();
}

void ProgressiveUpdater::Restart(float progress, float target) {
    progress_ = progress;
    targetProgress_ = target;
    UpdateProgress();
}

void ProgressiveUpdater::Trigger() { Restart(0, 1); }

void ProgressiveUpdater::ReverseTrigger() { Restart(1, 0); }

// Any progress other than 0 counts as shown: a toggle at 0.3 jumps to 1 and runs down to 0.
void ProgressiveUpdater::Toggle() { progress_ != 0 ? Restart(1, 0) : Restart(0, 1); }

void ProgressiveUpdater::InitProgress(float p) { Restart(p, p); }

void ProgressiveUpdater::UpdateProgress() {
    // Listeners come first, so the completion handler finds them already updated. The handler is
    // used up by one completion and has to be set again for the next run.
    OnProgressUpdate.Invoke(progress_);
    if (IsComplete() && OnComplete) {
        // Taken first, so that the handler may set the next one.
        const Action<> complete = std::exchange(OnComplete, nullptr);
        complete();
    }
}

void ProgressiveUpdater::Update() {
    // Time spent paused is not made up afterwards; progress resumes from where it stood.
    if (IsPause && IsPause()) {
        return;
    }
    // With a duration of 0.5, a frame of 0.05 seconds moves progress by 0.1. A duration of 0 or
    // less gives a step of 1, enough to cross from 0 to 1 in one frame.
    const float step = Duration > 0 ? Time::DeltaTime() / Duration : 1;
    if (progress_ < targetProgress_) {
        // Held at the target, so the two become exactly equal and the stepping ends instead of
        // swinging around it.
        progress_ = std::min(progress_ + step, targetProgress_);
    } else if (progress_ > targetProgress_) {
        progress_ = std::max(progress_ - step, targetProgress_);
    } else {
        // At rest nothing is sent, so an OnComplete set after the target was reached waits for the
        // next progress update.
        return;
    }
    UpdateProgress();
}

// Modifiers

void ProgressModifier::Awake() {
    // Without an updater on the same node the modifier stays idle.
    if (const Handle<ProgressiveUpdater> updater = node()->GetComponent<ProgressiveUpdater>()) {
        updater->OnProgressUpdate.Add(this, &ProgressModifier::OnProgressUpdate);
    }
}

void UpdateGraphicAlpha::OnProgressUpdate(float progress) {
    Graphics->SetAlpha(Curve.Evaluate(progress));
}

void UpdateGraphicListAlpha::OnProgressUpdate(float progress) {
    const float alpha = Curve.Evaluate(progress);
    for (const Handle<Graphic>& graphic : Graphics) {
        graphic->SetAlpha(alpha);
    }
}

void UpdateRectTransform::OnProgressUpdate(float progress) {
    // Unclamped, so a curve may overshoot: from 0 to 100, a curve value of 1.1 gives 110.
    node()->SetAnchoredPosition(
        LerpUnclamped(PositionBegin, PositionEnd, PositionCurve.Evaluate(progress)));
    node()->SetLocalScale(LerpUnclamped(ScaleBegin, ScaleEnd, ScaleCurve.Evaluate(progress)));
}

void UpdateRectTransform::SaveAsBegin() {
    PositionBegin = node()->AnchoredPosition();
    ScaleBegin = node()->LocalScale();
}

// Records the scale as well as the position, so both must be as wanted when it is called.
void UpdateRectTransform::SaveAsEndPosition() {
    PositionEnd = node()->AnchoredPosition();
    ScaleEnd = node()->LocalScale();
}

void UpdateTransform::OnProgressUpdate(float progress) {
    // Works in local position where UpdateRectTransform uses the anchored one, so values saved by
    // one do not suit the other.
    node()->SetLocalPosition(
        LerpUnclamped(PositionBegin, PositionEnd, PositionCurve.Evaluate(progress)));
    node()->SetLocalScale(LerpUnclamped(ScaleBegin, ScaleEnd, ScaleCurve.Evaluate(progress)));
}

void UpdateTransform::SaveAsBegin() {
    PositionBegin = node()->LocalPosition();
    ScaleBegin = node()->LocalScale();
}

void UpdateTransform::SaveAsEndPosition() {
    PositionEnd = node()->LocalPosition();
    ScaleEnd = node()->LocalScale();
}

void UpdateRotation::OnProgressUpdate(float progress) {
    // The angles themselves are blended, so going from 0 to 350 turns 350 degrees forward, not 10
    // back.
    node()->SetEulerAngles(
        LerpUnclamped(rotationBegin, rotationEnd, rotationCurve.Evaluate(progress)));
}

// UpdateSceneObject

bool UpdateSceneObject::Open() {
    if (node()->ActiveSelf()) {
        return false;
    }
    node()->SetActive(true);
    // Toggle picks its direction from the updater's own progress, not from this call, so opening
    // runs from 0 to 1 when that progress stood at 0.
    updater->Toggle();
    return true;
}

bool UpdateSceneObject::Close() {
    if (!node()->ActiveSelf()) {
        return false;
    }
    // The node is hidden at once, without waiting for the updater's run.
    node()->SetActive(false);
    updater->Toggle();
    return true;
}

// WorldPosTracker

void WorldPosTracker::Awake() {
    // Both cameras are looked up once, here; while either is null, LateUpdate leaves the node
    // where it is.
    mainCamera_ = Camera::Main();
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        uiCamera_ = root->UICamera;
    }
}

void WorldPosTracker::SetWorldTarget(Handle<Node> worldTarget, Vector3 worldPosOffset) {
    worldTarget_ = std::move(worldTarget);
    worldPosOffset_ = worldPosOffset;
}

Vector3 WorldPosTracker::CalculateUIPos(Vector3 worldPos) const {
    // The offset is in world units and is added before projection, so its size on screen depends
    // on the camera. The point then goes from the main camera's screen position into the UI
    // camera's space. Neither camera is checked here, so callers must do that first, as LateUpdate
    // does.
    const Vector3 screen = mainCamera_->WorldToScreenPoint(worldPos + worldPosOffset_);
    const Vector3 ui = uiCamera_->ScreenToWorldPoint(screen);
    return {ui.x, ui.y, 0};
}

void WorldPosTracker::LateUpdate() {
    if (worldTarget_ && mainCamera_ && uiCamera_) {
        // On the canvas's own plane, wherever the canvas lies in depth.
        const Vector3 ui = CalculateUIPos(worldTarget_->Position());
        node()->SetPosition({ui.x, ui.y, node()->Position().z});
    }
}

}  // namespace r47
