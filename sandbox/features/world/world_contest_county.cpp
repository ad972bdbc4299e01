// The server's side of the county towns: the lord stations armies of his own in those that his
// guild holds, each of up to five heroes with the soldiers that he gives them.
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/features/world/world_contest.h"

namespace r47::sandbox {
namespace {

// By county town, then by slot.
struct Stationed {
    Dict<int, Dict<int, Ref<wire::DispatchArmyInfo>>> byCity;
};

int PowerOf(const List<Ref<wire::SysArmyGroupInfo>>& slots) {
    int power = 0;
    for (const Ref<wire::SysArmyGroupInfo>& slot : slots) {
        power += slot->level * 400 + slot->soldNum * 12;
    }
    return power;
}

void SetHeroState(Session& session, int heroId, wire::HeroState state) {
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(heroId)) {
        hero->state = state;
        PushHero(session, hero);
    }
}

}  // namespace

List<Ref<wire::DispatchArmyInfo>> CountyDispatches(Session& session, int cityId) {
    const Dict<int, Ref<wire::DispatchArmyInfo>>* armies =
        session.State<Stationed>().byCity.Find(cityId);
    return armies ? armies->Values() : List<Ref<wire::DispatchArmyInfo>>();
}

// Soldiers leave the city with their heroes, and come back when the army is recalled.
R47_SANDBOX_ANSWER(CS_DispatchArmyMake) {
    Dict<int, Dict<int, Ref<wire::DispatchArmyInfo>>>& byCity = session.State<Stationed>().byCity;
    if (!byCity.ContainsKey(request.cityid)) {
        byCity.Set(request.cityid, {});
    }
    Dict<int, Ref<wire::DispatchArmyInfo>>& armies = byCity[request.cityid];
    Dict<int, int>& idle = IdleSoldiers(session);
    if (const Ref<wire::DispatchArmyInfo>* before = armies.Find(request.armyId)) {
        for (const Ref<wire::SysArmyGroupInfo>& slot : (*before)->sold) {
            idle.Set(slot->soldId, idle.GetOr(slot->soldId) + slot->soldNum);
            SetHeroState(session, slot->heroId, wire::HeroState::Idle);
        }
        armies.Remove(request.armyId);
    }
    const List<Ref<wire::SysArmyGroupInfo>> slots =
        request.armyDispatch.Where([&](const Ref<wire::SysArmyGroupInfo>& slot) {
            return slot && slot->soldNum > 0 && idle.GetOr(slot->soldId) >= slot->soldNum;
        });
    if (!slots.IsEmpty()) {
        auto army = New<wire::DispatchArmyInfo>();
        army->armyId = request.armyId;
        for (int index = 0; index < slots.Count(); ++index) {
            const Ref<wire::SysArmyGroupInfo> slot = Share(wire::SysArmyGroupInfo(*slots[index]));
            slot->pos = index + 1;
            idle.Set(slot->soldId, idle.GetOr(slot->soldId) - slot->soldNum);
            SetHeroState(session, slot->heroId, wire::HeroState::Dispatch);
            army->sold.Add(slot);
        }
        army->power = PowerOf(army->sold);
        armies.Set(request.armyId, army);
    }
    PushSoldiers(session);
    // The town on the map shows the army that stands in it.
    if (const Ref<wire::SC_ViewMoveOne> city =
            WorldObjects::City(*session.server, request.cityid)) {
        session.Push(*AsSeenBy(session, city));
    }
    session.Push(CityArmies(session, request.cityid));
}

// A city's defenders are the armies that stand in it: the lord's own where he has stationed some.
R47_SANDBOX_ANSWER(CS_SeeCityDef) {
    const Lord& lord = session.State<Lord>();
    wire::SC_CityArmyInfo answer;
    for (const Ref<wire::DispatchArmyInfo>& army : CountyDispatches(session, request.cityID)) {
        auto team = New<wire::ArmyInfoOne>();
        team->teamId = army->armyId;
        for (const Ref<wire::SysArmyGroupInfo>& slot : army->sold) {
            team->armyInfo.Add(Share(wire::GroupInfo{.pos = slot->pos,
                                                     .heroId = slot->heroId,
                                                     .soldId = slot->soldId,
                                                     .soldNum = slot->soldNum,
                                                     .level = slot->level}));
        }
        answer.defs.Add(Share(wire::OtherArmyInfo{.playerId = lord.profile.id,
                                                  .name = lord.profile.name,
                                                  .head = lord.profile.avatar,
                                                  .armyInfoOne = team,
                                                  .power = army->power}));
    }
    session.Push(answer);
}

}  // namespace r47::sandbox
