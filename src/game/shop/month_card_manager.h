// The month card's days: whether the lord holds the card, how long it runs, and each day's
// reward, claimable or claimed, as the server last told.
#pragma once

#include "app/base_manager.h"
#include "net/wire/shop.h"

namespace r47 {

class MonthCardManager : public BaseManager {
public:
    // Null when no answer came.
    Task<Ref<wire::SC_FreshMonthCardInfo>> Send_GetMonthCardInfo();
    // The next state that the server pushes tells how it went.
    void Send_GetReward(int day);
    void RefreshViewUI(const Ref<wire::SC_FreshMonthCardInfo>& message);
    // Nothing before the first state; else whether a day can be claimed.
    std::optional<bool> HasDayToClaim() const;

    Ref<wire::SC_FreshMonthCardInfo> data;
    Event<Ref<wire::SC_FreshMonthCardInfo>> push_callback;

private:
    void OnGameDocInit() override;
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
