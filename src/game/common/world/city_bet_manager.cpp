/*
 * Sends the requests of the city contest and passes the server's contest messages on to listeners.
 * Four of the queries also leave their answer in a public field, while the others only return it.
 * The dispatcher's three messages are raised as events and do not touch those fields. A call to
 * battle additionally asks the lord whether to go to the city on the world map.
 */
#include "game/common/world/city_bet_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/map_operations.h"
#include "texts/world_contest.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"
#include "ui/utils/routines.h"

namespace r47 {

R47_MANAGER(CityBetManager);

namespace {}  // namespace

void CityBetManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_CityVieInfo.Add(this, &CityBetManager::OnCityView);
    dispatcher.onSC_ViewCity.Add(this, &CityBetManager::OnCity);
    dispatcher.onSC_CityCallBattle.Add(this, &CityBetManager::OnMassBattle);
}

Task<Ref<wire::SC_SeeCity>> CityBetManager::CityInfo(int cityId) {
    // The field is overwritten by a failed query too, so null replaces the earlier answer. It is
    // not kept per city: it holds whichever answer came last.
    currentCityInfo =
        co_await Request<wire::SC_SeeCity>(wire::CS_SeeCity{.cityId = cityId}, OnFailure::GiveNull);
    co_return currentCityInfo;
}

Task<Ref<wire::SC_CityVieInfo>> CityBetManager::CityViewInfo(int cityId) {
    // `OnCityInfoChange` is raised before this assignment, so its listeners should use the data
    // they are handed; `cityViewInfo` still holds the previous answer then. A push on its own
    // never changes the field.
    cityViewInfo = co_await Request<wire::SC_CityVieInfo>(wire::CS_CityVieInfo{.cityId = cityId},
                                                          OnFailure::GiveNull);
    co_return cityViewInfo;
}

Task<Ref<wire::SC_CityVieJL>> CityBetManager::CityViewRecord(int cityId) {
    cityViewRecord = co_await Request<wire::SC_CityVieJL>(wire::CS_CityVieJL{.cityId = cityId},
                                                          OnFailure::GiveNull);
    co_return cityViewRecord;
}

Task<Ref<wire::SC_CityScoreJL>> CityBetManager::CityScoreRecord(int cityId) {
    cityScoreRecord = co_await Request<wire::SC_CityScoreJL>(wire::CS_CityScoreJL{.cityId = cityId},
                                                             OnFailure::GiveNull);
    co_return cityScoreRecord;
}

Task<Ref<wire::SC_CityVieReady>> CityBetManager::GetCityViewReady(int cityId) {
    // Nothing is kept here: the caller holds the only result, and each call asks the server again.
    co_return co_await Request<wire::SC_CityVieReady>(wire::CS_CityVieReady{.cityId = cityId},
                                                      OnFailure::GiveNull);
}

Task<bool> CityBetManager::CityView(int cityId, int gold) {
    co_return co_await NormalRequest(wire::CS_CityVie{.cityId = cityId, .gold = gold});
}

Task<bool> CityBetManager::SupportGang(int cityId, std::int64_t gangId) {
    co_return co_await NormalRequest(wire::CS_CitySupportGang{.cityID = cityId, .gangId = gangId});
}

Task<bool> CityBetManager::JoinCityBattle(int sceneType, int cityId, int armId) {
    // The city's number travels in the message's plain `id` field, next to the army's number.
    co_return co_await NormalRequest(
        wire::CS_GotoBattleCity{.sceneType = sceneType, .id = cityId, .armyId = armId});
}

void CityBetManager::MassBattle(int cityId) {
    // Sent without waiting, so the caller learns nothing of the outcome here. What follows arrives
    // through `OnMassBattle`.
    ServerConnector::SendToGameSvr(wire::CS_CityCallBattle{.cityId = cityId});
}

Task<Ref<wire::SC_ViewCity>> CityBetManager::ViewCity() {
    co_return co_await Request<wire::SC_ViewCity>(wire::CS_ViewCity{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_ViewCity>> CityBetManager::GetCityAward(int cityId, int type) {
    // The reward request is answered by the same message type as `ViewCity`, so a caller can treat
    // both results alike. `type` goes out as the message's `oper`.
    co_return co_await Request<wire::SC_ViewCity>(
        wire::CS_CityAward{.oper = type, .cityId = cityId}, OnFailure::GiveNull);
}

// The message is taken by value, so that the coroutine owns it while it is suspended and does not
// depend on the caller's copy.
Task<bool> CityBetManager::NormalRequest(AnyMessage message) {
    co_return co_await UIUtils::NormalRequest(std::move(message));
}

void CityBetManager::OnMassBattle(const Ref<wire::SC_CityCallBattle>& data) {
    // Listeners hear of the call first and in every case, even when the checks below keep the
    // question from being shown.
    OnMassBattleStart.Invoke(data);
    const Ref<MapCityDefine> city =
        TabtoyLoaderExtension::ToMapCityDefine.FromServer("a city to battle for", data->cityId);
    // A city that the table lacks has no name to put in the question, and a scene that takes no
    // pushed windows must not be interrupted.
    if (!city || !SceneDirector::Instance().CanOpenForPush()) {
        return;
    }
    // Copied out, so that the callback needs only two numbers and does not hold on to the message.
    const int x = data->x;
    const int y = data->y;
    UIUtils::MsgWindowAsk(
        Localized(Texts::ContestCallToBattle, Localized(city->nameId), x, y),
        {this, [x, y] {
             // The top window is looked up when the callback runs and not when the question is
             // asked, since it may have changed in between. A window whose name contains either
             // text keeps the lord where he is.
             const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
             if (top && (top->WinName().find("EnemyMapWindow") != std::string::npos ||
                         top->WinName().find("WarMapWindow") != std::string::npos)) {
                 return;
             }
             UIUtils::EnterWorldMap(x, y, true);
         }});
}

}  // namespace r47
