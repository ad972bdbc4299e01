// The lord's own convoy: his carts, his escort and rob counts against their limits, the chosen
// cart's destination with its journey, rewards and deposit, and the army that escorts it. From
// here he changes the carts, picks an army, sends the convoy off and opens the rob hall. The
// carts and counts come with the server's pushes, the destination with the answer for a cart.
#pragma once

#include "config/tables/escort.h"
#include "net/wire/escort.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"

namespace r47 {

class ArmyFormation;
class ButtonEffect;
class EscortWindow;
class Image;
class ItemShowView;
class Label;
class Toggle;

// A cart: its grade's picture and marks, its name, and whether it is the one out on the road.
class EscortCarItem : public EasyGridItem {
public:
    Handle<Image> icon;
    Handle<Label> name;
    // One a grade, in grade order.
    List<Handle<Node>> effect;
    Handle<Node> escortingObj;
    Handle<Toggle> toggle;
    Handle<EscortWindow> window;
    Ref<wire::EscortCarInfo> data;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
    void Select() override;
    void OnClick_Select(bool on);
};

// One group of the escort: a general with his soldiers.
class EscortGenItem : public EasyGridItem {
public:
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Label> lv;
    // A cell without a name shows only the head, its frame and the level.
    Handle<Label> name;
    Handle<Label> soldierName;
    Handle<Label> soldierCount;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
};

// A reward, an EscortReward.
class EscortAwardItem : public EasyGridItem {
public:
    Handle<ItemShowView> item;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
};

// A reward given as an item and a count.
class EscortRewardPreviewItem : public EasyGridItem {
public:
    Handle<ItemShowView> item;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
};

class EscortWindow : public WindowBase {
public:
    Handle<Node> refreshHint1;
    Handle<Node> refreshHint2;
    Handle<EasyGrid> awardList;
    Handle<EasyGrid> carList;
    Handle<EasyGrid> genList;
    Handle<Label> targetName;
    Handle<Label> targetTime;
    Handle<Label> targetCost;
    Handle<Label> targetReward;
    Handle<Label> armyPower;
    Handle<Label> useCount;
    Handle<Label> robCount;
    Handle<Label> hintContent;
    Handle<ButtonEffect> startBtn;
    Handle<ButtonEffect> refreshBtn;
    Handle<Node> shadeObj;
    Handle<Node> addArmyObj;
    Handle<Node> escortingObj;
    Handle<Node> powerTitleObj;

    // The escort row of the personal convoy, looked up at each opening.
    Ref<EscortDefine> define;
    // The carts of the last push; none before it.
    std::optional<List<Ref<wire::EscortCarInfo>>> escortCars;
    // The chosen cart's index, as the server numbers the carts.
    int curCarId = 0;
    // The chosen regular army, from 1; 0 for none.
    int curArmyId = 0;
    // The chosen cart's destination; 0 until one has come for it.
    std::int64_t targetId = 0;
    // 1 while a convoy of the lord's is on the road.
    int state = 0;

    // From the manager, with each push of the carts, in this order.
    void RefreshUseCount(int value);
    void RefreshRobCount(int value);
    void RefreshState(int state);
    void RefreshCar(std::optional<List<Ref<wire::EscortCarInfo>>> list);
    // The destination of the cart asked for.
    void RefreshTarget(const Ref<wire::SC_SelectOneCar>& data);

    void RefreshGen(const Ref<ArmyFormation>& data);
    void RefreshAward(const List<Ref<wire::EscortReward>>& list);
    void RefreshCost();
    void RefreshStartBtn();

    // A cart was chosen, by the index that the server gave it.
    void OnClick_SelectCar(int carIndex);
    void OnClick_Close() { FinishWindow(); }
    Task<> OnClick_Refresh();
    void OnClick_SelectArmy();
    // The army picker's answer: a regular army, from 1.
    void OnArmyChosen(int armyId);
    void OnClick_Start();
    void OnClick_OpenLobby();

    // The cell of the best cart, the first of the highest grade; null without carts.
    Handle<Node> GetBestItem() const;
    // The chosen cart; null when the carts hold none of its index.
    Ref<wire::EscortCarInfo> CurrentCar() const;
    bool StartAllowed() const;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> Init();
    Handle<EscortCarItem> CellOf(int index) const;
    void SwitchOffFirstCell();
};

}  // namespace r47
