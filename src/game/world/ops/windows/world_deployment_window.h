// The first system army of a map city: its power, its soldiers by slot, and its recruitment for
// resources or for gold.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct SC_SysArmyDef;
struct SysArmyGroupInfo;
struct SysArmyInfo;
}  // namespace wire

class ButtonEffect;
class HeroShow;
class Label;

// One slot of the army.
class DeploymentArmyItem : public UIGridItemBase {
public:
    struct UI {
        Handle<HeroShow> heroShow;
        Handle<Label> soldierName;
        Handle<Label> soldierCount;
    };

    void ShowData(const Any& value) override;
    void SetData(const Ref<wire::SysArmyGroupInfo>& slot);

    UI ui;
    Ref<wire::SysArmyGroupInfo> data;
};

class WorldDeploymentWindow : public WindowBase {
public:
    struct UI {
        Handle<Label> powerValue;
        Handle<Label> woodValue;
        Handle<Label> foodValue;
        Handle<Label> ironValue;
        Handle<Label> stoneValue;
        Handle<Label> cost;
        Handle<Label> needTime;
        Handle<UIGridCount> armyList;
        Handle<ButtonEffect> goldBtn;
        Handle<ButtonEffect> normalBtn;
    };

    // Asks for a city's armies and opens the window with the answer.
    static Task<> OpenForCity(int cityId);

    void Init(const Ref<wire::SC_SysArmyDef>& answer);
    // 0 for resources, 1 for gold.
    void OnClick_Recruit(int type);
    bool CheckResouce() const;
    void RefreshUI();
    void RefreshButtonState();
    // The cost of an entry by its place, or 0.
    int CostAt(int index) const;
    void OnClick_Close() { Close(); }
    void Close() { FinishWindow(); }

    UI ui;
    Ref<wire::SC_SysArmyDef> data;
    Ref<wire::SysArmyInfo> armyData;

protected:
    void DoEnable() override;

private:
    void Recruit(int type);
};

}  // namespace r47
