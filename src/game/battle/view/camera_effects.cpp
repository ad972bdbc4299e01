#include "game/battle/view/camera_effects.h"

#include <cmath>

#include "config/table_lookups.h"
#include "engine/animation/tween.h"
#include "engine/scene/time.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"

namespace r47::battle {

R47_COMPONENT(GameplayCameraEffect, Component, Fields(CameraShakeNode),
              Optional(ShakeDuration, ShakeStrength));

R47_COMPONENT(CameraTrans, Component, Fields(MoveTransform, CameraTransform),
              Optional(NearCameraPos, FarCameraPos, NearCameraRotateEulerX, FarCameraRotateEulerX,
                       CurrentDistance, DistanceTrackSpeed, PositionTrackSpeed));
R47_COMPONENT(GameplayCameraTrans, Component,
              Optional(MinRatio, FocusCenterCurve, FocusOffsetCurve, FocusTime, MaxSpan,
                       CameraCenterPos, IdleDistanceTrackSpeed, IdlePosTrackSpeed,
                       FocusDistanceTrackSpeed, FocusPosTrackSpeed));

void CameraBounds::Encapsulate(Vector3 point) {
    min = Vector3(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
    max = Vector3(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
}

float CameraBounds::Span() const {
    return std::abs(max.x - min.x) + std::abs(max.y - min.y) + std::abs(max.z - min.z);
}

void CameraTrans::Awake() {
    targetPos_ = MoveTransform ? MoveTransform->LocalPosition() : Vector3(0);
    targetDis_ = CurrentDistance;
    ApplyCameraDistance(CurrentDistance);
}

void CameraTrans::ApplyCameraDistance(float distance) {
    const float d = std::clamp(distance, 0.0F, 1.0F);
    if (CameraTransform) {
        CameraTransform->SetLocalPosition(NearCameraPos + (FarCameraPos - NearCameraPos) * d);
        float turn = std::fmod(FarCameraRotateEulerX - NearCameraRotateEulerX, 360.0F);
        if (turn > 180) {
            turn -= 360;
        } else if (turn < -180) {
            turn += 360;
        }
        CameraTransform->SetLocalEulerAngles(Vector3(NearCameraRotateEulerX + d * turn, 0, 0));
    }
    CurrentDistance = d;
}

void CameraTrans::ApplyCameraPos(Vector3 pos) {
    if (MoveTransform) {
        const Vector3 at = MoveTransform->LocalPosition();
        MoveTransform->SetLocalPosition(Vector3(pos.x, at.y, pos.z));
    }
}

void CameraTrans::Step(float deltaTime) {
    if (std::abs(targetDis_ - CurrentDistance) >= 0.001F) {
        const float step = DistanceTrackSpeed * deltaTime;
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
    ApplyCameraPos(length <= step || length <= 0 ? to : at + way * (step / length));
}

void CameraTrans::Update() { Step(Time::DeltaTime()); }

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
    MaxSpan = static_cast<float>(row->mapWidth + row->mapHeight);
    CameraCenterPos =
        Vector3(static_cast<float>(row->mapWidth) / 2, 0, static_cast<float>(row->mapHeight) / 2);
    if (cameraTrans_) {
        cameraTrans_->SetCameraPos(CameraCenterPos);
    }
}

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
        const float t = FocusTime > 0 ? std::clamp(1 - focusLeft_ / FocusTime, 0.0F, 1.0F) : 1.0F;
        center = center + (focusCenter_ - center) * FocusCenterCurve.Evaluate(t);
        offset = FocusOffsetCurve.Evaluate(t);
        cameraTrans_->PositionTrackSpeed = FocusPosTrackSpeed;
        cameraTrans_->DistanceTrackSpeed = FocusDistanceTrackSpeed;
        focusLeft_ -= deltaTime;
    } else {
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
    if (!controller || !controller->CameraTrans ||
        GameplayContext::Stage() != BattleStage::Playing) {
        return;
    }
    GameplayCameraTrans& camera = *controller->CameraTrans;
    CameraBounds bounds{camera.CameraCenterPos, camera.CameraCenterPos};
    for (ecs::Entity* entity : group_->entities()) {
        bounds.Encapsulate(
            GameplayContext::GetCorrectedPosition(static_cast<GameEntity&>(*entity)));
    }
    camera.SetBounds(bounds);
}

void GameplayCameraEffect::Shake() { StartShake(ShakeDuration, ShakeStrength); }

void GameplayCameraEffect::ShakeHalf() { StartShake(ShakeDuration / 2, ShakeStrength / 2); }

void GameplayCameraEffect::StartShake(float duration, float strength) {
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
    }
    shakeTweener_ = Tweens::Shake(CameraShakeNode, strength, duration, 10, 90);
}

void GameplayCameraEffect::OnDisable() {
    if (shakeTweener_) {
        shakeTweener_->Kill(true);
        shakeTweener_ = nullptr;
    }
}

}  // namespace r47::battle
