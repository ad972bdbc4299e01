// Speeding up a march with items: the speed-up logic of one march, and the speed-up window that
// also names the march's target.
#pragma once

#include "game/main_city/windows/speed_up_window.h"

namespace r47 {

namespace wire {
struct SC_PushArmyOne;
}  // namespace wire

class ArmySpeedUpMenu : public ISpeedUpMenuLogic {
public:
    // Keeps a copy of the march, which later pushes of it do not change.
    explicit ArmySpeedUpMenu(const wire::SC_PushArmyOne& moveArmy);

    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    std::string ProductNum() const override { return ""; }
    int SpeedUpNeedGold() const override { return 0; }
    void TimeOverCallBack() override {}
    Task<bool> SpeedUp(int propId, int num) override;
    void FreeSpeedUp() override {}
    // A march has nothing to cancel.
    Task<bool> Cancel() override { co_return false; }
    int FuncitonID() const override;

    Ref<wire::SC_PushArmyOne> armyData;
    // Real seconds since the start when the times of armyData were set.
    double timeFlag = 0;
};

class ArmySpeedUpWindow : public SpeedUpWindow {
public:
    Handle<Label> targetName;
    Handle<Label> targetPos;
    Handle<Label> fightVal;

    // Opens the window over the map for a march, which goes to its end cell.
    static Handle<ArmySpeedUpWindow> Open(const Ref<wire::SC_PushArmyOne>& march);

    using SpeedUpWindow::Show;
    void Show(const Ref<ISpeedUpMenuLogic>& speedUpMenu, std::string targetName,
              std::string targetPos, std::string fightVal);
    void OnClick_OpenDescription();
    void OnClick_CloseWindow() { FinishWindow(); }
};

}  // namespace r47
