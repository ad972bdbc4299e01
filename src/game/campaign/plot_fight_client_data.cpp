/*
 * Mirrors the running scenario from the server's messages and answers questions about it. A start
 * or reload passes through UpdateWhole, which fills the maps and raises no events. Later messages
 * about one army, city or event change a single entry and tell listeners through the manager's
 * events. The queries at the end build their lists anew from ArmyInfos on each call, so a list is
 * a snapshot whose armies are shared with the mirror.
 */
#include "game/campaign/plot_fight_client_data.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/campaign/scenario_battle_manager.h"
#include "ui/utils/messages.h"

namespace r47 {

namespace {

// The army states that MyArmyFighting counts as engaged; ArmyListSelf_Free looks for state 0
// instead.
constexpr int StateFighting = 3;
constexpr int StateWaiting = 4;
constexpr int StateDuel = 5;
constexpr int EventOpen = 1;
constexpr int EventOver = 2;

}  // namespace

void PlotFightClientData::ReSet() {
    CityInfos.Clear();
    CityArmyInfos.Clear();
    EventInfos.Clear();
    ArmyInfos.Clear();
    TargetInfos.Clear();
    EndTime = 0;
    CopyFree = AddSoldFree = CopyPay = AddSoldPay = 0;
    YuxiInfo = nullptr;
    // A reload raises this flag in the manager, so it has to fall together with the data that it
    // announced.
    manager_.ReLoad = false;
}

Ref<PlotFightDefine> PlotFightClientData::FindDefine(int plotId, int level) {
    return TabtoyLoader::Config().PlotFight.Find([&](const Ref<PlotFightDefine>& row) {
        return row && row->plotId == plotId && row->level == level;
    });
}

template <class Message>
void PlotFightClientData::UpdateWhole(const Message& message, std::int64_t endTime) {
    poltId = message.id;
    level = message.level;
    playerNpcId = message.playerNpcId;
    playerGroup = message.playerGroup;
    define = FindDefine(poltId, level);
    // Cities are merged by id: one that the message doesn't name stays as it was, and one already
    // held keeps its place in the order.
    for (const Ref<wire::PlotFightCityInfo>& city : message.citys) {
        if (city) {
            CityInfos.Set(city->cityId, city);
        }
    }
    for (const Ref<wire::PlotFightEventInfo>& event : message.events) {
        if (event) {
            EventInfos.Set(event->eventId, event);
        }
    }
    // Armies are replaced as a whole, so those missing from the message vanish. Clearing also
    // forgets the freed places, and the new armies line up in the message's order.
    ArmyInfos.Clear();
    for (const Army& army : message.army) {
        if (!army) {
            continue;
        }
        Side* side = ArmyInfos.Find(army->npcId);
        if (!side) {
            ArmyInfos.Set(army->npcId, New<PlotFightMap<int, Army>>());
            // Looked up again, because Find gave null before the side was added. Army 2 of npc 7
            // thus ends up at ArmyInfos[7][2].
            side = ArmyInfos.Find(army->npcId);
        }
        (*side)->Set(army->armyIndex, army);
    }
    EndTime = endTime;
    for (const Ref<wire::PlotfightCityGroupInfo>& info : message.info) {
        if (info) {
            CityArmyInfos.Set(info->cityId, info);
        }
    }
}

void PlotFightClientData::UpdateData_SC_PlotFightStart(const wire::SC_PlotFightStart& message) {
    // The end time is 0 until the reply to the ready request or a time message sets it.
    UpdateWhole(message, 0);
}

void PlotFightClientData::UpdateData_SC_PlotFightReload(const wire::SC_PlotFightReload& message) {
    UpdateWhole(message, message.endTime);
}

void PlotFightClientData::UpdateArmyInfo(const Army& info) {
    if (!info) {
        return;
    }
    Side* side = ArmyInfos.Find(info->npcId);
    if (!side) {
        ArmyInfos.Set(info->npcId, New<PlotFightMap<int, Army>>());
        side = ArmyInfos.Find(info->npcId);
    }
    (*side)->Set(info->armyIndex, info);
    // The army is stored before the events are raised, so a listener that looks it up by npc and
    // index finds the new state. Borrowed armies are not filtered out here, unlike in OwnArmies.
    if (info->npcId == playerNpcId) {
        manager_.action_MyArmyInfo.Invoke(info->armyIndex);
    }
    manager_.action_AllArmyInfo.Invoke(info->npcId, info->armyIndex);
    // Raised for each update that arrives in this state, not only when the army changes to it.
    if (info->state == StateWaiting) {
        manager_.action_ArmyInfoToWait.Invoke(info);
    }
}

void PlotFightClientData::DeleteArmyInfo(const wire::SC_RemoveArmyInfoOne& message) {
    // An unknown side is ignored. A side that loses its last army stays in the map, empty.
    if (const Side* side = ArmyInfos.Find(message.npcId)) {
        (*side)->Remove(message.armyIndex);
    }
}

void PlotFightClientData::UpdateCityInfo(const Ref<wire::PlotFightCityInfo>& info) {
    if (!info) {
        return;
    }
    // The old entry is needed to notice a change of owner. With group 1 held and group 2 arriving,
    // onCityOccupy is raised first, while CityInfos still shows group 1, and onCityChanged follows
    // once group 2 is stored. A city not held before raises only onCityChanged.
    const Ref<wire::PlotFightCityInfo> held = CityInfos.GetOr(info->cityId);
    if (held && held->group != info->group) {
        manager_.onCityOccupy.Invoke(info);
    }
    CityInfos.Set(info->cityId, info);
    manager_.onCityChanged.Invoke(info);
}

void PlotFightClientData::UpdateCityArmyInfo(const Ref<wire::PlotfightCityGroupInfo>& info) {
    if (info) {
        CityArmyInfos.Set(info->cityId, info);
        manager_.onCityArmyChanged.Invoke(info);
    }
}

void PlotFightClientData::UpdateEventInfo(const Ref<wire::PlotFightEventInfo>& info) {
    if (!info) {
        return;
    }
    // The entry is gone before the event is raised, so listeners must take what they need from the
    // argument.
    if (info->state == EventOver) {
        EventInfos.Remove(info->eventId);
        manager_.onEventRemoved.Invoke(info);
        return;
    }
    // Also reached for an event already held, so onEventAdded can come more than once for the same
    // id.
    EventInfos.Set(info->eventId, info);
    manager_.onEventAdded.Invoke(info);
    if (info->state != EventOpen) {
        return;
    }
    // Only an open event with a row and a dialog other than 0 speaks; the dialog is started and
    // not waited for.
    if (const Ref<PlotFightEventDefine> row =
            TabtoyLoaderExtension::ToPlotFightEventDefine.FromServer("a scenario event",
                                                                     info->eventId);
        row && row->guidedialog != 0) {
        UIUtils::ShowDialog(row->guidedialog);
    }
}

void PlotFightClientData::UpdateYuxiInfo(const Ref<wire::SC_PlotFightYuXiInfo>& message) {
    YuxiInfo = message;
    manager_.action_Yuxi.Invoke(message);
}

void PlotFightClientData::UpdateTimesInfo(const wire::SC_PlotFightTimeInfo& message) {
    CopyFree = message.copyFree;
    AddSoldFree = message.addSoldFree;
    CopyPay = message.copyPay;
    AddSoldPay = message.addSoldPay;
    EndTime = message.endTime;
}

void PlotFightClientData::UpdateTargetInfo(const wire::SC_PlotFightTargetInfo& message) {
    for (const Ref<wire::PlotFightTarget>& target : message.target) {
        if (target) {
            TargetInfos.Set(target->targetId, target);
        }
    }
    // Raised once after the whole batch and without an argument: listeners read TargetInfos.
    manager_.action_Target.Invoke();
}

std::string PlotFightClientData::DifficultIcon() const {
    static constexpr std::string_view Icons[] = {"juben_jiandan", "juben_putong",
                                                 "juben_zhengchang", "juben_kunnan", "juben_dashi"};
    // The range check guards the array: level 1 takes the first icon, level 5 the last. The level
    // is the row's, so a missing row also ends in the fallback.
    if (define && define->level >= 1 && define->level <= 5) {
        return std::string(Icons[define->level - 1]);
    }
    Log::Error("配置数据为空，先确定数据已准备好");
    return std::string(Icons[0]);
}

List<PlotFightClientData::Army> PlotFightClientData::AllArmies() const {
    List<Army> armies;
    for (const Side& side : ArmyInfos.Values()) {
        // No null check is needed, since both places that add a side give it a new map.
        armies.AddRange(side->Values());
    }
    return armies;
}

List<PlotFightClientData::Army> PlotFightClientData::OwnArmies() const {
    // Before the first army of the lord arrives there is no side, and the list is empty.
    const Side side = ArmyInfos.GetOr(playerNpcId);
    if (!side) {
        return {};
    }
    return side->Values().Where([](const Army& army) { return !army->copy; });
}

bool PlotFightClientData::MyArmyFighting(int cityId) const {
    return AllArmies().Exists([cityId](const Army& army) {
        return army->cityId == cityId && (army->state == StateFighting ||
                                          army->state == StateWaiting || army->state == StateDuel);
    });
}

bool PlotFightClientData::MyArmyInCity(int cityId) const {
    return OwnArmies().Exists([cityId](const Army& army) { return army->cityId == cityId; });
}

List<PlotFightClientData::Army> PlotFightClientData::ArmyListByCityid(int cityId) const {
    return AllArmies().Where([cityId](const Army& army) { return army->cityId == cityId; });
}

List<PlotFightClientData::Army> PlotFightClientData::ArmyListSelf() const { return OwnArmies(); }

List<PlotFightClientData::Army> PlotFightClientData::ArmyListSelf_Free() const {
    return OwnArmies().Where([](const Army& army) { return army->state == 0; });
}

PlotFightClientData::Army PlotFightClientData::ArmyInfoByIndex(int index) const {
    // Borrowed armies are left out, so the index of one finds nothing.
    return OwnArmies().Find([index](const Army& army) { return army->armyIndex == index; });
}

int PlotFightClientData::GetCityTeamNum(int cityId) const {
    const Ref<wire::PlotfightCityGroupInfo> info = CityArmyInfos.GetOr(cityId);
    // A city whose defenders were not reported counts as having none.
    return info ? info->defArmys : 0;
}

}  // namespace r47
