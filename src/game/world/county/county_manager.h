// The county towns' armies: the orders that the lord gives a county town's own armies and the
// armies that he dispatches there, and the county window that every description of a county town
// opens or refreshes.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct SC_SysArmyDef;
struct SysArmyGroupInfo;
struct Xiaohao;
}  // namespace wire

// One row of the county window's army list.
struct CountyArmyData {
    enum class DataType { Robot = 1, Player = 2 };

    DataType dataType = DataType::Robot;
    // A system army's id, a dispatched army's slot, or the number of a free place.
    int armyId = 0;
    int power = 0;
    // A system army's recruitment end, in server milliseconds.
    std::int64_t time = 0;
    // May hold empty slots.
    List<Ref<wire::SysArmyGroupInfo>> soldierInfo;
    List<Ref<wire::Xiaohao>> xiaohao;
    bool selected = false;

    // A row holds an army when its first slot is filled.
    bool HoldsArmy() const { return !soldierInfo.IsEmpty() && soldierInfo[0] != nullptr; }
};

class CountyManager : public BaseManager {
public:
    // Asks for a county town's armies; the answer opens the county window.
    void OpenCityDef(int city);
    void Send_SeeCityDef();
    // 0 recruits with resources, 1 with gold, 2 powers the army up.
    void Send_Order(int armyId, int orderType);
    // Sends the present slots; none recalls the army.
    void Send_Dispatch(int armyId, const List<Ref<wire::SysArmyGroupInfo>>& slots = {});

    void Re_CityDefInfo(const Ref<wire::SC_SysArmyDef>& message);

    // The county town that the orders name: the one the window shows.
    int cityId = 0;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
