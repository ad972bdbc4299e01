/*
 * Mirrors the prayer info and answers two badge questions from it: fetch the info, and whether the
 * free prayer is due. The info is replaced by each push and by each reply to GetPrayInfo, where a
 * failure puts null in its place.
 */
#include "game/activity/pray_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/badges/badge_facts.h"

namespace r47 {

R47_MANAGER(PrayManager);

void PrayManager::OnGameDocInit() {
    badges::askPrayInfo.Answer({this, &PrayManager::AskPrayInfo});
    badges::prayDue.Answer({this, &PrayManager::PrayDue});
}

void PrayManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PrayInfo.Add(this, &PrayManager::OnPrayInfo);
}

Task<> PrayManager::AskPrayInfo() { co_await GetPrayInfo(); }

std::optional<bool> PrayManager::PrayDue() const {
    // No value means that the info is not known yet, which differs from a known false.
    return prayData ? std::optional<bool>(RedPointEnable()) : std::nullopt;
}

Task<Ref<wire::SC_PrayInfo>> PrayManager::GetPrayInfo() {
    const Ref<wire::SC_PrayInfo> reply =
        co_await Request<wire::SC_PrayInfo>(wire::CS_PrayInfo{}, OnFailure::GiveNull);
    Manager<PrayManager>().prayData = reply;
    co_return reply;
}

Task<Ref<wire::SC_ParyOne>> PrayManager::PrayOne(int type) {
    return Request<wire::SC_ParyOne>(wire::CS_ParyOne{.type = type}, OnFailure::GiveNull);
}

void PrayManager::OnPrayInfo(const Ref<wire::SC_PrayInfo>& data) {
    prayData = data;
    OnPrayDataChange.Invoke(data);
}

void PrayManager::SetData(const Ref<wire::SC_ParyOne>& data) {
    if (!prayData) {
        return;
    }
    for (const Ref<wire::PrayInfo>& info : prayData->infos) {
        // Changes the mirror in place and raises no event.
        if (info->type == data->type) {
            --info->num;
        }
    }
}

std::int64_t PrayManager::FreeLeft() const {
    // Turns negative once the hour has passed: 2000 ms after it the result is -2000. Without info
    // it is 0, which is why RedPointEnable tests `prayData` first.
    return prayData ? prayData->freeTime - ServerConnector::GameSvrTime().ClientTimeMillisecond()
                    : 0;
}

bool PrayManager::RedPointEnable() const {
    return prayData && FreeLeft() <= 0 &&
           prayData->infos.Exists([](const Ref<wire::PrayInfo>& info) {
               return info->type == FreeType && info->num >= 1;
           });
}

}  // namespace r47
