/*
 * Aims the battle's camera and applies its full-screen effects. During play the camera system
 * boxes the map's centre with the corrected positions of the formations; GameplayCameraTrans turns
 * the box into a target position and zoom, and CameraTrans moves its nodes towards them a little
 * each frame, so a new target does not jump the picture. GameplayCameraEffect works apart from
 * that chain: shake, splash and blur each keep a handle to their running tween or timer, which
 * doubles as the sign that one is running. The visual setting is applied on enabling and again
 * when the graphic option changes.
 */
#include "game/battle/view/camera_effects.h"

#include <cmath>

#include "config/table_lookups.h"
#include "core/components/bloom_bhv.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/player/game_setting_manager.h"

namespace r47::battle {

R47_CLASS(GameplayVisualSetting, Asset,
          Optional(RadialBlur, Bloom, Environment, TerrainEffect, Distortion, FrameRate,
                   ShadowType));
R47_COMPONENT(GameplayCameraEffect, Component, Fields(CameraShakeNode),
              Optional(ShakeDuration, ShakeStrength, SplashDuration, SplashObject, SplashCurve,
                       RadialBlurComponent, BloomBhv, RadialBlurCurve, RadialBlurTime,
                       TerrainEffectObject, EnvironmentObjects));

R47_COMPONENT(CameraTrans, Component, Fields(MoveTransform, CameraTransform),
              Optional(NearCameraPos, FarCameraPos, NearCameraRotateEulerX, FarCameraRotateEulerX,
                       CurrentDistance, DistanceTrackSpeed, PositionTrackSpeed));
R47_COMPONENT(GameplayCameraTrans, Component,
              Optional(MinRatio, FocusCenterCurve, FocusOffsetCurve, FocusTime, MaxSpan,
                       CameraCenterPos, IdleDistanceTrackSpeed, IdlePosTrackSpeed,
                       FocusDistanceTrackSpeed, FocusPosTrackSpeed));

// The box can only grow, and a default box already holds the origin, so a caller seeds it with a
// point that belongs inside before adding others.
void CameraBounds::Encapsulate(Vector3 point) {
    min = Vector3(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
    max = Vector3(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
}

// A flat box 30 wide and 40 deep gives 70, which can be set against MaxSpan, since SetMapConfig
// makes that the map's width plus its height.
float CameraBounds::Span() const {
    return std::abs(max.x - min.x) + std::abs(max.y - min.y) + std::abs(max.z - min.z);
}

// The targets start where the rig already stands, so it keeps still until someone sets another
// one.
void CameraTrans::Awake() {
    targetPos_ = MoveTransform ? MoveTransform->LocalPosition() : Vector3(0);
    targetDis_ = CurrentDistance;
    ApplyCameraDistance(CurrentDistance);
}

// A distance of 0 is the near preset and 1 the far one; values outside are clamped, so position
// and angle never leave the line between the two.
void CameraTrans::ApplyCameraDistance(float distance) {
    const float d = std::clamp(distance, 0.0F, 1.0F);
    if (CameraTransform) {
        CameraTransform->SetLocalPosition(NearCameraPos + (FarCameraPos - NearCameraPos) * d);
        // The camera turns the short way round: from 350 to 10 degrees the difference of -340
        // becomes 20. The remainder lies between -360 and 360, so a single correction is enough.
        float turn = std::fmod(FarCameraRotateEulerX - NearCameraRotateEulerX, 360.0F);
        if (turn > 180) {
            turn -= 360;
        } else if (turn < -180) {
            turn += 360;
        }
        CameraTransform->SetLocalEulerAngles(Vector3(NearCameraRotateEulerX + d * turn, 0, 0));
    }
    // The clamped value is kept even without a camera node, so Step measures its way from what was
    // really applied.
    CurrentDistance = d;
}

// The height stays that of the node; only the ground position is taken from the argument.
void CameraTrans::ApplyCameraPos(Vector3 pos) {
    if (MoveTransform) {
        const Vector3 at = MoveTransform->LocalPosition();
        MoveTransform->SetLocalPosition(Vector3(pos.x, at.y, pos.z));
    }
}

void CameraTrans::Step(float deltaTime) {
    // Differences below a thousandth are left alone, which spares the camera node being written
    // once it has arrived.
    if (std::abs(targetDis_ - CurrentDistance) >= 0.001F) {
        const float step = DistanceTrackSpeed * deltaTime;
        // The change is limited to one step either way, so it cannot overshoot. From 0.2 towards
        // 0.8, at a speed of 0.3 and a frame of 0.1 seconds, the distance becomes 0.23.
        ApplyCameraDistance(CurrentDistance +
                            std::clamp(targetDis_ - CurrentDistance, -step, step));
    }
    if (!MoveTransform) {
        return;
    }
    const Vector3 at = MoveTransform->LocalPosition();
    const Vector3 to(targetPos_.x, at.y, targetPos_.z);
    const Vector3 way = to - at;
    const float length = std::sqrt(way.x * way.x + way.z * way.z);
    const float step = PositionTrackSpeed * deltaTime;
    // A target within one step is taken exactly, which avoids swinging around it; the test for no
    // length also keeps a zero out of the division. With 5 units to go and a step of 1, a fifth of
    // the way is covered.
    ApplyCameraPos(length <= step || length <= 0 ? to : at + way * (step / length));
}

void CameraTrans::Update() { Step(Time::DeltaTime()); }

// The share of the map that the box fills is spread over the range from minRatio to 1. A span of
// 50 of 100 with a ratio of 0.2 gives 0.6; an offset of 0.5 leaves 0.1, and an offset of 1 leaves
// 0.
float GameplayCameraTrans::ZoomOf(float span, float maxSpan, float minRatio, float offset) {
    const float share = maxSpan > 0 ? std::clamp(span / maxSpan, 0.0F, 1.0F) : 1.0F;
    return std::max(0.0F, minRatio + (1 - minRatio) * share - offset);
}

void GameplayCameraTrans::Awake() {
    cameraTrans_ = node()->GetComponent<CameraTrans>();
    SetFullBounds();
}

void GameplayCameraTrans::SetFullBounds() {
    const Ref<tables::BattleScenesDefine> row =
        TabtoyLoaderExtension::ToBattleSceneConfig.Find(GameplayContext::BattleType());
    // Without a row for the battle type the box shrinks to the origin; with one it runs from the
    // origin to the map's far corner.
    bounds_ = {};
    if (row) {
        bounds_.max =
            Vector3(static_cast<float>(row->mapWidth), 0, static_cast<float>(row->mapHeight));
    }
}

void GameplayCameraTrans::SetMapConfig() {
    const Ref<tables::BattleScenesDefine> row =
        TabtoyLoaderExtension::ToBattleSceneConfig.Find(GameplayContext::BattleType());
    if (!row) {
        return;
    }
    // This equals the span of the box that SetFullBounds makes, so the whole map gives the full
    // zoom. A map of 60 by 40 gets a MaxSpan of 100 and its centre at 30, 20.
    MaxSpan = static_cast<float>(row->mapWidth + row->mapHeight);
    CameraCenterPos =
        Vector3(static_cast<float>(row->mapWidth) / 2, 0, static_cast<float>(row->mapHeight) / 2);
    if (cameraTrans_) {
        cameraTrans_->SetCameraPos(CameraCenterPos);
    }
}

// A focus asked for while another runs is dropped rather than queued. Frame counts the time down,
// and a FocusTime of 0 starts no focus at all.
void GameplayCameraTrans::SetCameraFocus(Vector3 focusCenter) {
    if (IsFocusing()) {
        return;
    }
    focusCenter_ = focusCenter;
    focusLeft_ = FocusTime;
}

void GameplayCameraTrans::Frame(float deltaTime) {
    if (!cameraTrans_) {
        return;
    }
    Vector3 center = bounds_.Center();
    float offset = 0;
    if (IsFocusing()) {
        // Progress runs from 0 towards 1: with a FocusTime of 1.5 and 0.6 seconds left it is 0.6.
        // Both focus curves are read at this point.
        const float t = FocusTime > 0 ? std::clamp(1 - focusLeft_ / FocusTime, 0.0F, 1.0F) : 1.0F;
        center = center + (focusCenter_ - center) * FocusCenterCurve.Evaluate(t);
        offset = FocusOffsetCurve.Evaluate(t);
        cameraTrans_->PositionTrackSpeed = FocusPosTrackSpeed;
        cameraTrans_->DistanceTrackSpeed = FocusDistanceTrackSpeed;
        // Time is taken off after the curves are read, so the first frame of a focus starts at
        // progress 0.
        focusLeft_ -= deltaTime;
    } else {
        // The tracking speeds are written in every frame, here and in the focus branch, so speeds
        // set on the CameraTrans itself do not last.
        cameraTrans_->PositionTrackSpeed = IdlePosTrackSpeed;
        cameraTrans_->DistanceTrackSpeed = IdleDistanceTrackSpeed;
    }
    cameraTrans_->SetCameraDistance(ZoomOf(bounds_.Span(), MaxSpan, MinRatio, offset));
    cameraTrans_->SetCameraPos(center);
}

void GameplayCameraTrans::Update() { Frame(Time::DeltaTime()); }

FormationRectCameraSystem::FormationRectCameraSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::AllOf({GameMatcher::FormationChildren(),
                                                      GameMatcher::Position()})) {}

void FormationRectCameraSystem::Execute() {
    const Handle<GameplayController> controller = GameplayController::Instance();
    // Once the stage leaves Playing the box stays as it was last set, which lets SetFullBounds
    // show the whole map at the battle's end.
    if (!controller || !controller->CameraTrans ||
        GameplayContext::Stage() != BattleStage::Playing) {
        return;
    }
    GameplayCameraTrans& camera = *controller->CameraTrans;
    // Seeding with the map's centre keeps it in view even with no formation left, and keeps the
    // origin from stretching the box as a default box would.
    CameraBounds bounds{camera.CameraCenterPos, camera.CameraCenterPos};
    for (ecs::Entity* entity : group_->entities()) {
        bounds.Encapsulate(
            GameplayContext::GetCorrectedPosition(static_cast<GameEntity&>(*entity)));
    }
    camera.SetBounds(bounds);
}

void GameplayCameraEffect::Shake() { StartShake(ShakeDuration, ShakeStrength); }

// Half the length and half the strength: with the defaults, 0.25 seconds at 0.15.
void GameplayCameraEffect::ShakeHalf() { StartShake(ShakeDuration / 2, ShakeStrength / 2); }

void GameplayCameraEffect::StartShake(float duration, float strength) {
    // The running shake is ended first, so that two tweens do not move the same node at once.
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
    }
    shakeTweener_ = Tweens::Shake(CameraShakeNode, strength, duration, 10, 90);
}

AC_Battle::Items GameplayCameraEffect::VisualSettingOf(int graphicLevel) {
    switch (graphicLevel) {
    case 2:
        return AC_Battle::Items::VisualConfigHigh;
    case 0:
        return AC_Battle::Items::VisualConfigLow;
    default:
        return AC_Battle::Items::VisualConfigMiddle;
    }
}

void GameplayCameraEffect::Awake() {
    camera_ = node()->GetComponent<Camera>();
    if (SplashObject) {
        splashRender_ = SplashObject->GetComponentInChildren<Renderer>(Search::All);
    }
    // Blurs run on their own time and switch it on.
    if (RadialBlurComponent) {
        RadialBlurComponent->SetEnabled(false);
    }
}

void GameplayCameraEffect::OnEnable() {
    GameSettingManager::GetInstance().OnGraphicSet.Add(this,
                                                       &GameplayCameraEffect::UpdateVisualSetting);
    // Changes made while the component was disabled went unheard, so the setting is applied once
    // on every enabling, besides the subscription.
    UpdateVisualSetting();
}

void GameplayCameraEffect::OnDisable() {
    ClearCommandBuffer();
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
        shakeTweener_ = nullptr;
    }
    TimerExtension::TryKill(splashTimer_);
    splashTimer_ = nullptr;
    GameSettingManager::GetInstance().OnGraphicSet.RemoveAll(this);
}

void GameplayCameraEffect::OnDestroy() { ClearCommandBuffer(); }

// Splashes play one after another: each caller waits for the running timer and then looks again,
// because another waiter may have started its own splash in the meantime. The handle to this
// component is tested after each wait, as it may be gone by then.
Task<> GameplayCameraEffect::Splash() {
    const Handle<GameplayCameraEffect> self = this;
    while (self && self->splashTimer_) {
        const Handle<Timer> running = self->splashTimer_;
        co_await TimerExtension::GetAwaiter(running);
        // The handle is cleared only if it still names the timer waited for; otherwise it belongs
        // to a newer splash, which the loop then waits for.
        if (self && self->splashTimer_ == running) {
            self->splashTimer_ = nullptr;
        }
    }
    if (!self || !SplashObject) {
        co_return;
    }
    SplashObject->SetActive(true);
    const Handle<Renderer> render = splashRender_;
    // The renderer's handle is captured instead of this component, since the timer calls it
    // through an unowned action and the renderer may vanish during the fade.
    const auto setAlpha = [render](float alpha) {
        if (render && render->SharedMaterial()) {
            render->OwnMaterial()->SetFloat("_Alpha", alpha);
        }
    };
    setAlpha(1);
    // The curve's value is turned round into the alpha: with the default curve the splash goes
    // from opaque at the start to clear at the end, where its node is switched off.
    splashTimer_ =
        Timer::Tween(SplashDuration, Unowned([setAlpha](float p) { setAlpha(1 - p); }),
                     Unowned([curve = SplashCurve](float t) { return curve.Evaluate(t); }))
            ->BindHost(this)
            ->SetOnComplete({this, [this] {
                                 if (SplashObject) {
                                     SplashObject->SetActive(false);
                                 }
                                 splashTimer_ = nullptr;
                             }});
}

void GameplayCameraEffect::RadialBlur(Vector3 center) {
    if (!RadialBlurComponent || !currentVisualSetting_ || !currentVisualSetting_->RadialBlur ||
        radialBlurTimer_) {
        return;
    }
    // The blur works in screen space, so the world point is projected first; without a camera the
    // middle of the picture is used.
    const Vector3 viewport = camera_ ? camera_->WorldToViewportPoint(center) : Vector3(0.5F);
    RadialBlurComponent->ScreenPosTarget = Vector2(viewport.x, viewport.y);
    RadialBlurComponent->SetEnabled(true);
    const Handle<r47::RadialBlur> blur = RadialBlurComponent;
    // With the default curve the strength peaks after 15 percent of the time and is back at 0 at
    // the end. Completion clears the handle, which allows the next blur.
    radialBlurTimer_ =
        Timer::Tween(RadialBlurTime, Unowned([blur](float p) {
                         if (blur) {
                             blur->SampleStrength = p;
                         }
                     }),
                     Unowned([curve = RadialBlurCurve](float t) { return curve.Evaluate(t); }))
            ->BindHost(this)
            ->SetOnComplete({this, [this] {
                                 if (RadialBlurComponent) {
                                     RadialBlurComponent->SetEnabled(false);
                                 }
                                 radialBlurTimer_ = nullptr;
                             }});
}

// A setting named by the battle's row wins over the player's graphic level, provided that the
// catalogue has it and it loads as a visual setting.
Ref<GameplayVisualSetting> GameplayCameraEffect::ChooseVisualSetting() const {
    const Ref<tables::BattleScenesDefine> row =
        TabtoyLoaderExtension::ToBattleSceneConfig.Find(GameplayContext::BattleType());
    const auto byLevel = [] {
        const int level = static_cast<int>(GameSettingManager::GetInstance().Graphic());
        return AC_Battle::Container()->GetAsset<GameplayVisualSetting>(
            AC_Battle::ToStringQuick(VisualSettingOf(level)));
    };
    if (!row || row->overrideVisualConfig.empty()) {
        return byLevel();
    }
    if (AC_Battle::Container()->IsInContainer(row->overrideVisualConfig)) {
        if (Ref<GameplayVisualSetting> setting =
                AC_Battle::Container()->GetAsset<GameplayVisualSetting>(
                    row->overrideVisualConfig)) {
            return setting;
        }
    }
    // The battle goes on with the player's own setting.
    Log::Error("BattleType:{0} OverrideVisualConfig:{1} not found!", GameplayContext::BattleType(),
               row->overrideVisualConfig);
    return byLevel();
}

void GameplayCameraEffect::UpdateVisualSetting() {
    Ref<GameplayVisualSetting> setting;
    try {
        setting = ChooseVisualSetting();
    } catch (const std::exception& error) {
        Log::Error("The battle's visual setting could not be had: {0}", error.what());
    }
    // If nothing could be loaded, a default setting stands in, with every effect off and 30 frames
    // a second, so the steps below have something to read.
    currentVisualSetting_ = setting ? setting : New<GameplayVisualSetting>();
    const GameplayVisualSetting& applied = *currentVisualSetting_;
    Time::SetTargetFrameRate(applied.FrameRate);
    if (BloomBhv) {
        BloomBhv->SetEnabled(applied.Bloom);
    }
    for (const Handle<Node>& object : EnvironmentObjects) {
        if (object) {
            object->SetActive(applied.Environment);
        }
    }
    if (TerrainEffectObject) {
        TerrainEffectObject->SetActive(applied.TerrainEffect);
    }
    ShaderGlobals().SetKeyword(DistortionKeyword, applied.Distortion);
    // This is not awaited: the shadow may have to wait for its owner, while the rest is applied at
    // once.
    UpdateShadow();
    // The old screen copy goes before a new one is made, and with distortion switched off none
    // follows it.
    ClearCommandBuffer();
    InitCommandBuffer();
}

Task<> GameplayCameraEffect::UpdateShadow() {
    const Handle<GameplayCameraEffect> self = this;
    while (self && !GraphicsInit::main()) {
        co_await Wait::NextFrame(self);
    }
    // The setting is read after the wait, so a change made meanwhile is the one applied.
    if (self && self->currentVisualSetting_) {
        GraphicsInit::main()->UpdateShadow(self->currentVisualSetting_->ShadowType);
    }
}

void GameplayCameraEffect::InitCommandBuffer() {
    if (!currentVisualSetting_ || !currentVisualSetting_->Distortion || !camera_) {
        return;
    }
    screenCopy_ = std::make_unique<ScreenCopy>(camera_, ScreenCopyTexture);
}

void GameplayCameraEffect::ClearCommandBuffer() { screenCopy_.reset(); }

}  // namespace r47::battle
