// The spring festival's events: the requests of the ten-day sign-in and of the visit count, and
// the server's panels of both, passed on to whichever page is listening. The manager keeps no
// panel: a sign or a claim changes nothing here, and the pages change with the next panel.
#pragma once

#include "app/base_manager.h"
#include "net/wire/seasonal.h"

namespace r47 {

class SpringActiveManager : public BaseManager {
public:
    // Every panel that comes, pushed or answered; an answer goes out here before its request
    // returns it.
    Event<Ref<wire::SC_SpringSignPanel>> action_updateSingPanel;
    Event<Ref<wire::SC_SpringRollPanel>> action_updateRollPanel;

    // None when no answer comes.
    static Task<Ref<wire::SC_SpringSignPanel>> Send_CS_SpringSignPanel();
    static Task<Ref<wire::SC_SpringRollPanel>> Send_CS_SpringRollPanel();
    // True when the server accepts.
    static Task<bool> Send_CS_SpringSign(int day);
    static Task<bool> Send_CS_SpringRoll();

    void OnSC_SpringSignPanel(const Ref<wire::SC_SpringSignPanel>& message);
    void OnSC_SpringRollPanel(const Ref<wire::SC_SpringRollPanel>& message);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
