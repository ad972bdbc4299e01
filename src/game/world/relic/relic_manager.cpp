/*
 * Carries the relic requests to the server and keeps the last state that came back in `data`.
 * Entering a relic notes the selected cell, asks for the state and hands both to the window, which
 * then reads the same record. The refresh and recall answers are written into that record instead
 * of replacing it, so an open window finds the new values without being told. A missing answer
 * comes back as false from the Send methods and leaves `data` as it was.
 */
#include "game/world/relic/relic_manager.h"

#include "app/manager_registry.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/world/relic/windows/relic_window.h"
#include "game/world/world_map_control.h"
#include "net/server_connector.h"
#include "net/wire/worldmap.h"
#include "texts/common.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(RelicManager);

namespace {

// The refresh, start and recall answers count as done only with this result.
constexpr int Success = 1;

}  // namespace

Task<> RelicManager::EnterRelicAsync() {
    // The relic is the one selected now: the selection may be gone or another by the answer.
    const Ref<MapItemData> relic = SelectedRelic();
    // An older `data` may still be there after a failed request, but the window is not opened with
    // it.
    if (!co_await Send_RequestRelicData()) {
        UIUtils::SimpleTips(Texts::RelicNoData);
        co_return;
    }
    if (const Handle<RelicWindow> window = UIManager::Instance().OpenWindow<RelicWindow>()) {
        window->Init(data, relic);
    }
}

Ref<MapItemData> RelicManager::SelectedRelic() {
    const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
    // Each link is checked in turn, so a selected cell without an object gives null just as no
    // selection does.
    if (!item || !item->data || !item->data->dynamicData) {
        return nullptr;
    }
    // A fresh item holds just the index and the object, the two things that the window needs to
    // send an army.
    auto relic = New<MapItemData>();
    relic->SetIndex(item->data->GridIndex());
    relic->dynamicData = item->data->dynamicData;
    return relic;
}

Task<bool> RelicManager::Send_RequestRelicData() {
    const Ref<wire::SC_YiJiInfo> answer =
        co_await Request<wire::SC_YiJiInfo>(wire::CS_YiJiInfo{}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    // The whole record is replaced here, so a window that was opened before keeps reading its
    // older one until Init runs again.
    data = answer;
    co_return true;
}

Task<> RelicManager::RefreshRelic(int type, int targetId) {
    if (co_await Send_RefreshRelic(type, targetId)) {
        UIUtils::SimpleTips(Texts::Refreshed);
    }
}

Task<bool> RelicManager::Send_RefreshRelic(int type, int targetId) {
    const Ref<wire::SC_RefreshYiJi> answer = co_await Request<wire::SC_RefreshYiJi>(
        wire::CS_RefreshYiJi{.type = type, .targetId = targetId}, OnFailure::GiveNull);
    if (!answer || answer->result != Success) {
        co_return false;
    }
    // The window reads the same record, so it sees the new stars.
    if (data) {
        // Only the list is swapped; the army, the times and the chosen target in the record stay.
        data->info = answer->info;
    }
    co_return true;
}

Task<bool> RelicManager::StartExplore(std::int64_t relicId, int targetId, int armyId, int x,
                                      int y) {
    const bool started = co_await Send_StartExplore(wire::CS_StartYiJi{
        .spriteId = relicId, .targetId = targetId, .armyId = armyId, .x = x, .y = y});
    if (started) {
        UIUtils::SimpleTips(Texts::RelicStarted);
    }
    co_return started;
}

Task<bool> RelicManager::Send_StartExplore(wire::CS_StartYiJi request) {
    const Ref<wire::SC_StartYiJi> answer =
        co_await Request<wire::SC_StartYiJi>(std::move(request), OnFailure::GiveNull);
    // A null answer is tested first, so its result is not read.
    co_return answer && answer->result == Success;
}

Task<bool> RelicManager::StopExplore() { co_return co_await Send_StopExplore(); }

Task<bool> RelicManager::Send_StopExplore() {
    const Ref<wire::SC_HalfEndYiJi> answer =
        co_await Request<wire::SC_HalfEndYiJi>(wire::CS_HalfEndYiJi{}, OnFailure::GiveNull);
    if (!answer || answer->result != Success) {
        co_return false;
    }
    // Without a record there is nothing to update, yet the recall still counts as done.
    if (data) {
        data->back = answer->back;
        data->needTime = answer->needTime;
    }
    co_return true;
}

}  // namespace r47
