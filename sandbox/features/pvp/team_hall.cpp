// Teams: Sun Ce's against the dragon near the sample lord's city, with a free place and a power
// limit. One that the lord starts, or that fills, marches and fights; his report comes by mail.
#include "sandbox/features/pvp/team_hall.h"

#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

// The info record is the one pushed to the client and changed in place by the commands. bossId
// stays on the server's side, where TeamAgainst matches a boss of the map to his team by it.
struct FormedTeam {
    Ref<wire::TeamInfoMsg> info;
    std::int64_t bossId = 0;
};

// The helpers fill every field of the records, in the order of their schema.
Ref<wire::TeamUnitInfo> Member(std::int64_t id, std::string name, std::int64_t power, int online,
                               int armyId, const List<int>& heroes) {
    // The portrait comes from the player's id: 40006 % 6 is 4, so Sun Ce gets "Role05", the same
    // one that his hall record names below.
    return Share(wire::TeamUnitInfo{id, power, name, "Role0" + std::to_string(id % 6 + 1), online,
                                    ArmyOf(armyId, heroes, 30, 500)});
}

Ref<wire::TeamInfoMsg> Team(std::int64_t teamId, Ref<wire::TeamUnitInfo> captain,
                            Ref<wire::TeamUnitHallInfo> from, int x, int y) {
    // The march is a length of time here, and needTime holds it as such until SetOff turns it into
    // a moment. The captain must not be null and must have an army, as both are read for the
    // record.
    const int march = MarchMilliseconds(from->posx, from->posy, x, y);
    const auto boss =
        Share(wire::TeamUnitHallInfo{x, y, 900'000, "Dragon", "world_half_dragon", ""});
    return Share(wire::TeamInfoMsg{
        Share(wire::TeamListInfo{teamId, captain->playerId, captain->armyInfo->teamId, march, 1, 3,
                                 0, 601, from, boss, 0, 0, 0}),
        {captain}});
}

// Each lord's session state holds the teams he sees. The ready-made team has id 9001 and new ones
// count up from 9100, so that the two can't collide.
struct TeamHall {
    explicit TeamHall(const Account&) {
        const auto dragon =
            Team(9001, Member(40006, "Sun Ce", 67'500, 1, 1, {1013, 1014}),
                 Share(wire::TeamUnitHallInfo{104, 131, 67'500, "Sun Ce", "Role05", ""}), 112, 128);
        // CS_TeamJion measures an army's own strength against this limit: 29,999 is refused,
        // 30,000 gets in.
        dragon->baseInfo->powerLimit = 30'000;
        dragon->units.Add(Member(40007, "Ma Chao", 52'300, 0, 2, {1015}));
        // The boss's id is made of the same place that the team marches to: 950000 + 112 * 1000 +
        // 128 = 1062128. If one changes, the other must follow.
        byId.Add(9001, FormedTeam{.info = dragon, .bossId = 950000 + 112 * 1000 + 128});
    }

    Dict<std::int64_t, FormedTeam> byId;
    std::int64_t nextId = 9100;
};

void PushList(Session& session) {
    wire::SC_TeamListInfo list;
    for (const auto& [id, team] : session.State<TeamHall>().byId) {
        // The count is set afresh from the members at each push, so commands that add or remove
        // members don't keep it themselves.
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
    // The list goes first because PushList brings currNum up to date in the same record that the
    // team's message then carries.
    PushList(session);
    session.Push(wire::SC_TeamInfo{.teamInfo = team->info});
    session.ReplyState();
}

// Gives the held entry itself, so callers change the team in place, or null for an unknown id.
FormedTeam* Find(Session& session, std::int64_t teamId) {
    return session.State<TeamHall>().byId.Find(teamId);
}

// A team that the lord leads, or null.
FormedTeam* Led(Session& session, std::int64_t teamId) {
    FormedTeam* team = Find(session, teamId);
    return team && team->info->baseInfo->playerId == session.State<Lord>().profile.id ? team
                                                                                      : nullptr;
}

// The lord with one of his armies, as strong as it is.
Ref<wire::TeamUnitInfo> LordMember(Session& session, int armyId) {
    const wire::PlayerData& lord = session.State<Lord>().profile;
    // The qualified name reaches the army feature's Team; a plain Team would find the function
    // above, which builds a team record.
    const Ref<wire::ArmyInfoOne> army = sandbox::Team(session, armyId);
    // An army that is missing or has nobody in it can't join or lead; callers refuse on the null.
    if (!army || army->armyInfo.IsEmpty()) {
        return nullptr;
    }
    return Share(wire::TeamUnitInfo{lord.id, ArmyStrength(*session.account, army->armyInfo),
                                    lord.name, lord.avatar, 1, army});
}

// Sets the team off: a kill ends it; home again without one and full, it sets out after 30 s.
void SetOff(Session& session, const Ref<wire::TeamInfoMsg>& info) {
    wire::TeamListInfo& base = *info->baseInfo;
    // needTime changes its meaning here, from the length of the march to the moment of arrival.
    // With 60,000 ms to go at clock 1,000,000 it becomes 1,060,000, while march keeps the 60,000
    // for the way back to waiting.
    const std::int64_t march = std::exchange(base.needTime, NowMilliseconds() + base.needTime);
    base.state = 1;
    // The callback runs later, so it holds on to info and not to the FormedTeam, whose entry may
    // have left byId by then.
    PartyMarch(session, info->units, base.att->posx, base.att->posy, base.def->posx, base.def->posy,
               Unowned([info, march](Session& later, bool won) {
                   // needTime must become a length again, or the next SetOff would add the clock
                   // to a moment. A win leaves tarDie at 1, which keeps CS_TeamGo from starting
                   // the team again.
                   std::tie(info->baseInfo->state, info->baseInfo->tarDie,
                            info->baseInfo->needTime) = std::tuple(0, won, march);
                   PushList(later);
                   later.Push(wire::SC_TeamInfo{.teamInfo = info});
                   if (!won && info->units.Count() == info->baseInfo->maxNum) {
                       later.After(30, Unowned([info](Session& then) { SetOff(then, info); }));
                   }
               }));
}

// A null team is let through untouched, so a caller can pass its refusal on without a branch.
// Empty member entries are dropped as well.
void Without(FormedTeam* team, std::int64_t playerId) {
    if (team) {
        team->info->units.RemoveAll([=](auto& u) { return !u || u->playerId == playerId; });
    }
}

}  // namespace

// A team whose boss is dead no longer counts, so another can be formed against the same boss id.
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
    // An unknown team is answered with an empty record and not with a refusal.
    session.Push(wire::SC_TeamInfo{.teamInfo = team ? team->info : nullptr});
}

R47_SANDBOX_ANSWER(CS_TeamCrate) {
    const Ref<wire::TeamUnitInfo> captain = LordMember(session, request.armyId);
    if (!captain || TeamAgainst(session, request.id)) {
        session.ReplyState(Refused);
        return;
    }
    const wire::PlayerData& lord = session.State<Lord>().profile;
    const auto from = Share(
        wire::TeamUnitHallInfo{lord.x, lord.y, lord.power, lord.name, lord.avatar, lord.gangName});
    TeamHall& hall = session.State<TeamHall>();
    const std::int64_t id = hall.nextId++;
    hall.byId.Add(id, FormedTeam{.info = Team(id, captain, from, request.posx, request.posy),
                                 .bossId = request.id});
    Changed(session, Find(session, id));
}

R47_SANDBOX_ANSWER(CS_TeamJion) {
    FormedTeam* team = Find(session, request.teamId);
    const Ref<wire::TeamUnitInfo> member = LordMember(session, request.myArmyId);
    const wire::TeamListInfo* base = team ? team->info->baseInfo.Get() : nullptr;
    // The test for a null base must come first, since the later ones read through it. A team on
    // its way takes nobody in.
    if (!base || !member || base->state == 1 || member->power < base->powerLimit ||
        team->info->units.Count() >= base->maxNum) {
        Changed(session, nullptr);
        return;
    }
    // A member who joins again with another army replaces his old entry, so no player stands in
    // the team twice.
    Without(team, member->playerId);
    team->info->units.Add(member);
    // Another captain sets his team off once it is full.
    if (team->info->units.Count() == base->maxNum && base->playerId != member->playerId) {
        // This comes before Changed, so that what is pushed there already shows the team marching
        // with its arrival time.
        SetOff(session, team->info);
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamKick) {
    FormedTeam* team = Led(session, request.teamId);
    // A captain who names himself removes nobody, yet gets a yes with the team as it was. Led has
    // already turned a lord who isn't the captain into a null, which Changed refuses.
    Without(team && request.playerId != team->info->baseInfo->playerId ? team : nullptr,
            request.playerId);
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamQuit) {
    FormedTeam* team = Find(session, request.teamId);
    // An army on its way with the team stays with it.
    team = team && team->info->baseInfo->state != 1 ? team : nullptr;
    Without(team, session.State<Lord>().profile.id);
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamCancel) {
    // The list is pushed even when nothing was removed, which brings a client with a stale list up
    // to date.
    const bool held = session.State<TeamHall>().byId.Remove(request.teamId);
    PushList(session);
    session.ReplyState(held ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_TeamGo) {
    FormedTeam* team = Find(session, request.teamId);
    // A second start during the march would add the clock to a needTime that is already a moment.
    // Such a request leaves the team alone but is still answered with yes.
    if (team && team->info->baseInfo->state != 1 && team->info->baseInfo->tarDie != 1) {
        SetOff(session, team->info);
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamLimtPower) {
    FormedTeam* team = Led(session, request.teamId);
    if (team) {
        // The new limit binds later joins only; members already in the team stay, however weak.
        team->info->baseInfo->powerLimit = request.power;
    }
    Changed(session, team);
}

R47_SANDBOX_ANSWER(CS_TeamRef) { Changed(session, Find(session, request.teamId)); }

}  // namespace r47::sandbox
