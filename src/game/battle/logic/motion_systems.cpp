// Motion between ticks: formations interpolate along the server's moves, children track their
// stand positions, pushes displace, and attached effects follow their targets.
#include "core/common_utils.h"
#include "core/transf_utils.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"

namespace r47::battle {

using namespace GameplayContext;
using L = GameComponentsLookup;

namespace {

// Compares the squared length, so the cut-off is a length of about 0.00001 and no square root is
// taken.
bool IsZero(Vector3 v) { return glm::dot(v, v) < 1e-10F; }

// Does not limit t itself; LerpSystem passes the processors a t already clamped to 0..1.
Vector3 LerpOf(const LerpPosComponent& lerp, float t) {
    return lerp.FromPos + (lerp.ToPos - lerp.FromPos) * t;
}

}  // namespace

namespace LerpExtension {
// The comparison is strict: a frame landing exactly on ToTime still counts as running, so the
// processors draw the end point at t = 1 and finish on a later frame.
bool IsLerpComplete(const LerpPosComponent& lerpPos) { return GameTime() > lerpPos.ToTime; }
}  // namespace LerpExtension

// Has no completion test. Past ToTime the clamped t stays at 1, which holds the entity at ToPos
// until its LerpPos is replaced.
void LinearLerpPosProcessor::Update(float t, GameEntity& entity) {
    entity.ReplacePosition(LerpOf(entity.lerpPos(), t));
}

// The entity's life ends with its move: once the time is past it is flagged for destruction and
// its position is left as last written.
void OneShotLinearProcessor::Update(float t, GameEntity& entity) {
    if (LerpExtension::IsLerpComplete(entity.lerpPos())) {
        entity.isPendingDestroy(true);
        return;
    }
    entity.ReplacePosition(LerpOf(entity.lerpPos(), t));
}

void OneShotCurveProcessor::Update(float t, GameEntity& entity) {
    // Without a curve there is no path to evaluate, so the lerp is queued for removal and the
    // entity itself is kept.
    if (!entity.hasCastCurve()) {
        entity.ReplacePendingRemoveIndex(L::LerpPos);
        return;
    }
    if (LerpExtension::IsLerpComplete(entity.lerpPos())) {
        entity.isPendingDestroy(true);
        return;
    }
    const TransfUtils::QuadraticBezierCurve& curve = *entity.castCurve().BezierCurve;
    // The angle is optional: an entity without CastAngle follows the curve without turning along
    // it.
    if (entity.hasCastAngle()) {
        entity.ReplaceCastAngle(curve.EvaluateAngle(t));
    }
    entity.ReplacePosition(curve.EvaluatePos(t));
}

// Unlike the one-shot processors, this one hides the scene object at the end and queues removal of
// the lerp, leaving the entity alive.
void DeactiveLerpPosProcessor::Update(float t, GameEntity& entity) {
    if (LerpExtension::IsLerpComplete(entity.lerpPos())) {
        entity.ReplaceSetActiveSceneObject(false);
        entity.ReplacePendingRemoveIndex(L::LerpPos);
        return;
    }
    entity.ReplacePosition(LerpOf(entity.lerpPos(), t));
}

TickSpeedToLerpPosSystem::TickSpeedToLerpPosSystem(GameContext& context)
    : ReactiveSystem(context.GetGroup(GameMatcher::Tick())),
      moving_(&context.GetGroup(
          GameMatcher::AllOf({GameMatcher::TickMovingSpeed(), GameMatcher::LerpPos()}))) {}

// Chains each moving entity's next segment onto the end of its last one, not onto where it is
// drawn now, so the path has no gaps. Speed is the displacement for the whole segment, not a rate
// per second: a lerp ending at x = 3 at time 1.0, with Speed x = 0.5 and a new end of 1.2, becomes
// 3 to 3.5 over 1.0 to 1.2.
void TickSpeedToLerpPosSystem::Execute(const std::vector<Ref<GameEntity>>&) {
    const float end = ToTickOrderTime(CurTickOrder());
    ecs::ForEach<GameEntity>(*moving_, [&](GameEntity& entity) {
        // Taken by value because the replace below overwrites the component these old end values
        // come from.
        const LerpPosComponent lerp = entity.lerpPos();
        entity.ReplaceLerpPos(lerp.ToPos, lerp.ToTime, lerp.ToPos + entity.tickMovingSpeed().Speed,
                              end, lerp.LerpPosProcessor);
    });
}

LerpSystem::LerpSystem(GameContext& context)
    : ExecuteGroupSystem(context,
                         GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::LerpPos()})) {}

void LerpSystem::Execute() {
    const float now = GameTime();
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& entity) {
        if (!entity.hasLerpPos()) {
            return;
        }
        const LerpPosComponent& lerp = entity.lerpPos();
        // Equal times would divide by zero, so t is 0 and the processor starts from FromPos.
        const float t =
            lerp.FromTime == lerp.ToTime ? 0 : InverseLerp(lerp.FromTime, lerp.ToTime, now);
        // Holding a reference keeps the processor alive through Update, even if the entity's
        // LerpPos changes meanwhile.
        const Ref<ILerpPosProcessor> processor = lerp.LerpPosProcessor;
        if (processor) {
            processor->Update(std::clamp(t, 0.0F, 1.0F), entity);
        }
    });
}

ManualMoveSystem::ManualMoveSystem(GameContext& context)
    : ExecuteGroupSystem(context,
                         GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::TrackingPos(),
                                             GameMatcher::ManualMovePos()})) {}

// Moves the tracking point, not the entity: TrackingSystem then makes the drawn position follow
// it, with its own speed and turning.
void ManualMoveSystem::Execute() {
    const float delta = GameDeltaTime();
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& entity) {
        const ManualMovePosComponent& move = entity.manualMovePos();
        entity.ReplaceTrackingPos(
            TransfUtils::Step(entity.trackingPos().Pos, move.ToPos, delta * move.SpeedPerSec));
    });
}

PushPosEffectSystem::PushPosEffectSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::PosPushEffect()) {}

void PushPosEffectSystem::Execute() {
    if (group_->count() == 0) {
        return;
    }
    const float now = GameTime();
    const Curve& curve = GameplayConfig::Value().PushLerpCurve;
    std::vector<Ref<GameEntity>> finished;
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& entity) {
        const PosPushEffect push = entity.posPushEffect();
        // A push of no duration counts as finished at once, which also avoids dividing by zero.
        const float s = push.FromTime == push.ToTime
                            ? 1
                            : std::clamp(InverseLerp(push.FromTime, push.ToTime, now), 0.0F, 1.0F);
        if (s < 1) {
            // The curve scales the full offset: a target offset of x = 2 at a curve value of 0.5
            // gives x = 1. TrackingSystem adds the result to its goal.
            entity.ReplaceMotionPosOffset(push.TargetOffsetPos * curve.Evaluate(s));
        } else {
            entity.ReplaceMotionPosOffset({});
            // Removal waits until the loop is over, since dropping PosPushEffect changes the
            // membership of the group being walked.
            finished.emplace_back(&entity);
        }
    });
    for (const Ref<GameEntity>& entity : finished) {
        if (entity->hasPosPushEffect()) {
            entity->RemovePosPushEffect();
        }
    }
}

TrackingSystem::TrackingSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::TrackingPos()) {}

// Picks a wanted angle, turns towards it, then steps the position towards the tracking point. An
// entity with a LerpPos is neither turned nor moved here, as its lerp processor sets the position,
// but its wanted angle is still recorded.
void TrackingSystem::Execute() {
    const GameplayConfig& config = GameplayConfig::Value();
    const float delta = GameDeltaTime();
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& e) {
        if (!e.hasPosition() || !e.hasDir() || !e.hasTrackingPos()) {
            return;
        }
        const Vector3 tracking = e.trackingPos().Pos;
        const Vector3 pos = e.position().Pos;
        float angle = e.dir().Angle;
        // Close to the stand position the entity faces its target, or keeps its angle when there
        // is no direction; further off it faces its way of travel. The split also keeps a
        // near-zero vector out of normalize.
        if (TransfUtils::SimpleDistance(tracking, pos) < 0.01F) {
            const Vector3 dir = GetTargetDir(e);
            if (!IsZero(dir)) {
                angle = TransfUtils::DirToAngle(dir);
                e.ReplaceTrackingPosDir(angle);
            }
        } else {
            angle = TransfUtils::DirToAngle(glm::normalize(tracking - pos));
            e.ReplaceTrackingPosDir(angle);
        }
        const float diff = TransfUtils::AngleDistance(e.dir().Angle, angle);
        const bool allowDir = !e.hasPosPushEffect() && !e.hasLerpPos();
        const bool allowMove =
            TransfUtils::SimpleDistance(tracking, pos) > CommonUtils::ToleranceFloat &&
            !e.hasLerpPos();
        const auto move = [&] {
            float speed = e.isRushFlag() ? config.RushTrackingStandSecSpeed
                                         : config.MoveTrackingStandSecSpeed;
            if (e.hasTrackingPosSpeedOffset()) {
                speed += e.trackingPosSpeedOffset().Offset;
            }
            // The push offset shifts the goal alone; the distance checks above use the bare
            // tracking point.
            const Vector3 goal =
                tracking + (e.hasMotionPosOffset() ? e.motionPosOffset().Offset : Vector3{});
            const float step = speed * delta;
            e.ReplacePosition(config.EnableMoveTween
                                  ? TransfUtils::StepSmoothly(e.position().Pos, goal, step,
                                                              config.MoveTrackingStandDistance,
                                                              config.MoveTrackingMinStepRatio)
                                  : TransfUtils::Step(e.position().Pos, goal, step));
        };
        if (allowDir) {
            if (std::abs(diff) >= 0.001F) {
                float speed = config.AngleTrackingStandSecSpeed;
                if (e.hasTrackingAngleSpeedOffset()) {
                    speed += e.trackingAngleSpeedOffset().Offset;
                }
                const float step = speed * delta;
                e.ReplaceDir(
                    config.EnableAngleTween
                        ? TransfUtils::DegreesStepSmoothly(e.dir().Angle, angle, step,
                                                           config.AngleTrackingStandDistance,
                                                           config.AngleTrackingMinStepRatio)
                        : TransfUtils::DegreesStep(e.dir().Angle, angle, step));
            }
            // diff dates from before this frame's turn. At 60 the entity only turns, at 30 it
            // turns and moves, and one turned from 50 to 40 starts moving next frame.
            if (diff < 45 && allowMove) {
                move();
            }
        } else if (allowMove) {
            // Reached during a push, when the facing is frozen: the entity may slide in any
            // direction, without the 45 degree condition.
            move();
        }
    });
}

AttachTargetSystem::AttachTargetSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::AttachTarget()) {}

// Each component is copied only if both sides have it. A dead target flags the follower for
// destruction, after a last copy of its place; a null target leaves the follower untouched.
void AttachTargetSystem::Execute() {
    ecs::ForEach<GameEntity>(*group_, [](GameEntity& e) {
        const Ref<GameEntity> target = e.attachTarget().Target;
        if (!target) {
            return;
        }
        if (target->hasPosition() && e.hasPosition()) {
            e.ReplacePosition(target->position().Pos);
        }
        if (target->hasDir() && e.hasDir()) {
            e.ReplaceDir(target->dir().Angle);
        }
        if (target->hasStatus() && target->status().Status == wire::StatusEnum::SDeath) {
            e.isPendingDestroy(true);
        }
    });
}

}  // namespace r47::battle
