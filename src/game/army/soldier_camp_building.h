// A training camp in the city scene: its menu opens the camp's window.
#pragma once

#include "game/common/faces/city/city_build_base.h"

namespace r47 {

class SoldierCampBuilding : public CityBuildBase {
public:
    void SetTipProgressBehavior() override;
    void FunctionBtnClick_3() override;
};

}  // namespace r47
