// The battle's systems, in the order in which the set-up adds them, and the processors that the
// tick events go through. Each system takes the game context (and what else it keeps) when it is
// made, so the unique components must be set before.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "base/base.h"
#include "game/battle/data/action_configs.h"
#include "game/battle/data/stand_position_dao.h"
#include "game/battle/ecs/contexts.h"
#include "net/connect_processor.h"

namespace r47::battle {

// One received tick, and whether it was sent ahead of time. The tick is kept in the wire's format,
// which takes a tenth of the memory of its records: a record of a large battle holds hundreds of
// thousands of events, each a few small records.
struct TickCache {
    int Order = 0;
    // Shared with the queue of released ticks.
    std::shared_ptr<const std::string> Bytes;
    bool IsAheadTick = false;

    // Kept as it came, less any null event, which carries nothing.
    static TickCache Of(const wire::TickData& tick, bool isAheadTick);
    // The tick read back, a record of its own.
    Ref<wire::TickData> TickData() const;

    std::string ToString() const;
    // Only the events that name the actor; empty when none does.
    std::string ToStringForActor(int actorId) const;
};

class ICacheTickProcessor : public Object {
public:
    virtual int LastAvailableTickOrder() const = 0;
    virtual int NewestTickOrder() const = 0;
    // The next released tick, taken out; null when none is.
    virtual Ref<wire::TickData> GetNextAvailableTickData() = 0;
    virtual bool HasNextAvailableTick() const = 0;
    virtual void AddTickCache(const List<Ref<wire::TickData>>& ticks, bool isAheadTick) = 0;
    virtual List<TickCache> GetAllTickCaches() const = 0;
    virtual List<int> FindMissingTickOrder() const = 0;
    virtual void Update(float deltaTime) = 0;
};

// Puts ticks in order and releases them as a run without gaps, asking the server again for the
// missing ones at most once a second each.
class CacheTickProcessor final : public ICacheTickProcessor {
public:
    static constexpr int TickCacheStartCapacity = 512;
    static constexpr float TickRequestCoolDown = 1.0F;
    // A tick further than this ahead of the last released one is refused: the server's order
    // would otherwise decide how much memory the cache takes.
    static constexpr int MaxTicksAhead = 36000;

    // `send` takes the requests for missing ticks; by default they go to the game server.
    using Sender = std::function<void(const wire::CS_TickRequest&)>;
    explicit CacheTickProcessor(int order = 0, Sender send = nullptr);

    int LastAvailableTickOrder() const override { return lastAvailableTickOrder_; }
    int NewestTickOrder() const override { return slots_.Count() - 1; }
    Ref<wire::TickData> GetNextAvailableTickData() override;
    bool HasNextAvailableTick() const override { return !available_.empty(); }
    void AddTickCache(const List<Ref<wire::TickData>>& ticks, bool isAheadTick) override;
    List<TickCache> GetAllTickCaches() const override;
    List<int> FindMissingTickOrder() const override;
    void Update(float deltaTime) override;

    int ExpectTickOrder() const { return lastAvailableTickOrder_ + 1; }

private:
    void RequestMissingTick(const List<int>& orders);

    int lastAvailableTickOrder_;
    Sender send_;
    List<std::optional<TickCache>> slots_;
    // What was released, as it was when it was released.
    std::deque<std::shared_ptr<const std::string>> available_;
    // Orders asked for within the cool-down, with the time that is left.
    List<std::pair<int, float>> requesting_;
};

namespace TickEventProcessor {
void Process(const wire::TickEvent& event);
}

namespace ActorStatusProcessor {
void FormationStatusEnterAction(GameEntity& formation, const wire::StatusChangeEvent& event);
void UpdateFormationStatus(GameEntity& formation, const wire::StatusChangeEvent& event);
void UpdateHeroStatus(GameEntity& formation, const wire::StatusChangeEvent& event);
void UpdateSoldiersStatus(GameEntity& formation);
void CheckClearRemovedChildren(GameEntity& formation);
}  // namespace ActorStatusProcessor

namespace DisplayCmdsProcessor {
inline constexpr const char* PushKeyword = "Push";
inline constexpr const char* ShakeKeyword = "Shake";
inline constexpr const char* SplashKeyword = "Splash";
// Items of the battle catalogue.
std::string SilentKeyword();
std::string ChongfengKeyword();

void AddDisplayCmd(GameEntity& target, const std::string& cmdName, int fromActorId);
void RemoveDisplayCmd(GameEntity& target, const std::string& cmdName);
void RemoveAllDisplayCmds(GameEntity& target);
void AddEffect(GameEntity& target, const std::string& cmdName, int fromActorId);
void RemoveEffect(GameEntity& target, const std::string& cmdName);
}  // namespace DisplayCmdsProcessor

namespace ActionExtension {
void EnableAction(GameEntity& entity, Ref<const List<Ref<ActionInfo>>> actionConfigs, float offset,
                  ActionEnum defaultAction);
void SetActionInHierarchy(GameEntity& entity, ActionEnum action, ActionPlayPriority priority,
                          bool forceReplace, bool autoReturn);
void UpdateActionInHierarchy(GameEntity& entity);
// How many of the action's events are due by now; the second with the action's record at hand.
int FigureElapsedEventCount(GameEntity& entity, ActionEnum action, bool isInit);
int FigureElapsedEventCount(const GameEntity& entity, ActionEnum action, const ActionInfo& record,
                            bool isInit);
}  // namespace ActionExtension

// A system over a group, made from the game context.
class GroupSystem : public ecs::System {
protected:
    GroupSystem(GameContext& context, const ecs::Matcher& matcher)
        : context_(&context), group_(&context.GetGroup(matcher)) {}

    GameContext* context_;
    ecs::Group* group_;
};

class ExecuteGroupSystem : public GroupSystem {
public:
    unsigned Kinds() const override { return ecs::ExecuteKind; }

protected:
    using GroupSystem::GroupSystem;
};

class InitializeGroupSystem : public GroupSystem {
public:
    unsigned Kinds() const override { return ecs::InitializeKind; }

protected:
    using GroupSystem::GroupSystem;
};

// Formations and sides, once when the systems initialise.
class InitGroupArrSystem final : public InitializeGroupSystem {
public:
    explicit InitGroupArrSystem(GameContext& context);
    void Initialize() override;
};

class InitActorArrSystem final : public InitializeGroupSystem {
public:
    explicit InitActorArrSystem(GameContext& context);
    void Initialize() override;
};

class InitGroupDirSystem final : public InitializeGroupSystem {
public:
    explicit InitGroupDirSystem(GameContext& context);
    void Initialize() override;
};

// Applies at most one released tick a frame, when game time is within a frame of the limit.
class ProcessTicksSystem final : public ecs::System {
public:
    explicit ProcessTicksSystem(GameContext& context) : context_(&context) {}
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;

private:
    GameContext* context_;
};

class UpdateCacheProcessorSystem final : public ecs::System {
public:
    explicit UpdateCacheProcessorSystem(GameContext& context);
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;

private:
    Ref<ICacheTickProcessor> cache_;
};

class GameTimeSystem final : public ecs::System {
public:
    explicit GameTimeSystem(GameContext& context) : context_(&context) {}
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;

private:
    GameContext* context_;
};

// Live battles: speeds game time up or slows it down by how much decided time lies ahead.
class NetTimeScaleSystem final : public ecs::System {
public:
    explicit NetTimeScaleSystem(GameContext& context) : context_(&context) {}
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;

private:
    GameContext* context_;
};

// Replays and tutorials: game time stops while the game server connection is not verified.
class PauseGameWhenDisconnect final : public ecs::System {
public:
    unsigned Kinds() const override { return ecs::InitializeKind | ecs::TearDownKind; }
    void Initialize() override;
    void TearDown() override;
    void OnServerStateChanged(ServerState state);

private:
    bool subscribed_ = false;
};

class SkillCDSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit SkillCDSystem(GameContext& context);

protected:
    bool Filter(GameEntity& entity) override { return entity.hasSkillCD(); }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override;
};

// Takes soldiers out of a formation as its hit points fall.
class SoldierProxySystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit SoldierProxySystem(GameContext& context);

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasSoldierProxy() && entity.hasDisplaySoldierAliveCount();
    }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override;
};

class TickSpeedToLerpPosSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit TickSpeedToLerpPosSystem(GameContext& context);

protected:
    bool Filter(GameEntity&) override { return true; }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override;

private:
    ecs::Group* moving_;
};

class LerpSystem final : public ExecuteGroupSystem {
public:
    explicit LerpSystem(GameContext& context);
    void Execute() override;
};

class FormationTargetLayout final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit FormationTargetLayout(GameContext& context);
    static int FromSvrFormationCodeToLayoutIndex(int code) { return code > 0 ? 1 : 0; }

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasFormationStatusLayoutData() && entity.hasCurrentTarget();
    }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override;
};

class FormationTransformSystem final : public GroupSystem {
public:
    explicit FormationTransformSystem(GameContext& context);
    unsigned Kinds() const override { return ecs::InitializeKind | ecs::ExecuteKind; }
    void Initialize() override;
    void Execute() override;

    static void UpdateFormationDir(GameEntity& formation);
    static void UpdateFormationLayoutData(GameEntity& formation);
    static Ref<StandPositionDAO> GetFormationLayoutData(const GameEntity& formation);
    static Vector3 CalculateFinalPos(int index, const StandPositionDAO& layout,
                                     const GameEntity& formation);
    static void SetOldDataMap(GameEntity& formation, const StandPositionDAO& oldLayout);
};

class ManualMoveSystem final : public ExecuteGroupSystem {
public:
    explicit ManualMoveSystem(GameContext& context);
    void Execute() override;
};

class PushPosEffectSystem final : public ExecuteGroupSystem {
public:
    explicit PushPosEffectSystem(GameContext& context);
    void Execute() override;
};

class TrackingSystem final : public ExecuteGroupSystem {
public:
    explicit TrackingSystem(GameContext& context);
    void Execute() override;
};

class AttachTargetSystem final : public ExecuteGroupSystem {
public:
    explicit AttachTargetSystem(GameContext& context);
    void Execute() override;
};

// The six action systems, in order.
class ActionSystems final : public Feature {
public:
    explicit ActionSystems(GameContext& context);
};

class DestroyByRealTimeSystem final : public ExecuteGroupSystem {
public:
    explicit DestroyByRealTimeSystem(GameContext& context);
    void Execute() override;
};

class DestroyByGameTimeSystem final : public ExecuteGroupSystem {
public:
    explicit DestroyByGameTimeSystem(GameContext& context);
    void Execute() override;
};

class DestroySystem final : public ExecuteGroupSystem {
public:
    explicit DestroySystem(GameContext& context);
    void Execute() override;
};

// How a position moves between two game times, and what happens at the end.
class ILerpPosProcessor : public Object {
public:
    virtual void Update(float t, GameEntity& entity) = 0;
};

class LinearLerpPosProcessor final : public ILerpPosProcessor {
public:
    void Update(float t, GameEntity& entity) override;
};

class OneShotLinearProcessor final : public ILerpPosProcessor {
public:
    void Update(float t, GameEntity& entity) override;
};

class OneShotCurveProcessor final : public ILerpPosProcessor {
public:
    void Update(float t, GameEntity& entity) override;
};

class DeactiveLerpPosProcessor final : public ILerpPosProcessor {
public:
    void Update(float t, GameEntity& entity) override;
};

namespace LerpExtension {
bool IsLerpComplete(const LerpPosComponent& lerpPos);
}

}  // namespace r47::battle
