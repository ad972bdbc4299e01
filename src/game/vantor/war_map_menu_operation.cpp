/*
 * Turns the menu and operation tables into ready lists of buttons, and holds the handlers that
 * those buttons run. The constructor maps operation codes to handlers and then resolves the
 * operations of each menu row to a name, an icon and a handler. A city's click looks its list up
 * by menu id and hands it to the menu on the map. The handlers take no arguments: at the moment of
 * the click they ask WarMapManager for the selected city, and those that send a request or open a
 * window for it go through the VantorManager.
 */
#include "game/vantor/war_map_menu_operation.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_scene.h"
#include "net/server_connector.h"
#include "texts/vantor.h"
#include "ui/utils/tips.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

namespace {

// The city of the open menu, or null.
Ref<HeroesWarCityDefine> Selected() {
    const Handle<WarMapCityItem> city = WarMapManager::SelectCity();
    return city ? city->define : nullptr;
}

// Zero stands in when the settings are missing, so Supply needs no null check of its own.
int SupplySeconds() {
    const Ref<HeroesWarConfDefine> settings = TabtoyLoader::HeroesWarConfig();
    return settings ? settings->supplyTime : 0;
}

}  // namespace

WarMapMenuOperation::WarMapMenuOperation() {
    // The handlers have to be in place first, since InitMenu looks them up and throws for a code
    // that it cannot find.
    InitOperation();
    InitMenu();
}

void WarMapMenuOperation::InitOperation() {
    operationDic.Set(GoOnCode, &GoOn);
    operationDic.Set(StrategyCode, &Strategy);
    operationDic.Set(FightLogCode, &FightLog);
    operationDic.Set(SeekHelpCode, &SeekHelp);
    operationDic.Set(SupplyCode, &Supply);
    operationDic.Set(CureCode, &Cure);
    operationDic.Set(QuickSupplyCode, &QuickSupply);
}

void WarMapMenuOperation::InitMenu() {
    for (const Ref<WarMenuDefine>& menu : TabtoyLoader::Config().WarMenu) {
        if (!menu) {
            continue;
        }
        // The table's order is kept: button i of the list later fills slot i of the menu.
        List<MenuData> buttons;
        for (const std::string& entry : Split(menu->operations, ',')) {
            // Empty entries are passed over, so "1,,2" gives two buttons. A row without operations
            // still gets an empty list, which differs from the null of an unknown menu.
            if (entry.empty()) {
                continue;
            }
            const Ref<WarOperationDefine> operation = ToWarOperationDefine(ParseInt(entry));
            if (!operation) {
                // A wrong row stops the construction instead of quietly leaving out a button; the
                // message gives the menu and the entry.
                throw std::runtime_error(
                    Format("The war menu {0} names no operation {1}", menu->id, entry));
            }
            const Action<>* action = operationDic.Find(operation->operation);
            if (!action) {
                throw std::runtime_error(Format("The war operation {0} has no action {1}",
                                                operation->id, operation->operation));
            }
            buttons.Add({operation->nameId, operation->icon, *action});
        }
        menuDic.Add(menu->id, std::move(buttons));
    }
}

const List<MenuData>* WarMapMenuOperation::GetMenuOperationById(int menuId) {
    // The pointer leads into menuDic, so the list stays the property of this object. ShowMenu
    // answers a null by logging and leaving the menu as it is.
    return Instance().menuDic.Find(menuId);
}

void WarMapMenuOperation::GoOn() {
    Log::Info("<color=#ff3333> 前往 </color>");
    const Ref<HeroesWarCityDefine> city = Selected();
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (!city || !manager) {
        return;
    }
    // An army id of 0 means that none is selected, and nothing is sent.
    if (const int armyId = manager->GetSelectArmyId()) {
        manager->Send_CK_HeroesWarGoto(city->cityId, armyId);
    }
}

void WarMapMenuOperation::Strategy() {
    Log::Info("<color=#ff3333> 策略 </color>");
    const Ref<HeroesWarCityDefine> city = Selected();
    if (const Handle<VantorManager> manager = FindManager<VantorManager>(); city && manager) {
        manager->OpenWarStrategyWindow(city->cityId);
    }
}

void WarMapMenuOperation::FightLog() {
    Log::Info("<color=#ff3333> 战况 </color>");
    const Ref<HeroesWarCityDefine> city = Selected();
    if (const Handle<VantorManager> manager = FindManager<VantorManager>(); city && manager) {
        manager->OpenWarHistoryWindow(city->cityId);
    }
}

void WarMapMenuOperation::SeekHelp() {
    Log::Info("<color=#ff3333> 求援 </color>");
    const Ref<HeroesWarCityDefine> city = Selected();
    if (const Handle<VantorManager> manager = FindManager<VantorManager>(); city && manager) {
        manager->Send_CK_HeroesWarHelp(city->cityId);
    }
}

void WarMapMenuOperation::Supply() {
    Log::Info("<color=#ff3333> 补给 </color>");
    // The item itself is needed here, not just its table row, because the supply bar hangs on the
    // item's label.
    const Handle<WarMapCityItem> item = WarMapManager::SelectCity();
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (!item || !item->define || !manager) {
        return;
    }
    // Without a queue of the player's in this city there is nothing to supply, so the player gets
    // a tip and no request is made.
    if (!manager->MyQueueInCity(item->define->cityId)) {
        UIUtils::SimpleTips(Localized(Texts::NoArmyToSupply));
        return;
    }
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    const int seconds = SupplySeconds();
    // The bar shows only a supply that has started; a refused one shows nothing.
    if (manager->MapWarRepairArmy(static_cast<float>(seconds), item->define->cityId) &&
        item->cityUI) {
        // The bar takes an end time in milliseconds: a supply of 30 seconds ends at now + 30000.
        // The request came first in the condition, so a city without a label misses the bar but
        // not the request.
        item->cityUI->UpdateCityState(WarMapCityState::CityState::Supply, now + seconds * 1000);
    }
}

void WarMapMenuOperation::Cure() {
    Log::Info("<color=#ff3333> 治疗 </color>");
    // This one needs no selected city.
    VantorCureWindow::OpenWindow();
}

void WarMapMenuOperation::QuickSupply() {
    Log::Info("<color=#ff3333> 快速补给 </color>");
    const Ref<HeroesWarCityDefine> city = Selected();
    if (const Handle<VantorManager> manager = FindManager<VantorManager>(); city && manager) {
        // Zero goes where Supply passes its seconds, and no bar is started.
        manager->MapWarRepairArmy(0, city->cityId);
    }
}

}  // namespace r47
