// The growth fund: bought once with gold, it pays gold as the lord's level rises. The last panel
// that the server gave, and the fund's requests.
#pragma once

#include "app/base_manager.h"
#include "net/wire/shop.h"

namespace r47 {

class FundManager : public BaseManager {
public:
    // Each keeps the panel that came, or none.
    Task<Ref<wire::SC_GetFundPanel>> GetFundPanel();
    Task<Ref<wire::SC_BuyFund>> BuyFund();
    // A granted reward is marked claimed here at once.
    Task<Ref<wire::SC_GetFundReward>> GetFundReward(int id);
    // The state of a reward: 1 claimable, 0 not yet or unknown, -1 claimed.
    int StateOf(int id) const;

    Ref<wire::SC_GetFundPanel> fundData;
    Event<Ref<wire::SC_GetFundPanel>> OnRewardChange;
};

}  // namespace r47
