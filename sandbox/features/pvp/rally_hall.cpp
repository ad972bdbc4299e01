// The guild's rallies on the stand-in server: two that other members lead (one of them just
// over), joined and called off as a server would, and the lord's own, which gathers for its time,
// then marches on its target, fights and is gone.
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Minute = 60'000;
// The gathering time that the client sends counts in minutes.
constexpr int GatheringUnit = 60;
constexpr double FightSeconds = 5;

struct Rally {
    Ref<wire::SC_MassInfo> info;
    Ref<wire::MassUnitHall> row;
    Ref<Scheduled> next;
};

Ref<wire::MassUnitInfo> Unit(std::int64_t playerId, std::string name, std::string head,
                             std::int64_t power, std::int64_t arrives, int lead,
                             Ref<wire::ArmyInfoOne> army = nullptr) {
    return Share(wire::MassUnitInfo{.playerId = playerId,
                                    .power = power,
                                    .name = std::move(name),
                                    .head = std::move(head),
                                    .goEndTime = arrives,
                                    .lead = lead,
                                    .armyInfo = std::move(army)});
}

Rally Make(wire::SC_MassInfo info, wire::MassUnitHallInfo attacker,
           wire::MassUnitHallInfo defender) {
    Rally rally{.info = Share(std::move(info))};
    const wire::SC_MassInfo& shown = *rally.info;
    rally.row = Share(wire::MassUnitHall{.currNum = shown.currNum,
                                         .maxNum = shown.maxNum,
                                         .startTime = shown.startTime,
                                         .endTime = shown.jijieEndTime,
                                         .playerId = shown.playerId,
                                         .armyId = shown.armyId,
                                         .isCanJion = 1,
                                         .attInfo = Share(std::move(attacker)),
                                         .defInfo = Share(std::move(defender)),
                                         .massId = shown.massId});
    return rally;
}

struct RallyHall {
    explicit RallyHall(const Account&) {
        const std::int64_t now = NowMilliseconds();
        const Ref<wire::ArmyInfoOne> army = Share(wire::ArmyInfoOne{
            .teamId = 1,
            .armyInfo = {Share(wire::GroupInfo{.heroId = 1006, .soldId = 1, .soldNum = 800}),
                         Share(wire::GroupInfo{.heroId = 1010, .soldId = 1, .soldNum = 600})}});
        byId.Add(8101, Make(wire::SC_MassInfo{.units = {Unit(40002, "Zhang Fei", "hero_1006",
                                                             64'200, now - Minute, 1, army),
                                                        Unit(40005, "Huang Zhong", "hero_1005",
                                                             41'800, now + 2 * Minute, 0)},
                                              .jijieEndTime = now + 4 * Minute,
                                              .posx = 131,
                                              .posy = 118,
                                              .nameTar = "Wan",
                                              .startTime = now - 6 * Minute,
                                              .currNum = 2,
                                              .maxNum = 5,
                                              .playerId = 40002,
                                              .armyId = 1,
                                              .massId = 8101},
                            {.posx = 118,
                             .posy = 124,
                             .power = 64'200,
                             .head = "hero_1006",
                             .name = "Zhang Fei",
                             .gangName = "Peach Garden"},
                            {.posx = 131,
                             .posy = 118,
                             .power = 210'000,
                             .head = "ui_seal_lord",
                             .name = "Wan",
                             .gangName = "Yellow Turbans"}));
        // Over already: the server still lists it for a moment, the hall leaves it out.
        Rally over = Make(wire::SC_MassInfo{.units = {Unit(40004, "Guan Yu", "hero_1004", 72'000,
                                                           now - 3 * Minute, 1)},
                                            .jijieEndTime = now - Minute,
                                            .posx = 125,
                                            .posy = 130,
                                            .nameTar = "Wild tiger",
                                            .startTime = now - 11 * Minute,
                                            .currNum = 1,
                                            .maxNum = 5,
                                            .playerId = 40004,
                                            .armyId = 2,
                                            .massId = 8102},
                          {.posx = 121,
                           .posy = 126,
                           .power = 72'000,
                           .head = "hero_1004",
                           .name = "Guan Yu",
                           .gangName = "Peach Garden"},
                          {.posx = 125,
                           .posy = 130,
                           .power = 60'000,
                           .head = "world_half_tiger",
                           .name = "Wild tiger"});
        over.row->isCanJion = 0;
        byId.Add(8102, std::move(over));
    }

    Dict<std::int64_t, Rally> byId;
    std::int64_t nextId = 8200;
};

// What the rally's target is called: a city by its name, a monster by its kind and level.
std::string TargetName(const Ref<wire::SC_ViewMoveOne>& target) {
    if (!target) {
        return "???";
    }
    if (target->sceneType != 12) {
        return target->name;
    }
    static constexpr const char* Kinds[] = {"Wolf pack", "Wild boars", "Bandits", "Tiger"};
    const int kind = target->sceneTypeSub - 12001;
    return std::string(kind >= 0 && kind < 4 ? Kinds[kind] : "Beast") + " Lv." +
           std::to_string(target->level);
}

void PushList(Session& session) {
    wire::SC_MassList list;
    for (const auto& [id, rally] : session.State<RallyHall>().byId) {
        list.att.Add(rally.row);
    }
    session.Push(list);
}

// The lord's rally is over: its march goes, and so does the rally.
void Fought(Session& session, std::int64_t massId) {
    RallyHall& hall = session.State<RallyHall>();
    if (const Rally* rally = hall.byId.Find(massId)) {
        session.Push(
            wire::SC_PushArmyDel{.armyId = rally->info->armyId, .roleId = rally->info->playerId});
        hall.byId.Remove(massId);
        PushList(session);
    }
}

// The gathering has ended: the leader's army marches on the target with those that joined.
void March(Session& session, std::int64_t massId) {
    Rally* rally = session.State<RallyHall>().byId.Find(massId);
    if (!rally) {
        return;
    }
    const Lord& lord = session.State<Lord>();
    const wire::SC_MassInfo& info = *rally->info;
    const int time = MarchMilliseconds(lord.profile.x, lord.profile.y, info.posx, info.posy);
    rally->info->type = 1;
    rally->row->isCanJion = 0;
    session.Push(wire::SC_PushArmyOne{.armyId = info.armyId,
                                      .roleId = lord.profile.id,
                                      .startx = lord.profile.x,
                                      .starty = lord.profile.y,
                                      .startType = 10,
                                      .endx = info.posx,
                                      .endy = info.posy,
                                      .allTime = time,
                                      .state = static_cast<int>(wire::ArmyState::GoOut),
                                      .roleName = lord.profile.name,
                                      .troopType = static_cast<int>(wire::TroopType::ToMass),
                                      .curHpPer = 100});
    session.Push(*rally->info);
    rally->next = session.After(time / 1000.0 + FightSeconds,
                                Unowned([massId](Session& later) { Fought(later, massId); }));
}

}  // namespace

R47_SANDBOX_ANSWER(CS_MassList) { PushList(session); }

R47_SANDBOX_ANSWER(CS_MassInfo) {
    const Rally* rally = session.State<RallyHall>().byId.Find(request.massId);
    session.Push(rally ? *rally->info : wire::SC_MassInfo{});
}

R47_SANDBOX_ANSWER(CS_MassSend) {
    RallyHall& hall = session.State<RallyHall>();
    const Lord& lord = session.State<Lord>();
    const Ref<wire::ArmyInfoOne> army = Team(session, request.armyId);
    if (lord.profile.gangId < 1 || !army || request.time < 5) {
        session.Push(wire::SC_MassInfo{});
        return;
    }
    const std::int64_t now = NowMilliseconds();
    const std::int64_t id = hall.nextId++;
    const Ref<wire::SC_ViewMoveOne> target = WorldObjects::At(request.posx, request.posy);
    const std::string name = TargetName(target);
    Rally rally = Make(
        wire::SC_MassInfo{.units = {Unit(lord.profile.id, lord.profile.name, lord.profile.avatar,
                                         lord.profile.power, now, 1, army)},
                          .jijieEndTime = now + request.time * GatheringUnit * 1000LL,
                          .posx = request.posx,
                          .posy = request.posy,
                          .nameTar = name,
                          .startTime = now,
                          .currNum = 1,
                          .maxNum = 5,
                          .playerId = lord.profile.id,
                          .armyId = request.armyId,
                          .massId = id},
        {.posx = lord.profile.x,
         .posy = lord.profile.y,
         .power = lord.profile.power,
         .head = lord.profile.avatar,
         .name = lord.profile.name,
         .gangName = lord.profile.gangName},
        {.posx = request.posx, .posy = request.posy, .name = name});
    rally.row->isCanJion = 0;
    rally.next = session.After(request.time * GatheringUnit,
                               Unowned([id](Session& later) { March(later, id); }));
    const Ref<wire::SC_MassInfo> info = rally.info;
    hall.byId.Add(id, std::move(rally));
    PushList(session);
    session.Push(*info);
}

R47_SANDBOX_ANSWER(CS_MassApply) {
    Rally* rally = session.State<RallyHall>().byId.Find(request.massId);
    const Lord& lord = session.State<Lord>();
    const Ref<wire::ArmyInfoOne> army = Team(session, request.myArmyId);
    if (!rally || !army || rally->row->isCanJion == 0 ||
        rally->info->jijieEndTime <= NowMilliseconds()) {
        session.ReplyState(Refused);
        return;
    }
    // The army walks to the leader's city, where the rally gathers.
    const wire::MassUnitHallInfo leader =
        rally->row->attInfo ? *rally->row->attInfo : wire::MassUnitHallInfo{};
    const int march = MarchMilliseconds(lord.profile.x, lord.profile.y, leader.posx, leader.posy);
    wire::SC_MassInfo& info = *rally->info;
    info.units.Add(Unit(lord.profile.id, lord.profile.name, lord.profile.avatar, lord.profile.power,
                        NowMilliseconds() + march, 0, army));
    info.currNum = info.units.Count();
    rally->row->currNum = info.currNum;
    rally->row->isCanJion = 0;
    PushList(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_MassCancel) {
    RallyHall& hall = session.State<RallyHall>();
    const Rally* rally = hall.byId.Find(request.massId);
    if (!rally || rally->info->playerId != session.State<Lord>().profile.id ||
        rally->info->type != 0) {
        session.ReplyState(Refused);
        return;
    }
    if (rally->next) {
        rally->next->Cancel();
    }
    hall.byId.Remove(request.massId);
    PushList(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
