/*
 * Sends the team actions to the server as requests and passes pushed team messages on as events. A
 * pushed list is also kept in listInfo, which decides whether the city button shows, while team
 * records and kick notices go straight to the listeners. The share cool-down rests on lastTime
 * alone: SetTime stamps it, and IsBtnInCD and CoolDownEnd measure from it.
 */
#include "game/common/pvp/team_manager.h"

#include "app/manager_registry.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(TeamManager);

void TeamManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_TeamListInfo.Add(this, &TeamManager::OnListInfo);
    dispatcher.onSC_TeamInfo.Add(this, &TeamManager::OnTeamInfoChange);
    dispatcher.onSC_TeamKickSucc.Add(this, &TeamManager::OnKickOrQuit);
}

Task<bool> TeamManager::CreateTeam(int sceneType, int sceneTypeSub, int armyId,
                                   std::int64_t targetId, int posX, int posY, int limitPower) {
    // Designated initializers must follow the order in which the message declares its fields, so
    // limtPower stands before id and the position here, unlike in the parameter list.
    return UIUtils::NormalRequest(wire::CS_TeamCrate{.sceneType = sceneType,
                                                     .sceneTypeSub = sceneTypeSub,
                                                     .armyId = armyId,
                                                     .limtPower = limitPower,
                                                     .id = targetId,
                                                     .posx = posX,
                                                     .posy = posY});
}

Task<bool> TeamManager::KickTeam(std::int64_t teamId, std::int64_t playerId, int armyId) {
    return UIUtils::NormalRequest(
        wire::CS_TeamKick{.teamId = teamId, .playerId = playerId, .armyId = armyId});
}

Task<bool> TeamManager::CancelTeam(std::int64_t teamId) {
    return UIUtils::NormalRequest(wire::CS_TeamCancel{.teamId = teamId});
}

Task<bool> TeamManager::QuitTeam(std::int64_t teamId, int armyId) {
    return UIUtils::NormalRequest(wire::CS_TeamQuit{.teamId = teamId, .armyId = armyId});
}

Task<bool> TeamManager::JoinTeam(int myArmyId, std::int64_t tarPlayerId, int tarArmyId,
                                 std::int64_t teamId) {
    return UIUtils::NormalRequest(wire::CS_TeamJion{.myArmyId = myArmyId,
                                                    .tarPlayerId = tarPlayerId,
                                                    .tarArmyId = tarArmyId,
                                                    .teamId = teamId});
}

Task<bool> TeamManager::StartTeam(std::int64_t teamId) {
    return UIUtils::NormalRequest(wire::CS_TeamGo{.teamId = teamId});
}

Task<bool> TeamManager::SetPower(std::int64_t teamId, std::int64_t power) {
    return UIUtils::NormalRequest(wire::CS_TeamLimtPower{.teamId = teamId, .power = power});
}

Task<bool> TeamManager::RefreshTeam(std::int64_t teamId) {
    return UIUtils::NormalRequest(wire::CS_TeamRef{.teamId = teamId});
}

Task<Ref<wire::SC_TeamInfo>> TeamManager::GetTeamInfo(std::int64_t teamId) {
    return Request<wire::SC_TeamInfo>(wire::CS_TeamInfo{.teamId = teamId}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_TeamListInfo>> TeamManager::GetTeamList(int type) {
    return Request<wire::SC_TeamListInfo>(wire::CS_TeamListInfo{.type = type}, OnFailure::GiveNull);
}

// The null test comes first because listInfo stays null until the first list is stored.
bool TeamManager::ShowCityBtn() const { return listInfo && !listInfo->info.IsEmpty(); }

void TeamManager::SetTime() { lastTime = UIUtils::ClientTimeMillisecond(); }

std::int64_t TeamManager::CoolDownEnd() const {
    // Both terms are milliseconds: a share at 1000000 with a setting of 60000 ends at 1060000.
    // Before the first share the sum means nothing, so ask IsBtnInCD first.
    return lastTime + TabtoyLoader::GlobalConfig()->teamChatHrefTime;
}

bool TeamManager::IsBtnInCD() const {
    // A lastTime of 0 stands for no share yet. The end itself still counts as cooling down: with a
    // setting of 60000, the button is held at 60000 ms and free at 60001.
    return lastTime != 0 && UIUtils::ClientTimeMillisecond() - lastTime <=
                                TabtoyLoader::GlobalConfig()->teamChatHrefTime;
}

void TeamManager::OnListInfo(const Ref<wire::SC_TeamListInfo>& list) {
    // Stored before the event goes out, so a listener that calls ShowCityBtn already gets the
    // answer for the new list.
    listInfo = list;
    OnListChange.Invoke(list);
}

void TeamManager::OnTeamInfoChange(const Ref<wire::SC_TeamInfo>& info) {
    OnTeamChange.Invoke(info->teamInfo);
}

void TeamManager::OnKickOrQuit(const Ref<wire::SC_TeamKickSucc>& message) {
    // listInfo is left as it is, so ShowCityBtn keeps its answer until another list is stored.
    OnQuit.Invoke(message->oper);
}

}  // namespace r47
