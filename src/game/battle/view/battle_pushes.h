// The pushes that bring a battle from wherever the player is: a live battle that the server
// announces and a record that it sends to be watched. It also tells the rest of the game whether a
// battle is still being fought, for what waits until the fight has ended, and sends the battle's
// requests: joining and leaving a live fight, the heroes' skills, and the records to be watched.
#pragma once

#include "app/base_manager.h"

namespace r47::wire {
struct CS_HeroSkillRequest;
struct SC_GetBattleRecord;
struct SC_LookBattleRecord;
struct SC_ReadyJoinBattle;
}  // namespace r47::wire

namespace r47::battle {

class BattlePushManager final : public BaseManager {
public:
    void OnGameDocInit() override;

    // A battle scene is up and its fight still runs towards its end time.
    static bool IsFighting();

    // The scene of the live fight `battleId` is ready: the server may start its ticks, and sends
    // the fight's state so far.
    static void ReadyToJoin(std::int64_t battleId);
    // Asks again for the state of the live fight, as after the link came back.
    static void AskFightState(std::int64_t battleId);
    // The lord stops watching the live fight; the server answers with its end.
    static void LeaveFight();
    // A hero casts his skill, aimed as the request says. Nothing is sent without a link to the
    // game server.
    static void CastSkill(const wire::CS_HeroSkillRequest& request);
    // The stored record of that name; none when no answer comes.
    static Task<Ref<wire::SC_GetBattleRecord>> GetBattleRecord(std::string recordName);

protected:
    void AddListener(MessageDispatcher& dispatcher) override;

private:
    void OnScReadyJoinBattle(const Ref<wire::SC_ReadyJoinBattle>& message);
    void OnScLookBattleRecord(const Ref<wire::SC_LookBattleRecord>& message);
    Task<> LookBattleRecord(Ref<wire::SC_LookBattleRecord> message);
};

}  // namespace r47::battle
