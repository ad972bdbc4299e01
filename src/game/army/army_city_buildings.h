// The army's buildings in the city scene: the drill ground, whose menu opens the soldiers'
// upgrades, and the academy, whose menu opens the sciences and whose tip shows the research.
#pragma once

#include "game/common/faces/city/city_build_base.h"

namespace r47 {

class DrillGroundOfCity : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
    void FunctionBtnClick_4() override;
};

class CityBuildScience : public CityBuildBase {
public:
    void SetTipProgressBehavior() override;
    void FunctionBtnClick_3() override;
};

}  // namespace r47
