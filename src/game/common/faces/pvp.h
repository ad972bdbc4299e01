// What other features may ask of rallies, teams and the arena: the windows they open. Defined in
// game/pvp/.
#pragma once

#include "net/wire/rally.h"
#include "net/wire/worldmap.h"

namespace r47::UIUtils {

// The war hall of the lord's guild, once the server has listed its rallies.
Task<> OpenGangBattleWindow();
// The window that starts a rally on a map object: its model, its id, its scene type and sub-type,
// its cell and the guild that holds it; for a lord's city, which no table names, also the lord's
// name and power as the map has them.
void OpenMassWindow(int defineId, std::int64_t id, int monsterType, int type, int x, int y,
                    std::string gangName, std::string lordName = {}, std::int64_t lordPower = 0);
// One rally, asked of the server; a tip when it is gone.
Task<> OpenMassWindow(std::int64_t playerId, int armyId, std::int64_t massId);
// One call for help of a guild member under attack; a tip when it has ended.
Task<> OpenMassHelpWindow(std::int64_t playerId, int armyId, std::int64_t helpId);
// The hall of teams, once the server has listed them.
Task<> OpenTeamWindow();
// One team, asked of the server.
Task<> OpenTeamInfoWindow(std::int64_t teamId);
void OpenTeamInfoWindow(const Ref<wire::TeamInfoMsg>& team);
// The team to form against a boss that has none.
void OpenTeamInfoWindow(int sceneType, int sceneTypeSub, const Ref<wire::SC_BossInfo>& boss);
// The choice of an army to send against a target of the map: its scene type, its id and the kind
// of march, each as decimal text, of which one that is no number counts as 0.
void GoToBattle(const std::string& sceneType, const std::string& id, const std::string& gotoType);
// The same with numbers; the chooser's button always reads as a march.
void SetArmy(int sceneType, std::int64_t GangBattleTargetId, int gotoType, std::string btnName);
// Asks for the arena's panel anew: the opponents on offer, or null without a reply.
Task<Ref<wire::SC_OpenPvpPanel>> RequestPvpPanel();

}  // namespace r47::UIUtils
