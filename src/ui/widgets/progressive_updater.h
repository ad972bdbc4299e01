// A progress from 0 to 1 that runs at a constant speed towards its target and tells of every
// change, with modifiers beside it that turn the progress into a fade, a move, a scale or a turn.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

class Camera;
class Graphic;

class ProgressiveUpdater : public Component {
public:
    float InitProgressValue = 0;
    // Seconds of a whole run from 0 to 1.
    float Duration = 0.3F;
    bool TriggerOnEnable = false;
    bool ResetOnDisable = false;
    Event<float> OnProgressUpdate;
    // Called once when the progress reaches its target, and then forgotten.
    Action<> OnComplete;
    Callback<bool()> IsPause;

    float Progress() const { return progress_; }
    void SetProgress(float progress);
    float TargetProgress() const { return targetProgress_; }
    void SetTargetProgress(float target) { targetProgress_ = target; }
    bool IsComplete() const { return std::abs(progress_ - targetProgress_) < 0.001F; }

    void Trigger();
    void ReverseTrigger();
    // Starts again from an end: from 1 back to 0, unless it stands at 0.
    void Toggle();
    void InitProgress(float p);
    void UpdateProgress();

protected:
    void Awake() override;
    void Start() override { UpdateProgress(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Update() override;
    void Restart(float progress, float target);

    float progress_ = 0;
    float targetProgress_ = 0;
};

// The base of the modifiers: each hears the updater on its node.
class ProgressModifier : public Component {
public:
    virtual void OnProgressUpdate(float progress) = 0;

protected:
    void Awake() override;
};

class UpdateGraphicAlpha : public ProgressModifier {
public:
    Handle<Graphic> Graphics;
    Curve Curve = Curve::Linear({{0, 0}, {1, 1}});

    void OnProgressUpdate(float progress) override;
};

class UpdateGraphicListAlpha : public ProgressModifier {
public:
    List<Handle<Graphic>> Graphics;
    Curve Curve = Curve::Linear({{0, 0}, {1, 1}});

    void OnProgressUpdate(float progress) override;
};

class UpdateRectTransform : public ProgressModifier {
public:
    Vector2 PositionEnd{0};
    Vector2 PositionBegin{0};
    Vector3 ScaleEnd{1};
    Vector3 ScaleBegin{1};
    Curve PositionCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve ScaleCurve = Curve::Linear({{0, 0}, {1, 1}});

    void OnProgressUpdate(float progress) override;
    void SaveAsBegin();
    void SaveAsEndPosition();
    void LoadBeginPosition() { node()->SetAnchoredPosition(PositionBegin); }
    void LoadEndPosition() { node()->SetAnchoredPosition(PositionEnd); }
};

class UpdateTransform : public ProgressModifier {
public:
    Vector3 PositionEnd{0};
    Vector3 PositionBegin{0};
    Vector3 ScaleEnd{1};
    Vector3 ScaleBegin{1};
    Curve PositionCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve ScaleCurve = Curve::Linear({{0, 0}, {1, 1}});

    void OnProgressUpdate(float progress) override;
    void SaveAsBegin();
    void SaveAsEndPosition();
    void LoadBeginPosition() { node()->SetLocalPosition(PositionBegin); }
    void LoadEndPosition() { node()->SetLocalPosition(PositionEnd); }
};

class UpdateRotation : public ProgressModifier {
public:
    Vector3 rotationEnd{0};
    Vector3 rotationBegin{0};
    Curve rotationCurve = Curve::Linear({{0, 0}, {1, 1}});

    void OnProgressUpdate(float progress) override;
    void SaveAsBeginRotation() { rotationBegin = node()->EulerAngles(); }
    void SaveAsEndRotation() { rotationEnd = node()->EulerAngles(); }
};

// Shows or hides a node, and runs its animation again from an end.
class UpdateSceneObject : public Component {
public:
    Handle<ProgressiveUpdater> updater;

    bool Open();
    bool Close();
    void ToggleActive() { node()->SetActive(!node()->ActiveSelf()); }
};

// Keeps an element of the interface over a point of the world.
class WorldPosTracker : public Component {
public:
    void SetWorldTarget(Handle<Node> worldTarget, Vector3 worldPosOffset);
    void Clear() { worldTarget_ = nullptr; }
    // Whether it follows a target, and so stands where it follows it each frame.
    bool Tracks() const { return static_cast<bool>(worldTarget_); }
    Vector3 CalculateUIPos(Vector3 worldPos) const;

protected:
    void Awake() override;

private:
    void LateUpdate() override;

    Handle<Camera> mainCamera_;
    Handle<Camera> uiCamera_;
    Handle<Node> worldTarget_;
    Vector3 worldPosOffset_{0};
};

}  // namespace r47
