/*
 * Keeps the player's soldiers in three lists, rebuilt from server messages, and the latest state
 * of each second city. OnSoldInfo refills the idle and injured lists. Both army messages go
 * through TakeTeams, which updates the known teams and derives the deployed list from them. The
 * handlers store their data first and raise the event afterwards, so that listeners read the new
 * state. The plain getters hand out the stored lists, while the merged queries build records of
 * their own.
 */
#include "game/common/army/soldier_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/signals.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/common.h"

namespace r47 {

R47_MANAGER(SoldierManager);

namespace {

// Adds the count to the first record of the soldier, or appends a copy.
void MergeInto(List<Ref<Soldier>>& merged, const Ref<Soldier>& soldier) {
    if (const Ref<Soldier> same = merged.Find(
            [&](const Ref<Soldier>& entry) { return entry->soldierId == soldier->soldierId; })) {
        // Changes the record in place, so `merged` must hold records of its own and not those of a
        // stored list.
        same->num += soldier->num;
    } else {
        // A fresh record leaves the source's count alone: 50 idle and 30 deployed of one soldier
        // become 80 here, while the idle record stays at 50.
        merged.Add(New<Soldier>(soldier->soldierId, soldier->num));
    }
}

// Reads the first record only, which is the whole count where a list holds one record for a
// soldier; 0 when there is none.
int CountOf(const List<Ref<Soldier>>& list, int soldierId) {
    const Ref<Soldier> first =
        list.Find([&](const Ref<Soldier>& entry) { return entry->soldierId == soldierId; });
    return first ? first->num : 0;
}

}  // namespace

SoldierManager::SoldierManager() {
    // All three keys exist from the start, so the getters have a list to return before any message
    // arrives.
    Soldiers.Add(StateType::Idle, {});
    Soldiers.Add(StateType::Injured, {});
    Soldiers.Add(StateType::Deployed, {});
}

void SoldierManager::OnGameDocInit() {
    // The lists are read when the question is asked, so the answer reflects the last message.
    facts::soldierLists.Answer({this, [this] {
                                    return facts::SoldierLists{.idle = GetIdleSoldier(),
                                                               .injured = GetInjuredSoldier(),
                                                               .deployed = GetDeployedSoldier()};
                                }});
}

void SoldierManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_SoldInfo.Add(this, &SoldierManager::OnSoldInfo);
    dispatcher.onSC_ArmyInfo.Add(this, &SoldierManager::OnArmyInfo);
    dispatcher.onSC_ArmyInfoOne.Add(this, &SoldierManager::OnArmyInfoOne);
    dispatcher.onSC_CitySimulate.Add(this, &SoldierManager::OnCitySimulate);
}

List<Ref<Soldier>> SoldierManager::GetAllFineSoldier() const {
    List<Ref<Soldier>> merged;
    for (const Ref<Soldier>& soldier : GetIdleSoldier()) {
        merged.Add(New<Soldier>(soldier->soldierId, soldier->num));
    }
    for (const Ref<Soldier>& soldier : GetDeployedSoldier()) {
        MergeInto(merged, soldier);
    }
    return merged;
}

List<Ref<Soldier>> SoldierManager::GetAllSoldier() const {
    // These are already new records, so the injured can be added to them directly.
    List<Ref<Soldier>> merged = GetAllFineSoldier();
    for (const Ref<Soldier>& soldier : GetInjuredSoldier()) {
        MergeInto(merged, soldier);
    }
    return merged;
}

// Looks among the idle only and gives null when none matches. The result is the stored record, not
// a copy, and the next OnSoldInfo drops it from the list.
Ref<Soldier> SoldierManager::GetSoldierById(const Ref<SoldierDefine>& defines) const {
    return GetIdleSoldier().Find(
        [&](const Ref<Soldier>& soldier) { return soldier->soldierId == defines->id; });
}

Task<bool> SoldierManager::AskSecondCity(int cityId) {
    co_return co_await Request<wire::SC_CitySimulate>(wire::CS_CitySimulate{.cityId = cityId},
                                                      OnFailure::GiveNull) != nullptr;
}

std::string SoldierManager::DebugSoldier() const {
    if (!sc_data) {
        return "";
    }
    std::string text = " === \n";
    for (const Ref<wire::SoldBean>& entry : sc_data->soldInfo) {
        const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine.Find(entry->soldId);
        // The server's count stands beside the one in the idle list, so that a difference shows.
        // The last column leaves out the injured.
        const int idle = CountOf(GetIdleSoldier(), entry->soldId);
        const int deployed = CountOf(GetDeployedSoldier(), entry->soldId);
        text += Format("{0}:{1}  idle:{2}  dep:{3} all:{4}",
                       row ? LanguageManager::ToLanguage(row->nameId) : "", entry->soldNum, idle,
                       deployed, idle + deployed) +
                "\n ";
    }
    signals::consoleText.Raise(text, "_");
    return text;
}

void SoldierManager::OnSoldInfo(const Ref<wire::SC_SoldInfo>& message) {
    sc_data = message;
    List<Ref<Soldier>>& idle = Soldiers[StateType::Idle];
    List<Ref<Soldier>>& injured = Soldiers[StateType::Injured];
    // The message is taken as the full state: a soldier it no longer names vanishes from the
    // lists.
    idle.Clear();
    injured.Clear();
    for (const Ref<wire::SoldBean>& entry : message->soldInfo) {
        TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", entry->soldId);
        idle.Add(New<Soldier>(entry->soldId, entry->soldNum));
    }
    for (const Ref<wire::SoldBean>& entry : message->soldInjured) {
        TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", entry->soldId);
        injured.Add(New<Soldier>(entry->soldId, entry->soldNum));
    }
    idleEvent.Invoke(idle);
    injuredEvent.Invoke(injured);
}

void SoldierManager::OnArmyInfo(const Ref<wire::SC_ArmyInfo>& message) {
    // The known teams go first because this message replaces them all, whereas OnArmyInfoOne
    // leaves the other teams in place.
    deployedArmys.Clear();
    TakeTeams(message->armyAll);
}

void SoldierManager::OnArmyInfoOne(const Ref<wire::SC_ArmyInfoOne>& message) {
    if (message->armyInfoOne) {
        TakeTeams({message->armyInfoOne});
    }
}

void SoldierManager::TakeTeams(const List<Ref<wire::ArmyInfoOne>>& teams) {
    for (const Ref<wire::ArmyInfoOne>& team : teams) {
        // A team of a team id and its groups: the new record takes the known one's place. The
        // known one is not changed, since other managers may hold it from an earlier message.
        const int known = deployedArmys.FindIndex(
            [&](const Ref<wire::ArmyInfoOne>& entry) { return entry->teamId == team->teamId; });
        if (known >= 0) {
            deployedArmys[known] = team;
        } else {
            deployedArmys.Add(team);
        }
    }
    List<Ref<Soldier>>& deployed = Soldiers[StateType::Deployed];
    // Rebuilt from all known teams, so the old groups of a replaced team need no subtraction. Two
    // teams with 50 and 30 of one soldier give a single record of 80; when the second team comes
    // again with 10, the result is 60.
    deployed.Clear();
    for (const Ref<wire::ArmyInfoOne>& team : deployedArmys) {
        for (const Ref<wire::GroupInfo>& group : team->armyInfo) {
            // A group with soldier id 0 adds no record.
            if (group->soldId != 0) {
                MergeInto(deployed, New<Soldier>(group->soldId, group->soldNum));
            }
        }
    }
    deployedEvent.Invoke(deployed);
}

void SoldierManager::OnCitySimulate(const Ref<wire::SC_CitySimulate>& message) {
    // Stored before the event, which carries only the city id, so a listener can fetch the new
    // state by it.
    SC_CitySimulateMesDic.Set(message->cityId, message);
    OnSC_CitySimulateAction.Invoke(message->cityId);
}

Task<> SoldierManager::TrainInSecondCity(int cityId, int position, int soldierId, int count,
                                         Handle<Object> asker) {
    co_await Request<wire::SC_CitySimulate>(
        wire::CS_CitySimulateCampMake{
            .cityId = cityId, .pos = position, .soldId = soldierId, .soldNum = count},
        OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_CitySimulate>> SoldierManager::CollectSecondCity(int cityId,
                                                                   Handle<Object> asker) {
    return Request<wire::SC_CitySimulate>(wire::CS_CitySimulateRes{.cityId = cityId},
                                          OnFailure::GiveNull, asker);
}

}  // namespace r47
