// Teams on the stand-in server: Sun Ce's against the dragon near the sample lord's city, with a
// free place. The lord creates, joins, leaves and leads teams, an army weaker than a team's power
// limit kept out; a team that he starts, or that fills under another captain, marches for its
// time and fights its boss, and a member's report of the fight comes by mail.
#include "sandbox/features/pvp/team_hall.h"

#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

struct FormedTeam {
    Ref<wire::TeamInfoMsg> info;
    std::int64_t bossId = 0;
};

// The helpers fill every field of the records, in the order of their schema.
Ref<wire::TeamUnitInfo> Member(std::int64_t id, std::string name, std::int64_t power, int online,
                               int armyId, List<int> heroes) {
    auto army = Share(wire::ArmyInfoOne{.teamId = armyId});
    for (const int hero : heroes) {
        army->armyInfo.Add(Share(wire::GroupInfo{.heroId = hero, .soldId = 101, .soldNum = 500}));
    }
    const std::string head = "Role0" + std::to_string(id % 6 + 1);
    return Share(wire::TeamUnitInfo{id, power, name, head, online, army});
}

Ref<wire::TeamUnitHallInfo> Side(int x, int y, std::int64_t power, std::string name,
                                 std::string head) {
    return Share(wire::TeamUnitHallInfo{x, y, power, name, head, ""});
}

Ref<wire::TeamInfoMsg> Team(std::int64_t teamId, Ref<wire::TeamUnitInfo> captain,
                            Ref<wire::TeamUnitHallInfo> from, int x, int y) {
    const int march = MarchMilliseconds(from->posx, from->posy, x, y);
    const auto boss = Side(x, y, 900'000, "Dragon", "world_half_dragon");
    return Share(wire::TeamInfoMsg{
        Share(wire::TeamListInfo{teamId, captain->playerId, captain->armyInfo->teamId, march, 1, 3,
                                 0, 601, from, boss, 0, 0, 0}),
        {captain}});
}

struct TeamHall {
    explicit TeamHall(const Account&) {
        // The dragon stands near the sample lord's city.
        const auto dragon = Team(9001, Member(40006, "Sun Ce", 67'500, 1, 1, {1003, 1004}),
                                 Side(104, 131, 67'500, "Sun Ce", "Role05"), 112, 128);
        dragon->baseInfo->powerLimit = 30'000;
        dragon->units.Add(Member(40007, "Ma Chao", 52'300, 0, 2, {1008}));
        byId.Add(9001, FormedTeam{.info = dragon, .bossId = 950000 + 112 * 1000 + 128});
    }

    Dict<std::int64_t, FormedTeam> byId;
    std::int64_t nextId = 9100;
};

void PushList(Session& session) {
    wire::SC_TeamListInfo list;
    for (const auto& [id, team] : session.State<TeamHall>().byId) {
        team.info->baseInfo->currNum = team.info->units.Count();
        list.info.Add(team.info->baseInfo);
    }
    session.Push(list);
}

// What a command changed, then yes; no for a team that is not there.
void Changed(Session& session, const FormedTeam* team) {
    if (!team) {
        session.ReplyState(Refused);
        return;
    }
    PushList(session);
    session.Push(wire::SC_TeamInfo{.teamInfo = team->info});
    session.ReplyState();
}

FormedTeam* Find(Session& session, std::int64_t teamId) {
    return session.State<TeamHall>().byId.Find(teamId);
}

// The lord with one of his armies, as strong as it is.
Ref<wire::TeamUnitInfo> LordMember(Session& session, int armyId) {
    const wire::PlayerData& lord = session.State<Lord>().profile;
    const Ref<wire::ArmyInfoOne> army = sandbox::Team(session, armyId);
    if (!army || army->armyInfo.IsEmpty()) {
        return nullptr;
    }
    return Share(wire::TeamUnitInfo{lord.id, ArmyStrength(*session.account, army->armyInfo),
                                    lord.name, lord.avatar, 1, army});
}

// The team reaches its boss: the lord's army, if it is in the team, fights it beside the others,
// and a kill ends the team; else it is home again, to set out anew.
void Arrive(Session& session, const Ref<wire::TeamInfoMsg>& info) {
    wire::TeamListInfo& base = *info->baseInfo;
    base.state = 0;
    base.needTime -= NowMilliseconds();
    const std::int64_t me = session.State<Lord>().profile.id;
    List<Ref<wire::GroupInfo>> allies;
    std::int64_t allied = 0;
    int armyId = 0;
    for (const Ref<wire::TeamUnitInfo>& unit : info->units) {
        if (unit->playerId == me) {
            armyId = unit->armyInfo->teamId;
        } else {
            allies.AddRange(unit->armyInfo->armyInfo);
            allied += unit->power;
        }
    }
    if (armyId && FightAt(session, armyId, base.def->posx, base.def->posy, allies, allied)) {
        base.tarDie = 1;
    }
    PushList(session);
    session.Push(wire::SC_TeamInfo{.teamInfo = info});
}

// Sets the team off for its boss.
void SetOff(Session& session, FormedTeam& team) {
    wire::TeamListInfo& base = *team.info->baseInfo;
    session.After(base.needTime / 1000.0,
                  Unowned([info = team.info](Session& later) { Arrive(later, info); }));
    base.state = 1;
    base.needTime += NowMilliseconds();
}

void Without(FormedTeam* team, std::int64_t playerId) {
    if (team) {
        team->info->units = team->info->units.Where(
            [playerId](const auto& unit) { return unit && unit->playerId != playerId; });
    }
}

}  // namespace

Ref<wire::TeamInfoMsg> TeamAgainst(Session& session, std::int64_t bossId) {
    for (const auto& [id, team] : session.State<TeamHall>().byId) {
        if (team.bossId == bossId && team.info->baseInfo->tarDie != 1) {
            return team.info;
        }
    }
    return nullptr;
}

R47_SANDBOX_ON_ENTER(75) { PushList(session); }

R47_SANDBOX_ANSWER(CS_TeamListInfo) { PushList(session); }

R47_SANDBOX_ANSWER(CS_TeamInfo) {
    const FormedTeam* team = Find(session, request.teamId);
    session.Push(wire::SC_TeamInfo{.teamInfo = team ? team->info : nullptr});
}

R47_SANDBOX_ANSWER(CS_TeamCrate) {
    const Ref<wire::TeamUnitInfo> captain = LordMember(session, request.armyId);
    if (!captain || TeamAgainst(session, request.id)) {
        session.ReplyState(Refused);
        return;
    }
    const wire::PlayerData& lord = session.State<Lord>().profile;
    TeamHall& hall = session.State<TeamHall>();
    const std::int64_t id = hall.nextId++;
    hall.byId.Add(
        id, FormedTeam{
                .info = Team(id, captain, Side(lord.x, lord.y, lord.power, lord.name, lord.avatar),
                             request.posx, request.posy),
                .bossId = request.id});
    Changed(session, Find(session, id));
}

R47_SANDBOX_ANSWER(CS_TeamJion) {
    FormedTeam* team = Find(session, request.teamId);
    const Ref<wire::TeamUnitInfo> member = LordMember(session, request.myArmyId);
    const wire::TeamListInfo* base = team ? team->info->baseInfo.Get() : nullptr;
    if (!base || !member || base->state == 1 || member->power < base->powerLimit ||
        team->info->units.Count() >= base->maxNum) {
        Changed(session, nullptr);
        return;
    }
    Without(team, member->playerId);
    team->info->units.Add(member);
    // Another captain sets his team off once it is full.
    if (team->info->units.Count() == base->maxNum && base->playerId != member->playerId) {
        SetOff(session, *team);
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamKick) {
    FormedTeam* team = Find(session, request.teamId);
    const bool captain = team && team->info->baseInfo->playerId == session.State<Lord>().profile.id;
    Without(captain && request.playerId != team->info->baseInfo->playerId ? team : nullptr,
            request.playerId);
    Changed(session, captain ? team : nullptr);
}

R47_SANDBOX_ANSWER(CS_TeamQuit) {
    FormedTeam* team = Find(session, request.teamId);
    // An army on its way with the team stays with it.
    team = team && team->info->baseInfo->state != 1 ? team : nullptr;
    Without(team, session.State<Lord>().profile.id);
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamCancel) {
    const bool held = session.State<TeamHall>().byId.Remove(request.teamId);
    PushList(session);
    session.ReplyState(held ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_TeamGo) {
    FormedTeam* team = Find(session, request.teamId);
    if (team && team->info->baseInfo->state != 1 && team->info->baseInfo->tarDie != 1) {
        SetOff(session, *team);
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamLimtPower) {
    FormedTeam* team = Find(session, request.teamId);
    team =
        team && team->info->baseInfo->playerId == session.State<Lord>().profile.id ? team : nullptr;
    if (team) {
        team->info->baseInfo->powerLimit = request.power;
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamRef) { Changed(session, Find(session, request.teamId)); }

}  // namespace r47::sandbox
