// The guild's supply convoy, a timed event of the guild: the server says when it runs, the city
// shows its button meanwhile, and the map's menu of the convoy asks for its panel, from which the
// lord's armies attack it.
#pragma once

#include "app/base_manager.h"
#include "net/wire/escort.h"

namespace r47 {

class BreadcarManager : public BaseManager {
public:
    // The last state pushed; none until the first.
    Ref<wire::SC_GangSystemCarState> breadCarState;
    // After each push of the state.
    Event<> OnStateChange;

    void OnGameDocInit() override {}
    void OnGameDocRemove() override {}
    bool InitCompleted() override { return true; }

    // Whether the event runs now on the server's clock: from its start, until before its end.
    bool showBreadCarBtn() const;
    // When it ends, in server milliseconds; 0 without a state.
    std::int64_t StateEndTime() const { return breadCarState ? breadCarState->endTime : 0; }
    std::int64_t StateStartTime() const { return breadCarState ? breadCarState->startTime : 0; }

    void OnSC_GangSystemCarState(const Ref<wire::SC_GangSystemCarState>& message);
    // Null when no panel comes.
    Task<Ref<wire::SC_GangSystemCarPanel>> Send_CS_GangSystemCarPanel();
    // True when the server takes the attack.
    Task<bool> Send_CS_GangSystemCarFight(int armyId);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
