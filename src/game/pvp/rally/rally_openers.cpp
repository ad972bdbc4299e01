// The ways into the war hall, the rallies and the teams that other features take.
#include "app/language_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/pvp.h"
#include "game/common/faces/world.h"
#include "game/common/jumps.h"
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
namespace {

// The three numbers of a rally or a call for help that a chat link carries, "player:army:id"; a
// part missing or no number gives the tip.
std::optional<std::tuple<std::int64_t, int, std::int64_t>> ThreeParts(const std::string& content,
                                                                      int tip) {
    const List<std::string> parts = Split(content, ':');
    const std::optional<std::int64_t> playerId = TryParseLong(parts.GetOr(0));
    const std::optional<int> armyId = TryParseInt(parts.GetOr(1));
    const std::optional<std::int64_t> id = TryParseLong(parts.GetOr(2));
    if (!playerId || !armyId || !id) {
        UIUtils::SimpleTips(tip);
        return std::nullopt;
    }
    return std::tuple{*playerId, *armyId, *id};
}

void JoinTeam(const std::string& content) {
    // The link is a player's: a team id that is no number leads nowhere.
    const std::optional<std::int64_t> teamId = TryParseLong(Split(content, ':').GetOr(0));
    if (!teamId) {
        UIUtils::SimpleTips(Localized(Texts::TeamLinkBroken));
        return;
    }
    UIUtils::OpenTeamInfoWindow(*teamId);
}

// The window that asked closes once the team marches.
Task<> StartTeam(std::int64_t teamId, Handle<WindowBase> asker) {
    if (co_await Manager<TeamManager>().StartTeam(teamId) && asker) {
        asker->FinishWindow();
    }
}

}  // namespace

Task<> UIUtils::OpenGangBattleWindow() {
    if (!co_await Manager<MassManager>().GetMassLists()) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangBattleWindow>()) {
        window->ShowData();
    }
}

void UIUtils::OpenMassWindow(int defineId, std::int64_t id, int monsterType, int type, int x, int y,
                             std::string gangName, std::string lordName, std::int64_t lordPower) {
    if (const auto window = UIManager::Instance().OpenWindow<MassWindow>()) {
        window->ShowData(defineId, id, monsterType, type, x, y, std::move(gangName),
                         std::move(lordName), lordPower);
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

R47_JUMP(Jumps::ChatLink("mass"), [](const JumpArgs& args) {
    if (const auto parts = ThreeParts(args.Text(0), Texts::ChatRallyLinkBroken)) {
        const auto [playerId, armyId, massId] = *parts;
        UIUtils::OpenMassWindow(playerId, armyId, massId);
    }
});
R47_JUMP(Jumps::ChatLink("help"), [](const JumpArgs& args) {
    if (const auto parts = ThreeParts(args.Text(0), Texts::HelpRequestGone)) {
        const auto [playerId, armyId, helpId] = *parts;
        UIUtils::OpenMassHelpWindow(playerId, armyId, helpId);
    }
});
R47_JUMP(Jumps::ChatLink("joinTeam"), [](const JumpArgs& args) { JoinTeam(args.Text(0)); });

R47_JUMP("OpenGangBattleWindow", [](const JumpArgs&) { UIUtils::OpenGangBattleWindow(); });
// One rally: its leader, his army and the rally's id.
R47_JUMP("OpenMassInfoWindow", [](const JumpArgs& args) {
    UIUtils::OpenMassWindow(args.Long(0).value_or(0), args.Int(1).value_or(0),
                            args.Long(2).value_or(0));
});
// A rally to start on a map object: its model, its id, its scene type and sub-type, its cell and
// the guild that holds it; for a lord's city, the lord's name and power.
R47_JUMP("OpenMassWindow", [](const JumpArgs& args) {
    UIUtils::OpenMassWindow(args.Int(0).value_or(0), args.Long(1).value_or(0),
                            args.Int(2).value_or(0), args.Int(3).value_or(0),
                            args.Int(4).value_or(0), args.Int(5).value_or(0), args.Text(6),
                            args.Text(7), args.Long(8).value_or(0));
});
// The scene type, the target's id and the kind of march.
R47_JUMP("GoToBattle", [](const JumpArgs& args) {
    UIUtils::GoToBattle(args.Text(0), args.Text(1), args.Text(2));
});
// The team of a boss, whose record is the server's SC_BossInfo, or the team to form against it,
// of the scene type and sub-type given.
R47_JUMP("OpenBossTeam", [](const JumpArgs& args) {
    const Ref<wire::SC_BossInfo> boss = args.record.AsOr<Ref<wire::SC_BossInfo>>();
    if (boss && boss->teamInfo) {
        UIUtils::OpenTeamInfoWindow(boss->teamInfo);
    } else {
        UIUtils::OpenTeamInfoWindow(args.Int(0).value_or(0), args.Int(1).value_or(0), boss);
    }
});
// The team's id; the record is the window that asked, which closes once the team marches.
R47_JUMP("StartTeam", [](const JumpArgs& args) {
    StartTeam(args.Long(0).value_or(0), args.record.AsOr<Handle<WindowBase>>());
});

}  // namespace r47
