#include "game/world/county/county_manager.h"

#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "game/world/county/world_county_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_MANAGER(CountyManager);

namespace {

constexpr int CountyTown = 11003;

// Logs once each hero and soldier of the town's armies that no table knows; the window shows their
// places without them.
void ReportUnknown(const wire::SC_SysArmyDef& town) {
    HashSet<int> heroes;
    HashSet<int> soldiers;
    const auto report = [&](const List<Ref<wire::SysArmyGroupInfo>>& slots) {
        for (const Ref<wire::SysArmyGroupInfo>& slot : slots) {
            if (!slot) {
                continue;
            }
            if (slot->heroId != 0 && heroes.Add(slot->heroId)) {
                TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", slot->heroId);
            }
            if (slot->soldId != 0 && soldiers.Add(slot->soldId)) {
                TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", slot->soldId);
            }
        }
    };
    for (const Ref<wire::SysArmyInfo>& army : town.armyRobot) {
        if (army) {
            report(army->sold);
        }
    }
    for (const Ref<wire::DispatchArmyInfo>& army : town.armyDispatch) {
        if (army) {
            report(army->sold);
        }
    }
}

}  // namespace

void CountyManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_SysArmyDef.Add(this, &CountyManager::Re_CityDefInfo);
}

void CountyManager::OpenCityDef(int city) {
    cityId = city;
    Send_SeeCityDef();
}

void CountyManager::Send_SeeCityDef() {
    ServerConnector::SendToGameSvr(wire::CS_SysArmyDef{.cityId = cityId});
}

void CountyManager::Send_Order(int armyId, int orderType) {
    ServerConnector::SendToGameSvr(
        wire::CS_SysArmyMake{.oper = orderType, .cityid = cityId, .armyId = armyId});
}

void CountyManager::Send_Dispatch(int armyId, const List<Ref<wire::SysArmyGroupInfo>>& slots) {
    wire::CS_DispatchArmyMake message{.cityid = cityId, .armyId = armyId};
    message.armyDispatch =
        slots.Where([](const Ref<wire::SysArmyGroupInfo>& slot) { return slot != nullptr; });
    ServerConnector::SendToGameSvr(message);
}

void CountyManager::Re_CityDefInfo(const Ref<wire::SC_SysArmyDef>& message) {
    const Ref<MapCityDefine> city =
        TabtoyLoaderExtension::ToMapCityDefine.FromServer("a county town", message->cityid);
    if (!city || city->type != CountyTown) {
        return;
    }
    // The window shows the town of the answer, which need not be the one last asked for (the
    // deployment window asks too): the orders given in it go to the town that it shows.
    cityId = message->cityid;
    ReportUnknown(*message);
    if (const Handle<WorldCountyWindow> window =
            UIManager::Instance().OpenWindow<WorldCountyWindow>()) {
        window->InitWindow(message);
    }
}

}  // namespace r47
