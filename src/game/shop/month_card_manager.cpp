/*
 * Keeps the last month card state, whether it was asked for or pushed, and derives from it whether
 * a day's reward is due. The badge system asks HasDayToClaim for that answer and follows
 * push_callback to know when to look again.
 */
#include "game/shop/month_card_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"

namespace r47 {

R47_MANAGER(MonthCardManager);

namespace {

constexpr int Claimable = 1;

}  // namespace

void MonthCardManager::OnGameDocInit() {
    badges::monthCardDue.Answer({this, &MonthCardManager::HasDayToClaim});
    RedPointItem::Follow(this, push_callback, {RedPointTypeUtils::YUE_KA});
}

void MonthCardManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_FreshMonthCardInfo.Add(this, &MonthCardManager::RefreshViewUI);
}

Task<Ref<wire::SC_FreshMonthCardInfo>> MonthCardManager::Send_GetMonthCardInfo() {
    const Ref<wire::SC_FreshMonthCardInfo> reply = co_await Request<wire::SC_FreshMonthCardInfo>(
        wire::CS_MonthCardInfo{}, OnFailure::GiveNull);
    if (reply) {
        // A failed request keeps the earlier state, and push_callback is not raised from here.
        Manager<MonthCardManager>().data = reply;
    }
    co_return reply;
}

void MonthCardManager::Send_GetReward(int day) {
    ServerConnector::SendToGameSvr(wire::CS_GetMonthCardDaily{.day = day});
}

void MonthCardManager::RefreshViewUI(const Ref<wire::SC_FreshMonthCardInfo>& message) {
    // Stored before the event, so that a badge that asks HasDayToClaim in response sees the new
    // days.
    data = message;
    push_callback.Invoke(message);
}

std::optional<bool> MonthCardManager::HasDayToClaim() const {
    // No state yet is unknown, which callers can tell apart from a known false.
    if (!data) {
        return std::nullopt;
    }
    return data->day.Exists(
        [](const Ref<wire::MonthCardEachDay>& day) { return day->state == Claimable; });
}

}  // namespace r47
