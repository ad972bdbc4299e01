// What the speed-up window shows and does for a camp's training.
#pragma once

#include "game/common/speed_up_menu.h"

namespace r47 {

class SoldierCamp;

class SoldierCampSpeedUpMenu : public ISpeedUpMenuLogic {
public:
    // The camp of that land; the same camp object stays while its record is replaced.
    explicit SoldierCampSpeedUpMenu(int soldierCampId);

    // Seconds.
    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    std::string ProductNum() const override;
    // With `num` of the item `propId`; true once the server has moved the end.
    Task<bool> SpeedUp(int propId, int num) override;
    Task<bool> Cancel() override;
    // That of camp training.
    int FuncitonID() const override { return 4; }

    Ref<SoldierCamp> soldierCamp;
    std::string soldierName;
    int num = 0;
};

}  // namespace r47
