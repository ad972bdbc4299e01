// The war hall, the rallies and the teams, with the guild's sample rallies and teams.
#include "devtools/gallery/gallery.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/gang_battle_window.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "game/pvp/rally/windows/mass_window.h"
#include "game/pvp/rally/windows/team_info_window.h"
#include "game/pvp/rally/windows/team_window.h"
#include "net/wire/common.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using Gallery::Feed;

// The samples give this id to the lord's own rallies and teams. SampleRally and SampleTeam compare
// their argument with it to choose a name and a portrait, so any other id gets the stock stranger
// instead.
constexpr std::int64_t Lord = 10001;
// In milliseconds, the unit of Now(), so the two add without conversion.
constexpr std::int64_t Minute = 60'000;

// Read afresh at each call, so the samples' times lie around the moment of opening and their
// countdowns don't go stale.
std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

// Lords show their portraits, cities their emblems and monsters their pictures.
Ref<wire::MassUnitHall> HallRow(std::int64_t leader, std::string name, std::string head,
                                std::string target, std::string targetHead, int joins,
                                std::int64_t endsIn, std::int64_t power) {
    // The target is copied into its field because the guild name below still compares it, and a
    // move would leave nothing reliable to compare. Both heads are used once and can be moved.
    // endsIn is a length, not a clock time: four minutes with the start five minutes back makes a
    // span of nine. The massId takes the leader's last two digits, so 40002 gives 8102 and 40005
    // gives 8105; leaders in one list must differ in those digits.
    return Share(
        wire::MassUnitHall{.currNum = 2,
                           .maxNum = 5,
                           .startTime = Now() - 5 * Minute,
                           .endTime = Now() + endsIn,
                           .playerId = leader,
                           .armyId = 1,
                           .isCanJion = joins,
                           .attInfo = Share(wire::MassUnitHallInfo{.posx = 118,
                                                                   .posy = 124,
                                                                   .power = power,
                                                                   .head = std::move(head),
                                                                   .name = name,
                                                                   .gangName = "Peach Garden"}),
                           .defInfo = Share(wire::MassUnitHallInfo{
                               .posx = 131,
                               .posy = 118,
                               .power = 210'000,
                               .head = std::move(targetHead),
                               .name = target,
                               .gangName = target == "Wild tiger" ? "" : "Yellow Turbans"}),
                           .massId = 8100 + leader % 100});
}

// Fills both the rally list and the help list whichever tab is asked for, then opens the window on
// that tab. Tabs count from one here: 1 for the rallies, 2 for the help. The data goes in before
// the window opens, so it is there for the first drawing.
Handle<GangBattleWindow> ShowHall(int tab) {
    // The three rows vary on purpose: the middle one has isCanJion at 0 and a monster for its
    // target, which leaves its guild name empty, and the end times of four, nine and two minutes
    // are not in order.
    Feed(wire::SC_MassList{.att = {HallRow(40002, "Zhang Fei", "Role05", "Wan", "ui_icon_scroll", 1,
                                           4 * Minute, 64'200),
                                   HallRow(40004, "Guan Yu", "Role06", "Wild tiger",
                                           "world_half_tiger", 0, 9 * Minute, 72'000),
                                   HallRow(40005, "Huang Zhong", "Role03", "Changsha",
                                           "ui_icon_flag", 1, 2 * Minute, 41'800)}});
    // Set straight on the manager instead of fed as a message, and it replaces whatever list was
    // there. The attacker has no power or guild name given, so those fields keep their defaults.
    // MassInfoWindow_Help repeats this attacker, army, place and timing; change the two together.
    Manager<WarningTowerManager>().helpLists = {Share(
        wire::MassUnitHall{.startTime = Now() - Minute,
                           .endTime = Now() + 9 * Minute,
                           .playerId = 30088,
                           .armyId = 3,
                           .isCanJion = 1,
                           .attInfo = Share(wire::MassUnitHallInfo{
                               .posx = 131, .posy = 118, .head = "Role03", .name = "Dong Zhuo"}),
                           .defInfo = Share(wire::MassUnitHallInfo{.posx = 121,
                                                                   .posy = 126,
                                                                   .power = 72'000,
                                                                   .head = "Role06",
                                                                   .name = "Guan Yu",
                                                                   .gangName = "Peach Garden"})})};
    const auto window = UIManager::Instance().OpenWindow<GangBattleWindow>();
    if (window) {
        // The toggles count from zero, so tab 2 selects toggle 1. As this selection runs no
        // callback, the type and the refresh have to follow by hand, the type first.
        window->toggleGroup->SelectWithoutCallback(tab - 1);
        window->currentType = tab;
        window->UpdateData();
    }
    // Empty when the window could not be opened.
    return window;
}

// One rally for both views: Lord as leader gives the lord's own name and portrait, and 40002, like
// any other id, gives Zhang Fei's. The rest of the sample is the same for both.
Ref<wire::SC_MassInfo> SampleRally(std::int64_t leader) {
    const Ref<wire::ArmyInfoOne> army = Share(wire::ArmyInfoOne{
        .teamId = 1, .armyInfo = {Share(wire::GroupInfo{.heroId = 1006, .soldNum = 800})}});
    // The two units show two stages. The leader's goEndTime is a minute past, while the second's
    // is two minutes ahead, still before the rally's end at four. Only the leader carries an army;
    // the second's armyInfo stays unset. currNum must match the number of units listed.
    return Share(wire::SC_MassInfo{
        .units = {Share(wire::MassUnitInfo{.playerId = leader,
                                           .power = 64'200,
                                           .name = leader == Lord ? "Lord of Xinye" : "Zhang Fei",
                                           .head = leader == Lord ? "Role01" : "Role05",
                                           .goEndTime = Now() - Minute,
                                           .lead = 1,
                                           .armyInfo = army}),
                  Share(wire::MassUnitInfo{.playerId = 40005,
                                           .power = 41'800,
                                           .name = "Huang Zhong",
                                           .head = "Role03",
                                           .goEndTime = Now() + 2 * Minute})},
        .jijieEndTime = Now() + 4 * Minute,
        .posx = 131,
        .posy = 118,
        .nameTar = "Wan",
        .startTime = Now() - 6 * Minute,
        .currNum = 2,
        .maxNum = 5,
        .playerId = leader,
        .armyId = 1,
        .massId = 8101});
}

// Gives each hero a group of 500 in the order listed. An empty list still yields an army, only
// without groups.
Ref<wire::ArmyInfoOne> Heroes(int teamId, List<int> heroes) {
    auto army = New<wire::ArmyInfoOne>();
    army->teamId = teamId;
    for (const int hero : heroes) {
        army->armyInfo.Add(Share(wire::GroupInfo{.heroId = hero, .soldNum = 500}));
    }
    return army;
}

// tarDie also sets the team's id, 0 giving 9001 and 1 giving 9002, so two teams shown together
// need different values. The captain's id picks the name, the portrait and the starting place.
Ref<wire::TeamInfoMsg> SampleTeam(std::int64_t captain, int tarDie) {
    auto team = New<wire::TeamInfoMsg>();
    // needTime is a plain length here, 48 seconds; TeamWindow overwrites it with a clock time for
    // the team it puts in state 1. The captain's power, name and portrait appear again in the
    // first unit below and have to agree with it.
    team->baseInfo = Share(wire::TeamListInfo{
        .teamId = 9001 + tarDie,
        .playerId = captain,
        .armyId = 1,
        .needTime = 48'000,
        .currNum = 2,
        .maxNum = 3,
        .powerLimit = 30'000,
        .tarModel = 601,
        .att = Share(wire::TeamUnitHallInfo{.posx = captain == Lord ? 120 : 104,
                                            .posy = captain == Lord ? 120 : 131,
                                            .power = 67'500,
                                            .name = captain == Lord ? "Lord of Xinye" : "Sun Ce",
                                            .head = captain == Lord ? "Role01" : "Role05"}),
        .def = Share(wire::TeamUnitHallInfo{.posx = 112,
                                            .posy = 128,
                                            .power = 900'000,
                                            .name = "Dragon",
                                            .head = "world_half_dragon"}),
        .tarDie = tarDie});
    // The captain is marked online and the second member keeps the default. Two units match the
    // currNum of 2 above, one short of maxNum.
    team->units = {Share(wire::TeamUnitInfo{.playerId = captain,
                                            .power = 67'500,
                                            .name = captain == Lord ? "Lord of Xinye" : "Sun Ce",
                                            .head = captain == Lord ? "Role01" : "Role05",
                                            .online = 1,
                                            .armyInfo = Heroes(1, {1003, 1004})}),
                   Share(wire::TeamUnitInfo{.playerId = 40007,
                                            .power = 52'300,
                                            .name = "Ma Chao",
                                            .head = "Role06",
                                            .armyInfo = Heroes(2, {1008})})};
    return team;
}

}  // namespace

// The rallies' tab.
R47_GALLERY_IN(City, GangBattleWindow) { ShowHall(1); }

// The help tab, with the one entry set on the manager.
R47_GALLERY_IN(City, GangBattleWindow_Help) { ShowHall(2); }

R47_GALLERY_IN(City, MassInfoWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>()) {
        window->ShowMassData(SampleRally(40002));
    }
}

// The same rally as above, but led by the sample lord.
R47_GALLERY_IN(City, MassInfoWindow_Leader) {
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>()) {
        window->ShowMassData(SampleRally(Lord));
    }
}

R47_GALLERY_IN(City, MassInfoWindow_Help) {
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>()) {
        // The help view takes its own message. It matches ShowHall's help entry: attacker 30088
        // with army 3, begun a minute ago and ending in nine. The one helper's goEndTime is 90
        // seconds ahead, well before that end.
        window->ShowHelpInfo(Share(wire::SC_WarnHelpInfoMore{
            .units = {Share(wire::MassUnitInfo{.playerId = 40003,
                                               .power = 58'400,
                                               .name = "Zhao Yun",
                                               .head = "Role03",
                                               .goEndTime = Now() + 90'000,
                                               .lead = 1})},
            .jijieEndTime = Now() + 9 * Minute,
            .posx = 121,
            .posy = 126,
            .nameTar = "Guan Yu",
            .startTime = Now() - Minute,
            .currNum = 1,
            .maxNum = 5,
            .attPlayerId = 30088,
            .attArmyId = 3,
            .id = 2,
            .defPlayerId = 40004}));
    }
}

R47_GALLERY_IN(City, MassWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<MassWindow>()) {
        window->ShowData(405, 960001, MassWindow::MonsterScene, 12004, 125, 130, "无");
    }
}

R47_GALLERY_IN(City, TeamWindow) {
    // Different tarDie values keep the ids apart: 9002 for the lord's team, 9001 for the other.
    const Ref<wire::TeamInfoMsg> mine = SampleTeam(Lord, 1);
    const Ref<wire::TeamInfoMsg> other = SampleTeam(40006, 0);
    // State 1 goes with an end on the clock, forty seconds from now, while the lord's team keeps
    // the default state and its 48-second length. The list thus shows both forms.
    other->baseInfo->state = 1;
    other->baseInfo->needTime = Now() + 40'000;
    // Only the base infos go into the list; the units built with them are not used here.
    const Ref<wire::SC_TeamListInfo> list =
        Share(wire::SC_TeamListInfo{.info = {other->baseInfo, mine->baseInfo}});
    if (const auto window = UIManager::Instance().OpenWindow<TeamWindow>()) {
        window->ShowData(list);
    }
}

R47_GALLERY_IN(City, TeamInfoWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<TeamInfoWindow>()) {
        window->ShowData(SampleTeam(Lord, 0));
    }
}

R47_GALLERY_IN(City, TeamInfoWindow_Member) {
    if (const auto window = UIManager::Instance().OpenWindow<TeamInfoWindow>()) {
        // The same sample under another captain, so his name and portrait replace the lord's.
        window->ShowData(SampleTeam(40006, 0));
    }
}

R47_GALLERY_IN(City, TeamInfoWindow_Create) {
    if (const auto window = UIManager::Instance().OpenWindow<TeamInfoWindow>()) {
        // The bossId is built from the position, 950000 + 112 * 1000 + 128 = 1062128, so moving
        // the boss means changing posx, posy and this sum together. Model, power and place are
        // those of SampleTeam's target.
        window->ShowCreateData(19, 12060,
                               Share(wire::SC_BossInfo{.bossId = 950000 + 112 * 1000 + 128,
                                                       .modelId = 601,
                                                       .power = 900'000,
                                                       .posx = 112,
                                                       .posy = 128}));
    }
}

R47_GALLERY_IN(City, TeamSettingWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<TeamSettingWindow>()) {
        // Starts from the same limit as SampleTeam's powerLimit. The callback is empty, so a value
        // chosen in the window goes nowhere.
        window->ShowData(30'000, [](std::int64_t) {});
    }
}

}  // namespace r47
