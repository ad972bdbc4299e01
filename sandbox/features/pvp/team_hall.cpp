// Teams on the stand-in server: one that Sun Ce leads against the dragon near the sample lord's
// city, with a free place, and one whose boss is dead. The lord creates, joins, quits and leads
// teams as a server would let him; a started team marches, kills its boss and rests.
#include "sandbox/features/pvp/team_hall.h"

#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

// The dragon that stands near the sample lord's city.
constexpr std::int64_t DragonId = 950000 + 112 * 1000 + 128;

struct FormedTeam {
    Ref<wire::TeamInfoMsg> info;
    std::int64_t bossId = 0;
    Ref<Scheduled> next;
};

Ref<wire::ArmyInfoOne> Heroes(int teamId, List<int> heroes) {
    auto army = New<wire::ArmyInfoOne>();
    army->teamId = teamId;
    for (const int hero : heroes) {
        army->armyInfo.Add(Share(wire::GroupInfo{.heroId = hero, .soldId = 1, .soldNum = 500}));
    }
    return army;
}

Ref<wire::TeamUnitInfo> Member(std::int64_t id, std::string name, std::string head,
                               std::int64_t power, int online, Ref<wire::ArmyInfoOne> army) {
    return Share(wire::TeamUnitInfo{.playerId = id,
                                    .power = power,
                                    .name = std::move(name),
                                    .head = std::move(head),
                                    .online = online,
                                    .armyInfo = std::move(army)});
}

struct TeamHall {
    explicit TeamHall(const Account&) {
        auto dragon = New<wire::TeamInfoMsg>();
        dragon->baseInfo = Share(wire::TeamListInfo{
            .teamId = 9001,
            .playerId = 40006,
            .armyId = 1,
            .needTime = 48'000,
            .maxNum = 3,
            .powerLimit = 30'000,
            .tarModel = 601,
            .att = Share(wire::TeamUnitHallInfo{
                .posx = 104, .posy = 131, .power = 67'500, .name = "Sun Ce", .head = "hero_1003"}),
            .def = Share(wire::TeamUnitHallInfo{.posx = 112,
                                                .posy = 128,
                                                .power = 900'000,
                                                .name = "Dragon",
                                                .head = "world_half_dragon"})});
        dragon->units = {Member(40006, "Sun Ce", "hero_1003", 67'500, 1, Heroes(1, {1003, 1004})),
                         Member(40007, "Ma Chao", "hero_1008", 52'300, 0, Heroes(2, {1008}))};
        byId.Add(9001, FormedTeam{.info = dragon, .bossId = DragonId});

        auto slain = New<wire::TeamInfoMsg>();
        slain->baseInfo = Share(
            wire::TeamListInfo{.teamId = 9002,
                               .playerId = 40002,
                               .armyId = 3,
                               .needTime = 60'000,
                               .maxNum = 3,
                               .tarModel = 601,
                               .att = Share(wire::TeamUnitHallInfo{.posx = 118,
                                                                   .posy = 124,
                                                                   .power = 64'200,
                                                                   .name = "Zhang Fei",
                                                                   .head = "hero_1006"}),
                               .def = Share(wire::TeamUnitHallInfo{.posx = 140,
                                                                   .posy = 112,
                                                                   .power = 900'000,
                                                                   .name = "Dragon",
                                                                   .head = "world_half_dragon",
                                                                   .gangName = "Yellow Turbans"}),
                               .tarDie = 1});
        slain->units = {Member(40002, "Zhang Fei", "hero_1006", 64'200, 1, Heroes(3, {1006, 1010})),
                        Member(40005, "Huang Zhong", "hero_1005", 41'800, 1, Heroes(1, {1005})),
                        Member(40003, "Zhao Yun", "hero_1012", 58'400, 1, Heroes(2, {1012}))};
        byId.Add(9002, FormedTeam{.info = slain, .bossId = 0});
    }

    Dict<std::int64_t, FormedTeam> byId;
    std::int64_t nextId = 9100;
};

void Count(wire::TeamInfoMsg& team) { team.baseInfo->currNum = team.units.Count(); }

void PushList(Session& session) {
    wire::SC_TeamListInfo list;
    for (auto& [id, team] : session.State<TeamHall>().byId) {
        Count(*team.info);
        list.info.Add(team.info->baseInfo);
    }
    session.Push(list);
}

void PushTeam(Session& session, const FormedTeam& team) {
    Count(*team.info);
    session.Push(wire::SC_TeamInfo{.teamInfo = team.info});
}

Ref<wire::TeamUnitInfo> LordMember(Session& session, int armyId) {
    const Lord& lord = session.State<Lord>();
    const Ref<wire::ArmyInfoOne> army = Team(session, armyId);
    if (!army || army->armyInfo.IsEmpty()) {
        return nullptr;
    }
    return Member(lord.profile.id, lord.profile.name, lord.profile.avatar, lord.profile.power, 1,
                  army);
}

bool IsLords(Session& session, const Ref<wire::TeamUnitInfo>& unit) {
    return unit && unit->playerId == session.State<Lord>().profile.id;
}

// The answer to one of the lord's commands: what changed, then yes.
void Changed(Session& session, const FormedTeam& team) {
    PushTeam(session, team);
    PushList(session);
    session.ReplyState();
}

// The team's armies reach the boss and kill it.
void Arrived(Session& session, std::int64_t teamId) {
    if (const FormedTeam* team = session.State<TeamHall>().byId.Find(teamId)) {
        team->info->baseInfo->state = 0;
        team->info->baseInfo->tarDie = 1;
        PushTeam(session, *team);
        PushList(session);
    }
}

}  // namespace

Ref<wire::TeamInfoMsg> TeamAgainst(Session& session, std::int64_t bossId) {
    for (const auto& [id, team] : session.State<TeamHall>().byId) {
        if (team.bossId == bossId && team.info->baseInfo->tarDie != 1) {
            Count(*team.info);
            return team.info;
        }
    }
    return nullptr;
}

R47_SANDBOX_ON_ENTER(75) { PushList(session); }

R47_SANDBOX_ANSWER(CS_TeamListInfo) { PushList(session); }

R47_SANDBOX_ANSWER(CS_TeamInfo) {
    const FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (team) {
        PushTeam(session, *team);
    } else {
        session.Push(wire::SC_TeamInfo{});
    }
}

R47_SANDBOX_ANSWER(CS_TeamCrate) {
    TeamHall& teams = session.State<TeamHall>();
    const Ref<wire::TeamUnitInfo> captain = LordMember(session, request.armyId);
    if (!captain || TeamAgainst(session, request.id)) {
        session.ReplyState(Refused);
        return;
    }
    const Lord& lord = session.State<Lord>();
    const Ref<wire::SC_ViewMoveOne> boss = WorldObjects::Find(request.id);
    const std::int64_t id = teams.nextId++;
    auto info = New<wire::TeamInfoMsg>();
    info->baseInfo = Share(wire::TeamListInfo{
        .teamId = id,
        .playerId = lord.profile.id,
        .armyId = request.armyId,
        .needTime = MarchMilliseconds(lord.profile.x, lord.profile.y, request.posx, request.posy),
        .maxNum = 3,
        .powerLimit = request.limtPower,
        .tarModel = boss ? boss->modelId : 601,
        .att = Share(wire::TeamUnitHallInfo{.posx = lord.profile.x,
                                            .posy = lord.profile.y,
                                            .power = lord.profile.power,
                                            .name = lord.profile.name,
                                            .head = lord.profile.avatar}),
        .def = Share(wire::TeamUnitHallInfo{.posx = request.posx,
                                            .posy = request.posy,
                                            .power = 900'000,
                                            .name = "Dragon",
                                            .head = "world_half_dragon"})});
    info->units = {captain};
    teams.byId.Add(id, FormedTeam{.info = info, .bossId = request.id});
    Changed(session, teams.byId[id]);
}

R47_SANDBOX_ANSWER(CS_TeamJion) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    const Ref<wire::TeamUnitInfo> member = LordMember(session, request.myArmyId);
    if (!team || !member || team->info->baseInfo->tarDie == 1 ||
        team->info->units.Count() >= team->info->baseInfo->maxNum ||
        team->info->units.Exists([&](const auto& unit) { return IsLords(session, unit); }) ||
        member->power < team->info->baseInfo->powerLimit) {
        session.ReplyState(Refused);
        return;
    }
    team->info->units.Add(member);
    Changed(session, *team);
}

R47_SANDBOX_ANSWER(CS_TeamQuit) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (!team ||
        !team->info->units.Exists([&](const auto& unit) { return IsLords(session, unit); })) {
        session.ReplyState(Refused);
        return;
    }
    team->info->units =
        team->info->units.Where([&](const auto& unit) { return !IsLords(session, unit); });
    Changed(session, *team);
}

R47_SANDBOX_ANSWER(CS_TeamKick) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (!team || team->info->baseInfo->playerId != session.State<Lord>().profile.id) {
        session.ReplyState(Refused);
        return;
    }
    team->info->units = team->info->units.Where(
        [&](const auto& unit) { return unit && unit->playerId != request.playerId; });
    Changed(session, *team);
}

R47_SANDBOX_ANSWER(CS_TeamCancel) {
    TeamHall& teams = session.State<TeamHall>();
    const FormedTeam* team = teams.byId.Find(request.teamId);
    if (!team || team->info->baseInfo->playerId != session.State<Lord>().profile.id) {
        session.ReplyState(Refused);
        return;
    }
    if (team->next) {
        team->next->Cancel();
    }
    teams.byId.Remove(request.teamId);
    PushList(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_TeamGo) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (!team || team->info->baseInfo->playerId != session.State<Lord>().profile.id ||
        team->info->baseInfo->tarDie == 1 || team->info->baseInfo->state == 1) {
        session.ReplyState(Refused);
        return;
    }
    wire::TeamListInfo& base = *team->info->baseInfo;
    const std::int64_t march = base.needTime;
    base.state = 1;
    base.needTime = NowMilliseconds() + march;
    const std::int64_t id = request.teamId;
    team->next =
        session.After(march / 1000.0, Unowned([id](Session& later) { Arrived(later, id); }));
    Changed(session, *team);
}

R47_SANDBOX_ANSWER(CS_TeamLimtPower) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (!team || team->info->baseInfo->playerId != session.State<Lord>().profile.id) {
        session.ReplyState(Refused);
        return;
    }
    team->info->baseInfo->powerLimit = request.power;
    Changed(session, *team);
}

R47_SANDBOX_ANSWER(CS_TeamRef) {
    FormedTeam* team = session.State<TeamHall>().byId.Find(request.teamId);
    if (!team) {
        session.ReplyState(Refused);
        return;
    }
    Changed(session, *team);
}

}  // namespace r47::sandbox
