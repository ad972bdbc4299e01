#include "game/vantor/windows/vantor_main.h"

#include "app/language_manager.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "net/server_connector.h"
#include "texts/vantor.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(VantorMain, WindowBase, Methods(OnHomeCity, OnQuit));

void VantorMain::ServerState(r47::ServerState state) {
    if (state == r47::ServerState::Verified) {
        Log::Info("Connected");
        if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
            manager->Send_CS_HeroesWarBattle();
        }
    } else if (state == r47::ServerState::WaitForReconnect || state == r47::ServerState::Idle) {
        Log::Info("Disconnected");
    }
}

void VantorMain::DoEnable() {
    WindowBase::DoEnable();
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(this, &VantorMain::ServerState);
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->Action_GetArmyid = Action_Null(this, &VantorMain::OnAction_GetArmyid);
    }
}

void VantorMain::DoDisable() {
    WindowBase::DoDisable();
    ServerConnector::GameSvrConnector().OnServerStateChanged.RemoveAll(this);
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->Action_GetArmyid = nullptr;
    }
}

int VantorMain::OnAction_GetArmyid() {
    if (selectedArmy == 0) {
        return 0;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const Ref<wire::HeroesWarArmyInfo> army =
        manager && manager->Vn_ArmyInfo
            ? manager->Vn_ArmyInfo->army.Find([this](const Ref<wire::HeroesWarArmyInfo>& held) {
                  return held && held->armyId == selectedArmy;
              })
            : nullptr;
    switch (army ? army->state : 0) {
    case 1:
    case 5:
        return selectedArmy;
    case 2:
        UIUtils::SimpleTips(Localized(Texts::ArmyGathering));
        return 0;
    case 3:
        UIUtils::SimpleTips(Localized(Texts::ArmyMarching));
        return 0;
    case 4:
        UIUtils::SimpleTips(Localized(Texts::ArmyTransporting));
        return 0;
    default:
        UIUtils::SimpleTips(Localized(Texts::ArmyCannotAct));
        return 0;
    }
}

void VantorMain::ShowUI() {
    selectedArmy = 1;
    WarMapManager::Instance().SwitchTeamPath(true);
    WarMapManager::Instance().SwitchEnemyPath(true);
}

void VantorMain::OnHomeCity() {
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (manager && manager->Vn_WarMain) {
        WarMapManager::Instance().CameraGotoCity(manager->Vn_WarMain->campCityId);
    }
}

void VantorMain::OnQuit() {
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->QuitVantorScene();
    }
}

}  // namespace r47
