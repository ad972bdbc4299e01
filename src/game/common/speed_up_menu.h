// What the speed-up window asks of a timed work, which any feature that times work gives it: a
// building's upgrade, a camp's training, a research, a healing, a march. The window itself is the
// city's, reached through its jump target "OpenSpeedUpWindow".
#pragma once

#include "base/base.h"

namespace r47 {

// Where a march goes, which its speed-up window names beside a button for `help`.
struct SpeedUpDestination {
    std::string name;
    std::string position;
    std::string help;
};

// What the speed-up window asks of a timed work. Times are in seconds.
class ISpeedUpMenuLogic : public Object {
public:
    virtual float TotalTime() const = 0;
    // Below 1 the work is done.
    virtual int RemainingTime() const = 0;
    virtual std::string ProductName() const = 0;
    // How much of it, when the work makes something to count; none by default.
    virtual std::string ProductNum() const { return ""; }
    // What the work quotes for finishing at once; no screen shows it.
    virtual int SpeedUpNeedGold() const { return 0; }
    virtual void TimeOverCallBack() {}
    // True when the server took `num` of the item `propId`.
    virtual Task<bool> SpeedUp(int propId, int num) = 0;
    // A work with no free time has nothing to do.
    virtual void FreeSpeedUp() {}
    virtual Task<bool> Cancel() = 0;
    // The row of the building function table that names the work's items and free time.
    virtual int FuncitonID() const = 0;
    // Healing has nothing to cancel: its window only closes.
    virtual bool CanCancel() const { return true; }
    // A march's; other works go nowhere.
    virtual std::optional<SpeedUpDestination> Destination() const { return std::nullopt; }
};

// Opens the speed-up window over the window below: a march's names its destination, and has
// nothing to cancel or finish for free.
void OpenSpeedUpWindow(const Ref<ISpeedUpMenuLogic>& logic);

}  // namespace r47
