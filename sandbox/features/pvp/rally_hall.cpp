// The guild's rallies: Zhang Fei's on Wan, which gathers, and Guan Yu's, just over. A rally sets
// out when its gathering ends: the lord's own as his march, another's from its leader's city, the
// lord's army in it fighting beside the others, and his report comes by mail.
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Minute = 60'000;

// The same rally in two shapes: the full record that CS_MassInfo sends, and the hall's row. Head
// count, times and ids stand in both, so a change to one has to be made in the other. Whether the
// rally can be joined stands in the row alone.
struct Rally {
    Ref<wire::SC_MassInfo> info;
    Ref<wire::MassUnitHall> row;
};

// The helpers fill every field of the records, in the order of their schema.
Ref<wire::MassUnitHallInfo> Side(int x, int y, std::int64_t power, std::string head,
                                 std::string name, std::string gang = "") {
    return Share(wire::MassUnitHallInfo{x, y, power, head, name, gang});
}

// The parameters run in another order than the record, which has the power before the name.
// `arrives` is in milliseconds, and `lead` is 1 for the leader and 0 for a lord who joins.
Ref<wire::MassUnitInfo> Unit(std::int64_t id, std::string name, std::string head,
                             std::int64_t power, std::int64_t arrives, int lead,
                             Ref<wire::ArmyInfoOne> army = nullptr) {
    return Share(wire::MassUnitInfo{id, power, name, head, arrives, lead, army});
}

// A rally led from `leader` against `target`, gathering from `start` to `end`.
Rally Make(std::int64_t massId, List<Ref<wire::MassUnitInfo>> units, std::int64_t start,
           std::int64_t end, Ref<wire::MassUnitHallInfo> leader, Ref<wire::MassUnitHallInfo> target,
           int armyId) {
    // The first unit must be the leader's, so `units` may not be empty: his id becomes the rally's
    // `playerId`, by which SetOut tells the lord's own rally from another's.
    const auto [id, count, to] = std::tuple(units[0]->playerId, units.Count(), *target);
    return {.info = Share(wire::SC_MassInfo{units, end, to.posx, to.posy, to.name, to.head, start,
                                            count, 5, id, armyId, massId, 0}),
            .row = Share(
                wire::MassUnitHall{count, 5, start, end, id, armyId, 1, leader, target, massId})};
}

// Each lord has a hall of his own. The times of the sample rallies count from the moment it is
// built: 8101 began six minutes before and gathers for four more.
struct RallyHall {
    explicit RallyHall(const Account& account) {
        const std::int64_t now = NowMilliseconds();
        const Ref<wire::SC_ViewMoveOne> wan = WorldObjects::City(*account.server, 3002);
        byId.Add(
            8101,
            Make(8101,
                 {Unit(40002, "Zhang Fei", "Role05", 64'200, now - Minute, 1,
                       ArmyOf(1, {1016}, 32, 800)),
                  Unit(40005, "Huang Zhong", "Role03", 41'800, now + 2 * Minute, 0,
                       ArmyOf(1, {1021}, 27, 600))},
                 now - 6 * Minute, now + 4 * Minute,
                 Side(118, 124, 64'200, "Role05", "Zhang Fei", "Peach Garden"),
                 Side(wan->x, wan->y, wan->power, "ui_icon_scroll", "Wan", "Yellow Turbans"), 1));
        // Over already: the server still lists it for a moment, the hall leaves it out.
        byId.Add(8102, Make(8102, {Unit(40004, "Guan Yu", "Role06", 72'000, now - Minute, 1)},
                            now - 11 * Minute, now - Minute,
                            Side(121, 126, 72'000, "Role06", "Guan Yu", "Peach Garden"),
                            Side(125, 130, 60'000, "world_half_tiger", "Wild tiger"), 2));
        // Make leaves a rally open to joining, so one that is over has to be closed by hand.
        byId[8102].row->isCanJion = 0;
    }

    Dict<std::int64_t, Rally> byId;
    // Starts above the ids of the sample rallies, so that a lord's own rally never takes the key
    // of one of them.
    std::int64_t nextId = 8200;
};

// Sends the whole list each time, so a handler calls it after its change to the hall.
void PushList(Session& session) {
    wire::SC_MassList list;
    for (const auto& [id, rally] : session.State<RallyHall>().byId) {
        list.att.Add(rally.row);
    }
    session.Push(list);
}

// Runs from a timer when the gathering ends. It takes the id and not the rally, which may have
// been called off by then; in that case nothing happens.
void SetOut(Session& session, std::int64_t massId) {
    RallyHall& hall = session.State<RallyHall>();
    if (const Rally* rally = hall.byId.Find(massId)) {
        const Ref<wire::SC_MassInfo> info = rally->info;
        const wire::MassUnitHallInfo& leader = *rally->row->attInfo;
        if (info->playerId == session.State<Lord>().profile.id) {
            StartMarch(session, info->armyId, info->posx, info->posy,
                       static_cast<int>(wire::TroopType::ToMass));
        } else {
            // The whole party walks from the leader's city to the target, and the callback handed
            // over has nothing to do.
            PartyMarch(session, info->units, leader.posx, leader.posy, info->posx, info->posy,
                       Unowned([](Session&, bool) {}), RallyHead{leader.name, leader.head});
        }
        // Comes after the march is started, because `leader` refers into the row that the rally
        // holds.
        hall.byId.Remove(massId);
        PushList(session);
    }
}

}  // namespace

R47_SANDBOX_ANSWER(CS_MassList) { PushList(session); }

R47_SANDBOX_ANSWER(CS_MassInfo) {
    // An unknown id is answered with an empty record.
    const Rally* rally = session.State<RallyHall>().byId.Find(request.massId);
    session.Push(rally ? *rally->info : wire::SC_MassInfo{});
}

// The gathering time counts in minutes.
R47_SANDBOX_ANSWER(CS_MassSend) {
    RallyHall& hall = session.State<RallyHall>();
    const wire::PlayerData& lord = session.State<Lord>().profile;
    const Ref<wire::ArmyInfoOne> army = Team(session, request.armyId);
    // The lord must be in a guild, have the army, and gather for five minutes or more. A refusal
    // is an empty record here, not a state as in CS_MassApply.
    if (lord.gangId < 1 || !army || request.time < 5) {
        session.Push(wire::SC_MassInfo{});
        return;
    }
    const std::int64_t now = NowMilliseconds();
    const std::int64_t id = hall.nextId++;
    const auto target = WorldObjects::At(*session.server, request.posx, request.posy);
    Rally rally =
        Make(id, {Unit(lord.id, lord.name, lord.avatar, lord.power, now, 1, army)}, now,
             now + request.time * Minute,
             Side(lord.x, lord.y, lord.power, lord.avatar, lord.name, lord.gangName),
             Side(request.posx, request.posy, 0, "",
                  target ? (target->sceneType == 12 ? MonsterName(*target) : target->name) : "???"),
             request.armyId);
    // The leader's army is in already, so CS_MassApply must refuse him his own rally.
    rally.row->isCanJion = 0;
    // The timer counts in seconds and the record in milliseconds: for a time of 5, the end is now
    // + 300,000 and the timer runs 300 seconds.
    session.After(request.time * 60.0, Unowned([id](Session& later) { SetOut(later, id); }));
    GatherForRally(session, request.armyId, id, rally.info->jijieEndTime, request.time * 60);
    hall.byId.Add(id, rally);
    PushList(session);
    session.Push(*rally.info);
}

R47_SANDBOX_ANSWER(CS_MassApply) {
    Rally* rally = session.State<RallyHall>().byId.Find(request.massId);
    const wire::PlayerData& lord = session.State<Lord>().profile;
    const Ref<wire::ArmyInfoOne> army = Team(session, request.myArmyId);
    // All checks come before the first change, so a refused lord leaves the rally as it was.
    if (!rally || !army || rally->row->isCanJion == 0 ||
        rally->info->jijieEndTime <= NowMilliseconds()) {
        session.ReplyState(Refused);
        return;
    }
    // The army walks to the leader's city, where the rally gathers.
    const wire::MassUnitHallInfo& leader = *rally->row->attInfo;
    const int march = MarchMilliseconds(lord.x, lord.y, leader.posx, leader.posy);
    rally->info->units.Add(
        Unit(lord.id, lord.name, lord.avatar, lord.power, NowMilliseconds() + march, 0, army));
    // Both records take the new count: joining 8101, which starts with two units, makes it three
    // in each.
    rally->info->currNum = rally->row->currNum = rally->info->units.Count();
    // Closes the rally to this lord, so a second request is refused and can't add his army or the
    // timer twice.
    rally->row->isCanJion = 0;
    // The hall sets no timer for its sample rallies, so joining is what makes one set out. The end
    // time is divided by 1000.0 to give seconds without losing the fraction.
    session.At(rally->info->jijieEndTime / 1000.0,
               Unowned([id = request.massId](Session& later) { SetOut(later, id); }));
    PushList(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_MassCancel) {
    RallyHall& hall = session.State<RallyHall>();
    // A rally called off marches nowhere when its gathering would have ended; its army is free.
    ReleaseArmy(session, request.armyId);
    // The timer from CS_MassSend still fires, but SetOut no longer finds the id and does nothing.
    hall.byId.Remove(request.massId);
    PushList(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
