// Formations: the look-up arrays and first facing, the children's stand positions on the current
// layout, layout changes, and soldiers taken out as hit points fall.
#include <cmath>

#include "config/table_lookups.h"
#include "core/random_utils.h"
#include "core/transf_utils.h"
#include "engine/math/random.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"

namespace r47::battle {

using namespace GameplayContext;
using namespace TabtoyLoaderExtension;

namespace {

// Compares the squared length, so the bound 1e-10 stands for a length of 1e-5. A direction this
// short has no usable angle.
bool IsZero(Vector3 v) { return glm::dot(v, v) < 1e-10F; }

}  // namespace

// CreateGroup gives sides both components, while formations, heroes and soldiers carry GroupFlag
// without GroupData. Asking for both keeps those out of the array.
InitGroupArrSystem::InitGroupArrSystem(GameContext& context)
    : InitializeGroupSystem(
          context, GameMatcher::AllOf({GameMatcher::GroupData(), GameMatcher::GroupFlag()})) {}

// Places each side at the slot of its own GroupIndex, whatever order the group yields them in,
// growing the list as larger indices turn up. A slot that no side claims stays null, which
// GetGroupEntityByIndex checks for. If two sides had the same index, the later one would take the
// slot.
void InitGroupArrSystem::Initialize() {
    List<Ref<GameEntity>> groups;
    for (ecs::Entity* entity : group_->entities()) {
        auto& typed = static_cast<GameEntity&>(*entity);
        const int index = typed.groupFlag().GroupIndex;
        if (index < 0) {
            throw RangeError(Format("A side has the group index {0}", index));
        }
        if (index >= groups.Count()) {
            groups.Resize(index + 1);
        }
        groups[index] = Ref<GameEntity>(&typed);
    }
    context_->ReplaceGroupArr(std::move(groups));
}

InitActorArrSystem::InitActorArrSystem(GameContext& context)
    : InitializeGroupSystem(context, GameMatcher::Actor()) {}

// Slots match actor ids, so a lone formation with id 7 makes a list of eight entries with seven of
// them null. GetActorEntityById relies on this and treats null slots and ids past the end alike.
void InitActorArrSystem::Initialize() {
    List<Ref<GameEntity>> actors;
    for (ecs::Entity* entity : group_->entities()) {
        auto& typed = static_cast<GameEntity&>(*entity);
        const int id = typed.actor().ActorId;
        // The array is as long as the largest id: ids that the server sends beyond the bound
        // would make it take any amount of memory, so such formations are left out of it.
        if (id < 0 || id > MaxActorId) {
            Log::Error(
                "The server sent a formation with the actor id {0}, outside 0 to {1}; it "
                "takes no part",
                id, MaxActorId);
            continue;
        }
        if (id >= actors.Count()) {
            actors.Resize(id + 1);
        }
        actors[id] = Ref<GameEntity>(&typed);
    }
    context_->ReplaceActorArr(std::move(actors));
}

InitGroupDirSystem::InitGroupDirSystem(GameContext& context)
    : InitializeGroupSystem(context,
                            GameMatcher::AllOf({GameMatcher::GroupFlag(), GameMatcher::Dir()})) {}

// IsEnemy compares with MyGroupIndex, so that must be set before the systems initialize:
// InitBattle sets it, and CreateFormation initializes afterwards. Sides have no Dir, so this turns
// formations, heroes and soldiers.
void InitGroupDirSystem::Initialize() {
    ecs::ForEach<GameEntity>(
        *group_, [](GameEntity& entity) { entity.ReplaceDir(IsEnemy(entity) ? 180.0F : 0.0F); });
}

FormationTargetLayout::FormationTargetLayout(GameContext& context)
    : ReactiveSystem(context.GetGroup(GameMatcher::CurrentTarget())) {}

// Only leaves a request on the formation. FormationTransformSystem, added after this system,
// carries it out and moves the children to their new points. Heroes and soldiers also have a
// CurrentTarget, but no FormationStatusLayout, so they fall through.
void FormationTargetLayout::Execute(const std::vector<Ref<GameEntity>>& entities) {
    for (const Ref<GameEntity>& formation : entities) {
        const int desired =
            FromSvrFormationCodeToLayoutIndex(formation->currentTarget().TargetActorId);
        if (formation->hasFormationStatusLayout() &&
            formation->formationStatusLayout().CurLayoutDataIndex != desired) {
            formation->ReplaceFormationLayoutChanging(desired);
        }
    }
}

FormationTransformSystem::FormationTransformSystem(GameContext& context)
    : GroupSystem(context,
                  GameMatcher::AllOf({GameMatcher::FormationChildren(), GameMatcher::Position(),
                                      GameMatcher::FormationLayoutDir(),
                                      GameMatcher::FormationStatusLayout()})) {}

// Gives null if the formation has no layout data or its current index has no layout; callers then
// leave the children where they are heading.
Ref<StandPositionDAO> FormationTransformSystem::GetFormationLayoutData(
    const GameEntity& formation) {
    if (!formation.hasFormationStatusLayoutData()) {
        return nullptr;
    }
    return formation.formationStatusLayoutData().LayoutData.GetOr(
        formation.formationStatusLayout().CurLayoutDataIndex);
}

namespace {

// Where the points of a formation's layout stand in the world: around the formation, turned by its
// layout's direction to the whole degree, at the table's radius. The same for all its children.
struct LayoutFrame {
    static LayoutFrame Of(const GameEntity& formation) {
        const Ref<tables::BattleConfigDefine> config = GameplayConfig::BattleConfigDefine();
        // fmod keeps the sign of its input, so -90 stays -90 and needs the 360 added to become
        // 270, while 725.4 becomes 5.4 and is then rounded to 5. An angle of 359.6 rounds to 360,
        // which sine and cosine treat like 0.
        float angle = std::fmod(formation.formationLayoutDir().Angle, 360.0F);
        if (angle < 0) {
            angle += 360;
        }
        const float a = glm::radians(std::round(angle));
        return {.center = formation.position().Pos,
                .radius = config ? config->formationRadius : 1,
                .c = std::cos(a),
                .s = std::sin(a)};
    }

    // Layout points are flat: their y becomes the world's z before the turn about the vertical
    // axis. At 90 degrees c is 0 and s is 1, so the point (0, 1) with radius 2 lands 2 units along
    // x from the center.
    Vector3 Place(Vector2 point) const {
        const Vector3 v{point.x * radius, 0, point.y * radius};
        return center + Vector3{v.x * c + v.z * s, 0, -v.x * s + v.z * c};
    }

    Vector3 center;
    float radius = 1;
    float c = 1;
    float s = 0;
};

}  // namespace

Vector3 FormationTransformSystem::CalculateFinalPos(int index, const StandPositionDAO& layout,
                                                    const GameEntity& formation) {
    return LayoutFrame::Of(formation).Place(layout.GetPoint(index));
}

// Child i takes point i. CreateFormation lists the hero first, so a hero stands at point 0.
// Position and tracking target are set to the same point, so the children start in place instead
// of walking out from the formation's center.
void FormationTransformSystem::Initialize() {
    ecs::ForEach<GameEntity>(*group_, [](GameEntity& formation) {
        const Ref<StandPositionDAO> layout = GetFormationLayoutData(formation);
        if (!layout) {
            return;
        }
        const List<Ref<GameEntity>> children = formation.formationChildren().Children;
        for (int i = 0; i < children.Count(); ++i) {
            GameEntity& child = *children[i];
            if (i >= layout->Count()) {
                Log::Error("Layout {0} has {1} points for {2} children", layout->Name(),
                           layout->Count(), children.Count());
                // The children left over get no StandPosIndex, and Execute passes over those.
                break;
            }
            const Vector3 pos = CalculateFinalPos(i, *layout, formation);
            child.ReplacePosition(pos);
            child.ReplaceTrackingPos(pos);
            child.ReplaceStandPosIndex(i);
        }
    });
}

// The steps depend on their order: the direction decides how the frame is turned, and a layout
// change swaps both the layout and the children's indices. Reading the layout or building the
// frame earlier would place children by last frame's values.
void FormationTransformSystem::Execute() {
    ecs::ForEach<GameEntity>(*group_, [](GameEntity& formation) {
        UpdateFormationDir(formation);
        UpdateFormationLayoutData(formation);
        const Ref<StandPositionDAO> layout = GetFormationLayoutData(formation);
        if (!layout) {
            return;
        }
        // Nothing that the children's replaces set off touches the formation's list of them.
        const List<Ref<GameEntity>>& children = formation.formationChildren().Children;
        const LayoutFrame frame = LayoutFrame::Of(formation);
        for (const Ref<GameEntity>& child : children) {
            // Soldiers that die or run away have lost their TrackingPos and follow a lerp of their
            // own; replacing it here would give it back and pull them into the ranks.
            if (!child->hasStandPosIndex() || child->isFormationChildRemoveFlag()) {
                continue;
            }
            // A layout too small for its children would otherwise stop every later system each
            // frame: such children keep heading where they were.
            const int index = child->standPosIndex().Index;
            if (index < 0 || index >= layout->Count()) {
                continue;
            }
            const Vector3 pos = frame.Place(layout->GetPoint(index));
            const Vector3 delta = child->position().Pos - pos;
            // A child within 1e-5 of its point is left alone, which spares a component change for
            // children already in place.
            if (glm::dot(delta, delta) >= 1e-10F) {
                child->ReplaceTrackingPos(pos);
            }
        }
    });
}

// Prefers the direction to the target, then that of the movement, and keeps the old facing if both
// are zero. A formation being pushed doesn't turn, since the shove says nothing about where it
// faces.
void FormationTransformSystem::UpdateFormationDir(GameEntity& formation) {
    if (formation.hasPosPushEffect()) {
        return;
    }
    Vector3 dir = GetTargetDir(formation);
    if (IsZero(dir)) {
        dir = formation.hasTickMovingSpeed() ? formation.tickMovingSpeed().Speed : Vector3{};
        if (IsZero(dir)) {
            return;
        }
    }
    const float angle = TransfUtils::DirToAngle(dir);
    if (formation.hasDir()) {
        formation.ReplaceDir(angle);
    }
    // The facing follows every turn, but the layout turns only past the limit, so small turns
    // don't make the children run round. The comparison is with the last adopted layout angle, so
    // slow turns add up: with a limit of 30, going from 0 to 20 changes nothing and going on to 35
    // sets 35.
    if (TransfUtils::AngleDistance(formation.formationLayoutDir().Angle, angle) >
        GameplayConfig::Value().FormationMaxAngle) {
        formation.ReplaceFormationLayoutDir(angle);
    }
}

// A formation without soldiers keeps both its layout and the pending request. Otherwise the
// request is used up, even if it names the current layout.
void FormationTransformSystem::UpdateFormationLayoutData(GameEntity& formation) {
    if (!formation.hasFormationLayoutChanging() || !HasSoldierInFormation(formation)) {
        return;
    }
    const int pending = formation.formationLayoutChanging().PendingIndex;
    if (pending != formation.formationStatusLayout().CurLayoutDataIndex) {
        // Must be read before the replace below, since the look-up goes by the current index and
        // would then return the new layout.
        const Ref<StandPositionDAO> old = GetFormationLayoutData(formation);
        formation.ReplaceFormationStatusLayout(pending);
        if (old) {
            SetOldDataMap(formation, *old);
        }
    }
    formation.RemoveFormationLayoutChanging();
}

// Expects the formation to be on the new layout already. Each child's index is translated from a
// point of the old layout to its partner in the new one; children without an index stay without.
void FormationTransformSystem::SetOldDataMap(GameEntity& formation,
                                             const StandPositionDAO& oldLayout) {
    const Ref<StandPositionDAO> layout = GetFormationLayoutData(formation);
    if (!layout) {
        return;
    }
    const Ref<OldAndNewStandPositionMapPair> pair =
        OldAndNewStandPositionMapPair::GetMapListRealTime(oldLayout, *layout);
    for (const Ref<GameEntity>& child : formation.formationChildren().Children) {
        if (child->hasStandPosIndex()) {
            child->ReplaceStandPosIndex(pair->GetNewIndexByOldIndex(child->standPosIndex().Index));
        }
    }
}

SoldierProxySystem::SoldierProxySystem(GameContext& context)
    : ReactiveSystem(context.GetGroup(GameMatcher::Hp())) {}

// Brings the number of standing soldiers in line with the hit points. With 10 units and 450 of
// 1000 hit points left, 5 are shown, so a formation that showed 10 loses 5 picked at random.
void SoldierProxySystem::Execute(const std::vector<Ref<GameEntity>>& entities) {
    const int escapePercent = GameplayConfig::Value().EscapePercent;
    for (const Ref<GameEntity>& formation : entities) {
        const int shown = CalculateDisplaySoldierCount(*formation);
        const int count = formation->displaySoldierAliveCount().Count;
        if (shown == count) {
            continue;
        }
        // When hit points rise, shown exceeds count. The stored count follows, and the clamp keeps
        // a negative number out of the random pick.
        const int lost = std::max(count - shown, 0);
        formation->ReplaceDisplaySoldierAliveCount(shown);
        // A reference, so that removals reach the component's own list and a soldier taken out
        // can't be picked again at a later loss.
        List<Ref<GameEntity>>& standing = formation->soldierProxy().Soldiers;
        for (const Ref<GameEntity>& soldier : RandomUtils::RandomItems(standing, lost)) {
            standing.Remove(soldier);
            // One generator for all rolls: seeded anew for each, the soldiers of a frame would
            // all roll alike.
            if (Random::Range(0, 100) > escapePercent) {
                // With an escape percentage of 30, a roll of 31 dies and a roll of 30 runs away.
                FormationChildGoDie(*soldier);
            } else {
                FormationChildGoAway(*soldier);
            }
        }
        formation->ReplaceFormationChildrenDirty(true);
    }
}

}  // namespace r47::battle
