// Convoys on the road around the lord's city, as other lords and guilds send them: two lords'
// carts, a guild's convoy and, for a lord of a guild, his guild's supply convoy near its castle.
// They set out when the lord first looks at the map and walk their roads for the better part of an
// hour; the map's menus look at them, and the lord's armies march on them to rob them.
#include "net/wire/escort.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/escort/escort.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"

namespace r47::sandbox {
namespace {

using wire::TroopType;

struct Convoy {
    std::int64_t roleId;
    const char* owner;
    const char* head;
    const char* guild;
    TroopType troop;
    int fromX, fromY, toX, toY;
    int minutes;
    // A lord's cart carries one resource; a guild's convoy carries food and iron.
    int load, amount;
    std::int64_t power;
};

constexpr Convoy Convoys[] = {
    {40011, "Sun Shangxiang", "Role04", "Tigers of Jiangdong", TroopType::ToEscort, 117, 122, 150,
     140, 30, 13, 30000, 412000},
    {40012, "Gan Ning", "Role05", "Red Cliff", TroopType::ToEscort, 124, 117, 96, 92, 40, 16, 8000,
     655000},
    {40031, "Zhou Yu", "Role06", "Red Cliff", TroopType::ToGangescort, 115, 118, 88, 132, 45, 0,
     80000, 1200000},
    {40090, "Supply convoy", "", "", TroopType::GangSystemCar, 125, 132, 160, 150, 50, 0, 0,
     268000},
};

struct RoadConvoys {
    std::int64_t since = 0;
    Dict<std::int64_t, int> fought;
};

const Convoy* Find(std::int64_t roleId) {
    for (const Convoy& convoy : Convoys) {
        if (convoy.roleId == roleId) {
            return &convoy;
        }
    }
    return nullptr;
}

// When the convoys set out: the first time that the server is asked about them. Each leaves the
// map as it arrives.
std::int64_t Since(Session& session) {
    RoadConvoys& road = session.State<RoadConvoys>();
    if (road.since == 0) {
        road.since = NowMilliseconds();
        for (const Convoy& convoy : Convoys) {
            session.After(convoy.minutes * 60, Unowned([roleId = convoy.roleId](Session& later) {
                              later.Push(wire::SC_PushArmyDel{.armyId = 1, .roleId = roleId});
                          }));
        }
    }
    return road.since;
}

// Milliseconds that the convoy has walked, or -1 once it has arrived.
int Walked(Session& session, const Convoy& convoy) {
    const std::int64_t walked = NowMilliseconds() - Since(session);
    return walked < convoy.minutes * 60'000 ? static_cast<int>(walked) : -1;
}

Ref<wire::CarBaseInfo> BaseOf(Session& session, const Convoy& convoy) {
    const int walked = std::max(0, Walked(session, convoy));
    return Share(
        wire::CarBaseInfo{.name = convoy.owner,
                          .gangName = convoy.guild,
                          .time = convoy.minutes * 60 - walked / 1000,
                          .fightTime = session.State<RoadConvoys>().fought.GetOr(convoy.roleId),
                          .x = convoy.toX,
                          .y = convoy.toY,
                          .head = convoy.head});
}

// Where the convoy has walked to.
IntPair Place(Session& session, const Convoy& convoy) {
    const double share = std::max(0, Walked(session, convoy)) / (convoy.minutes * 60'000.0);
    return {convoy.fromX + static_cast<int>((convoy.toX - convoy.fromX) * share),
            convoy.fromY + static_cast<int>((convoy.toY - convoy.fromY) * share)};
}

// The army reaches the convoy and falls on its guard, a tenth of its lord's power: a stronger army
// takes a tenth of its load, and either way the report of the fight comes by mail.
void Robbed(Session& session, std::int64_t roleId, int myArmyId, IntPair at) {
    const Convoy& convoy = *Find(roleId);
    Dict<std::int64_t, int>& fought = session.State<RoadConvoys>().fought;
    fought.Set(roleId, fought.GetOr(roleId) + 1);
    wire::SC_ViewMoveOne guard{.sceneType = 17,
                               .id = roleId,
                               .x = at.x,
                               .y = at.y,
                               .name = std::string(convoy.owner) + "'s convoy",
                               .power = convoy.power / 10};
    FightWith(session, myArmyId, guard, {{convoy.load ? convoy.load : 13, convoy.amount / 10}});
}

// The lord's army sets out for the convoy where it is now.
void Rob(Session& session, std::int64_t roleId, int myArmyId, TroopType troop) {
    const Convoy* convoy = Find(roleId);
    const Ref<wire::ArmyInfoOne> army = Team(session, myArmyId);
    const bool sent = convoy && Walked(session, *convoy) >= 0 && army && !army->armyInfo.IsEmpty();
    if (sent) {
        const wire::PlayerData& lord = session.State<Lord>().profile;
        const IntPair at = Place(session, *convoy);
        const int time = MarchMilliseconds(lord.x, lord.y, at.x, at.y);
        StartMarch(session, myArmyId, at.x, at.y, static_cast<int>(troop), time);
        session.After(time / 1000.0, Unowned([roleId, myArmyId, at](Session& later) {
                          Robbed(later, roleId, myArmyId, at);
                      }));
    }
    session.Push(wire::SC_Rob{.result = sent ? 1 : 0});
}

}  // namespace

List<RoadConvoy> ConvoysOnTheRoad(Session& session) {
    List<RoadConvoy> carts;
    for (const Convoy& convoy : Convoys) {
        const int walked = Walked(session, convoy);
        if (walked < 0 || convoy.troop != TroopType::ToEscort) {
            continue;
        }
        const IntPair at = Place(session, convoy);
        carts.Add({.roleId = convoy.roleId,
                   .owner = convoy.owner,
                   .power = convoy.power,
                   .load = convoy.load,
                   .amount = convoy.amount,
                   .arrival = Since(session) + convoy.minutes * 60'000,
                   .x = at.x,
                   .y = at.y});
    }
    return carts;
}

List<Ref<wire::SC_PushArmyOne>> ConvoyMarches(Session& session) {
    const bool inGuild = session.State<Lord>().profile.gangId != 0;
    List<Ref<wire::SC_PushArmyOne>> marches;
    for (const Convoy& convoy : Convoys) {
        const int walked = Walked(session, convoy);
        if (walked < 0 || (convoy.troop == TroopType::GangSystemCar && !inGuild)) {
            continue;
        }
        marches.Add(Share(wire::SC_PushArmyOne{.armyId = 1,
                                               .roleId = convoy.roleId,
                                               .startx = convoy.fromX,
                                               .starty = convoy.fromY,
                                               .endx = convoy.toX,
                                               .endy = convoy.toY,
                                               .percent = walked,
                                               .allTime = convoy.minutes * 60'000,
                                               .state = static_cast<int>(wire::ArmyState::GoOut),
                                               .colour = 2,
                                               .roleName = convoy.owner,
                                               .roleGangName = convoy.guild,
                                               .troopType = static_cast<int>(convoy.troop)}));
    }
    return marches;
}

R47_SANDBOX_ANSWER(CS_SeeCar) {
    const Convoy* convoy = Find(request.id);
    session.Push(
        convoy ? wire::SC_SeeCar{.car = Share(wire::PersonCar{.base = BaseOf(session, *convoy),
                                                              .resType = convoy->load,
                                                              .resValue = convoy->amount})}
               : wire::SC_SeeCar{});
}

R47_SANDBOX_ANSWER(CS_SeeGangCar) {
    const Convoy* convoy = Find(request.playerId);
    session.Push(
        convoy ? wire::SC_SeeCar{.gangCar = Share(wire::GangOutCar{.base = BaseOf(session, *convoy),
                                                                   .food = convoy->amount,
                                                                   .iron = convoy->amount / 8})}
               : wire::SC_SeeCar{});
}

R47_SANDBOX_ANSWER(CS_Rob) {
    Rob(session, request.playerId, request.myArmyId, TroopType::ToRobescort);
}

R47_SANDBOX_ANSWER(CS_RobGangCar) {
    Rob(session, request.playerId, request.myArmyId, TroopType::ToRobgangescort);
}

}  // namespace r47::sandbox
