// The player's soldiers as the server tells them: idle in the city, injured, and given to army
// teams; and the last state of each second city.
#pragma once

#include "app/base_manager.h"
#include "game/common/soldier.h"

namespace r47 {

namespace wire {
struct ArmyInfoOne;
struct SC_ArmyInfo;
struct SC_ArmyInfoOne;
struct SC_CitySimulate;
struct SC_SoldInfo;
}  // namespace wire

class SoldierManager : public BaseManager {
public:
    enum class StateType { Idle, Injured, Deployed };

    SoldierManager();

    // Answers the soldiers' lists that the lord's profile sums up.
    void OnGameDocInit() override;

    // The manager's own lists; readers must leave them as they are.
    const List<Ref<Soldier>>& GetIdleSoldier() const { return Soldiers[StateType::Idle]; }
    const List<Ref<Soldier>>& GetInjuredSoldier() const { return Soldiers[StateType::Injured]; }
    const List<Ref<Soldier>>& GetDeployedSoldier() const { return Soldiers[StateType::Deployed]; }
    // New records, merged by soldier: idle and deployed, and with the injured too.
    List<Ref<Soldier>> GetAllFineSoldier() const;
    List<Ref<Soldier>> GetAllSoldier() const;
    Ref<Soldier> GetSoldierById(const Ref<SoldierDefine>& defines) const;

    // False when no answer comes; the state is then read with GetSecondCityMesById.
    Task<bool> AskSecondCity(int cityId);
    // Collects the second city's resources; none when no answer comes or `asker` has gone.
    static Task<Ref<wire::SC_CitySimulate>> CollectSecondCity(int cityId, Handle<Object> asker);
    // Trains soldiers at a camp of the second city, taken while `asker` lives.
    static Task<> TrainInSecondCity(int cityId, int position, int soldierId, int count,
                                    Handle<Object> asker);
    Ref<wire::SC_CitySimulate> GetSecondCityMesById(int cityId) const {
        return SC_CitySimulateMesDic.GetOr(cityId);
    }
    // The counts, for developers.
    std::string DebugSoldier() const;

    Event<List<Ref<Soldier>>> idleEvent;
    Event<List<Ref<Soldier>>> injuredEvent;
    Event<List<Ref<Soldier>>> deployedEvent;
    Event<int> OnSC_CitySimulateAction;
    Ref<wire::SC_SoldInfo> sc_data;
    Dict<StateType, List<Ref<Soldier>>> Soldiers;
    // One for each team that the server has told of.
    List<Ref<wire::ArmyInfoOne>> deployedArmys;
    Dict<int, Ref<wire::SC_CitySimulate>> SC_CitySimulateMesDic;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void OnSoldInfo(const Ref<wire::SC_SoldInfo>& message);
    void OnArmyInfo(const Ref<wire::SC_ArmyInfo>& message);
    void OnArmyInfoOne(const Ref<wire::SC_ArmyInfoOne>& message);
    void OnCitySimulate(const Ref<wire::SC_CitySimulate>& message);
    void TakeTeams(const List<Ref<wire::ArmyInfoOne>>& teams);
};

}  // namespace r47
