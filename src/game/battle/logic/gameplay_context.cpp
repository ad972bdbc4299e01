/*
 * Sets up, starts and clears a battle's entity world, and answers the questions that systems and
 * views ask of it. InitBattle comes first: it fills the unique components, assembles the systems
 * in running order and makes an entity for each side. CreateFormation then adds the formations
 * with their heroes and soldiers and initializes the systems, which build the arrays behind the
 * look-ups by side and actor id. StartPlay sets the clock going, and ResetContext empties the
 * world for the next battle. State kept beside the entity context, such as the battle type and the
 * withdrawal points, outlasts that reset.
 */
#include "game/battle/logic/gameplay_context.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_battle.h"
#include "catalog/ac_characters.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "core/common_utils.h"
#include "core/date_time_utils.h"
#include "core/engine_utils.h"
#include "core/random_utils.h"
#include "core/transf_utils.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "texts/common.h"

namespace r47::battle {

R47_ENUM(ObjTag, Formation, Hero, Soldier, Effect);
R47_ENUM(BattleMode, Test, Live, Record, Tutorial, FirstTutorial, ResourceTutorial, PlotRecord);
R47_ENUM(BattleStage, Ready, Playing, End);

namespace {

struct BattleState {
    // The key of the battle scene row. It has to be set before InitBattle, because CreateContext
    // throws if no scene has this type.
    int battleType = 0;
    bool isInit = false;
    // In the order of the server's groupDatas, so the position in the list equals the side's
    // GroupIndex. IsWipeout reads it without needing the look-up array.
    List<Ref<GameEntity>> allGroupEntity;
    BattleViewHooks hooks;
    List<Vector3> withdrawLeft;
    List<Vector3> withdrawRight;
    // CreateContext passes this to the tick cache processor it makes for the battle.
    std::function<void(const wire::CS_TickRequest&)> tickRequestSender;
    // The effects already said to be missing: a shot fires many times a battle, and a warning
    // for each would bury the log.
    HashSet<std::string> missingEffects;
};

BattleState& State() { return AppState<BattleState>(); }

// An effect's OverrideTime that is nearer to zero than this counts as not set.
constexpr float Tolerance = 0.001F;

// The longest time limit that a battle keeps, in seconds: a day, whose seconds every count of the
// time that remains holds.
constexpr int MaxTotalTime = 24 * 60 * 60;

// The server's time limit, cut to what a battle can last.
float TotalTimeOf(const wire::BattleInitData& init) {
    if (init.totalTime < 0 || init.totalTime > MaxTotalTime) {
        Log::Error("The server set a battle's time limit to {0} seconds", init.totalTime);
    }
    // A bad limit is reported but doesn't stop the battle: -5 becomes 0 and 100000 becomes 86400.
    return static_cast<float>(std::clamp(init.totalTime, 0, MaxTotalTime));
}

bool IsZero(Vector3 v) { return glm::dot(v, v) < 1e-10F; }

// Normalizing a zero vector would divide by zero and spread NaN through positions and angles, so a
// vector without a direction stays zero.
Vector3 Normalized(Vector3 v) { return IsZero(v) ? Vector3{} : glm::normalize(v); }

// Id 0 means that the table row names no text, so it gives an empty string without asking the
// language tables.
std::string Localized(int id) { return id ? LanguageManager::ToLanguage(id) : std::string(); }

// Add tells whether the name is new to the set, so only the first miss is logged. The set is keyed
// by the config name alone and isn't emptied by ResetContext, so a later battle doesn't repeat the
// warning.
void WarnOfMissingEffect(std::string_view what, const std::string& configName) {
    if (State().missingEffects.Add(configName)) {
        Log::Warning("{0} {1} not found!", what, configName);
    }
}

}  // namespace

using namespace TabtoyLoaderExtension;

namespace GameplayContext {

int BattleType() { return State().battleType; }
void SetBattleType(int battleType) { State().battleType = battleType; }
bool IsInit() { return State().isInit; }
const List<Ref<GameEntity>>& AllGroupEntity() { return State().allGroupEntity; }
// Returned by mutable reference: whoever sets up the view writes the hooks in place.
BattleViewHooks& Hooks() { return State().hooks; }

void SetTickRequestSender(std::function<void(const wire::CS_TickRequest&)> send) {
    State().tickRequestSender = std::move(send);
}

// The points are given as the player sees the map. FormationChildGoAway mirrors them into battle
// coordinates when the player's view is reversed.
void SetWithdrawPoints(List<Vector3> left, List<Vector3> right) {
    State().withdrawLeft = std::move(left);
    State().withdrawRight = std::move(right);
}

GameContext& Game() { return Contexts::sharedInstance().game; }

// Keeps NaN and infinity from the server out of positions. One NaN coordinate would make every
// distance computed from it NaN, and comparisons with NaN are false.
float Finite(float value, std::string_view what) {
    if (std::isfinite(value)) {
        return value;
    }
    Log::Error("The server sent {0} that is not a number; 0 stands for it", what);
    return 0;
}

// Throws if a battle is already set up, so ResetContext must come between two battles. The systems
// are returned uninitialized, because the formations they need don't exist until CreateFormation
// has run.
Ref<ecs::Systems> InitBattle(std::int64_t myPlayerId, Ref<wire::BattleInitData> battleInitData,
                             BattleMode mode, Ref<Feature> viewSystems,
                             Handle<IBattleStageListener> battleStageListener, int order) {
    if (State().isInit) {
        throw Error("A battle is set up already; it must be reset first");
    }
    State().isInit = true;
    Ref<ecs::Systems> systems;
    try {
        systems = GameplayFactory::CreateContext(
            myPlayerId, battleInitData, mode, std::move(viewSystems), battleStageListener, order);
    } catch (...) {
        // A set-up that fails leaves no half-built battle behind.
        ResetContext();
        throw;
    }
    GameContext& game = Game();
    State().allGroupEntity.Clear();
    // Optional, so that finding the player on side 0 differs from not finding him yet. The first
    // match wins; a player on neither side, such as a spectator, looks from side 0.
    std::optional<int> myGroup;
    for (int i = 0; i < battleInitData->groupDatas.Count(); ++i) {
        // A null entry still gets a side entity. Skipping it would shift the list against the
        // server's group indices.
        const Ref<wire::GroupData>& groupData = battleInitData->groupDatas[i];
        State().allGroupEntity.Add(
            GameplayFactory::CreateGroup(i, groupData, battleInitData->actorDatas));
        if (!myGroup && groupData && groupData->playerId == game.myPlayerId().Id) {
            myGroup = i;
        }
    }
    // Needed before any formation is made: IsEnemy reads it when CreateFormation picks the effect
    // under a formation.
    game.SetMyGroupIndex(myGroup.value_or(0));
    return systems;
}

// Needs InitBattle first, as the new entities read the side index that it sets. Null entries are
// skipped.
void CreateFormation(ecs::Systems& rootSystems, const wire::BattleInitData& battleInitData) {
    for (const Ref<wire::ActorData>& actor : battleInitData.actorDatas) {
        if (actor) {
            GameplayFactory::CreateFormation(actor);
        }
    }
    // Comes after all formations exist, because the initializing systems build the actor array and
    // give children their stand points once, from what is there at that moment.
    rootSystems.Initialize();
}

// Also serves as the clean-up of a failed InitBattle, so it must cope with a context that is only
// partly filled. With isInit lowered, GameTimePaused ignores late calls and InitBattle accepts a
// new battle.
void ResetContext() {
    State().isInit = false;
    State().allGroupEntity.Clear();
    Game().Reset();
}

// The processor exists from CreateContext until the reset; ticks that arrive outside that span
// raise an error instead of being dropped unnoticed.
void AddTickCache(const List<Ref<wire::TickData>>& ticks, bool hasPreTick) {
    GameContext& game = Game();
    if (!game.hasCachedTicks()) {
        throw Error("No battle is set up to take ticks");
    }
    game.cachedTicks().CacheTickProcessor->AddTickCache(ticks, hasPreTick);
}

void AddTickCache(Ref<wire::TickData> tick, bool hasPreTick) {
    AddTickCache(List<Ref<wire::TickData>>{std::move(tick)}, hasPreTick);
}

void PauseTick() { Game().isPauseTick(true); }
void ResumeTick() { Game().isPauseTick(false); }

// Puts the real-time clock at the start tick, so a battle joined late doesn't begin at zero. With
// ticks of 0.1 seconds, order 50 starts at 5.1 seconds. The clock is set before the stage leaves
// Ready, as GameRealTime begins to read the time stamp from then on.
void StartPlay(int startOrder) {
    SetGameRealTime(startOrder != 0 ? ToTickOrderTime(startOrder) : 0);
    GameTimePaused(false);
    Game().ReplaceBattleStage(BattleStage::Playing);
}

BattleMode Mode() { return Game().battleMode().Mode; }
BattleStage Stage() { return Game().battleStage().Stage; }
int MyGroupIndex() { return Game().myGroupIndex().Index; }
GameEntity* MyGroupEntity() { return GetGroupEntityByIndex(MyGroupIndex()); }

// The array is filled when the systems initialize; before that, and for an index without a side,
// this logs an error and returns null, so callers must check.
GameEntity* GetGroupEntityByIndex(int groupIndex) {
    GameContext& game = Game();
    if (game.hasGroupArr()) {
        const List<Ref<GameEntity>>& groups = game.groupArr().GroupArr;
        if (groupIndex >= 0 && groupIndex < groups.Count() && groups[groupIndex]) {
            return groups[groupIndex].Get();
        }
    }
    Log::Error("GetGroupByIndex {0} not found", groupIndex);
    return nullptr;
}

// Returns null, with an error in the log, for an id that no formation has and for one that
// InitActorArrSystem left out as out of range. Callers that treat id 0 as no target test for it
// beforehand to keep the log quiet.
GameEntity* GetActorEntityById(int actorId) {
    GameContext& game = Game();
    if (game.hasActorArr()) {
        const List<Ref<GameEntity>>& actors = game.actorArr().ActorArr;
        if (actorId >= 0 && actorId < actors.Count() && actors[actorId]) {
            return actors[actorId].Get();
        }
    }
    Log::Error("GetActorEntity {0} not found", actorId);
    return nullptr;
}

bool IsReversePosition() { return Game().positionReversed().IsReverse; }

// True as soon as one side's total is 0. CreateGroup sums that total from the side's formations,
// so a side that has none counts as wiped out from the start.
bool IsWipeout() {
    for (const Ref<GameEntity>& group : State().allGroupEntity) {
        if (group->hasGroupTotalHp() && group->groupTotalHp().Hp == 0) {
            return true;
        }
    }
    return false;
}

// An entity without a group flag is nobody's enemy. For a spectator, side 0 counts as the own
// side.
bool IsEnemy(const GameEntity& entity) {
    return entity.hasGroupFlag() && entity.groupFlag().GroupIndex != MyGroupIndex();
}

bool IsWinner(const GameEntity& entity, int winerIndex) {
    if (!entity.hasGroupFlag()) {
        Log::Error("GameplayContext::IsWinner {0}doesn't have group flag!", entity.ToString());
        return false;
    }
    return entity.groupFlag().GroupIndex == winerIndex;
}

// A hero config id of 0 marks a formation that fights without a hero.
bool HasHeroInFormation(const wire::ActorData& actorData) { return actorData.heroConfigId != 0; }

bool HasHeroInFormation(const GameEntity& formation) {
    return HasHeroInFormation(*formation.actor().ActorData);
}

// Goes by the configuration and not by hit points, so a formation whose soldiers have all fallen
// still answers true. A missing table row or an empty battle model counts as having no soldiers.
bool HasSoldierInFormation(const wire::ActorData& actorData) {
    if (actorData.soldierConfigId == 0) {
        return false;
    }
    const Ref<tables::SoldierDefine> soldier = ToSoldierDefine.Find(actorData.soldierConfigId);
    return soldier && !soldier->battleModel.empty();
}

bool HasSoldierInFormation(const GameEntity& formation) {
    return HasSoldierInFormation(*formation.actor().ActorData);
}

// Throws for a formation without a hero, so callers ask HasHeroInFormation first.
GameEntity& GetHeroFromFormation(const GameEntity& formation) {
    const Ref<GameEntity>& hero = formation.formationChildren().Hero;
    if (!hero) {
        throw Error("formation doesn't have hero but still try to access");
    }
    return *hero;
}

// The reference is an actor id and not a pointer, so it resolves only once the actor array is
// built, and the result can be null.
GameEntity* GetFormationByReference(const GameEntity& entity) {
    if (!entity.hasFormationReference()) {
        throw Error("entity doesn't have formation reference");
    }
    return GetActorEntityById(entity.formationReference().ActorId);
}

// Mirrors through the center of the map, leaving the height alone. On a map 100 wide, x 30 becomes
// 70. Applying it twice gives the first point back, so the same function converts both ways.
Vector3 GetCorrectedPosition(float x, float y, float z) {
    const PositionReversedComponent& reversed = Game().positionReversed();
    return reversed.IsReverse ? Vector3{reversed.MaxX - x, y, reversed.MaxZ - z} : Vector3{x, y, z};
}

Vector3 GetCorrectedPosition(const GameEntity& entity) {
    const Vector3 pos = entity.position().Pos;
    return GetCorrectedPosition(pos.x, pos.y, pos.z);
}

// The half turn that goes with the mirrored position. The sum isn't wrapped: 270 becomes 450.
float GetCorrectedDir(const GameEntity& entity) {
    return entity.dir().Angle + (IsReversePosition() ? 180.0F : 0.0F);
}

// A direction has no place on the map, so the half turn only flips x and z and the map's size
// plays no part.
Vector3 GetCorrectedDir(float x, float y, float z) {
    return IsReversePosition() ? Vector3{-x, y, -z} : Vector3{x, y, z};
}

// Target id 0 means that the direction itself was given; it is returned as it is, without being
// normalized. Otherwise the direction runs from the entity to the target actor. A zero vector
// stands for no direction, be it for want of a target, of the actor or of a position.
Vector3 GetTargetDir(const GameEntity& entity) {
    if (!entity.hasCurrentTarget()) {
        return {};
    }
    const CurrentTargetComponent& target = entity.currentTarget();
    if (target.TargetActorId == 0) {
        return target.TargetDir;
    }
    GameEntity* actor = GetActorEntityById(target.TargetActorId);
    if (!actor || !actor->hasPosition() || !entity.hasPosition()) {
        return {};
    }
    // If both stand on the same spot this is zero, and UpdateFormationDir then falls back to the
    // movement.
    return Normalized(actor->position().Pos - entity.position().Pos);
}

// Angle 0 stands in if the actor can't be found, which a caller can't tell from a true 0.
float LookAtActorAngle(Vector3 fromPos, int actorId) {
    GameEntity* actor = GetActorEntityById(actorId);
    if (!actor || !actor->hasPosition()) {
        return 0;
    }
    return TransfUtils::DirToAngle(actor->position().Pos - fromPos);
}

bool IsPushing(const GameEntity& entity) { return entity.hasPosPushEffect(); }

// The time left, measured in game time. With a cooldown of 8 released at 10, it gives 5 at time 13
// and 0 from time 18 on. An entity without the component is ready at once.
float GetCurSkillCD(const GameEntity& entity) {
    if (!entity.hasSkillCD()) {
        return 0;
    }
    const SkillCDComponent& cd = entity.skillCD();
    return std::max(0.0F, cd.CD - (GameTime() - cd.LastReleaseGameTime));
}

// The action's number is its slot in the list. The list itself may be null, be too short or have
// an empty slot, and each of these means there is no configuration.
bool HasActionConfig(const GameEntity& entity, ActionEnum action) {
    const List<Ref<ActionInfo>>* configs = entity.actionConfig().Configs.Get();
    const int index = static_cast<int>(action);
    return configs && index >= 0 && index < configs->Count() && (*configs)[index];
}

// Falls back to the idle action with a warning. The result is still null if the entity has no list
// or no idle entry, so callers must check it.
Ref<ActionInfo> GetActionConfig(const GameEntity& entity, ActionEnum action) {
    if (HasActionConfig(entity, action)) {
        return (*entity.actionConfig().Configs)[static_cast<int>(action)];
    }
    std::string owner;
    if (entity.hasSceneObject()) {
        // The scene object may have no node yet; the warning then goes out with an empty owner.
        if (const Node* node = entity.sceneObject().SceneObject.Get()) {
            owner = node->name;
        }
    }
    Log::Warning("GetActionConfig:: {0} not found in {1}, use idle instead.", action, owner);
    const List<Ref<ActionInfo>>* configs = entity.actionConfig().Configs.Get();
    return configs ? configs->GetOr(static_cast<int>(ActionEnum::Idle)) : nullptr;
}

Ref<ActionInfo> GetCurActionConfig(const GameEntity& entity) {
    return GetActionConfig(entity, entity.curAction().Action);
}

// Speed 1 plays an action at its own pace when the list has no entry for it.
float GetCurActionSpeed(const GameEntity& entity) {
    const ActionEnum action = entity.curAction().Action;
    const List<float>& speeds = entity.actionSpeed().ActionSpeed;
    const int index = static_cast<int>(action);
    if (index >= 0 && index < speeds.Count()) {
        return speeds[index];
    }
    Log::Warning("GetCurActionSpeed:: {0} not found, use 1 instead.", action);
    return 1;
}

// Rounds up, so a formation with any hit points left shows at least one soldier: 1 of 1000 hit
// points with 10 units gives 0.01 times 10, hence 1. At 0 hit points none is shown.
int CalculateDisplaySoldierCount(std::int64_t hp, std::int64_t maxHp, int maxCount) {
    // A formation without full hit points to measure against shows no soldier.
    if (maxHp <= 0) {
        return 0;
    }
    // The division is done in double, as whole numbers would give 0 for anything below full. The
    // clamp keeps hit points above the maximum from showing more than maxCount soldiers, and
    // negative ones from giving a negative count.
    const double ratio = std::clamp(static_cast<double>(hp) / static_cast<double>(maxHp), 0.0, 1.0);
    return static_cast<int>(std::ceil(ratio * maxCount));
}

// Measures the current hit points against the maximum the server sent at the start. Without a
// soldier row there are 0 units and thus no soldiers.
int CalculateDisplaySoldierCount(const GameEntity& formation) {
    if (formation.objTag().Tag != ObjTag::Formation) {
        throw Error("CalculateDisplaySoldierCount:e.objTag.Tag != ObjTag.Formation");
    }
    const wire::ActorData& actor = *formation.actor().ActorData;
    const Ref<tables::SoldierDefine> soldier = ToSoldierDefine.Find(actor.soldierConfigId);
    return CalculateDisplaySoldierCount(formation.hp().Hp, actor.squareMaxHp,
                                        soldier ? soldier->formationUnits : 0);
}

// Sends a child running to a withdrawal point over the fading time. The flag is tested first, so a
// second call doesn't pick another point and start the run again.
void FormationChildGoAway(GameEntity& child) {
    if (child.isFormationChildRemoveFlag()) {
        return;
    }
    child.isFormationChildRemoveFlag(true);
    ActionExtension::SetActionInHierarchy(child, ActionEnum::Run, ActionPlayPriority::Status, false,
                                          false);
    ActionExtension::SetActionInHierarchy(child, ActionEnum::None, ActionPlayPriority::Action,
                                          false, false);
    // A child without a group flag is treated as one of side 0.
    const bool left = !child.hasGroupFlag() || child.groupFlag().GroupIndex == 0;
    const bool reverse = IsReversePosition();
    // Side 0 leaves on the left of an unreversed view and on the right of a reversed one; the
    // other side does the opposite. Comparing the two flags covers all four cases.
    const List<Vector3>& points = left != reverse ? State().withdrawLeft : State().withdrawRight;
    Vector3 point = RandomUtils::RandomItem(points);
    if (reverse) {
        // The chosen point is in the player's view, while entity positions are not. On a map 100
        // wide, 90 becomes 10 here, and the correction for the view turns that back into 90.
        point = GetCorrectedPosition(point.x, point.y, point.z);
    }
    const Vector3 pos = child.position().Pos;
    const float now = GameTime();
    child.ReplaceLerpPos(pos, now, point, now + GameplayConfig::Value().CorseFadingTime,
                         New<DeactiveLerpPosProcessor>());
    child.ReplaceDir(TransfUtils::DirToAngle(point - pos));
    // Otherwise tracking would pull the child towards its old stand point while the lerp leads it
    // away. The removal flag keeps FormationTransformSystem from setting it again.
    if (child.hasTrackingPos()) {
        child.RemoveTrackingPos();
    }
}

// Plays the death action and lets the body sink one unit into the ground over the fading time,
// with the same lerp processor that ends a withdrawal.
void FormationChildGoDie(GameEntity& child) {
    ActionExtension::SetActionInHierarchy(child, ActionEnum::Death, ActionPlayPriority::Status,
                                          false, false);
    ActionExtension::SetActionInHierarchy(child, ActionEnum::None, ActionPlayPriority::Action,
                                          false, false);
    child.isFormationChildRemoveFlag(true);
    const Vector3 pos = child.position().Pos;
    const float now = GameTime();
    child.ReplaceLerpPos(pos, now, pos - Vector3{0, 1, 0},
                         now + GameplayConfig::Value().CorseFadingTime,
                         New<DeactiveLerpPosProcessor>());
    if (child.hasTrackingPos()) {
        child.RemoveTrackingPos();
    }
}

// Gives the time at which a tick ends, hence the added 1: with ticks of 0.1 seconds, order 0 gives
// 0.1 and order 9 gives 1. The addition is done in double, since the largest int plus 1 would
// overflow. Without a battle configuration the result is 0.
float ToTickOrderTime(int tickOrder) {
    const Ref<tables::BattleConfigDefine> config = GameplayConfig::BattleConfigDefine();
    const float tickTime = config ? config->tickTime : 0;
    return tickTime * static_cast<float>(static_cast<double>(tickOrder) + 1);
}

float GameTime() { return Game().gameTime().Time; }
float GameDeltaTime() { return Game().deltaGameTime().DeltaTime; }

// Real time since the start stamp, which runs on while game time is paused. In the Ready stage the
// stamp isn't meaningful yet, so the answer is 0.
float GameRealTime() {
    GameContext& game = Game();
    if (game.battleStage().Stage == BattleStage::Ready) {
        return 0;
    }
    return static_cast<float>(Time::RealtimeSinceStartup() -
                              game.gamePlayStartTimeStamp().TimeStamp);
}

// Stores the moment at which the clock would have stood at zero. If 500 seconds have passed since
// startup, a value of 20 stores 480, and three seconds later GameRealTime gives 23.
void SetGameRealTime(float value) {
    Game().ReplaceGamePlayStartTimeStamp(Time::RealtimeSinceStartup() - value);
}

void GameTimePaused(bool isPaused) {
    // A late resume, from a dialogue of a battle that was left, must not make a unique component
    // in the empty context: the next battle's set-up would then fail.
    if (!IsInit()) {
        return;
    }
    Game().ReplaceGameTimePaused(isPaused);
}

// After the stage leaves Playing, the game time may still lag behind the latest time it is allowed
// to reach; the battle counts as running until it has caught up.
bool IsRunningTillEndTime() {
    GameContext& game = Game();
    if (game.battleStage().Stage == BattleStage::Playing) {
        return true;
    }
    return game.gameTime().Time < game.curMaxGameTime().Time;
}

int CurTickOrder() { return Game().tick().TickOrder; }

int LastAvailableTickOrder() {
    return Game().cachedTicks().CacheTickProcessor->LastAvailableTickOrder();
}

std::string CurrentTimeInfo() {
    return Format("tick{0} time{1}", CurTickOrder(),
                  static_cast<std::int64_t>(DateTimeUtils::NowDateTimestampInMilli()));
}

}  // namespace GameplayContext

namespace GameplayFactory {

using namespace GameplayContext;
using namespace TabtoyLoaderExtension;

// Fills the unique components before making the systems, whose constructors receive the context.
// Called through InitBattle, which resets the context if anything here throws.
Ref<ecs::Systems> CreateContext(std::int64_t myPlayerId, Ref<wire::BattleInitData> battleInitData,
                                BattleMode mode, Ref<Feature> viewSystems,
                                Handle<IBattleStageListener> battleStageListener, int order) {
    GameContext& game = Game();
    // Looked up before any component is set, as the map's size is needed for mirroring and nothing
    // can run without a scene.
    const Ref<tables::BattleScenesDefine> scene = ToBattleSceneConfig.Find(BattleType());
    if (!scene) {
        throw KeyError(Format("No battle scene has the battle type {0}", BattleType()));
    }
    const wire::BattleInitData& init = *battleInitData;
    game.SetMyPlayerId(myPlayerId);
    game.SetBattleMode(mode);
    game.SetBattleInitData(battleInitData);
    game.SetBattleTotalTime(TotalTimeOf(init));
    // The set returns the entity that carries the stage, so that the listener can be attached to
    // that same entity.
    const Ref<GameEntity> stage = game.SetBattleStage(BattleStage::Ready);
    game.SetGameTimePaused(true);
    if (battleStageListener) {
        stage->AddBattleStageListener(battleStageListener);
    }
    game.SetNetTimeScale(0, 1);
    game.SetGamePlayStartTimeStamp(0);
    // Game time starts at the end of the given tick, so even order 0 begins one tick length above
    // zero.
    game.SetGameTime(ToTickOrderTime(order));
    game.SetDeltaGameTime(0);
    game.SetCurMaxGameTime(0);
    game.SetTick(0);
    game.SetCachedTicks(New<CacheTickProcessor>(order, State().tickRequestSender));
    game.SetTickDeltaTime(0, Time::Now());
    game.SetGameBlockingTime(0);
    // The map's width and height become MaxX and MaxZ, the values from which GetCorrectedPosition
    // subtracts.
    game.SetPositionReversed(CheckNeedReverse(myPlayerId, init), scene->mapWidth, scene->mapHeight);

    const auto root = New<ecs::Systems>();
    // The array systems lead, so that systems initialized later can already look up sides and
    // actors.
    root->Add(New<InitGroupArrSystem>(game))
        .Add(New<InitActorArrSystem>(game))
        .Add(New<InitGroupDirSystem>(game))
        .Add(New<ProcessTicksSystem>(game));
    // Live battles adapt their time scale to the network, while recordings and tutorials pause on
    // a lost connection. Test and PlotRecord get neither.
    switch (mode) {
    case BattleMode::Live:
        root->Add(New<NetTimeScaleSystem>(game));
        break;
    case BattleMode::Record:
    case BattleMode::Tutorial:
    case BattleMode::FirstTutorial:
    case BattleMode::ResourceTutorial:
        root->Add(New<PauseGameWhenDisconnect>());
        break;
    case BattleMode::Test:
    case BattleMode::PlotRecord:
        break;
    }
    // The order carries meaning. SoldierProxySystem flags lost soldiers before
    // FormationTransformSystem hands out stand points, and FormationTargetLayout leaves its
    // request just ahead of the system that fulfils it. The two timed destroyers come before
    // DestroySystem, so what they mark can go in the same frame.
    root->Add(New<GameTimeSystem>(game))
        .Add(New<SkillCDSystem>(game))
        .Add(New<SoldierProxySystem>(game))
        .Add(New<TickSpeedToLerpPosSystem>(game))
        .Add(New<LerpSystem>(game))
        .Add(New<FormationTargetLayout>(game))
        .Add(New<FormationTransformSystem>(game))
        .Add(New<ManualMoveSystem>(game))
        .Add(New<PushPosEffectSystem>(game))
        .Add(New<TrackingSystem>(game))
        .Add(New<AttachTargetSystem>(game))
        .Add(New<ActionSystems>(game))
        .Add(New<DestroyByRealTimeSystem>(game))
        .Add(New<DestroyByGameTimeSystem>(game))
        .Add(New<DestroySystem>(game))
        .Add(New<UpdateCacheProcessorSystem>(game));
    // Views are optional and run after the battle logic, so they see the frame's finished state.
    if (viewSystems) {
        root->Add(viewSystems);
    }
    root->Add(New<GameEventSystems>(game));
    return root;
}

// Mirrors the map for a player who takes part but isn't on side 0, so that everyone sees his own
// side in the same place. With players 7 and 9 on sides 0 and 1, player 9 gets the mirrored view,
// while 7 and a spectator don't.
bool CheckNeedReverse(std::int64_t myPlayerId, const wire::BattleInitData& battleInitData) {
    if (myPlayerId == 0 || battleInitData.groupDatas.Count() == 0) {
        return false;
    }
    const bool mine = battleInitData.groupDatas.Exists(
        [&](const Ref<wire::GroupData>& group) { return group && group->playerId == myPlayerId; });
    if (!mine) {
        return false;
    }
    const Ref<wire::GroupData>& first = battleInitData.groupDatas[0];
    // A null first side can't be the player's, and he was found further on, so the view is
    // reversed.
    return !first || first->playerId != myPlayerId;
}

// Gathers the side's own actors by their group number and adds up their hit points in 64 bits. The
// total goes into GroupTotalHp, which IsWipeout watches.
Ref<GameEntity> CreateGroup(int groupIndex, Ref<wire::GroupData> groupData,
                            const List<Ref<wire::ActorData>>& actorDatas) {
    // An empty record keeps the GroupData component present and readable, so InitGroupArrSystem
    // finds the side.
    if (!groupData) {
        groupData = New<wire::GroupData>();
    }
    List<Ref<wire::ActorData>> own;
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    for (const Ref<wire::ActorData>& actor : actorDatas) {
        if (actor && actor->group == groupIndex) {
            own.Add(actor);
            hp += actor->squareHp;
            maxHp += actor->squareMaxHp;
        }
    }
    const Ref<GameEntity> group = Game().CreateEntity();
    group->AddGroupFlag(groupIndex);
    group->AddGroupData(groupData, std::move(own));
    group->AddGroupTotalHp(hp);
    group->AddGroupTotalHpMax(maxHp);
    group->AddDebugInfo("group " + groupData->name);
    return group;
}

// Makes the hero and soldiers first and then the formation that lists them. The hero goes to the
// front of the children because FormationTransformSystem gives out stand points in list order.
Ref<GameEntity> CreateFormation(Ref<wire::ActorData> actorData) {
    const wire::ActorData& actor = *actorData;
    const GameplayConfig& config = GameplayConfig::Value();
    // The server's plane is x and y; in the world that y is the depth z, and the height is 0.
    const Vector3 p{Finite(actor.posX, "a position"), 0, Finite(actor.posY, "a position")};
    List<Ref<GameEntity>> children;
    Ref<GameEntity> hero;
    std::string heroName;
    std::string soldierName;
    if (HasHeroInFormation(actor)) {
        const Ref<tables::HeroDefine> row = ToHeroDefine.Find(actor.heroConfigId);
        if (!row) {
            // An unknown hero stops the set-up, whereas an unknown soldier id only makes a
            // formation without soldiers.
            throw KeyError(Format("No hero has the id {0}", actor.heroConfigId));
        }
        hero = CreateHero(actorData, *row);
        children.Add(hero);
        heroName = Localized(row->nameId);
    }
    Ref<StandPositionDAO> standLayout;
    std::string skillFile;
    const bool hasSoldiers = HasSoldierInFormation(actor);
    if (hasSoldiers) {
        const Ref<tables::SoldierDefine> soldier = ToSoldierDefine(actor.soldierConfigId);
        for (const Ref<GameEntity>& entity : CreateSoldiers(actorData, *soldier)) {
            children.Add(entity);
        }
        soldierName = Localized(soldier->nameId);
        standLayout = StandPositionDAO::GetStandPositionDao(soldier->standFormation, 0);
        skillFile = soldier->skillFormation;
    } else {
        // A formation with no soldiers still needs layouts, as its hero stands on one; the general
        // configuration supplies them.
        standLayout = StandPositionDAO::GetStandPositionDao(config.NoSoldierStandFormation, 0);
        skillFile = config.NoSoldierSkillFormation;
    }
    const Ref<StandPositionDAO> skillLayout =
        StandPositionDAO::GetStandPositionDao(skillFile, config.SkillStandPosOffset);

    const Ref<GameEntity> formation = Game().CreateEntity();
    formation->AddObjTag(ObjTag::Formation);
    formation->AddEnergy(0);
    formation->AddCurrentTarget(0, {});
    formation->AddHp(actor.squareHp);
    formation->AddMaxHp(actor.squareMaxHp);
    formation->AddHpDelta(0, 0);
    // Leaves the hero out, so falling hit points can never pick him as a lost soldier. Without a
    // hero the comparison is with null and all children stay.
    const List<Ref<GameEntity>> soldiers =
        children.Where([&](const Ref<GameEntity>& child) { return child != hero; });
    formation->AddFormationChildren(hero, children);
    if (hasSoldiers) {
        formation->AddSoldierProxy(soldiers);
        // CreateSoldiers uses the same formula as SoldierProxySystem, so the count agrees with the
        // hit points from the start and nobody is removed until they change.
        formation->AddDisplaySoldierAliveCount(soldiers.Count());
    }
    formation->AddFormationStatusLayout(0);
    // The order is the meaning of CurLayoutDataIndex: 0 is the standing layout, which is set above
    // as the first, and 1 the skill layout.
    formation->AddFormationStatusLayoutData({standLayout, skillLayout});
    formation->AddActor(actor.formationActorId, actorData);
    formation->AddPosition(p);
    formation->AddTickMovingSpeed({});
    // Start and end are the same point and time, so the formation rests where it is until a real
    // movement replaces this.
    formation->AddLerpPos(p, 0, p, 0, New<LinearLerpPosProcessor>());
    formation->AddDir(0);
    formation->AddFormationLayoutDir(0);
    formation->AddGroupFlag(actor.group);
    formation->AddSceneObject(AC_Battle::ToStringQuick(AC_Battle::Items::Formation),
                              SceneObjectContainerType::Battle, nullptr);
    formation->AddStatus(wire::StatusEnum::SIdle);
    // IsEnemy needs the group flag added above; without it every formation would get the own
    // side's effect.
    DisplayCmdsProcessor::AddDisplayCmd(
        *formation, IsEnemy(*formation) ? "difang_quan_1" : "youfang_quan_1", 0);
    formation->AddDebugInfo(Format("{0} {1} + {2}", actor.formationActorId, heroName, soldierName));
    formation->AddHeroKillCount({});
    formation->AddDamageCount(0, 0);
    return formation;
}

// Runs before the formation entity exists, so the hero stores the formation's actor id and finds
// it later through the actor array.
Ref<GameEntity> CreateHero(const Ref<wire::ActorData>& actorData, const tables::HeroDefine& row) {
    const wire::ActorData& actor = *actorData;
    const GameplayConfig& config = GameplayConfig::Value();
    const Vector3 p{Finite(actor.posX, "a position"), 0, Finite(actor.posY, "a position")};
    const Ref<GameEntity> hero = Game().CreateEntity();
    hero->AddObjTag(ObjTag::Hero);
    hero->AddCurrentHeroSkill(0, 0);
    hero->AddCurrentHeroSkillTalk(Localized(row.heroSkillTalk));
    hero->AddCurrentTarget(0, {});
    hero->AddFormationReference(actor.formationActorId);
    hero->AddCharacterModel(row.model);
    hero->AddGroupFlag(actor.group);
    hero->AddPosition(p);
    hero->AddTrackingPos(p);
    hero->AddScale(Vector3(config.HeroModelScale));
    const Ref<tables::BattleConfigDefine> battle = GameplayConfig::BattleConfigDefine();
    if (battle && row.grade >= battle->heroTopGrade) {
        hero->isTopLevelHeroFlag(true);
    }
    hero->AddSceneObject(GameplayNameExtension::GetLowModelName(row.model),
                         SceneObjectContainerType::Character, nullptr);
    hero->AddDir(0);
    hero->AddHeroGrade(row.grade);
    hero->AddHeroHead(row.headIcon);
    hero->AddHeroName(row.nameId);
    const ActionConfigs::ActionInfos& infos = ActionConfigs::HeroActionInfos();
    // A hero without actions can't be shown, so the set-up stops here with a message in the
    // player's language, both logged and thrown.
    if (!infos.ContainsKey(actor.heroConfigId)) {
        const std::string message =
            Format(LanguageManager::ToLanguage(Texts::HeroActionsMissing), Localized(row.nameId));
        Log::Error(message);
        throw KeyError(message);
    }
    ActionExtension::EnableAction(*hero, infos[actor.heroConfigId], 0, ActionEnum::Idle);
    // The factor 0.001 turns the table's 8000 into 8, the unit of game time. The last release is
    // set to 0, so the first cooldown counts from game time 0. If the skill is unknown, no
    // component is added and GetCurSkillCD answers 0.
    if (const Ref<tables::SkillConifgDefine> skill = ToSkillConfig.Find(row.skill)) {
        hero->AddSkillCD(row.skill, static_cast<float>(skill->skillcd) * 0.001F, 0);
    }
    hero->AddDebugInfo(
        Format("{0} {1} {2}", ObjTag::Hero, actor.formationActorId, Localized(row.nameId)));
    return hero;
}

List<Ref<GameEntity>> CreateSoldiers(const Ref<wire::ActorData>& actorData,
                                     const tables::SoldierDefine& soldier) {
    List<Ref<GameEntity>> soldiers;
    if (!HasSoldierInFormation(*actorData)) {
        return soldiers;
    }
    // The number follows the hit points at the start, so a formation that enters wounded is
    // smaller: 300 of 1000 with 9 units gives 2.7, hence 3 soldiers.
    const int count = CalculateDisplaySoldierCount(actorData->squareHp, actorData->squareMaxHp,
                                                   soldier.formationUnits);
    const std::string name = Localized(soldier.nameId);
    for (int i = 0; i < count; ++i) {
        soldiers.Add(CreateSoldier(actorData, soldier, Format("{0} {1}", name, i)));
    }
    return soldiers;
}

// Starts the soldier at the formation's own position; FormationTransformSystem moves it to its
// stand point on initializing.
Ref<GameEntity> CreateSoldier(const Ref<wire::ActorData>& actorData,
                              const tables::SoldierDefine& soldier, const std::string& debugInfo) {
    const wire::ActorData& actor = *actorData;
    const GameplayConfig& config = GameplayConfig::Value();
    const Vector3 p{Finite(actor.posX, "a position"), 0, Finite(actor.posY, "a position")};
    const std::string model = GameplayNameExtension::GetLowModelName(soldier.battleModel);
    const Ref<GameEntity> entity = Game().CreateEntity();
    entity->AddCharacterModel(model);
    entity->AddCurrentTarget(0, {});
    entity->AddPosition(p);
    entity->AddTrackingPos(p);
    entity->AddSceneObject(model, SceneObjectContainerType::Character, nullptr);
    entity->AddDir(0);
    // Each soldier gets slightly different turning and walking speeds, so that the ranks don't
    // move in lockstep.
    entity->AddTrackingAngleSpeedOffset(
        Random::Range(-config.AngleTrackingSecSpeedOffset, config.AngleTrackingSecSpeedOffset));
    entity->AddTrackingPosSpeedOffset(
        Random::Range(-config.MoveTrackingSecSpeedOffset, config.MoveTrackingSecSpeedOffset));
    entity->AddScale(Vector3(config.SoldierModelScale));
    entity->AddObjTag(ObjTag::Soldier);
    entity->AddGroupFlag(actor.group);
    const ActionConfigs::ActionInfos& infos = ActionConfigs::SoldierActionInfos();
    if (!infos.ContainsKey(soldier.id)) {
        throw KeyError(Format("The action configuration has no soldier {0}", soldier.id));
    }
    // The random offset starts the idle animation at different moments, for the same reason.
    ActionExtension::EnableAction(*entity, infos[soldier.id],
                                  Random::Range(0.0F, config.ActionOffset), ActionEnum::Idle);
    entity->AddDebugInfo(debugInfo);
    return entity;
}

// Returns null if the effect has no configuration, in which case onDestroy is dropped and won't be
// called.
Ref<GameEntity> CreateEffect(SceneObjectContainerType containerType, const std::string& effectName,
                             GameEntity& target, std::function<void(GameEntity&)> onDestroy) {
    const std::string configName = GameplayNameExtension::GetBattleEffectConfigName(effectName);
    const Ref<BattleEffectConfig> config =
        GameplayConfig::GetBattleEffectConfig(containerType, configName);
    if (!config) {
        WarnOfMissingEffect("CreateEffect", configName);
        return nullptr;
    }
    const GameplayConfig& gameplay = GameplayConfig::Value();
    const Ref<GameEntity> effect = Game().CreateEntity();
    effect->AddObjTag(ObjTag::Effect);
    effect->AddSceneObject(effectName, containerType, nullptr);
    Vector3 pos = target.hasPosition() ? target.position().Pos : Vector3{};
    // Scatters hits a little on the ground plane, so that several on one target don't cover each
    // other; the height stays.
    if (config->HasOffset) {
        pos += Vector3{Random::Range(-gameplay.HitPosOffset, gameplay.HitPosOffset), 0,
                       Random::Range(-gameplay.HitPosOffset, gameplay.HitPosOffset)};
    }
    effect->AddPosition(pos);
    effect->AddDir(target.hasDir() ? target.dir().Angle : 0);
    if (target.hasScale()) {
        effect->AddScale(target.scale().Scale);
    }
    if (target.hasObjTag() && target.objTag().Tag == ObjTag::Formation) {
        effect->isEffectInFormation(true);
    }
    if (onDestroy) {
        // The component stores a callback for the general entity type. The cast holds because the
        // callback belongs to this effect, which is a GameEntity.
        effect->AddDestroyCallback([onDestroy = std::move(onDestroy)](ecs::Entity& destroyed) {
            onDestroy(static_cast<GameEntity&>(destroyed));
        });
    }
    // The position above is that of the moment of creation. Attached effects also keep a reference
    // to the target, for AttachTargetSystem to work with.
    if (config->Motion == MotionType::Attach) {
        effect->AddAttachTarget(Ref<GameEntity>(&target));
    }
    // With no override time, this sets no timer and the effect's end is left to others.
    if (!CommonUtils::IsNearZero(config->OverrideTime, Tolerance)) {
        effect->AddDestroyByRealTime(config->OverrideTime);
    }
    effect->AddDebugInfo("Effect " + effectName);
    return effect;
}

Ref<GameEntity> CreateBulletEffect(const std::string& effectName, Vector3 from, Vector3 to,
                                   int index) {
    const std::string configName = GameplayNameExtension::GetBattleEffectConfigName(effectName);
    const Ref<BattleEffectConfig> config =
        GameplayConfig::GetBattleEffectConfig(SceneObjectContainerType::Character, configName);
    if (!config) {
        WarnOfMissingEffect("CreateBulletEffect", configName);
        return nullptr;
    }
    // A shot may consist of several sections, numbered from 0. This null is intended and logs
    // nothing, unlike the one for a missing configuration.
    if (index != 0 && config->OnlyFirstSection) {
        return nullptr;
    }
    const GameplayConfig& gameplay = GameplayConfig::Value();
    const Ref<GameEntity> bullet = Game().CreateEntity();
    bullet->AddObjTag(ObjTag::Effect);
    bullet->AddDir(TransfUtils::DirToAngle(to - from));
    bullet->AddSceneObject(effectName, SceneObjectContainerType::Character, nullptr);
    // The scatter moves only the end point. The angle set above and the flight time below go by
    // the exact target.
    Vector3 end = to;
    if (config->HasOffset) {
        end += Vector3{Random::Range(-gameplay.BulletPosOffset, gameplay.BulletPosOffset), 0,
                       Random::Range(-gameplay.BulletPosOffset, gameplay.BulletPosOffset)};
    }
    if (config->Motion == MotionType::Linear || config->Motion == MotionType::Curve) {
        bullet->AddPosition(from);
        const float start = GameTime();
        // Speed stays constant, so the time grows with the distance: 20 units at speed 10 take 2
        // seconds. For a curve the straight distance counts, not the longer arc.
        const float duration = glm::distance(from, to) / config->GetSpeedOrDefault();
        Ref<ILerpPosProcessor> processor;
        if (config->Motion == MotionType::Curve) {
            bullet->AddCastAngle(0);
            bullet->AddCastCurve(Share(
                TransfUtils::QuadraticBezierCurve(from, end, config->GetCurveHeightOrDefault())));
            processor = New<OneShotCurveProcessor>();
        } else {
            processor = New<OneShotLinearProcessor>();
        }
        bullet->AddLerpPos(from, start, end, start + duration, processor);
    } else {
        // Effects that don't fly appear at the end point straight away and last for their override
        // time.
        bullet->AddPosition(end);
        bullet->AddDestroyByRealTime(config->OverrideTime);
    }
    bullet->AddDebugInfo("BulletEffect " + effectName);
    return bullet;
}

// Shoves the target away from the point of collision. A new push replaces one still going on, and
// while the component is there UpdateFormationDir leaves the facing alone.
void AddPosPushEffect(GameEntity& target, Vector3 collisionPos) {
    const GameplayConfig& config = GameplayConfig::Value();
    const Vector3 pos = target.hasPosition() ? target.position().Pos : Vector3{};
    // If the target stands exactly on the collision point, the direction is zero and so is the
    // shove.
    const Vector3 offset = Normalized(pos - collisionPos) * config.PushLerpDistance;
    const float now = GameTime();
    target.ReplacePosPushEffect(offset, now, now + config.PushLerpDuration);
    // A target without an action hierarchy is pushed as well, just without the hit action.
    if (target.hasActionHierarchy()) {
        ActionExtension::SetActionInHierarchy(target, ActionEnum::Hit, ActionPlayPriority::Action,
                                              true, true);
    }
}

}  // namespace GameplayFactory

}  // namespace r47::battle
