// Actions: the two-level hierarchy that chooses what a character plays, and the systems that time
// the action, return it when it has played, make its effect and fire its events.
#include <cmath>

#include "engine/scene/time.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"

namespace r47::battle {

using namespace GameplayContext;
using L = GameComponentsLookup;

namespace {

// Stands for "no end" in the play info of a looping action: auto-return compares game time with
// it, so a loop would go back only after game time 60000.
constexpr float LoopEndTimeValue = 60000.0F;

// The list is indexed by the action's number; an action outside it plays at speed 1.
float SpeedOf(const GameEntity& entity, ActionEnum action) {
    const List<float>& speeds = entity.actionSpeed().ActionSpeed;
    return speeds.GetOr(static_cast<int>(action), 1.0F);
}

}  // namespace

namespace ActionExtension {

// CurAction has to be added before the hierarchy is set, because UpdateActionInHierarchy compares
// its choice with the current action. Each action starts at speed 1. Only an offset above 0 is
// stored; without one, loops are phased to game time 0.
void EnableAction(GameEntity& entity, Ref<const List<Ref<ActionInfo>>> actionConfigs, float offset,
                  ActionEnum defaultAction) {
    entity.AddCurAction(defaultAction, ActionPlayPriority::Status, false);
    List<float> speeds;
    speeds.Resize(ActionCount, 1.0F);
    entity.AddActionSpeed(std::move(speeds));
    entity.AddActionConfig(std::move(actionConfigs));
    entity.AddActionPlayInfo(0, 0);
    entity.AddActionEventIndex(0);
    if (offset > 0) {
        entity.AddActionOffsetValue(offset);
    }
    entity.AddActionHierarchy({New<ActionHierarchy>(), New<ActionHierarchy>()});
    SetActionInHierarchy(entity, defaultAction, ActionPlayPriority::Status, false, false);
    UpdateActionInHierarchy(entity);
}

// Writes one level and lets the hierarchy choose again. An action set below a busy level is only
// remembered and shows once the upper level is set to None.
void SetActionInHierarchy(GameEntity& entity, ActionEnum action, ActionPlayPriority priority,
                          bool forceReplace, bool autoReturn) {
    List<Ref<ActionHierarchy>> levels = entity.actionHierarchy().Actions;
    levels[static_cast<int>(priority)] = Share(
        ActionHierarchy{.Action = action, .ForceReplace = forceReplace, .AutoReturn = autoReturn});
    entity.ReplaceActionHierarchy(std::move(levels));
    UpdateActionInHierarchy(entity);
}

// Searches from the highest level down for one that holds an action. Level 0 is the base and is
// taken even when it holds None, so the search ends there at the latest. An action that is already
// playing is left to run on, unless ForceReplace asks for a restart.
void UpdateActionInHierarchy(GameEntity& entity) {
    const List<Ref<ActionHierarchy>>& levels = entity.actionHierarchy().Actions;
    for (int level = levels.Count() - 1; level >= 0; --level) {
        ActionHierarchy& chosen = *levels[level];
        if (level > 0 && chosen.Action == ActionEnum::None) {
            continue;
        }
        const CurActionComponent& current = entity.curAction();
        if (chosen.Action == current.Action && !chosen.ForceReplace) {
            return;
        }
        // Used up by this one replacement; left set, it would restart the action at each later
        // update.
        chosen.ForceReplace = false;
        entity.ReplaceCurAction(chosen.Action, static_cast<ActionPlayPriority>(level),
                                chosen.AutoReturn);
        return;
    }
}

int FigureElapsedEventCount(GameEntity& entity, ActionEnum action, bool isInit) {
    const Ref<ActionInfo> record = GetActionConfig(entity, action);
    return record ? FigureElapsedEventCount(entity, action, *record, isInit) : 0;
}

// Counts events from the start of play across all loops, not within the current one. For a loop of
// length 2 at speed 1 with events at 0.25 and 0.75, an elapsed time of 5 gives 2 full loops and
// phase 0.5, so 2 * 2 + 1 = 5 are due. With isInit it gives the index to start from, which is 0
// for an action that does not loop.
int FigureElapsedEventCount(const GameEntity& entity, ActionEnum action, const ActionInfo& record,
                            bool isInit) {
    if (isInit && !record.loop) {
        return 0;
    }
    const int count = record.actionEvents.Count();
    if (count == 0) {
        return 0;
    }
    const float period = record.duration / SpeedOf(entity, action);
    // A looping action is phased to game time 0 less the entity's offset. Its starting count is
    // taken from that, and not from the play info, which an action that returns from a short one
    // gets only in the next pass: counted from the short one's start, the index would lag, and
    // the next pass would fire every event since the battle began at once.
    float start = entity.actionPlayInfo().StartTime;
    if (isInit && record.loop) {
        start = entity.hasActionOffsetValue() ? -entity.actionOffsetValue().Offset : 0;
    }
    const float elapsed = GameTime() - start;
    // An action without a length (or at speed 0) has all its events due at once, and no loops.
    if (!(period > 0) || !std::isfinite(period)) {
        // A length and speed both 0 give NaN, which fails the comparison above and ends here too.
        return elapsed >= 0 ? count : 0;
    }
    const double loops = record.loop ? std::floor(elapsed / period) : 0;
    const float phase = std::fmod(elapsed, period) / period;
    int i = 0;
    // Event times are fractions of one play and must be in ascending order, as the scan stops at
    // the first one still to come.
    while (i < count && !(record.actionEvents[i].time > phase)) {
        ++i;
    }
    const double total = loops * count + i;
    // Before the start the loop count is negative, which becomes 0; the upper bound keeps a huge
    // count within an int.
    return static_cast<int>(std::clamp(total, 0.0, 1e9));
}

}  // namespace ActionExtension

namespace {

// Stamps the start and end of an action when CurAction changes. A change to None is filtered out
// and leaves the former times in place.
class ActionPlayInfoSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActionPlayInfoSystem(GameContext& context)
        : ReactiveSystem(context.GetGroup(GameMatcher::CurAction())) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasActionPlayInfo() && entity.hasActionConfig() && entity.hasCurAction() &&
               entity.curAction().Action != ActionEnum::None;
    }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override {
        for (const Ref<GameEntity>& entity : entities) {
            const Ref<ActionInfo> record = GetCurActionConfig(*entity);
            ActionPlayInfoComponent& info = entity->actionPlayInfo();
            if (record && record->loop) {
                // An offset of 0.3 puts the loop 0.3 ahead: at game time 1 it has run for 1.3,
                // whenever the action was chosen.
                info.StartTime =
                    entity->hasActionOffsetValue() ? -entity->actionOffsetValue().Offset : 0;
                info.EndTime = LoopEndTimeValue;
            } else {
                const float now = GameTime();
                info.StartTime = now;
                // Started at 10 with length 1 and speed 2, it ends at 10.49. Without a record the
                // end lies just before now, so an action with AutoReturn goes back in this same
                // pass.
                info.EndTime =
                    now + (record ? record->duration : 0) / GetCurActionSpeed(*entity) - 0.01F;
            }
        }
    }
};

// Clears the level of an action whose time is up, so that the hierarchy falls back to the level
// below. It relies on ActionPlayInfoSystem having run first: otherwise a new action would be
// judged by the end time of the one before it.
class ActionAutoReturnSystem final : public ExecuteGroupSystem {
public:
    explicit ActionAutoReturnSystem(GameContext& context)
        : ExecuteGroupSystem(context, GameMatcher::AllOf({GameMatcher::ActionPlayInfo(),
                                                          GameMatcher::CurAction()})) {}

    void Execute() override {
        ecs::ForEach<GameEntity>(*group_, [](GameEntity& entity) {
            // A copy, because SetActionInHierarchy can replace the component while its priority is
            // still needed.
            const CurActionComponent action = entity.curAction();
            if (action.AutoReturn && GameTime() > entity.actionPlayInfo().EndTime &&
                entity.hasActionHierarchy()) {
                ActionExtension::SetActionInHierarchy(entity, ActionEnum::None, action.Priority,
                                                      false, false);
            }
        });
    }
};

// Makes the action's effect once for each pass that sees CurAction change, and hands it the
// action's speed so that both keep pace.
class ActionEffectSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActionEffectSystem(GameContext& context)
        : ReactiveSystem(context.GetGroup(GameMatcher::CurAction())) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasCharacterModel() && entity.hasCurAction() && entity.hasActionConfig() &&
               entity.curAction().Action != ActionEnum::None;
    }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override {
        for (const Ref<GameEntity>& entity : entities) {
            const Ref<ActionInfo> record = GetCurActionConfig(*entity);
            if (!record || record->actionEffect.empty()) {
                continue;
            }
            if (const Ref<GameEntity> effect = GameplayFactory::CreateEffect(
                    SceneObjectContainerType::Character, record->actionEffect, *entity)) {
                effect->AddActionEffectSpeed(GetCurActionSpeed(*entity));
            }
        }
    }
};

// Sets where event firing begins for a new action. A loop joined at game time 100, with length 2,
// two events and no offset, starts at index 100, so the events of the 50 loops before it are not
// fired.
class ActionEventIndexSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActionEventIndexSystem(GameContext& context)
        : ReactiveSystem(context.GetGroup(GameMatcher::CurAction())) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasActionEventIndex() && entity.hasCurAction() && entity.hasActionConfig() &&
               entity.curAction().Action != ActionEnum::None;
    }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override {
        for (const Ref<GameEntity>& entity : entities) {
            entity->ReplaceActionEventIndex(ActionExtension::FigureElapsedEventCount(
                *entity, entity->curAction().Action, true));
        }
    }
};

class ActionEventExecuteSystem final : public ExecuteGroupSystem {
public:
    explicit ActionEventExecuteSystem(GameContext& context)
        : ExecuteGroupSystem(
              context, GameMatcher::AllOf({GameMatcher::ActionConfig(), GameMatcher::CurAction(),
                                           GameMatcher::ActionPlayInfo(),
                                           GameMatcher::ActionEventIndex()})) {}

    void Execute() override {
        ecs::ForEach<GameEntity>(*group_, [](GameEntity& entity) {
            const ActionEnum action = entity.curAction().Action;
            if (action == ActionEnum::None) {
                return;
            }
            const Ref<ActionInfo> record = GetActionConfig(entity, action);
            if (!record || record->actionEvents.Count() == 0) {
                return;
            }
            const int due =
                ActionExtension::FigureElapsedEventCount(entity, action, *record, false);
            // A frame fires at most one loop's events: a play shorter than a frame (a skill time
            // from the server near 0) would otherwise fire without end.
            const int count = record->actionEvents.Count();
            if (int& index = entity.actionEventIndex().Index; due - index > count) {
                // With 2 events, index 3 and 10 due, the index moves to 8: events 8 and 9 fire,
                // and 3 to 7 are dropped.
                index = due - count;
            }
            while (entity.hasActionEventIndex() && entity.actionEventIndex().Index < due) {
                // The component is fetched anew for each event and its index raised before the
                // handler runs, so no reference to it is used after the call.
                int& index = entity.actionEventIndex().Index;
                const int position = index;
                ++index;
                HandleActionEvent(record->actionEvents[position % count], entity, position);
            }
        });
    }

private:
    // Only types 0 and 1 with a bullet effect do anything here. The position passed on is the
    // running count over all loops, not the place within the list.
    static void HandleActionEvent(const ActionEvent& event, GameEntity& entity, int position) {
        if ((event.type != 0 && event.type != 1) || event.bulletEffect.empty() ||
            !entity.hasCurrentTarget() || !entity.hasCharacterModel() || !entity.hasPosition()) {
            return;
        }
        const CurrentTargetComponent target = entity.currentTarget();
        const Vector3 from = entity.position().Pos;
        // Actor id 0 means a target given by direction alone, so the bullet flies to the end of
        // TargetDir. With an id the actor's present position is used, and no bullet is made when
        // the actor cannot be found.
        Vector3 to = from + target.TargetDir;
        if (target.TargetActorId != 0) {
            GameEntity* formation = GetActorEntityById(target.TargetActorId);
            if (!formation || !formation->hasPosition()) {
                return;
            }
            to = formation->position().Pos;
        }
        GameplayFactory::CreateBulletEffect(event.bulletEffect, from, to, position);
    }
};

// Ties an entity's life to an action of its target: it is marked for destruction once the target
// is gone or its current action differs. A restart of the same action keeps it.
class DestroyByActionSystem final : public ExecuteGroupSystem {
public:
    explicit DestroyByActionSystem(GameContext& context)
        : ExecuteGroupSystem(context, GameMatcher::DestroyByAction()) {}

    void Execute() override {
        ecs::ForEach<GameEntity>(*group_, [](GameEntity& entity) {
            const DestroyByActionComponent& watch = entity.destroyByAction();
            const Ref<GameEntity>& target = watch.Target;
            if (!target || !target->hasCurAction() ||
                target->curAction().Action != watch.ActionEnum) {
                entity.isPendingDestroy(true);
            }
        });
    }
};

}  // namespace

// The order matters: the play info must be fresh before auto-return and event counting read it,
// and the event index must be reset before events are executed, or a new action would go on from
// the old one's index.
ActionSystems::ActionSystems(GameContext& context) {
    Add(New<ActionPlayInfoSystem>(context));
    Add(New<ActionAutoReturnSystem>(context));
    Add(New<ActionEffectSystem>(context));
    Add(New<ActionEventIndexSystem>(context));
    Add(New<ActionEventExecuteSystem>(context));
    Add(New<DestroyByActionSystem>(context));
}

}  // namespace r47::battle
