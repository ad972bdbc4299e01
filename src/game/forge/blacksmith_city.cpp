/*
 * Ties the building to the blacksmith's manager. The buttons open the forge window and the market,
 * and the tip behaviour shows the time left of the current making, offers to shorten it and clears
 * the building when it ends. The behaviour stores no making of its own but asks the manager at
 * each call, so a missing manager or making has to be handled every time.
 */
#include "game/forge/blacksmith_city.h"

#include "game/common/city/city_building.h"
#include "game/common/faces/shop.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/blacksmith_window.h"
#include "net/wire/city.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(BlackSmithCityBase, CityBuildBase);

void BlackSmithCityBase::SetTipProgressBehavior() {
    CityBuildBase::SetTipProgressBehavior();
    // Set after the base call, so that this behaviour is the one that stays.
    behavior_Working = New<BlackSmithTipProgressBehavior>(this);
}

void BlackSmithCityBase::FunctionBtnClick_3() {
    UIManager::Instance().OpenWindow<BlackSmithWindow>();
}

void BlackSmithCityBase::FunctionBtnClick_4() {
    UIUtils::OpenMarket(wire::MarketType::MktpTiejiangpu,
                        List<int>{static_cast<int>(wire::MarketType::MktpTiejiangpu)});
}

int BlackSmithTipProgressBehavior::DataSource() {
    const Handle<BlackSmithManager> smith = FindManager<BlackSmithManager>();
    const std::optional<ItemMakeEntity> making =
        smith ? smith->GetInMakeItemMakeData() : std::nullopt;
    // With no making left, the finish is reported to the manager from here and the time reads 0.
    if (!making) {
        if (smith) {
            smith->OnItemMakeFinish();
        }
        return 0;
    }
    return BlackSmithManager::GetNeedTimeSecond(*making);
}

void BlackSmithTipProgressBehavior::SpeedUpBtnClick() {
    const Handle<BlackSmithManager> smith = FindManager<BlackSmithManager>();
    if (const std::optional<ItemMakeEntity> making =
            smith ? smith->GetInMakeItemMakeData() : std::nullopt) {
        // The callback is empty because the manager itself reports the finish when the speed-up
        // succeeds.
        smith->SpeedUp(*making, Unowned([](bool) {}));
    }
}

void BlackSmithTipProgressBehavior::OnTimeOver() {
    if (const Handle<BlackSmithManager> smith = FindManager<BlackSmithManager>()) {
        smith->OnItemMakeFinish();
    }
    if (CityBase && CityBase->cityBuilding) {
        // The state changes before Refresh, so that the building is redrawn without its making.
        CityBase->cityBuilding->SetState(wire::BuildingState::BdstMake, false);
        CityBase->Refresh();
    }
}

}  // namespace r47
