/*
 * Keeps the player's work queues as slots, each pairing a queue's info with the work now running
 * in it. A server push first updates the slots, then deals the pushed work out to free ones, and
 * finally raises one event with the whole list. The lookups by kind or army and the army's state
 * are all read from those slots.
 */
#include "game/common/city/func_queue_manager.h"

#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/render/sprite.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(FuncQueueManager);

namespace {

int KindOf(const Ref<FunctionQueue>& queue) {
    const Ref<QueueConfigDefine> row = queue->configData();
    // A slot whose id has no row counts as kind 0.
    return row ? row->kind : 0;
}

bool CarriesArmy(const Ref<FunctionQueue>& queue, int armyId) {
    return KindOf(queue) == static_cast<int>(wire::QueueType::QtArmy) && queue->data &&
           queue->data->armyQueueData && queue->data->armyQueueData->armyId == armyId;
}

}  // namespace

Ref<QueueConfigDefine> FunctionQueue::configData() const {
    return staticData ? TabtoyLoaderExtension::ToQueueConfigDefine.Find(staticData->id) : nullptr;
}

Ref<Sprite> FunctionQueue::FunImg() {
    // Looked up on first use and then kept; while it is still null, each call tries again.
    if (!funimag) {
        if (const Ref<QueueConfigDefine> row = configData()) {
            funimag = AC_UI::GetAssetFromUI<Sprite>(row->icon);
        }
    }
    return funimag;
}

void FuncQueueManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_Queues.Add(this, &FuncQueueManager::OnQueues);
}

void FuncQueueManager::OnQueues(const Ref<wire::SC_Queues>& message) {
    // Type 0 or below replaces the whole list; a positive type merges into the slots already held.
    if (message->type <= 0) {
        functionQueueList.Clear();
    }
    for (const Ref<wire::QueueInfo>& info : message->info) {
        TabtoyLoaderExtension::ToQueueConfigDefine.FromServer("a queue", info->id);
        Ref<FunctionQueue> slot =
            functionQueueList.Find([&](const auto& queue) { return queue->id() == info->id; });
        if (slot) {
            // The slot object stays the same, so whoever holds it sees the newer info.
            slot->staticData = info;
        } else {
            slot = functionQueueList.Add(New<FunctionQueue>(info));
        }
        // Frees the slot for the dealing below. In a merge, slots that the message does not name
        // keep their work.
        slot->data = nullptr;
    }
    for (const Ref<wire::Queue>& work : message->queues) {
        const Ref<FunctionQueue> slot = functionQueueList.Find([&](const auto& queue) {
            // Work goes to the first slot of its kind that is empty and whose info has state 0.
            // Filling that slot makes the next search pass over it: with two free slots of a kind,
            // a third piece of work finds none and is left out.
            return KindOf(queue) == static_cast<int>(work->type) && !queue->data &&
                   queue->staticData->state == 0;
        });
        if (slot) {
            slot->data = work;
        }
    }
    functionQueueEvent.Invoke(functionQueueList);
}

List<Ref<FunctionQueue>> FuncQueueManager::GetQueuesByType(int type) const {
    return functionQueueList.Where([&](const auto& queue) { return KindOf(queue) == type; });
}

Ref<FunctionQueue> FuncQueueManager::GetQtArmyOfId(int armyId) const {
    return functionQueueList.Find([&](const auto& queue) { return CarriesArmy(queue, armyId); });
}

bool FuncQueueManager::IsUseing(const Ref<FunctionQueue>& queue) {
    return queue->data && queue->data->state != wire::QueueState::QsIdel &&
           queue->data->state != wire::QueueState::QsNull;
}

FuncQueueManager::ArmyState FuncQueueManager::GetArmyState(int armyId) const {
    const Ref<FunctionQueue> slot = GetQtArmyOfId(armyId);
    if (!slot) {
        return ArmyState::Idle;
    }
    // Needs no null checks, since CarriesArmy matches only slots that have both work and army
    // data.
    return slot->data->armyQueueData->state == static_cast<int>(wire::ArmyState::TeamWait)
               ? ArmyState::InTheTeam
               : ArmyState::InTheTask;
}

Task<> FuncQueueManager::ActivityTempQueue(int configId) {
    // The answer is only logged; the slots themselves change in OnQueues.
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_BuyTimeQueue{.queueId = configId}, OnFailure::NeverResume);
    if (reply->state == UIUtils::OperSuccess) {
        Log::Info("激活临时队列成功");
    } else {
        Log::Info("激活临时队列失败");
    }
}

}  // namespace r47
