// What the speed-up window shows and does for a building's upgrade and for the hospital's healing.
#pragma once

#include "game/common/speed_up_menu.h"

namespace r47 {

class CityBuildBase;

// A building's upgrade.
class BuildingUpLevelSpeedUpMenu : public ISpeedUpMenuLogic {
public:
    explicit BuildingUpLevelSpeedUpMenu(Handle<CityBuildBase> cityBuildBase)
        : cityBuildBase(std::move(cityBuildBase)) {}

    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    Task<bool> SpeedUp(int propId, int num) override;
    void FreeSpeedUp() override;
    Task<bool> Cancel() override;
    int FuncitonID() const override;

    Handle<CityBuildBase> cityBuildBase;

private:
    int LandId() const;
};

}  // namespace r47
