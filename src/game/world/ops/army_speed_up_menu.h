// Speeding up a march with items: what the speed-up window shows and does for one march, which it
// names with the cell that the march goes to.
#pragma once

#include "game/common/speed_up_menu.h"

namespace r47 {

namespace wire {
struct SC_PushArmyOne;
}  // namespace wire

class ArmySpeedUpMenu : public ISpeedUpMenuLogic {
public:
    // Keeps a copy of the march, which later pushes of it do not change.
    explicit ArmySpeedUpMenu(const wire::SC_PushArmyOne& moveArmy);

    // Opens the speed-up window over the map for a march.
    static void Open(const Ref<wire::SC_PushArmyOne>& march);

    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    Task<bool> SpeedUp(int propId, int num) override;
    // A march has nothing to cancel.
    Task<bool> Cancel() override { co_return false; }
    int FuncitonID() const override;
    std::optional<SpeedUpDestination> Destination() const override;

    Ref<wire::SC_PushArmyOne> armyData;
    // Real seconds since the start when the times of armyData were set.
    double timeFlag = 0;
};

}  // namespace r47
