// The buttons of the war cities' menus, built once from the menu and operation tables, and the
// seven things that they do to the city whose menu is open.
#pragma once

#include "base/base.h"

namespace r47 {

struct MenuData {
    int buttonNameId = 0;
    std::string iconName;
    Action<> onClick;
};

class WarMapMenuOperation : public Object {
public:
    // The codes of the operation table.
    enum Code {
        GoOnCode,
        StrategyCode,
        FightLogCode,
        SeekHelpCode,
        SupplyCode,
        CureCode,
        QuickSupplyCode
    };

    static WarMapMenuOperation& Instance() { return AppState<WarMapMenuOperation>(); }
    WarMapMenuOperation();

    // The buttons of a menu, or null when no menu has the id.
    static const List<MenuData>* GetMenuOperationById(int menuId);

    static void GoOn();
    static void Strategy();
    static void FightLog();
    static void SeekHelp();
    static void Supply();
    static void Cure();
    static void QuickSupply();

    Dict<int, Action<>> operationDic;
    Dict<int, List<MenuData>> menuDic;

private:
    void InitOperation();
    void InitMenu();
};

}  // namespace r47
