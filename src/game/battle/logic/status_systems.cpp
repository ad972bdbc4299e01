// Statuses from the server's ticks, display commands, destruction and the skill cool-down.
#include "catalog/ac_battle.h"
#include "config/table_lookups.h"
#include "engine/scene/time.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"

namespace r47::battle {

using namespace GameplayContext;
using namespace TabtoyLoaderExtension;
using L = GameComponentsLookup;

namespace ActorStatusProcessor {

// The formation goes first because UpdateSoldiersStatus reads the status back from its component,
// while UpdateHeroStatus takes the status and skill data from the event.
void FormationStatusEnterAction(GameEntity& formation, const wire::StatusChangeEvent& event) {
    UpdateFormationStatus(formation, event);
    UpdateHeroStatus(formation, event);
    UpdateSoldiersStatus(formation);
}

// A switch to SRun is the moment when children flagged for removal leave the list, so the hero and
// soldier updates that follow already see the shortened one.
void UpdateFormationStatus(GameEntity& formation, const wire::StatusChangeEvent& event) {
    formation.ReplaceStatus(event.status);
    if (event.status == wire::StatusEnum::SRun) {
        CheckClearRemovedChildren(formation);
    }
    if (event.status == wire::StatusEnum::SDeath) {
        DisplayCmdsProcessor::RemoveAllDisplayCmds(formation);
    }
}

// Does nothing unless the dirty marker is set. The marker is removed at the end, so the list is
// filtered once for each time it is marked.
void CheckClearRemovedChildren(GameEntity& formation) {
    if (!formation.hasFormationChildrenDirty() || !formation.hasFormationChildren()) {
        return;
    }
    const FormationChildrenComponent& children = formation.formationChildren();
    // The hero is held in its own Ref and the kept children in a new list, so neither depends on
    // the component while it is being replaced.
    const Ref<GameEntity> hero = children.Hero;
    List<Ref<GameEntity>> kept = children.Children.Where(
        [](const Ref<GameEntity>& child) { return !child->isFormationChildRemoveFlag(); });
    formation.ReplaceFormationChildren(hero, std::move(kept));
    formation.RemoveFormationChildrenDirty();
}

// Works in three steps: the hero's target, its current skill, then its action. A hero without an
// action hierarchy still gets the first two. An SSkill event without skill info takes the
// formation's target and skill id 0, so its action stays as it was.
void UpdateHeroStatus(GameEntity& formation, const wire::StatusChangeEvent& event) {
    if (!formation.hasFormationChildren() || !formation.formationChildren().Hero) {
        return;
    }
    const Ref<GameEntity> hero = formation.formationChildren().Hero;
    const wire::StatusEnum status = event.status;
    int skillId = 0;
    float skillTime = 0;
    if (status == wire::StatusEnum::SSkill && event.skillEventInfo) {
        const wire::SkillEventInfo& info = *event.skillEventInfo;
        // The wire direction has two components and lies on the ground plane: its y becomes z, so
        // (1, 2) turns into (1, 0, 2). A missing direction gives the zero vector.
        const Vector3 dir = info.dir ? Vector3{Finite(info.dir->x, "a skill direction"), 0,
                                               Finite(info.dir->y, "a skill direction")}
                                     : Vector3{};
        hero->ReplaceCurrentTarget(info.skillTarget, dir);
        skillId = info.skillId;
        skillTime = Finite(info.skillTime, "a skill time");
    } else {
        const CurrentTargetComponent target = formation.currentTarget();
        hero->ReplaceCurrentTarget(target.TargetActorId, target.TargetDir);
    }
    // Written for each status, so leaving a skill resets the pair to 0 and 0. SkillCDSystem reacts
    // to this component.
    hero->ReplaceCurrentHeroSkill(skillId, skillTime);
    if (!hero->hasActionHierarchy()) {
        return;
    }
    const int value = static_cast<int>(status);
    // The status is cast from a number sent by the server, so values outside 0 to 6 are logged and
    // change no action. The target and skill have already been replaced by then.
    if (value < 0 || value > 6) {
        Log::Error("UpdateHeroStatus StatusEnum {0} is not defined", value);
        return;
    }
    // Status actions share one priority; only the skill case below passes force as true.
    const auto set = [&](ActionEnum action, bool force = false) {
        ActionExtension::SetActionInHierarchy(*hero, action, ActionPlayPriority::Status, force,
                                              false);
    };
    switch (status) {
    case wire::StatusEnum::SNone:
    case wire::StatusEnum::SControlled:
        set(ActionEnum::None);
        break;
    case wire::StatusEnum::SIdle:
        set(ActionEnum::Idle);
        break;
    case wire::StatusEnum::SRun:
        set(ActionEnum::Run);
        break;
    case wire::StatusEnum::SDeath:
        // The hero owns display commands of its own, apart from those UpdateFormationStatus
        // removes from the formation. Its death goes through FormationChildGoDie instead of the
        // set helper.
        DisplayCmdsProcessor::RemoveAllDisplayCmds(*hero);
        FormationChildGoDie(*hero);
        break;
    // A hero with no charging action in its configuration falls back to idle.
    case wire::StatusEnum::SCharging:
        set(HasActionConfig(*hero, ActionEnum::Charging) ? ActionEnum::Charging : ActionEnum::Idle);
        break;
    case wire::StatusEnum::SSkill: {
        const CurrentHeroSkillComponent skill = hero->currentHeroSkill();
        const Ref<tables::SkillConifgDefine> row =
            skill.SkillId != 0 ? ToSkillConfig.Find(skill.SkillId) : nullptr;
        // Skill id 0 or an id absent from the table leaves the current action running.
        if (!row) {
            break;
        }
        const auto action = static_cast<ActionEnum>(row->action);
        // The speed is chosen so that the action fills the skill time: a duration of 1.5 with a
        // skill time of 0.5 gives 3. A time within 0.001 of zero would blow up the division, so
        // the speed already stored is kept.
        if (std::abs(skill.SkillTime) >= 0.001F) {
            const Ref<ActionInfo> config = GetActionConfig(*hero, action);
            List<float>& speeds = hero->actionSpeed().ActionSpeed;
            const int index = static_cast<int>(action);
            // The action number comes from the skill table and is used as a list index, so it must
            // be checked against the list's size before the write.
            if (config && index >= 0 && index < speeds.Count()) {
                speeds[index] = config->duration / skill.SkillTime;
            }
        }
        set(action, true);
        break;
    }
    }
}

// Reads the formation's stored status and target, not an event, so HandleFormationTargetEvent can
// call it after changing the target alone. Soldiers of a dead formation are left untouched.
void UpdateSoldiersStatus(GameEntity& formation) {
    if (!formation.hasSoldierProxy() || !formation.hasStatus() ||
        formation.status().Status == wire::StatusEnum::SDeath) {
        return;
    }
    const wire::StatusEnum status = formation.status().Status;
    const CurrentTargetComponent target =
        formation.hasCurrentTarget() ? formation.currentTarget() : CurrentTargetComponent{};
    const List<Ref<GameEntity>> soldiers = formation.soldierProxy().Soldiers;
    // A target outranks the status: soldiers of a running formation attack if it has one.
    // SControlled is the exception and drops through to the branch that clears their target.
    if (target.TargetActorId != 0 && status != wire::StatusEnum::SControlled) {
        const Ref<tables::SoldierDefine> row =
            ToSoldierDefine.Find(formation.actor().ActorData->soldierConfigId);
        GameEntity* aimed = GetActorEntityById(target.TargetActorId);
        // With no table row, or a target that is gone or has no position, there is no distance to
        // choose by, so the soldiers keep their previous target and action.
        if (!row || !aimed || !aimed->hasPosition()) {
            return;
        }
        const float distance = glm::distance(aimed->position().Pos, formation.position().Pos);
        // The long attack needs both an action in the row and a distance strictly above the
        // threshold. With a threshold of 5, a distance of 6 picks it and exactly 5 picks the short
        // one; a row whose long action is 0 uses the short one at any distance.
        const int action = row->longAttackAction != 0 &&
                                   distance > GameplayConfig::Value().SoldierLongActionThreshold
                               ? row->longAttackAction
                               : row->shortAttackAction;
        for (const Ref<GameEntity>& soldier : soldiers) {
            soldier->ReplaceCurrentTarget(target.TargetActorId, target.TargetDir);
            ActionExtension::SetActionInHierarchy(*soldier, static_cast<ActionEnum>(action),
                                                  ActionPlayPriority::Status, false, false);
        }
        return;
    }
    // Without a target, SCharging and SSkill also leave the soldiers idle, since those statuses
    // concern the hero's action.
    const ActionEnum action = status == wire::StatusEnum::SRun          ? ActionEnum::Run
                              : status == wire::StatusEnum::SControlled ? ActionEnum::None
                                                                        : ActionEnum::Idle;
    for (const Ref<GameEntity>& soldier : soldiers) {
        soldier->ReplaceCurrentTarget(0, {});
        ActionExtension::SetActionInHierarchy(*soldier, action, ActionPlayPriority::Status, false,
                                              false);
    }
}

}  // namespace ActorStatusProcessor

namespace DisplayCmdsProcessor {
namespace {

// Sets the flag on the formation itself and on its enabled children; destroyed children may still
// be listed and are skipped.
void SetFlagOnChildren(GameEntity& target, bool rush) {
    target.isRushFlag(rush);
    if (target.hasFormationChildren()) {
        for (const Ref<GameEntity>& child : target.formationChildren().Children) {
            if (child->isEnabled()) {
                child->isRushFlag(rush);
            }
        }
    }
}

// Places a push effect between the two actors, on the target's side, so both need a position and
// the pusher's id is required. Nothing is stored as a display command, so there is nothing to
// remove later.
void AddPushCmd(GameEntity& target, int fromActorId) {
    if (!target.hasPosition()) {
        return;
    }
    if (fromActorId == 0) {
        Log::Warning("AddPushCmd Display cmd push must specify 'fromActorId'");
        return;
    }
    GameEntity* from = GetActorEntityById(fromActorId);
    if (!from || !from->hasPosition()) {
        return;
    }
    const Vector3 delta = from->position().Pos - target.position().Pos;
    // Normalizing a zero vector would divide by zero. The test is on the squared length, so actors
    // closer than 0.00001 count as being at the same point and the collision falls on the target's
    // position.
    const Vector3 dir = glm::dot(delta, delta) < 1e-10F ? Vector3{} : glm::normalize(delta);
    const Ref<tables::BattleConfigDefine> config = GameplayConfig::BattleConfigDefine();
    const float radius = config ? config->formationRadius : 0;
    // Half a formation radius towards the pusher: a target at the origin, a pusher at (10, 0, 0)
    // and a radius of 4 give (2, 0, 0). Without a configuration the radius is 0.
    const Vector3 collision = target.position().Pos + dir * radius * 0.5F;
    GameplayFactory::AddPosPushEffect(target, collision);
    if (target.hasFormationChildren()) {
        // The children share the collision point worked out for the formation instead of getting
        // one each.
        for (const Ref<GameEntity>& child : target.formationChildren().Children) {
            if (child->isEnabled()) {
                GameplayFactory::AddPosPushEffect(*child, collision);
            }
        }
    }
    Hooks().OnShake.Invoke();
}

}  // namespace

std::string SilentKeyword() { return AC_Battle::ToStringQuick(AC_Battle::Items::chengmo); }
std::string ChongfengKeyword() {
    return AC_Battle::ToStringQuick(AC_Battle::Items::qibing_chongfeng);
}

namespace {

void AddShakeCmd(GameEntity&, const std::string&, int) { Hooks().OnShake.Invoke(); }
void AddSplash(GameEntity&, const std::string&, int) { Hooks().OnSplash.Invoke(); }

void AddChongfengCmd(GameEntity& target, const std::string& cmdName, int fromActorId) {
    AddEffect(target, cmdName, fromActorId);
    SetFlagOnChildren(target, true);
}

void RemoveChongfengCmd(GameEntity& target, const std::string& cmdName) {
    RemoveEffect(target, cmdName);
    SetFlagOnChildren(target, false);
}

// Unlike the rush flag, this one is set on the target alone and not on its children.
void AddSilentCmd(GameEntity& target, const std::string& cmdName, int fromActorId) {
    AddEffect(target, cmdName, fromActorId);
    target.isSilentFlag(true);
}

void RemoveSilentCmd(GameEntity& target, const std::string& cmdName) {
    RemoveEffect(target, cmdName);
    target.isSilentFlag(false);
}

// The commands that are not just an effect of their name.
struct OverrideFunctions {
    void (*AddFunc)(GameEntity&, const std::string&, int) = nullptr;
    // Stays null for push, shake and splash, which leave no lasting effect; RemoveDisplayCmd then
    // does nothing for them.
    void (*RemoveFunc)(GameEntity&, const std::string&) = nullptr;
};

// Built on the first call, so the two catalogue keywords are looked up then and not during static
// initialization.
const Dict<std::string, OverrideFunctions>& OverrideDisplayCmdsDic() {
    static const Dict<std::string, OverrideFunctions> commands = {
        {PushKeyword,
         {[](GameEntity& target, const std::string&, int from) { AddPushCmd(target, from); }}},
        {ShakeKeyword, {&AddShakeCmd}},
        {SplashKeyword, {&AddSplash}},
        {ChongfengKeyword(), {&AddChongfengCmd, &RemoveChongfengCmd}},
        {SilentKeyword(), {&AddSilentCmd, &RemoveSilentCmd}},
    };
    return commands;
}

}  // namespace

// A command in the table runs its own function instead of AddEffect; any other name is used
// directly as the name of the effect to create.
void AddDisplayCmd(GameEntity& target, const std::string& cmdName, int fromActorId) {
    const Dict<std::string, OverrideFunctions>& commands = OverrideDisplayCmdsDic();
    if (commands.ContainsKey(cmdName)) {
        if (const auto add = commands[cmdName].AddFunc) {
            add(target, cmdName, fromActorId);
        }
    } else {
        AddEffect(target, cmdName, fromActorId);
    }
}

void RemoveDisplayCmd(GameEntity& target, const std::string& cmdName) {
    const Dict<std::string, OverrideFunctions>& commands = OverrideDisplayCmdsDic();
    if (commands.ContainsKey(cmdName)) {
        if (const auto remove = commands[cmdName].RemoveFunc) {
            remove(target, cmdName);
        }
    } else {
        RemoveEffect(target, cmdName);
    }
}

void RemoveAllDisplayCmds(GameEntity& target) {
    if (!target.hasDisplayCmdsOwner()) {
        return;
    }
    // The loop runs over a copy because the effects' destruction callbacks edit the owner's list.
    // Going through RemoveDisplayCmd, instead of marking the effects here, also resets the rush
    // and silent flags. Two effects of one name are both removed, since each pass marks the next
    // one not yet pending.
    const List<Ref<GameEntity>> effects = target.displayCmdsOwner().CmdEntities;
    for (const Ref<GameEntity>& effect : effects) {
        if (effect->hasDisplayCmdEntityFlag()) {
            RemoveDisplayCmd(target, effect->displayCmdEntityFlag().CmdName);
        }
    }
}

void AddEffect(GameEntity& target, const std::string& cmdName, int) {
    if (!target.hasDisplayCmdsOwner()) {
        target.AddDisplayCmdsOwner({});
    }
    // The effect can outlive its target, so the callback keeps a handle and resolves it when the
    // effect is destroyed instead of holding a reference.
    const Handle<GameEntity> owner = &target;
    const Ref<GameEntity> effect = GameplayFactory::CreateEffect(
        SceneObjectContainerType::Battle, cmdName, target, [owner](GameEntity& destroyed) {
            if (GameEntity* alive = owner.Get(); alive && alive->hasDisplayCmdsOwner()) {
                alive->displayCmdsOwner().CmdEntities.Remove(Ref<GameEntity>(&destroyed));
            }
        });
    if (effect) {
        // This name tag is what RemoveEffect and RemoveAllDisplayCmds search by.
        effect->AddDisplayCmdEntityFlag(cmdName);
        target.displayCmdsOwner().CmdEntities.Add(effect);
    }
}

// Marks the first matching effect that is not already pending, so a command added twice needs two
// removals. DestroySystem does the destroying, and the callback from AddEffect then takes the
// entry off the list, which is why the list does not change during this loop.
void RemoveEffect(GameEntity& target, const std::string& cmdName) {
    if (!target.hasDisplayCmdsOwner()) {
        return;
    }
    for (const Ref<GameEntity>& effect : target.displayCmdsOwner().CmdEntities) {
        if (effect->hasDisplayCmdEntityFlag() &&
            effect->displayCmdEntityFlag().CmdName == cmdName && !effect->isPendingDestroy()) {
            effect->isPendingDestroy(true);
            return;
        }
    }
}

}  // namespace DisplayCmdsProcessor

// Destruction and cool-down

DestroyByRealTimeSystem::DestroyByRealTimeSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::DestroyByRealTime()) {}

// Counts down in frame time, independent of game time. A duration of 0.05 with frames of 0.02 runs
// out on the third frame.
void DestroyByRealTimeSystem::Execute() {
    const float delta = Time::DeltaTime();
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& entity) {
        float& duration = entity.destroyByRealTime().Duration;
        duration -= delta;
        if (duration <= 0) {
            entity.isPendingDestroy(true);
        }
    });
}

DestroyByGameTimeSystem::DestroyByGameTimeSystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::DestroyByGameTime()) {}

// Compares with an absolute game time, so an entity does not expire while game time stands still.
void DestroyByGameTimeSystem::Execute() {
    const float now = GameTime();
    ecs::ForEach<GameEntity>(*group_, [&](GameEntity& entity) {
        if (now > entity.destroyByGameTime().Time) {
            entity.isPendingDestroy(true);
        }
    });
}

DestroySystem::DestroySystem(GameContext& context)
    : ExecuteGroupSystem(context, GameMatcher::AnyOf({GameMatcher::PendingDestroy(),
                                                      GameMatcher::PendingRemoveIndex()})) {}

void DestroySystem::Execute() {
    if (group_->count() == 0) {
        return;
    }
    // Removing components and destroying entities changes the group's membership, so the work is
    // collected first. The Refs keep the entities valid until their turn.
    std::vector<std::pair<Ref<GameEntity>, int>> removals;
    std::vector<Ref<GameEntity>> destructions;
    for (ecs::Entity* entity : group_->entities()) {
        auto& typed = static_cast<GameEntity&>(*entity);
        // An entity with both markers only loses the component in this run; its destroy marker
        // keeps it in the group for the next one.
        if (typed.hasPendingRemoveIndex()) {
            removals.emplace_back(&typed, typed.pendingRemoveIndex().Index);
        } else if (typed.isPendingDestroy()) {
            destructions.emplace_back(&typed);
        }
    }
    for (const auto& [entity, index] : removals) {
        entity->RemovePendingRemoveIndex();
        // The component may have been removed since the request was made.
        if (entity->HasComponent(index)) {
            entity->RemoveComponent(index);
        }
    }
    for (const Ref<GameEntity>& entity : destructions) {
        // Destroying an earlier entity can run callbacks that destroy this one too.
        if (entity->isEnabled()) {
            entity->Destroy();
        }
    }
}

SkillCDSystem::SkillCDSystem(GameContext& context)
    : ReactiveSystem(context.GetGroup(GameMatcher::CurrentHeroSkill())) {}

// Stamps the release time when the hero's current skill is the one its cool-down tracks. The
// component is checked again because it may have gone since the change was collected.
void SkillCDSystem::Execute(const std::vector<Ref<GameEntity>>& entities) {
    for (const Ref<GameEntity>& entity : entities) {
        if (entity->hasCurrentHeroSkill() &&
            entity->currentHeroSkill().SkillId == entity->skillCD().SkillId) {
            entity->skillCD().LastReleaseGameTime = GameTime();
        }
    }
}

}  // namespace r47::battle
