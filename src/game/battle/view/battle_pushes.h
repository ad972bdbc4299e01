// The pushes that bring a battle from wherever the player is: a live battle that the server
// announces and a record that it sends to be watched. It also tells the rest of the game whether a
// battle is still being fought, for what waits until the fight has ended.
#pragma once

#include "app/base_manager.h"

namespace r47::wire {
struct SC_LookBattleRecord;
struct SC_ReadyJoinBattle;
}  // namespace r47::wire

namespace r47::battle {

class BattlePushManager final : public BaseManager {
public:
    void OnGameDocInit() override;

    // A battle scene is up and its fight still runs towards its end time.
    static bool IsFighting();

protected:
    void AddListener(MessageDispatcher& dispatcher) override;

private:
    void OnScReadyJoinBattle(const Ref<wire::SC_ReadyJoinBattle>& message);
    void OnScLookBattleRecord(const Ref<wire::SC_LookBattleRecord>& message);
    Task<> LookBattleRecord(Ref<wire::SC_LookBattleRecord> message);
};

}  // namespace r47::battle
