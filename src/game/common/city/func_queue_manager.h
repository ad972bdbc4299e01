// The player's work slots: building, research, armies, training and defence. The server names the
// slots and the work in them; the list keeps the order in which slots first arrived.
#pragma once

#include "app/base_manager.h"
#include "config/tables/city.h"
#include "net/wire/city.h"

namespace r47 {

class Sprite;

class FunctionQueue : public Object {
public:
    explicit FunctionQueue(Ref<wire::QueueInfo> info) : staticData(std::move(info)) {}

    int id() const { return staticData ? staticData->id : 0; }
    // Null for a slot that the table does not know.
    Ref<QueueConfigDefine> configData() const;
    Ref<Sprite> FunImg();
    // A work in the null state counts as busy here.
    bool IsIdle() const { return !data || data->state == wire::QueueState::QsIdel; }

    Ref<wire::QueueInfo> staticData;
    Ref<wire::Queue> data;
    Ref<Sprite> funimag;
};

class FuncQueueManager : public BaseManager {
public:
    enum class ArmyState { Idle = 0, InTheTask = 1, InTheTeam = 2 };

    List<Ref<FunctionQueue>> GetQueuesByType(int type) const;
    Ref<FunctionQueue> GetQtArmyOfId(int armyId) const;
    static bool IsUseing(const Ref<FunctionQueue>& queue);
    ArmyState GetArmyState(int armyId) const;
    bool ArmyIsIdle(int armyId) const { return GetArmyState(armyId) == ArmyState::Idle; }
    bool ArmyInTheTask(int armyId) const { return GetArmyState(armyId) == ArmyState::InTheTask; }
    bool ArmyInTheTeam(int armyId) const { return GetArmyState(armyId) == ArmyState::InTheTeam; }
    // Asks the server to open a time-limited slot; the slot changes with a later push.
    Task<> ActivityTempQueue(int configId);

    void OnQueues(const Ref<wire::SC_Queues>& message);

    // Readers may reorder it in place.
    List<Ref<FunctionQueue>> functionQueueList;
    Event<List<Ref<FunctionQueue>>> functionQueueEvent;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
