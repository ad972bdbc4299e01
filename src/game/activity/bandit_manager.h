// The bandit hunt: targets on the world map, each with a count to reach and a reward. Every panel
// the server sends goes to the page that shows the hunt.
#pragma once

#include "app/base_manager.h"
#include "net/wire/activities.h"

namespace r47 {

class BanditManager : public BaseManager {
public:
    // The page that shows the hunt; it ends with that page.
    Action<Ref<wire::SC_BanditPanel>> push_callback;

    void RefreshViewUI(const Ref<wire::SC_BanditPanel>& panel) { push_callback(panel); }
    // Null when no answer comes.
    Task<Ref<wire::SC_BanditPanel>> Send_GetBanditPanel();
    // The items granted float up, past the page's pause of the item tips.
    void Send_GetRewardItem(int idx);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    Task<> Claim(int idx);
};

}  // namespace r47
