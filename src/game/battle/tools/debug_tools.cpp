/*
 * Turns the state of formations and tracking units into debug lines, and gives scenes a few small
 * helper components. On each Execute the two systems walk their entity group, read the components
 * that are present and send lines out, without writing to the entities. FormationLayoutPoints and
 * AutoMove stand apart from them and act on their own node.
 */
#include "game/battle/tools/debug_tools.h"

#include <cmath>

#include "config/tabtoy_loader.h"
#include "core/debug_draw_utils.h"
#include "core/transf_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"

namespace r47::battle {

R47_COMPONENT(FormationLayoutPoints, Component);
R47_COMPONENT(AutoMove, Component, Fields(StartPoint, EndPoint, Time));
R47_COMPONENT(SelfFormation, Component);
R47_COMPONENT(StandPositionSample, Component);

namespace {

void Line(Vector3 from, Vector3 to, Color color) {
    DebugDrawUtils::OnLine().Invoke(DebugLine{from, to, color});
}

constexpr Color Cyan{0, 1, 1, 1};
constexpr Color Yellow{1, 0.92F, 0.016F, 1};
constexpr Color White{1, 1, 1, 1};

}  // namespace

void DrawCircle(Vector3 centre, float radius, Color color) {
    constexpr int Segments = 24;
    for (int i = 0; i < Segments; ++i) {
        // Each of the 24 chords spans 15 degrees. The last one ends at a full turn, which closes
        // the circle on its starting point.
        const float a = 2 * 3.14159265F * static_cast<float>(i) / Segments;
        const float b = 2 * 3.14159265F * static_cast<float>(i + 1) / Segments;
        // Sine goes to x and cosine to z, so the circle starts at +Z and stays at the centre's
        // height.
        Line(centre + radius * Vector3{std::sin(a), 0, std::cos(a)},
             centre + radius * Vector3{std::sin(b), 0, std::cos(b)}, color);
    }
}

DebugFormationSystem::DebugFormationSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::AllOf({GameMatcher::FormationChildren(),
                                                      GameMatcher::Position()})) {}

void DebugFormationSystem::Execute() {
    const Ref<tables::BattleConfigDefine> config = GameplayConfig::BattleConfigDefine();
    // Without a config row the circle shrinks to a point, but the arrows are still drawn.
    const float radius = config ? config->formationRadius : 0;
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& formation) {
        const Vector3 pos = formation.position().Pos;
        DrawCircle(pos, radius,
                   GameplayContext::IsEnemy(formation) ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
        if (formation.hasDir()) {
            DebugUtils::DrawArrow(pos, TransfUtils::AngleToDir(formation.dir().Angle), Cyan);
        }
        if (formation.hasFormationLayoutDir()) {
            DebugUtils::DrawArrow(
                pos, TransfUtils::AngleToDir(formation.formationLayoutDir().Angle), White);
        }
        // DrawArrow takes a start and an offset, hence the subtraction; this arrow starts at
        // FromPos, not at the formation's current position.
        if (formation.hasLerpPos()) {
            const LerpPosComponent& lerp = formation.lerpPos();
            DebugUtils::DrawArrow(lerp.FromPos, lerp.ToPos - lerp.FromPos, Yellow);
        }
    });
}

DebugTrackingPosSystem::DebugTrackingPosSystem(GameContext& context)
    : ExecuteGroupSystem(
          context, GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::TrackingPos()})) {}

Color DebugTrackingPosSystem::LineColor(float distance) {
    const float stand = GameplayConfig::Value().MoveTrackingStandDistance;
    // With a standard distance of 2, a unit 1 away gets a red of 0.5 and one 2 away is full
    // yellow. Red isn't capped beyond that, and a standard distance of 0 gives yellow throughout.
    return {stand > 0 ? distance / stand : 1, 1, 0, 1};
}

void DebugTrackingPosSystem::Execute() {
    ecs::ForEach<GameEntity>(*group_, [](GameEntity& entity) {
        const Vector3 from = entity.position().Pos;
        const Vector3 to = entity.trackingPos().Pos;
        Line(from, to, LineColor(glm::distance(from, to)));
    });
}

// Deactivating the node hides the child points along with it.
void FormationLayoutPoints::Awake() { node()->SetActive(false); }

float FormationLayoutPoints::Radius() {
    const List<Ref<tables::BattleConfigDefine>>& rows = TabtoyLoader::Config().BattleConfig;
    // Only the table's first row counts; an empty table or a null row gives the fallback.
    return rows.Count() > 0 && rows[0] ? rows[0]->formationRadius : 2.5F;
}

// Restarting the clock here makes each enabling begin its sweep at StartPoint.
void AutoMove::OnEnable() { enableTime_ = Time::Now(); }

void AutoMove::Update() {
    // Written as a negation so that a NaN is turned away along with zero and negative times,
    // before the division below.
    if (!StartPoint || !EndPoint || !(Time > 0)) {
        return;
    }
    // The remainder is taken in double before narrowing, so precision holds over a long run. With
    // a Time of 2, five seconds after enabling leave 1, so t is 0.5 and the node is halfway.
    const float t = static_cast<float>(std::fmod(Time::Now() - enableTime_, Time)) / Time;
    node()->SetPosition(glm::mix(StartPoint->Position(), EndPoint->Position(), t));
}

}  // namespace r47::battle
