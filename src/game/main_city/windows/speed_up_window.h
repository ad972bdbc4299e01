// The one window through which any timed work is shortened: it is handed a logic that answers for
// the work, and shows its time, its worth in gold and a row for each item that speeds it up.
#pragma once

#include "config/table_lists.h"
#include "game/common/city/speed_up_menus.h"
#include "game/common/faces/main_city.h"
#include "game/common/speed_up_menu.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ItemShowView;
class Label;
class Slider;
class UISelectGroup;

class SpeedUpOption : public BaseListViewItem {
public:
    struct Option {
        Ref<ISpeedUpMenuLogic> speedUpMenu;
        Ref<ItemDefine> define;
        int num = 0;
        int price = 0;
        bool multiple = false;
        int sec = 0;

        void Init();
    };

    Handle<ItemShowView> itemShowView;
    Handle<Label> propName;
    Handle<Label> desc;
    Handle<Label> num;
    Handle<Label> speedUpGold;
    Handle<Label> buyPropGold;
    Handle<Node> go_GoldContent;
    Handle<Node> go_buyContent;
    Handle<Node> go_continuousUse;
    Handle<Node> go_Use;
    Ref<Option> option;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void Refresh();
    void Reset();
    void SpeedUp();
    void ChooseCount();
    void BuyItem();
    // The seconds that the work may still be finished for free.
    float GetFreeSpeedUpTime() const;

private:
    Task<> UseOne();
    Task<> UseCallBack(int count);
    Task<> BuyItemAsk();
    // False, with a tip, when the work can already be finished for free.
    bool CheckFreeTime() const;
};

class SpeedUpWindow : public WindowBase {
public:
    Handle<Label> time;
    Handle<Label> unitName;
    Handle<Label> unitNum;
    Handle<Label> speedUpCostNum;
    Handle<Slider> slider;
    Handle<ListView> uGUIListView;
    Handle<UISelectGroup> BtnSelect;

    virtual void Show(const Ref<ISpeedUpMenuLogic>& speedUpMenu);
    void Cancel();
    void FreeLevelUp();
    List<Ref<SpeedUpOption::Option>> SetSpeedOption() const;
    static int GetItemSpeedUpSec(const Ref<ItemDefine>& define);
    void BuildFreeLvUp(int currentTime);
    void ScienceFreeLvUp(int currentTime);

    Ref<ISpeedUpMenuLogic> speedUpMenu;
    float sum = 0;
    Ref<BuildingFunctionDefine> currBuildingFunctionDefine;
    bool isBuildingLevelUp = false;
    bool isScienceLevelUp = false;

private:
    void Update() override;
    // The bar, the cost to finish now and the time left, from the time left.
    void ShowRemainingTime(int currentTime);
    Task<> CancelCallBack();
    bool freeShown_ = false;
};

// A march's: it names where the march goes, with a button for its help.
class ArmySpeedUpWindow : public SpeedUpWindow {
public:
    Handle<Label> targetName;
    Handle<Label> targetPos;

    void Show(const Ref<ISpeedUpMenuLogic>& speedUpMenu) override;
    void OnClick_OpenDescription();
    void OnClick_CloseWindow() { FinishWindow(); }

private:
    std::string help_;
};

}  // namespace r47
