// The battle logic's entry: setting a battle up from the server's initial data, handing it ticks,
// and the look-ups, time values and mirrored-battlefield corrections that its systems and views
// use. The battle computes no combat: the server's ticks say what happens, and the logic keeps
// the entities ready to be drawn. All of it runs on the main thread.
//
// The presentation sets BattleType, calls InitBattle and then CreateFormation, feeds ticks to
// AddTickCache, starts play (StartPlay), runs the returned systems' Execute and Cleanup each frame,
// and on leaving deactivates their reactive systems, calls ResetContext and tears them down.
#pragma once

#include <functional>

#include "base/base.h"
#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/heroes.h"
#include "game/battle/ecs/contexts.h"
#include "ui/widgets/gameplay_name_extension.h"

namespace r47::battle {

struct ActionInfo;

// What the logic asks of the presentation, which subscribes while a battle is shown. Nobody
// listening is the neutral answer: no shake, no splash, no announcement.
struct BattleViewHooks {
    // A push or a shake command: shake the battle camera.
    Event<> OnShake;
    // A splash command: the camera's screen splash.
    Event<> OnSplash;
    // A kill event: announce `text` over the formation's hero, when the HUD is open.
    Event<GameEntity&, std::string> OnKillAnnounced;
};

namespace GameplayContext {

// Bounds of what the server may name: actor ids beyond are refused, with an error.
inline constexpr int MaxActorId = 10000;

// The battle's scene type, the key of BattleScenesDefine; set by the presentation before set-up.
int BattleType();
void SetBattleType(int battleType);
// From the start of InitBattle until ResetContext.
bool IsInit();
// The group entities in group index order.
const List<Ref<GameEntity>>& AllGroupEntity();
BattleViewHooks& Hooks();

// Where the tick caches of later battles send their requests; null for the game server.
void SetTickRequestSender(std::function<void(const wire::CS_TickRequest&)> send);

// Where children that flee run to: the presentation's points at the left and right edges.
void SetWithdrawPoints(List<Vector3> left, List<Vector3> right);

// Sets up a battle and gives its root systems, not yet initialised. `order` is the start order:
// the last tick regarded as played (0 for a battle from its start).
Ref<ecs::Systems> InitBattle(std::int64_t myPlayerId, Ref<wire::BattleInitData> battleInitData,
                             BattleMode mode, Ref<Feature> viewSystems,
                             Handle<IBattleStageListener> battleStageListener, int order);
// Creates a formation for each actor, then initialises the systems.
void CreateFormation(ecs::Systems& rootSystems, const wire::BattleInitData& battleInitData);
void ResetContext();

void AddTickCache(const List<Ref<wire::TickData>>& ticks, bool hasPreTick);
void AddTickCache(Ref<wire::TickData> tick, bool hasPreTick);
void PauseTick();
void ResumeTick();

// Play begins: the battle's real time, game time running, and the stage Playing.
void StartPlay(int startOrder);

GameContext& Game();
BattleMode Mode();
BattleStage Stage();
int MyGroupIndex();
GameEntity* MyGroupEntity();

// Null, with an error, outside the arrays or for an empty entry.
GameEntity* GetGroupEntityByIndex(int groupIndex);
GameEntity* GetActorEntityById(int actorId);

bool IsReversePosition();
bool IsWipeout();
bool IsEnemy(const GameEntity& entity);
bool IsWinner(const GameEntity& entity, int winerIndex);
bool HasHeroInFormation(const wire::ActorData& actorData);
bool HasHeroInFormation(const GameEntity& formation);
bool HasSoldierInFormation(const wire::ActorData& actorData);
bool HasSoldierInFormation(const GameEntity& formation);
// Throws without a hero.
GameEntity& GetHeroFromFormation(const GameEntity& formation);
GameEntity* GetFormationByReference(const GameEntity& entity);

// Where a point is drawn: mirrored as (MaxX - x, y, MaxZ - z) on a reversed battlefield.
Vector3 GetCorrectedPosition(const GameEntity& entity);
Vector3 GetCorrectedPosition(float x, float y, float z);
float GetCorrectedDir(const GameEntity& entity);
Vector3 GetCorrectedDir(float x, float y, float z);
// Zero without a target; the target direction without a target actor; else the unit vector
// towards the target's formation.
Vector3 GetTargetDir(const GameEntity& entity);
float LookAtActorAngle(Vector3 fromPos, int actorId);
bool IsPushing(const GameEntity& entity);
float GetCurSkillCD(const GameEntity& entity);

bool HasActionConfig(const GameEntity& entity, ActionEnum action);
// The Idle record, with a warning, for an action that the character lacks.
Ref<ActionInfo> GetActionConfig(const GameEntity& entity, ActionEnum action);
Ref<ActionInfo> GetCurActionConfig(const GameEntity& entity);
float GetCurActionSpeed(const GameEntity& entity);

// ceil(clamp(hp / maxHp, 0, 1) * maxCount); none for a max of 0 or less.
int CalculateDisplaySoldierCount(const GameEntity& formation);
int CalculateDisplaySoldierCount(std::int64_t hp, std::int64_t maxHp, int maxCount);
void FormationChildGoAway(GameEntity& child);
void FormationChildGoDie(GameEntity& child);

// Game time (the Part of game time and the network time scale).
float ToTickOrderTime(int tickOrder);
float GameTime();
float GameDeltaTime();
// 0 while Ready; else the real time since start less the play's start stamp.
float GameRealTime();
void SetGameRealTime(float value);
void GameTimePaused(bool isPaused);
bool IsRunningTillEndTime();
int CurTickOrder();
int LastAvailableTickOrder();
std::string CurrentTimeInfo();

// A float from the server, or 0 with an error when it is not finite.
float Finite(float value, std::string_view what);

}  // namespace GameplayContext

namespace GameplayFactory {

Ref<ecs::Systems> CreateContext(std::int64_t myPlayerId, Ref<wire::BattleInitData> battleInitData,
                                BattleMode mode, Ref<Feature> viewSystems,
                                Handle<IBattleStageListener> battleStageListener, int order);
Ref<GameEntity> CreateGroup(int groupIndex, Ref<wire::GroupData> groupData,
                            const List<Ref<wire::ActorData>>& actorDatas);
Ref<GameEntity> CreateFormation(Ref<wire::ActorData> actorData);
Ref<GameEntity> CreateHero(const Ref<wire::ActorData>& actorData, const tables::HeroDefine& hero);
List<Ref<GameEntity>> CreateSoldiers(const Ref<wire::ActorData>& actorData,
                                     const tables::SoldierDefine& soldier);
Ref<GameEntity> CreateSoldier(const Ref<wire::ActorData>& actorData,
                              const tables::SoldierDefine& soldier, const std::string& debugInfo);
// Null, with a warning, without the effect's configuration. `onDestroy` is told of its end.
Ref<GameEntity> CreateEffect(SceneObjectContainerType containerType, const std::string& effectName,
                             GameEntity& target,
                             std::function<void(GameEntity&)> onDestroy = nullptr);
// A projectile; `index` is the number of the action event that fires it.
Ref<GameEntity> CreateBulletEffect(const std::string& effectName, Vector3 from, Vector3 to,
                                   int index);
void AddPosPushEffect(GameEntity& target, Vector3 collisionPos);
bool CheckNeedReverse(std::int64_t myPlayerId, const wire::BattleInitData& battleInitData);

}  // namespace GameplayFactory

}  // namespace r47::battle
