// The welfare rows: gold for a counter of the player's reaching each row's target. The server
// says which rows can be claimed; a claim marks its row as taken at once.
#pragma once

#include "app/base_manager.h"
#include "net/wire/activities.h"

namespace r47 {

class WellbeingManager : public BaseManager {
public:
    // Null before the first panel of a login, and after a request that failed.
    Ref<wire::SC_GetWellbeingPanel> wellData;
    // Raised with the panel after a claim that the server granted.
    Event<Ref<wire::SC_GetWellbeingPanel>> OnRewardChange;

    Task<Ref<wire::SC_GetWellbeingPanel>> GetWellbeingPanel();
    // Null when no answer comes.
    Task<Ref<wire::SC_GetWellbeingReward>> GetWellbeingReward(int id);
};

}  // namespace r47
