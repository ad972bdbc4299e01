// The ways into the war hall, the rallies and the teams that other features take.
#include "app/language_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/pvp.h"
#include "game/common/faces/world.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/gang_battle_window.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "game/pvp/rally/windows/mass_window.h"
#include "game/pvp/rally/windows/team_info_window.h"
#include "game/pvp/rally/windows/team_window.h"
#include "texts/chat.h"
#include "texts/city.h"
#include "texts/pvp_rally.h"
#include "texts/warboard_chapters.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

Task<> UIUtils::OpenGangBattleWindow() {
    if (!co_await Manager<MassManager>().GetMassLists()) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangBattleWindow>()) {
        window->ShowData();
    }
}

void UIUtils::OpenMassWindow(int defineId, std::int64_t id, int monsterType, int type, int x, int y,
                             std::string gangName) {
    if (const auto window = UIManager::Instance().OpenWindow<MassWindow>()) {
        window->ShowData(defineId, id, monsterType, type, x, y, std::move(gangName));
    }
}

Task<> UIUtils::OpenMassWindow(std::int64_t playerId, int armyId, std::int64_t massId) {
    const Handle<MassManager> mass = FindManager<MassManager>();
    if (!mass) {
        co_return;
    }
    const Ref<wire::SC_MassInfo> info = co_await mass->GetMassInfo(playerId, armyId, massId);
    if (!info) {
        SimpleTips(Localized(Texts::ChatRallyLinkBroken));
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp)) {
        window->ShowMassData(info);
    }
}

Task<> UIUtils::OpenMassHelpWindow(std::int64_t playerId, int armyId, std::int64_t) {
    const Handle<WarningTowerManager> tower = FindManager<WarningTowerManager>();
    if (!tower) {
        co_return;
    }
    const Ref<wire::SC_WarnHelpInfoMore> info = co_await tower->GetHelpInfo(playerId, armyId);
    if (!info) {
        SimpleTips(Localized(Texts::HelpRequestGone));
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp)) {
        window->ShowHelpInfo(info);
    }
}

Task<> UIUtils::OpenTeamWindow() {
    const Ref<wire::SC_TeamListInfo> list = co_await Manager<TeamManager>().GetTeamList(0);
    if (!list) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TeamWindow>()) {
        window->ShowData(list);
    }
}

Task<> UIUtils::OpenTeamInfoWindow(std::int64_t teamId) {
    const Handle<TeamManager> teams = FindManager<TeamManager>();
    if (!teams) {
        co_return;
    }
    if (const Ref<wire::SC_TeamInfo> reply = co_await teams->GetTeamInfo(teamId)) {
        OpenTeamInfoWindow(reply->teamInfo);
    }
}

void UIUtils::OpenTeamInfoWindow(const Ref<wire::TeamInfoMsg>& team) {
    if (!team) {
        return;
    }
    if (const auto window =
            UIManager::Instance().OpenWindow<TeamInfoWindow>({.oldTop = OldTop::Close})) {
        window->ShowData(team);
    }
}

void UIUtils::OpenTeamInfoWindow(int sceneType, int sceneTypeSub,
                                 const Ref<wire::SC_BossInfo>& boss) {
    if (const auto window =
            UIManager::Instance().OpenWindow<TeamInfoWindow>({.oldTop = OldTop::Close})) {
        window->ShowCreateData(sceneType, sceneTypeSub, boss);
    }
}

void UIUtils::GoToBattle(const std::string& sceneType, const std::string& id,
                         const std::string& gotoType) {
    SetArmy(TryParseInt(sceneType).value_or(0), TryParseInt(id).value_or(0),
            TryParseInt(gotoType).value_or(0), {});
}

void UIUtils::SetArmy(int sceneType, std::int64_t GangBattleTargetId, int gotoType,
                      std::string /*btnName*/) {
    OpenArmyChooser(Unowned([sceneType, GangBattleTargetId, gotoType](int army) {
                        SendGotoBattle(sceneType, GangBattleTargetId, army,
                                       static_cast<wire::GotoType>(gotoType));
                    }),
                    Localized(Texts::WarChapterSetOut), true, true);
}

}  // namespace r47
