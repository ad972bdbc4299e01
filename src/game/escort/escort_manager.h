// Convoys: the lord's own cart, the guild's cars and the rob hall. The manager sends every convoy
// request that is not the map's own, and hands what the server pushes straight to the window that
// shows it; it keeps no mirror of the convoys but the last rob hall. A push that finds its window
// closed is dropped, and the window asks again when it opens.
#pragma once

#include "app/base_manager.h"
#include "net/wire/escort.h"

namespace r47 {

class EscortManager : public BaseManager {
public:
    // Whether the lord leads the guild car that the guild convoys' window shows; that window keeps
    // it, and its member cells read it.
    bool isLeader = false;
    // The last rob hall, the very record that the rob window shows.
    Ref<wire::SC_GetRobHall> robData;

    void OnGameDocInit() override {}
    void OnGameDocRemove() override {}
    bool InitCompleted() override { return true; }

    // The requests that the server answers with a yes or no give false for a refusal and when no
    // answer comes; what they ask for comes as a push. They go out one after another: a push that
    // one brings may start the next, which would otherwise end the first's wait.
    Task<bool> Send_RequestEscortData();
    Task<bool> Send_RefreshEscortData();
    Task<bool> Send_CheckJoin();
    Task<bool> Send_RequestGangData();
    Task<bool> Send_RequestGangCar(std::int64_t id);
    Task<bool> Send_SelectGangCar(std::int64_t carId, int armyId);
    Task<bool> Send_ChangeGangCarArmy(int armyId);
    Task<bool> Send_StartGangCar();
    Task<bool> Send_KickPlayer(std::int64_t playerId);
    void Send_CreateCar();

    // These go on only when their answer comes: the target to the convoy window, the start to
    // its close, the rob hall to the rob window and a convoy's place to the map.
    void Send_SelectCar(int index);
    void Send_StartEscort(wire::CS_StartPersonEscort sendData);
    void Send_GetRobHall();
    void Send_GotoRob(std::int64_t playerId);

    // Opens the rob hall, and fills an open one anew.
    void EnterLobby() { Send_GetRobHall(); }
    void RefreshLobby() { EnterLobby(); }
    // Takes a convoy whose time has run out off the kept hall, and off an open rob window.
    void RobCarTimeOut(const Ref<wire::RobHallShowData>& data);

    void Push_EscortData(const Ref<wire::SC_EscortCar>& data);
    void Push_GangCarNum(const Ref<wire::SC_GangCarNum>& data);
    void Push_GangCar(const Ref<wire::SC_GangCar>& data);
    void Push_StartGangCar(const Ref<wire::SC_StartGangCar>& data);
    void Push_BeKick();

    // The guild's cars by their number, highest first; equal numbers keep their order.
    static List<Ref<wire::GangCar>> SortedCars(const List<Ref<wire::GangCar>>& cars);

private:
    struct OperGate {
        bool busy = false;
    };

    void AddListener(MessageDispatcher& dispatcher) override;
    Task<bool> Oper(AnyMessage message);
    Task<> SelectCarTask(int index);
    Task<> StartEscortTask(wire::CS_StartPersonEscort sendData);
    Task<> RobHallTask();
    Task<> GotoRobTask(std::int64_t playerId);
    void Respond_SelectTarget(const Ref<wire::SC_SelectOneCar>& data);

    Ref<OperGate> gate_ = New<OperGate>();
};

}  // namespace r47
