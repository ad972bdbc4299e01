/*
 * Links the battle view to the game server: static calls send the battle's requests, and two
 * listeners take the pushes that open a battle. A join push goes straight to GameplayController,
 * while a record push first passes the checks in LookBattleRecord. The manager keeps no battle
 * state of its own and asks the controller and the gameplay context instead.
 */
#include "game/battle/view/battle_pushes.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/facts.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/battle.h"
#include "texts/battle_scene.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"

namespace r47::battle {

R47_MANAGER(BattlePushManager);

// Code elsewhere asks this fact, and the answer is worked out afresh by IsFighting.
void BattlePushManager::OnGameDocInit() { facts::isBattleFighting.Answer({this, &IsFighting}); }

bool BattlePushManager::IsFighting() {
    // The controller is asked first, so the context's end time is consulted only while a battle is
    // updating.
    return GameplayController::IsUpdating() && GameplayContext::IsRunningTillEndTime();
}

void BattlePushManager::ReadyToJoin(std::int64_t battleId) {
    // Readiness goes out before the state request.
    ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = battleId});
    AskFightState(battleId);
}

void BattlePushManager::AskFightState(std::int64_t battleId) {
    ServerConnector::SendToGameSvr(wire::CS_PlayerFightState{.id = battleId});
}

void BattlePushManager::LeaveFight() { ServerConnector::SendToGameSvr(wire::CS_LeaveFight{}); }

void BattlePushManager::CastSkill(const wire::CS_HeroSkillRequest& request) {
    // A skill cast without a link is logged and dropped, not queued for later.
    if (!ServerConnector::GameSvrConnector().IsValid()) {
        Log::Error("Skill Request Send Failed!");
        return;
    }
    ServerConnector::SendToGameSvr(request);
}

Task<Ref<wire::SC_GetBattleRecord>> BattlePushManager::GetBattleRecord(std::string recordName) {
    // GiveNull turns a failed request into a null result, so callers must check it.
    return Request<wire::SC_GetBattleRecord>(
        wire::CS_GetBattleRecord{.recordName = std::move(recordName)}, OnFailure::GiveNull);
}

void BattlePushManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ReadyJoinBattle.Add(this, &BattlePushManager::OnScReadyJoinBattle);
    dispatcher.onSC_LookBattleRecord.Add(this, &BattlePushManager::OnScLookBattleRecord);
}

void BattlePushManager::OnScReadyJoinBattle(const Ref<wire::SC_ReadyJoinBattle>& message) {
    GameplayController::JoinBattle(message);
}

void BattlePushManager::OnScLookBattleRecord(const Ref<wire::SC_LookBattleRecord>& message) {
    // The task isn't awaited: the handler returns while the question or the playback may still be
    // running. LookBattleRecord therefore takes its Ref by value, which keeps the message alive.
    LookBattleRecord(message);
}

Task<> BattlePushManager::LookBattleRecord(Ref<wire::SC_LookBattleRecord> message) {
    // A record pushed during either of these is dropped without a question and isn't kept for
    // later.
    if (facts::inWarBoard() || facts::invasionCounterAttackOpen()) {
        co_return;
    }
    if (!message->record) {
        Log::Error("The server pushed a battle record without its record");
        co_return;
    }
    // The question appears only when the setting is on; with it off, the record plays at once.
    if (AppSettings::Value().QueryEnterBattle &&
        !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::BattleLookRecordAsk))) {
        co_return;
    }
    co_await GameplayController::PlayRecord(message->record);
}

}  // namespace r47::battle
