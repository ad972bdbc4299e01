// The timed chests: a few chests that the server opens a window of time each. One is claimed for
// free while its window runs and for a price once it has passed; the manager asks for the list
// again when a window should have begun or ended, and says whether a free claim waits.
#pragma once

#include "app/base_manager.h"
#include "net/wire/activities.h"

namespace r47 {

class OnlineLimitManager : public BaseManager {
public:
    // The chest states of the panel.
    static constexpr int Waiting = 0;
    static constexpr int Claimable = 1;
    static constexpr int Missed = 2;
    static constexpr int Claimed = 3;

    void OnGameDocInit() override;

    // A panel request is on its way.
    bool isAsking = false;
    // Raised after every panel, asked for or not.
    Event<> onMesChange;
    // Null until the first panel.
    Ref<wire::SC_OnlineLimitPanel> mes;

    void OnlineLimitPanel(const Ref<wire::SC_OnlineLimitPanel>& message);
    // Asks for the panel, unless a request is on its way.
    Task<> AskMes();
    // Asks again when a chest's window has begun or ended more than three seconds ago, by the
    // server's clock, and the panel does not say so yet.
    Task<> UpdateCheckData();
    // Whether a chest can be claimed for free; asks for the panel first when there is none.
    Task<bool> isRedPoint();
    // Opens a chest, the first time for free, later for its price; true on the server's yes, taken
    // while `asker` lives.
    Task<bool> OpenChest(int id, bool first, Handle<Object> asker);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
