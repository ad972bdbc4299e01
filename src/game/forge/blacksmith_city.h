// The blacksmith's building in the city: its forge button opens the blacksmith's window, its trade
// button the blacksmith's shop, and while a making runs a progress tip floats over it. Its first
// two buttons are the details and the upgrade of every building.
#pragma once

#include "game/common/army/tip_progress_behavior.h"
#include "game/common/faces/city/city_build_base.h"

namespace r47 {

class BlackSmithCityBase : public CityBuildBase {
public:
    void SetTipProgressBehavior() override;
    void FunctionBtnClick_3() override;
    void FunctionBtnClick_4() override;
    std::string GetThisLevelDetail() override { return ""; }
};

class BlackSmithTipProgressBehavior : public ITipProgressBehavior {
public:
    explicit BlackSmithTipProgressBehavior(Handle<CityBuildBase> cityBase)
        : CityBase(std::move(cityBase)) {}

    // The making function's icon.
    int FunctionId() override { return 15; }
    int DataSource() override;
    void SpeedUpBtnClick() override;
    // Takes the making state off the building here, before the server says so.
    void OnTimeOver() override;

    Handle<CityBuildBase> CityBase;
};

}  // namespace r47
