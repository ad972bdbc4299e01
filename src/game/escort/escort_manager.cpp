/*
 * Sends the convoy requests and passes answers and pushes on to the windows. Yes-or-no requests
 * share one queue, Oper, and their data arrives separately through the Push methods; the others
 * await a reply of their own and act on it in a task. Windows are looked up when data arrives, not
 * kept, since they may have closed in the meantime. The rob hall is the exception to passing data
 * straight through: it stays in robData, which RobCarTimeOut edits later.
 */
#include "game/escort/escort_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "engine/scene/wait.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "game/escort/windows/escort_window.h"
#include "game/escort/windows/gang_escort_window.h"
#include "game/escort/windows/rob_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/guild.h"
#include "texts/escort.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(EscortManager);

namespace {

// Finds a window that is already there and gives null otherwise; despite its name it opens
// nothing. Pushes use it so that they do not bring up a window the player has closed.
template <class T>
Handle<T> Open() {
    return UIManager::Instance().FindWindow<T>();
}

}  // namespace

void EscortManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_EscortCar.Add(this, &EscortManager::Push_EscortData);
    dispatcher.onSC_GangCarNum.Add(this, &EscortManager::Push_GangCarNum);
    dispatcher.onSC_GangCar.Add(this, &EscortManager::Push_GangCar);
    dispatcher.onSC_StartGangCar.Add(this, &EscortManager::Push_StartGangCar);
    dispatcher.onSC_GangBeKick.Add(this,
                                   [this](const Ref<wire::SC_GangBeKick>&) { Push_BeKick(); });
}

Task<bool> EscortManager::Oper(AnyMessage message) {
    // The gate outlives the manager, which a logout may take while the request waits.
    const Ref<OperGate> gate = gate_;
    if (gate->busy) {
        // The condition holds its own copy of the gate, so it stays valid without the manager.
        co_await Wait::Until(Unowned([gate] { return !gate->busy; }));
    }
    // Taken before the request goes out and released once its answer is in. A call made in between
    // finds the gate busy and waits above, a call from a push handler included.
    gate->busy = true;
    const bool accepted = co_await UIUtils::NormalRequest(std::move(message));
    gate->busy = false;
    co_return accepted;
}

Task<bool> EscortManager::Send_RequestEscortData() { return Oper(wire::CS_EscortCar{}); }

Task<bool> EscortManager::Send_RefreshEscortData() { return Oper(wire::CS_RefreshEscortCar{}); }

Task<bool> EscortManager::Send_CheckJoin() { return Oper(wire::CS_CheckJoinCar{}); }

Task<bool> EscortManager::Send_RequestGangData() { return Oper(wire::CS_GangCarNum{}); }

Task<bool> EscortManager::Send_RequestGangCar(std::int64_t id) {
    return Oper(wire::CS_GangCar{.id = id});
}

Task<bool> EscortManager::Send_SelectGangCar(std::int64_t carId, int armyId) {
    return Oper(wire::CS_JoinGangCar{.id = carId, .armyId = armyId});
}

Task<bool> EscortManager::Send_ChangeGangCarArmy(int armyId) {
    return Oper(wire::CS_GangCarArmy{.armyId = armyId});
}

Task<bool> EscortManager::Send_StartGangCar() { return Oper(wire::CS_StartGangCar{}); }

Task<bool> EscortManager::Send_KickPlayer(std::int64_t playerId) {
    return Oper(wire::CS_KickCarMember{.memberId = playerId});
}

// What the server answers is not looked at: the new car comes with its pushes.
void EscortManager::Send_CreateCar() { Oper(wire::CS_MakeOneGangCar{}); }

void EscortManager::Send_SelectCar(int index) { SelectCarTask(index); }

Task<> EscortManager::SelectCarTask(int index) {
    const Ref<wire::SC_SelectOneCar> reply =
        co_await Request<wire::SC_SelectOneCar>(wire::CS_SelectOneCar{.index = index});
    // The manager is looked up again after the wait rather than reached through this, because a
    // logout may have removed it; the target is then dropped.
    if (const Handle<EscortManager> self = FindManager<EscortManager>()) {
        self->Respond_SelectTarget(reply);
    }
}

void EscortManager::Respond_SelectTarget(const Ref<wire::SC_SelectOneCar>& data) {
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->RefreshTarget(data);
    }
}

void EscortManager::Send_StartEscort(wire::CS_StartPersonEscort sendData) {
    StartEscortTask(std::move(sendData));
}

Task<> EscortManager::StartEscortTask(wire::CS_StartPersonEscort sendData) {
    const Ref<wire::SC_StartPersonEscort> reply =
        co_await Request<wire::SC_StartPersonEscort>(std::move(sendData));
    // Any result but 1 leaves the convoy window open with the lord's choices in it, and no
    // departure is announced.
    if (reply->result != 1) {
        co_return;
    }
    // The tip below does not depend on the window: the convoy has set out even if the player
    // closed it while waiting.
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->FinishWindow();
    }
    UIUtils::SimpleTips(Localized(Texts::EscortSetOut));
}

void EscortManager::Send_GetRobHall() { RobHallTask(); }

Task<> EscortManager::RobHallTask() {
    const Ref<wire::SC_GetRobHall> reply =
        co_await Request<wire::SC_GetRobHall>(wire::CS_GetRobHall{}, OnFailure::GiveNull);
    // Looked up anew after the wait, and before the reply is judged: without a manager there is
    // nowhere to keep the hall, and a window should not open after a logout.
    const Handle<EscortManager> self = FindManager<EscortManager>();
    if (!self) {
        co_return;
    }
    if (!reply) {
        Log::Error("劫镖大厅请求服务器数据失败");
        co_return;
    }
    // Kept before the window opens, so that the manager and the window work on one record and a
    // convoy removed by RobCarTimeOut is gone for both.
    self->robData = reply;
    if (const Handle<RobWindow> window = UIManager::Instance().OpenWindow<RobWindow>()) {
        window->InitWindow(reply);
    }
}

void EscortManager::Send_GotoRob(std::int64_t playerId) { GotoRobTask(playerId); }

Task<> EscortManager::GotoRobTask(std::int64_t playerId) {
    const Ref<wire::SC_GetRobCarPos> reply = co_await Request<wire::SC_GetRobCarPos>(
        wire::CS_GetRobCarPos{.playerId = playerId}, OnFailure::GiveNull);
    // No answer and a refusal end alike: the failure is logged and the map is not entered, since
    // there is no position to go to.
    if (!reply || reply->result != 1) {
        Log::Error("劫镖镖车数据请求失败");
        co_return;
    }
    co_await UIUtils::EnterWorldMapAt(reply->posx, reply->posy, true);
}

void EscortManager::RobCarTimeOut(const Ref<wire::RobHallShowData>& data) {
    if (!robData) {
        return;
    }
    // Takes out the entry that is this very Ref, so the caller must pass one it got from the hall,
    // not a copy with the same contents.
    robData->show.RemoveAll([&](const Ref<wire::RobHallShowData>& entry) { return entry == data; });
    // The kept hall is already shortened here, so the window redraws its list without the convoy.
    if (const Handle<RobWindow> window = Open<RobWindow>()) {
        window->UpdateCarList();
    }
}

void EscortManager::Push_EscortData(const Ref<wire::SC_EscortCar>& data) {
    // The window may close itself on any of these, so each call finds it anew.
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->RefreshUseCount(data->escortTime);
    }
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->RefreshRobCount(data->robTime);
    }
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->RefreshState(data->state);
    }
    if (const Handle<EscortWindow> window = Open<EscortWindow>()) {
        window->RefreshCar(List<Ref<wire::EscortCarInfo>>(data->info));
    }
}

List<Ref<wire::GangCar>> EscortManager::SortedCars(const List<Ref<wire::GangCar>>& cars) {
    // Empty entries go first, because the comparison reads both cars' index. The sort then works
    // on the filtered list and leaves the message's order alone.
    List<Ref<wire::GangCar>> sorted = cars.Where([](const Ref<wire::GangCar>& car) { return car; });
    sorted.Sort([](const Ref<wire::GangCar>& a, const Ref<wire::GangCar>& b) {
        return a->index > b->index;
    });
    return sorted;
}

void EscortManager::Push_GangCarNum(const Ref<wire::SC_GangCarNum>& data) {
    // Sorted before the search, because joined is a position in the list that the window gets.
    // Cars numbered 1, 3 and 2 become 3, 2, 1, so a lord in car 2 gets position 1.
    const List<Ref<wire::GangCar>> cars = SortedCars(data->info);
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    // Without player data the id is 0, so that the member search below still has something to
    // compare.
    const std::int64_t lordId = lord ? lord->id : 0;
    // These defaults reach the window when no car has the id joinCar. Position 0 then means just
    // the first car, so the window is given joinCar as well to tell the cases apart.
    int joined = 0;
    int ready = 0;
    int role = 0;
    for (int position = 0; position < cars.Count(); ++position) {
        if (cars[position]->id != data->joinCar) {
            continue;
        }
        joined = position;
        // The lord may be missing from the member list of the joined car; ready and role then stay
        // 0 while the position still counts.
        if (const Ref<wire::CarMember> self = cars[position]->member.Find(
                [&](const Ref<wire::CarMember>& member) { return member->playerId == lordId; })) {
            ready = self->ready;
            role = self->role;
        }
    }
    if (const Handle<GangEscortWindow> window = Open<GangEscortWindow>()) {
        window->RefreshCars(cars, joined, data->joinCar, data->armyId, ready, role);
    }
}

void EscortManager::Push_GangCar(const Ref<wire::SC_GangCar>& data) {
    if (const Handle<GangEscortWindow> window = Open<GangEscortWindow>()) {
        window->RefreshUI(data->car);
    }
}

void EscortManager::Push_StartGangCar(const Ref<wire::SC_StartGangCar>& data) {
    const Handle<GangEscortWindow> window = Open<GangEscortWindow>();
    if (!window) {
        return;
    }
    // State 1 clears and closes the window, state 0 keeps it open and redraws the car that came
    // with the message. Any other state changes nothing.
    if (data->state == 1) {
        window->ClaerUI();
        window->FinishWindow();
    } else if (data->state == 0) {
        window->RefreshUI(data->car);
    }
}

void EscortManager::Push_BeKick() { UIManager::Instance().FinishWindow<GangEscortWindow>(); }

}  // namespace r47
