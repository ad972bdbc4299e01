// What the speed-up window shows and does for a camp's training.
#pragma once

#include "base/base.h"

namespace r47 {

class SoldierCamp;

// TODO(city): derive from ISpeedUpMenuLogic, which the speed-up window drives.
class SoldierCampSpeedUpMenu : public Object {
public:
    // The camp of that land; the same camp object stays while its record is replaced.
    explicit SoldierCampSpeedUpMenu(int soldierCampId);

    // Seconds.
    float TotalTime() const;
    int RemainingTime() const;
    std::string ProductName() const;
    std::string ProductNum() const;
    int SpeedUpNeedGold() const { return 0; }
    void TimeOverCallBack() {}
    // With `num` of the item `propId`; true once the server has moved the end.
    Task<bool> SpeedUp(int propId, int num);
    void FreeSpeedUp() {}
    Task<bool> Cancel();
    // That of camp training.
    int FuncitonID() const { return 4; }

    Ref<SoldierCamp> soldierCamp;
    std::string soldierName;
    int num = 0;
};

}  // namespace r47
