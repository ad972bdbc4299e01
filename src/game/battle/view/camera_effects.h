// The battle camera: its rig, which frames every formation and pulls towards a hero's big skill,
// and what the battle does to the picture as a whole: shakes, a splash, a radial blur, and the
// visual quality that the player's graphic level chooses.
#pragma once

#include "base/base.h"
#include "catalog/ac_battle.h"
#include "engine/animation/curve.h"
#include "engine/assets/asset.h"
#include "engine/scene/node.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/scene/graphics_init.h"

namespace r47 {
class BloomBhv;
class Camera;
class RadialBlur;
class Renderer;
class ScreenCopy;
class Timer;
class Tween;
}  // namespace r47

namespace r47::battle {

// A box along the axes, from its least to its greatest corner.
struct CameraBounds {
    Vector3 min{0};
    Vector3 max{0};

    Vector3 Center() const { return (min + max) * 0.5F; }
    void Encapsulate(Vector3 point);
    // The sum of its sides, not its diagonal.
    float Span() const;
};

// Moves the rig over the ground and the camera between its near and far presets.
class CameraTrans final : public Component {
public:
    Handle<Node> MoveTransform;
    Handle<Node> CameraTransform;
    Vector3 NearCameraPos{0};
    Vector3 FarCameraPos{0};
    float NearCameraRotateEulerX = 45;
    float FarCameraRotateEulerX = 55;
    float CurrentDistance = 0;
    float DistanceTrackSpeed = 1;
    float PositionTrackSpeed = 10;

    void SetCameraDistance(float distance) { targetDis_ = distance; }
    void SetCameraPos(Vector3 pos) { targetPos_ = pos; }
    float TargetDistance() const { return targetDis_; }
    Vector3 TargetPos() const { return targetPos_; }
    void ApplyCameraDistance(float distance);
    void ApplyCameraPos(Vector3 pos);
    void LoadNear() { ApplyCameraDistance(0); }
    void LoadFar() { ApplyCameraDistance(1); }
    // One frame's move towards the targets.
    void Step(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 targetPos_{0};
    float targetDis_ = 0;
};

// Turns the box of the formations into the rig's target position and zoom.
class GameplayCameraTrans final : public Component {
public:
    float MinRatio = 0.2F;
    Curve FocusCenterCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve FocusOffsetCurve = Curve::Linear({{0, 0}, {1, 1}});
    float FocusTime = 1.5F;
    float MaxSpan = 100;
    Vector3 CameraCenterPos{0};
    float IdleDistanceTrackSpeed = 0.3F;
    float IdlePosTrackSpeed = 6;
    float FocusDistanceTrackSpeed = 1;
    float FocusPosTrackSpeed = 20;

    const CameraBounds& CurrentBounds() const { return bounds_; }
    void SetBounds(CameraBounds bounds) { bounds_ = bounds; }
    void SetFullBounds();
    void SetMapConfig();
    void SetCameraFocus(Vector3 focusCenter);
    bool IsFocusing() const { return focusLeft_ > 0; }
    // The zoom of a box of `span`, less a focus's `offset`: never below 0, and full without a span
    // to measure by.
    static float ZoomOf(float span, float maxSpan, float minRatio, float offset);
    void Frame(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<CameraTrans> cameraTrans_;
    CameraBounds bounds_;
    float focusLeft_ = 0;
    Vector3 focusCenter_{0};
};

// Each frame of play, the box of the map's centre and every formation.
class FormationRectCameraSystem final : public ExecuteGroupSystem {
public:
    explicit FormationRectCameraSystem(GameContext& context);
    void Execute() override;
};

// What a battle may spend on its looks: one of the battle catalogue's "VisualConfigLow",
// "VisualConfigMiddle" and "VisualConfigHigh", or the one that a battle scene's row names.
class GameplayVisualSetting : public Asset {
public:
    bool RadialBlur = false;
    bool Bloom = false;
    bool Environment = false;
    bool TerrainEffect = false;
    bool Distortion = false;
    int FrameRate = 30;
    SimpleShadowType ShadowType = SimpleShadowType::XZ;
};

class GameplayCameraEffect final : public Component {
public:
    static constexpr const char* DistortionKeyword = "Distortion_Enable";
    static constexpr const char* ScreenCopyTexture = "_ScreenCopyTexture";

    // The setting of a graphic level: the high one for 2, the low one for 0, else the middle one.
    static AC_Battle::Items VisualSettingOf(int graphicLevel);

    float ShakeDuration = 0.5F;
    float ShakeStrength = 0.3F;
    Handle<Node> CameraShakeNode;
    float SplashDuration = 0.5F;
    Handle<Node> SplashObject;
    Curve SplashCurve = Curve::Linear({{0, 0}, {1, 1}});
    Handle<r47::RadialBlur> RadialBlurComponent;
    Handle<r47::BloomBhv> BloomBhv;
    Curve RadialBlurCurve = Curve::Linear({{0, 0}, {0.15F, 1}, {1, 0}});
    float RadialBlurTime = 1;
    Handle<Node> TerrainEffectObject;
    List<Handle<Node>> EnvironmentObjects;

    // A new shake replaces the one that runs.
    void Shake();
    void ShakeHalf();
    bool IsShaking() const { return static_cast<bool>(shakeTweener_); }
    // Waits for a splash that runs, then fades the splash out over its duration.
    Task<> Splash();
    bool IsSplashing() const { return static_cast<bool>(splashTimer_); }
    // Blurs the picture towards a world point; nothing while a blur runs or the setting forbids it.
    void RadialBlur(Vector3 center);
    bool IsBlurring() const { return static_cast<bool>(radialBlurTimer_); }
    // Applies the setting of the battle type, or of the player's graphic level.
    void UpdateVisualSetting();
    const Ref<GameplayVisualSetting>& CurrentVisualSetting() const { return currentVisualSetting_; }
    // The copy of the picture that distortion reads, while the setting has distortion.
    const ScreenCopy* ScreenCopyOf() const { return screenCopy_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartShake(float duration, float strength);
    Ref<GameplayVisualSetting> ChooseVisualSetting() const;
    Task<> UpdateShadow();
    void ClearCommandBuffer();
    void InitCommandBuffer();

    Handle<Camera> camera_;
    Handle<Renderer> splashRender_;
    Handle<Tween> shakeTweener_;
    Handle<Timer> splashTimer_;
    Handle<Timer> radialBlurTimer_;
    Ref<GameplayVisualSetting> currentVisualSetting_;
    std::unique_ptr<ScreenCopy> screenCopy_;
};

}  // namespace r47::battle
