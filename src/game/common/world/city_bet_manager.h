// The guilds' contest for the map cities, and the cities that the lord and his guild hold: the
// contest's requests with the last answer of each query, and the server's pushes passed on as
// events. The server runs every contest; the phase, the bids, the sides and the scores are its.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct SC_CityCallBattle;
struct SC_CityScoreJL;
struct SC_CityVieInfo;
struct SC_CityVieJL;
struct SC_CityVieReady;
struct SC_SeeCity;
struct SC_ViewCity;
}  // namespace wire

class AnyMessage;

class CityBetManager : public BaseManager {
public:
    // Queries give null, and yes-or-no requests false, when no answer comes.
    Task<Ref<wire::SC_SeeCity>> CityInfo(int cityId);
    Task<Ref<wire::SC_CityVieInfo>> CityViewInfo(int cityId);
    Task<Ref<wire::SC_CityVieJL>> CityViewRecord(int cityId);
    Task<Ref<wire::SC_CityScoreJL>> CityScoreRecord(int cityId);
    Task<Ref<wire::SC_CityVieReady>> GetCityViewReady(int cityId);
    // The guild's new total bid.
    Task<bool> CityView(int cityId, int gold);
    Task<bool> SupportGang(int cityId, std::int64_t gangId);
    // `sceneType` is the city's MapCity type.
    Task<bool> JoinCityBattle(int sceneType, int cityId, int armId);
    // Calls the side to the city; the server's call comes back to every member as a push.
    void MassBattle(int cityId);
    Task<Ref<wire::SC_ViewCity>> ViewCity();
    // 0 collects every personal city's reward, 1 every guild city's, 2 the one city's.
    Task<Ref<wire::SC_ViewCity>> GetCityAward(int cityId, int type);
    static Task<bool> NormalRequest(AnyMessage message);

    Ref<wire::SC_SeeCity> currentCityInfo;
    Ref<wire::SC_CityVieInfo> cityViewInfo;
    Ref<wire::SC_CityVieJL> cityViewRecord;
    Ref<wire::SC_CityScoreJL> cityScoreRecord;

    // Every contest information, reply or push, before a waiting request gets it.
    Event<Ref<wire::SC_CityVieInfo>> OnCityInfoChange;
    Event<Ref<wire::SC_ViewCity>> OnCityChange;
    Event<Ref<wire::SC_CityCallBattle>> OnMassBattleStart;

    void OnMassBattle(const Ref<wire::SC_CityCallBattle>& data);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnCityView(const Ref<wire::SC_CityVieInfo>& data) { OnCityInfoChange.Invoke(data); }
    void OnCity(const Ref<wire::SC_ViewCity>& data) { OnCityChange.Invoke(data); }
};

}  // namespace r47
