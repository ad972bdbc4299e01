// The tick cache, the processing of released ticks and their events, and game time.
#include <cmath>

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "core/engine_utils.h"
#include "engine/scene/time.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"
#include "net/codec.h"
#include "net/record.h"
#include "net/server_connector.h"

namespace r47::battle {

using namespace GameplayContext;
using namespace TabtoyLoaderExtension;

// TickCache

TickCache TickCache::Of(const wire::TickData& tick, bool isAheadTick) {
    // Null events are stripped before encoding. The tick is const, so it is copied for that, but
    // only when it has such an event.
    const auto missing = [](const Ref<wire::TickEvent>& event) { return !event; };
    std::string bytes;
    if (tick.tickEvents.Exists(missing)) {
        wire::TickData whole = tick;
        whole.tickEvents.RemoveAll(missing);
        bytes = Encode(whole);
    } else {
        bytes = Encode(tick);
    }
    // The encoded bytes sit behind a shared pointer, so copying a TickCache or queuing its tick
    // does not copy the payload.
    return {tick.order, std::make_shared<const std::string>(std::move(bytes)), isAheadTick};
}

// Each call decodes a new object, so changes made by a caller do not reach the cache. A cache
// without bytes gives null.
Ref<wire::TickData> TickCache::TickData() const {
    return Bytes ? Decode<wire::TickData>(*Bytes) : nullptr;
}

std::string TickCache::ToString() const {
    std::string text = Format("\nOrder:{0} IsAhead:{1}", Order, IsAheadTick);
    if (const Ref<wire::TickData> tick = TickData()) {
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            text += "\n* " + Dump(event);
        }
    }
    return text;
}

// Searches the dumped text of each event instead of its fields, so any kind of event that prints
// the id is found. Returns an empty string, without the header, when none matches.
std::string TickCache::ToStringForActor(int actorId) const {
    std::string text;
    const Ref<wire::TickData> tick = TickData();
    if (!tick) {
        return text;
    }
    // The character after the number ends the match, so actor 1 is not found in the text of actor
    // 12.
    const std::string comma = Format("ActorId:{0},", actorId);
    const std::string blank = Format("ActorId:{0} ", actorId);
    for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
        const std::string dump = Dump(event);
        if (dump.find(comma) != std::string::npos || dump.find(blank) != std::string::npos) {
            text += "\n* " + dump;
        }
    }
    return text.empty() ? text : Format("\nOrder:{0} IsAhead:{1}", Order, IsAheadTick) + text;
}

// CacheTickProcessor

CacheTickProcessor::CacheTickProcessor(int order, Sender send)
    : lastAvailableTickOrder_(order), send_(std::move(send)) {
    slots_.Reserve(TickCacheStartCapacity);
}

Ref<wire::TickData> CacheTickProcessor::GetNextAvailableTickData() {
    if (available_.empty()) {
        return nullptr;
    }
    // The pointer is moved out before the pop, which keeps the bytes alive for decoding.
    const std::shared_ptr<const std::string> bytes = std::move(available_.front());
    available_.pop_front();
    return Decode<wire::TickData>(*bytes);
}

// Slots are indexed by tick order. A batch fills its slots, then the unbroken run after the last
// available order is queued for play, and any gap left behind that run is requested from the
// server.
void CacheTickProcessor::AddTickCache(const List<Ref<wire::TickData>>& ticks, bool isAheadTick) {
    GameContext& game = Game();
    const double now = Time::Now();
    // The first batch has no earlier time stamp, so its delta is 0.
    const double previous = game.hasTickDeltaTime() ? game.tickDeltaTime().TimeStamp : now;
    game.ReplaceTickDeltaTime(static_cast<float>(now - previous), now);
    for (const Ref<wire::TickData>& tick : ticks) {
        if (!tick || tick->order < 0) {
            continue;
        }
        const int order = tick->order;
        // Bounds how far one tick can make the slot list grow in the loop below.
        if (order - lastAvailableTickOrder_ > MaxTicksAhead) {
            Log::Error(
                "The server sent a tick of order {0}, {1} ahead of the last one; it is refused",
                order, order - lastAvailableTickOrder_);
            continue;
        }
        // Adds empty slots up to the new order; with 3 slots, order 5 adds slots 3, 4 and 5. Real
        // time moves on for a normal batch. For an ahead batch it moves only when the last slot
        // held a normal tick, which is why that is read before the new slot is added.
        while (order >= slots_.Count()) {
            const bool lastWasNormal =
                slots_.Count() > 0 && slots_.Last() && !slots_.Last()->IsAheadTick;
            slots_.Add(std::nullopt);
            if (!isAheadTick || lastWasNormal) {
                SetGameRealTime(ToTickOrderTime(order));
            }
        }
        // A repeated order overwrites its slot, but a tick already queued keeps its old bytes, and
        // it is not queued again because the last available order never goes back.
        slots_[order] = TickCache::Of(*tick, isAheadTick);
    }
    // With 4 as the last order and slots 5 and 7 filled, this queues 5 and stops at 6; the check
    // below then requests 6.
    while (lastAvailableTickOrder_ + 1 < slots_.Count() && slots_[lastAvailableTickOrder_ + 1]) {
        ++lastAvailableTickOrder_;
        available_.push_back(slots_[lastAvailableTickOrder_]->Bytes);
    }
    if (lastAvailableTickOrder_ + 1 < slots_.Count()) {
        RequestMissingTick(FindMissingTickOrder());
    }
}

List<TickCache> CacheTickProcessor::GetAllTickCaches() const {
    List<TickCache> all;
    for (const std::optional<TickCache>& slot : slots_) {
        if (slot) {
            all.Add(*slot);
        }
    }
    return all;
}

// Begins after the last available order, with a floor of 0 so that a negative starting order
// cannot become a slot index.
List<int> CacheTickProcessor::FindMissingTickOrder() const {
    List<int> missing;
    for (int order = std::max(lastAvailableTickOrder_ + 1, 0); order < slots_.Count(); ++order) {
        if (!slots_[order]) {
            missing.Add(order);
        }
    }
    return missing;
}

// Expired entries only make their orders eligible again. Nothing is sent from here; the next
// AddTickCache that still finds the gap repeats the request.
void CacheTickProcessor::Update(float deltaTime) {
    for (auto& [order, left] : requesting_) {
        left -= deltaTime;
    }
    requesting_.RemoveAll([](const std::pair<int, float>& entry) { return entry.second <= 0; });
}

void CacheTickProcessor::RequestMissingTick(const List<int>& orders) {
    wire::CS_TickRequest request;
    for (const int order : orders) {
        // An order still cooling down was asked for recently, so it is left out; the rest travel
        // together in one request.
        if (requesting_.Exists(
                [&](const std::pair<int, float>& entry) { return entry.first == order; })) {
            continue;
        }
        requesting_.Add({order, TickRequestCoolDown});
        request.tickOrders.Add(order);
    }
    if (request.tickOrders.Count() == 0) {
        return;
    }
    // A sender given to the constructor takes the place of the game server connection.
    if (send_) {
        send_(request);
    } else {
        ServerConnector::GameSvrMsgSender().Send(request, true);
    }
}

// Events

namespace {

GameEntity* FormationOf(int actorId) {
    if (actorId == 0) {
        return nullptr;
    }
    return GetActorEntityById(actorId);
}

// The effect's name comes from the attacker's hero and the skill's action, but the effect is
// created on the target. Skill id 0 or user id 0 means there is no hero hit to show.
void HandleHeroHitEffect(GameEntity& target, int skillId, int useId, int actionEventIndex) {
    if (skillId == 0 || useId == 0) {
        return;
    }
    GameEntity* attacker = GetActorEntityById(useId);
    const Ref<tables::SkillConifgDefine> skill = ToSkillConfig.Find(skillId);
    if (!attacker || !skill || !attacker->hasFormationChildren()) {
        return;
    }
    const Ref<GameEntity>& hero = attacker->formationChildren().Hero;
    if (!hero || !hero->hasCharacterModel() || !hero->hasActionConfig()) {
        return;
    }
    const auto action = static_cast<ActionEnum>(skill->action);
    const Ref<ActionInfo> config = GetActionConfig(*hero, action);
    if (!config || config->actionEvents.Count() == 0) {
        Log::Warning("{0}_{1} have no action event!", hero->characterModel().ModelName, action);
        return;
    }
    // The server's index may be negative; the remainder is taken as non-negative.
    const int count = config->actionEvents.Count();
    // With 3 events, index -1 gives 2 and index 7 gives 1.
    const int index =
        static_cast<int>(((static_cast<std::int64_t>(actionEventIndex) % count) + count) % count);
    const std::string& hitEffect = config->actionEvents[index].hitEffect;
    if (!hitEffect.empty()) {
        GameplayFactory::CreateEffect(SceneObjectContainerType::Character, hitEffect, target);
    }
}

// Credits the full damage plus hudunNum, not the hit points actually lost: 50 and 20 against a
// target with 30 left still add 70.
void HandleDamageCountEvent(const wire::RaiseDamageEvent& event) {
    if (event.useId == 0) {
        return;
    }
    GameEntity* attacker = GetActorEntityById(event.useId);
    if (!attacker) {
        return;
    }
    if (!attacker->hasDamageCount()) {
        throw Error(Format("HandleRaiseDamageEvent:: actor doesn't have DamageCount component!{0}",
                           event.useId));
    }
    // Summed in 64 bits because two int values can overflow an int.
    const std::int64_t dealt = static_cast<std::int64_t>(event.num) + event.hudunNum;
    const DamageCountComponent count = attacker->damageCount();
    if (event.type == wire::DamageEnum::Skill) {
        attacker->ReplaceDamageCount(count.Attack, count.Skill + dealt);
    } else {
        attacker->ReplaceDamageCount(count.Attack + dealt, count.Skill);
    }
}

// Hit points and the group total change by the clamped amount, while the delta carries the raw
// one. With 30 left, a num of 50 and a hudunNum of 10 take 30 and record -60. The exceptions
// thrown here are caught per event in ProcessTicksSystem.
void HandleRaiseDamageEvent(const wire::RaiseDamageEvent& event) {
    GameEntity* target = FormationOf(event.actorId);
    if (!target) {
        return;
    }
    if (!target->hasHp()) {
        throw Error(
            Format("HandleRaiseDamageEvent:: actor doesn't have hp component!{0}", event.actorId));
    }
    const int hp = target->hp().Hp;
    // A negative number from the server takes nothing, rather than healing past the full.
    const int taken = std::clamp(event.num, 0, std::max(hp, 0));
    target->ReplaceHp(hp - taken);
    if (target->hasHpDelta()) {
        target->ReplaceHpDelta(-(static_cast<std::int64_t>(event.num) + event.hudunNum),
                               static_cast<int>(event.type));
    }
    if (target->hasGroupFlag()) {
        if (GameEntity* group = GetGroupEntityByIndex(target->groupFlag().GroupIndex);
            group && group->hasGroupTotalHp()) {
            // Uses the same amount the target lost, so overkill does not pull the group's total
            // below the sum of its members.
            group->ReplaceGroupTotalHp(group->groupTotalHp().Hp - taken);
        }
    }
    HandleHeroHitEffect(*target, event.skillId, event.useId, event.actionEventIndex);
    // Comes last because it throws when the attacker has no damage count; the target's changes and
    // the hit effect are done by then.
    HandleDamageCountEvent(event);
}

void HandleHealEvent(const wire::HealEvent& event) {
    GameEntity* target = FormationOf(event.actorId);
    if (!target) {
        return;
    }
    if (!target->hasHp()) {
        throw Error(Format("HandleHealEvent:: actor doesn't have hp component!{0}", event.actorId));
    }
    const int hp = target->hp().Hp;
    // Without a maximum there is no room, so nothing is healed. At 90 of 100, a heal of 25 adds
    // 10, while the delta below still records 25.
    const int room = target->hasMaxHp() ? std::max(target->maxHp().MaxHp - hp, 0) : 0;
    const int added = std::clamp(event.num, 0, room);
    target->ReplaceHp(hp + added);
    if (target->hasHpDelta()) {
        target->ReplaceHpDelta(event.num, 0);
    }
    if (target->hasGroupFlag()) {
        if (GameEntity* group = GetGroupEntityByIndex(target->groupFlag().GroupIndex);
            group && group->hasGroupTotalHp()) {
            group->ReplaceGroupTotalHp(group->groupTotalHp().Hp + added);
        }
    }
}

void HandleMovingSpeedEvent(const wire::MovingSpeedEvent& event) {
    GameEntity* formation = FormationOf(event.actorId);
    if (!formation) {
        return;
    }
    if (!formation->hasObjTag() || formation->objTag().Tag != ObjTag::Formation) {
        throw Error("only formation is allowed to change moving speed! " + Dump(event));
    }
    // A missing speed means standing still. The wire's y goes to z, as with the skill direction in
    // UpdateHeroStatus.
    const float x = event.speed ? Finite(event.speed->x, "a moving speed") : 0;
    const float y = event.speed ? Finite(event.speed->y, "a moving speed") : 0;
    formation->ReplaceTickMovingSpeed({x, 0, y});
}

void HandleFormationTargetEvent(const wire::FormationTargetEvent& event) {
    GameEntity* formation = FormationOf(event.actorId);
    if (!formation) {
        return;
    }
    formation->ReplaceCurrentTarget(event.formationTargetId, {});
    // The soldiers choose their action from the formation's target, so they must be updated after
    // it is replaced, even though the status has not changed.
    ActorStatusProcessor::UpdateSoldiersStatus(*formation);
}

void HandleChangeStatusEvent(const wire::StatusChangeEvent& event) {
    if (GameEntity* formation = FormationOf(event.actorId)) {
        ActorStatusProcessor::FormationStatusEnterAction(*formation, event);
    }
}

void HandleEnergyEvent(const wire::EnergyEvent& event) {
    GameEntity* formation = GetActorEntityById(event.actorId);
    if (!formation) {
        return;
    }
    if (!formation->hasEnergy()) {
        throw Error(
            Format("HandleEnergyEvent:: actor doesn't have energy component!{0}", event.actorId));
    }
    // The fraction is dropped towards zero: 12.9 becomes 12.
    formation->ReplaceEnergy(std::trunc(Finite(event.num, "an energy")));
}

void HandleGameEndEvent(const Ref<wire::GameEndEvent>& event) {
    GameContext& game = Game();
    game.ReplaceGameEnd(event);
    // From this stage on, ProcessTicksSystem extends the time limit and NetTimeScaleSystem holds
    // the scale at 1.
    game.ReplaceBattleStage(BattleStage::End);
    Log::Info("GameEnd");
}

void HandleMissEvent(const wire::MissEvent& event) {
    if (GameEntity* formation = FormationOf(event.actorId)) {
        formation->ReplaceMissFlag(true);
    }
}

// Buffs are the server's business; the client shows none of them.
void HandleBuffEvent(const wire::BuffEvent&) {}

void HandleDisplayCmd(const wire::DisplayCmdEvent& event) {
    if (event.actorId == 0 || event.cmdName.empty()) {
        return;
    }
    GameEntity* formation = GetActorEntityById(event.actorId);
    if (!formation) {
        return;
    }
    // Any nonzero option adds the command and zero removes it. The user id is passed on as the
    // source actor, which the push command cannot do without.
    if (event.optionCmd != 0) {
        DisplayCmdsProcessor::AddDisplayCmd(*formation, event.cmdName, event.useId);
    } else {
        DisplayCmdsProcessor::RemoveDisplayCmd(*formation, event.cmdName);
    }
}

void HandleKillEvent(const Ref<wire::KillEvent>& event) {
    GameEntity* formation = FormationOf(event->actorId);
    if (!formation) {
        return;
    }
    if (!formation->hasHeroKillCount()) {
        throw Error(
            Format("HandleKillEvent: actor dosen't has killCount component! {0}", event->killerId));
    }
    // The list is copied, extended and put back through Replace, so the change goes through the
    // component's replacement instead of an edit in place.
    List<Ref<wire::KillEvent>> kills = formation->heroKillCount().KillData;
    kills.Add(event);
    formation->ReplaceHeroKillCount(std::move(kills));
    if (formation->hasFormationChildren() && formation->formationChildren().Hero) {
        // Language id 0 means no text is configured; the announcement is still raised, with an
        // empty string.
        const int text = GameplayConfig::Value().LoseLanguageId;
        Hooks().OnKillAnnounced.Invoke(*formation->formationChildren().Hero,
                                       text ? LanguageManager::ToLanguage(text) : std::string());
    }
}

}  // namespace

namespace TickEventProcessor {

// Handles the first member that is set and ignores the rest, so an event is expected to carry one
// kind. The game end and kill events are passed as Refs because their handlers store them.
void Process(const wire::TickEvent& event) {
    if (event.damage) {
        HandleRaiseDamageEvent(*event.damage);
    } else if (event.heal) {
        HandleHealEvent(*event.heal);
    } else if (event.move) {
        HandleMovingSpeedEvent(*event.move);
    } else if (event.formationTarget) {
        HandleFormationTargetEvent(*event.formationTarget);
    } else if (event.status) {
        HandleChangeStatusEvent(*event.status);
    } else if (event.energy) {
        HandleEnergyEvent(*event.energy);
    } else if (event.gameEnd) {
        HandleGameEndEvent(event.gameEnd);
    } else if (event.miss) {
        HandleMissEvent(*event.miss);
    } else if (event.buff) {
        HandleBuffEvent(*event.buff);
    } else if (event.displayCmd) {
        HandleDisplayCmd(*event.displayCmd);
    } else if (event.killer) {
        HandleKillEvent(event.killer);
    }
}

}  // namespace TickEventProcessor

// Systems

void ProcessTicksSystem::Execute() {
    // Plays at most one tick per call. The tick's events run first, then its order and time limit
    // are published, and last comes any action registered for that order.
    GameContext& game = *context_;
    if (game.isPauseTick()) {
        return;
    }
    ICacheTickProcessor& cache = *game.cachedTicks().CacheTickProcessor;
    if (!cache.HasNextAvailableTick()) {
        return;
    }
    // The next tick waits until this frame would carry game time past the current limit. With a
    // limit of 1.0 and a frame of 0.016, a time of 0.97 waits and 0.99 goes on.
    if (!(game.gameTime().Time + EngineUtils::FrameDeltaTime() > game.curMaxGameTime().Time)) {
        return;
    }
    // Taken only after the checks above, since a tick leaves the queue once it is read.
    const Ref<wire::TickData> tick = cache.GetNextAvailableTickData();
    for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
        if (!event) {
            continue;
        }
        // One event's failure is logged and its tick goes on: the later events, its order and its
        // time limit would otherwise be lost for good.
        try {
            TickEventProcessor::Process(*event);
        } catch (...) {
            Log::Exception(Format("tick {0}", tick->order), std::current_exception());
        }
    }
    game.ReplaceTick(tick->order);
    float limit = ToTickOrderTime(tick->order);
    // Read after the events because this very tick may have ended the game; the extra time then
    // lets game time run on past the last tick.
    if (game.battleStage().Stage == BattleStage::End) {
        limit += GameplayConfig::Value().GameEndTime;
    }
    game.ReplaceCurMaxGameTime(limit);
    if (game.hasTickOrderEvent()) {
        const Dict<int, Action<>>& events = game.tickOrderEvent().EventMap;
        if (events.ContainsKey(tick->order)) {
            // The action is copied before the call, so it stays valid if it changes the map it
            // came from.
            const Action<> action = events[tick->order];
            action();
        }
    }
}

UpdateCacheProcessorSystem::UpdateCacheProcessorSystem(GameContext& context)
    : cache_(context.cachedTicks().CacheTickProcessor) {}

// Uses frame time, so request cool-downs keep running while game time is paused.
void UpdateCacheProcessorSystem::Execute() { cache_->Update(Time::DeltaTime()); }

void GameTimeSystem::Execute() {
    GameContext& game = *context_;
    if (game.gameTimePaused().IsPaused) {
        // The delta has to be cleared, or its readers would go on using the last frame's step. A
        // pause does not count as blocking time.
        game.ReplaceDeltaGameTime(0);
        return;
    }
    if (game.battleStage().Stage == BattleStage::Ready) {
        return;
    }
    const float time = game.gameTime().Time;
    const float want = Time::DeltaTime() * game.netTimeScale().GameTimeScale;
    const float next = std::min(time + want, game.curMaxGameTime().Time);
    const float delta = next - time;
    game.ReplaceDeltaGameTime(delta);
    if (delta > 0) {
        game.ReplaceGameTime(next);
    }
    game.ReplaceGameBlockingTime(game.gameBlockingTime().Time + want - delta);
}

// Sets the speed of game time from how much received time is still unplayed; GameTimeSystem
// multiplies its frame time by the result.
void NetTimeScaleSystem::Execute() {
    GameContext& game = *context_;
    if (game.battleStage().Stage == BattleStage::End) {
        game.ReplaceNetTimeScale(0, 1);
        return;
    }
    // The last available order stops at the first gap, so ticks received beyond a missing one do
    // not count as buffer.
    const float buffer =
        std::min(GameRealTime(), ToTickOrderTime(LastAvailableTickOrder())) - game.gameTime().Time;
    // The curve works in hundredths on both axes: a buffer of 0.25 is looked up at 25, and a
    // result of 120 means a scale of 1.2.
    const float scale = GameplayConfig::Value().NetScaleCurve.Evaluate(buffer * 100) * 0.01F;
    game.ReplaceNetTimeScale(buffer, scale);
}

void PauseGameWhenDisconnect::Initialize() {
    // The flag keeps a repeated Initialize from subscribing twice, which would run the handler
    // twice per change.
    if (!subscribed_) {
        ServerConnector::GameSvrConnector().OnServerStateChanged.Add(
            this, &PauseGameWhenDisconnect::OnServerStateChanged);
        subscribed_ = true;
    }
}

// The event holds a pointer to this object, so this must run before the object is destroyed.
// Clearing the flag lets Initialize subscribe again.
void PauseGameWhenDisconnect::TearDown() {
    if (subscribed_) {
        ServerConnector::GameSvrConnector().OnServerStateChanged.RemoveAll(this);
        subscribed_ = false;
    }
}

// Each state other than Verified pauses, including the steps of connecting; only reaching Verified
// lifts the pause.
void PauseGameWhenDisconnect::OnServerStateChanged(ServerState state) {
    GameTimePaused(state != ServerState::Verified);
}

}  // namespace r47::battle
