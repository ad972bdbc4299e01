// The strategies of the war for a city of its map: every strategy with its name, description and
// cost against what is held, whether it may be used and the time until it may; it is cast on the
// city, or for the two that act on an army, on the army chosen in the window of the armies.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/tripartite.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class HeroesWarStrategyWindow;
class HeroesWarStrategyUseWindow;

class HeroesWarStrategyItem : public Component {
public:
    Handle<Node> select;
    Handle<Image> icon;
    Handle<Label> nameTxt;
    Ref<HeroesWarStrategyDefine> def;
    Handle<HeroesWarStrategyWindow> win;

    void ShowData(const Ref<HeroesWarStrategyDefine>& row);
    void OnClick();
};

class HeroesWarStrategyWindow : public WindowBase {
public:
    // The strategies that act on an army, cast from the window of the armies.
    static constexpr int SpeedArmy = 1;
    static constexpr int RestArmy = 2;
    // Cast on a city of another camp.
    static constexpr int EnemyCity = 3;
    // Cast on a city of the player's camp that is not its home.
    static constexpr int OwnCity = 5;
    // Gold, the price when the player holds none of the strategy's item.
    static constexpr int GoldId = 10;
    // The kind of the season's own items, which its bag holds.
    static constexpr int SeasonItemKind = 10000;

    Handle<Label> nameTxt;
    Handle<Label> desTxt;
    Handle<Label> cdTitle;
    Handle<Label> useTimeTxt;
    Handle<Label> goldNum;
    Handle<Label> goldCostNum;
    Handle<ButtonEffect> useBtn;
    Handle<Image> itemIcon;
    Handle<UIGridCount> itemGrid;

    int currentId = 0;
    int cityId = 0;
    Ref<wire::KC_HeroesWarStrategy> data;
    Dict<int, Handle<HeroesWarStrategyItem>> items;
    Handle<HeroesWarStrategyItem> currentItem;
    bool enaugh = false;
    IntPair costData;

    static void OpenWindow(int cityId);
    void ShowData(int city);
    void UpdateData() { ShowData(cityId); }
    void OnSelect(int stategyId);
    Task<> ClickUse();
    bool CanStrategyUse() const;
    void OnItemGot(const Ref<wire::KC_HeroesWarItemPanle>& got);
    void OnClose() { FinishWindow(); }
    // Whether the use button takes clicks now.
    bool UseEnabled() const { return useEnabled_; }
    // The cost of a strategy from its item column: the item and its count, or gold when none of
    // the item is held.
    static IntPair CostOf(const HeroesWarStrategyDefine& row, int held);

protected:
    void DoEnable() override;

private:
    void Redraw();
    void SetCost();
    void SetCountDownTime();
    void SetUseEnabled(bool enabled);

    bool useEnabled_ = false;
};

class HeroesWarStrategyUseItem : public Component {
public:
    Ref<wire::HeroesWarArmyInfo> info;
    Handle<Label> title;
    Handle<Image> bgImg;
    Handle<Image> heroImg;
    Handle<Label> heroName;
    Handle<Node> button;
    Handle<Node> selectObj;
    Handle<HeroesWarStrategyUseWindow> window;

    void ShowData(const Ref<wire::HeroesWarArmyInfo>& army);
    void Select(bool selected);
    void OnClick();
};

class HeroesWarStrategyUseWindow : public WindowBase {
public:
    List<Handle<HeroesWarStrategyUseItem>> items;
    Handle<Label> content;
    IntPair costData;
    Ref<HeroesWarStrategyDefine> define;
    Handle<HeroesWarStrategyUseItem> currentItem;
    Handle<UIGridCount> grid;

    static void OpenWindow(int strategyId);
    void ShowData(int strategyId);
    void OnSelect(const Handle<HeroesWarStrategyUseItem>& item);
    Task<> ClickUse();
    int GetSelectArmy() const;
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
