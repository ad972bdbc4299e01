// The teams against the map's bosses: the last team list, the team requests, and the time of the
// last share of a team in guild chat, which cools down. Every team record that arrives is
// announced.
#pragma once

#include "app/base_manager.h"
#include "net/wire/rally.h"

namespace r47 {

class TeamManager : public BaseManager {
public:
    // Requests answered yes or no: false without an answer or when the server refuses.
    Task<bool> CreateTeam(int sceneType, int sceneTypeSub, int armyId, std::int64_t targetId,
                          int posX, int posY, int limitPower);
    Task<bool> KickTeam(std::int64_t teamId, std::int64_t playerId, int armyId);
    Task<bool> CancelTeam(std::int64_t teamId);
    Task<bool> QuitTeam(std::int64_t teamId, int armyId);
    Task<bool> JoinTeam(int myArmyId, std::int64_t tarPlayerId, int tarArmyId, std::int64_t teamId);
    Task<bool> StartTeam(std::int64_t teamId);
    Task<bool> SetPower(std::int64_t teamId, std::int64_t power);
    Task<bool> RefreshTeam(std::int64_t teamId);
    // Null without an answer.
    Task<Ref<wire::SC_TeamInfo>> GetTeamInfo(std::int64_t teamId);
    Task<Ref<wire::SC_TeamListInfo>> GetTeamList(int type);

    // Whether the city shows its team button: a list has come and holds a team.
    bool ShowCityBtn() const;
    // Records a guild-chat share now, on the server's clock.
    void SetTime();
    std::int64_t GetTime() const { return lastTime; }
    // While a guild-chat share cools down; never before the first.
    bool IsBtnInCD() const;
    // When the cool-down of the last share ends, on the server's clock.
    std::int64_t CoolDownEnd() const;

    Ref<wire::SC_TeamListInfo> listInfo;
    std::int64_t lastTime = 0;
    Event<Ref<wire::SC_TeamListInfo>> OnListChange;
    // The record may be absent.
    Event<Ref<wire::TeamInfoMsg>> OnTeamChange;
    Event<int> OnQuit;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnListInfo(const Ref<wire::SC_TeamListInfo>& list);
    void OnTeamInfoChange(const Ref<wire::SC_TeamInfo>& info);
    void OnKickOrQuit(const Ref<wire::SC_TeamKickSucc>& message);
};

}  // namespace r47
