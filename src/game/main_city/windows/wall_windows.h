// The wall's smaller views: the garrison's two switches beside its editor, a repair option with
// its countdown, and the confirmation of a repair's cost.
#pragma once

#include "net/wire/city.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class TagSwitchButton;
class Timer;
class WallManager;

// Beside the garrison's editor: whether idle soldiers refill the wall, and its battle order.
// Position 0 of a switch is the value 0.
class WallArmyWindow : public WindowBase {
public:
    Handle<TagSwitchButton> autoSoldier;
    Handle<TagSwitchButton> priority;
    // Kept for the settings of older templates; nothing reads them.
    std::string autoValue;
    std::string priorityValue;

    WallManager& Manager();
    // Without animation. A value that no position shows leaves its switch as it was.
    void InitSwitch(int autoValue, int priorityValue);
    // The switch moves at once; the server's answer comes as a tip.
    void OnClick_AutoSoldier(int value);
    void OnClick_Priority(int value);
    // It goes when the garrison's editor goes, however that is closed.
    Task<> CloseWith(Handle<WindowBase> editor);
};

// A repair option: its name and picture, what it costs, and the time until it is free again.
class WallDefItem : public Component {
public:
    Handle<Label> name;
    Handle<Label> countDown;
    Handle<Label> repairCost;
    Handle<Label> durable;
    Handle<Image> icon;
    Handle<Image> durableValue;
    Handle<Node> lockObj1;
    Handle<Node> lockObj2;
    Handle<Node> repairObj1;
    Handle<Node> repairObj2;
    Handle<Node> repairObj3;

    void SetData(const Ref<wire::WallDefenseData>& d) { data = d; }
    // Counts down from `seconds`, a tick a second, until the view goes.
    void SetTime(int seconds);
    void OnClick_QuickRepair();
    // The option's own repair has nothing to do.
    void OnClick_Repair() {}

    int id = 0;
    Handle<WallManager> manager;
    Ref<wire::WallDefenseData> data;
    int countTime = 0;
    Handle<Timer> timer;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Tick();
};

// What a repair costs of copper, grain, timber, stone and iron against what the lord holds.
class WallRepairWindow : public WindowBase {
public:
    struct Cost {
        Handle<Label> cost;
        Handle<Image> yes;
        Handle<Node> btn;
    };

    // Resource `index` counts from copper: 0 copper, 1 grain, 2 timber, 3 stone, 4 iron.
    static constexpr int FirstResource = 12;

    List<Cost> costs;
    Action<> callback;

    void SetCost(const Cost& row, int index, int need);
    void OnClick_Confirm();
    // The row's purchase has nothing to do.
    void OnClick_BuyResource(int) {}
};

}  // namespace r47
