/*
 * Mirrors the server's list of timed chests, decides when that list is out of date, and answers
 * the badge for a free claim. AskMes only sends and waits: the panel itself arrives through the
 * dispatcher in OnlineLimitPanel, which stores it and then raises the event that the badge
 * follows.
 */
#include "game/activity/online_limit_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(OnlineLimitManager);

namespace {

// A window counts as passed only this long after the server's clock says so.
constexpr std::int64_t Grace = 3000;

}  // namespace

void OnlineLimitManager::OnGameDocInit() {
    badges::onlineLimitDue.Answer({this, &OnlineLimitManager::isRedPoint});
    RedPointItem::Follow(this, onMesChange, {RedPointTypeUtils::TimeLimitEnerge});
}

void OnlineLimitManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_OnlineLimitPanel.Add(this, &OnlineLimitManager::OnlineLimitPanel);
}

void OnlineLimitManager::OnlineLimitPanel(const Ref<wire::SC_OnlineLimitPanel>& message) {
    mes = message;
    onMesChange.Invoke();
}

Task<> OnlineLimitManager::AskMes() {
    // A second caller returns at once and does not wait for the first one's answer, so `mes` may
    // still be null afterwards.
    if (isAsking) {
        co_return;
    }
    isAsking = true;
    co_await Request<wire::SC_OnlineLimitPanel>(wire::CS_OnlineLimitPanel{}, OnFailure::GiveNull);
    isAsking = false;
}

Task<> OnlineLimitManager::UpdateCheckData() {
    if (!mes) {
        co_await AskMes();
        co_return;
    }
    // The grace is taken off the clock, not added to each chest. For a start of 10000, a clock of
    // 13000 gives 10000, which is not yet past; 13001 is.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond() - Grace;
    const bool due = mes->state.Exists([&](const Ref<wire::OnlineLimitPanel>& chest) {
        return (chest->state == Waiting && chest->start < now) ||
               (chest->state == Claimable && chest->end < now);
    });
    if (due) {
        co_await AskMes();
    }
}

Task<bool> OnlineLimitManager::isRedPoint() {
    if (!mes) {
        co_await UpdateCheckData();
    }
    const Ref<wire::SC_OnlineLimitPanel> panel = Manager<OnlineLimitManager>().mes;
    // Without a panel even after asking, the answer is false.
    co_return panel && panel->state.Exists([](const Ref<wire::OnlineLimitPanel>& chest) {
        return chest->state == Claimable;
    });
}

Task<bool> OnlineLimitManager::OpenChest(int id, bool first, Handle<Object> asker) {
    // The request's type is 0 for the free opening and 1 for a paid one. `mes` is not changed
    // here.
    const Ref<wire::SC_OperState> reply = co_await Request<wire::SC_OperState>(
        wire::CS_GetOnlineLimit{.id = id, .type = first ? 0 : 1}, OnFailure::GiveNull, asker);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

}  // namespace r47
