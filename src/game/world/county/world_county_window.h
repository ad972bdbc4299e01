// The county window: a county town's own armies, which the lord recruits and powers up, and the
// places where he dispatches armies of his own, each a few heroes who lead soldiers of a chosen
// type. Every change goes to the server through the county manager, whose next description of the
// town redraws the window.
#pragma once

#include "game/world/county/county_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Button;
class ButtonEffect;
class Hero;
class HeroShow;
class Image;
class Label;
class Slider;
class Soldier;
class UIToggleGroup;
class WorldCountyWindow;

// A row of the army list.
class CountyArmyListItem : public BaseListViewItem {
public:
    Handle<Label> name;
    Handle<Label> power;
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Node> addObj;
    Handle<Node> armyObj;
    Handle<Node> selectedObj;
    Handle<WorldCountyWindow> window;

    void SetData(const Any& value, Handle<ListView> listView) override;
    void UpdateInfo();
    void OnClick_SelectItem();

    Ref<CountyArmyData> data;
};

// A slot of the army shown, or an empty place.
class CountyArmyListInfoItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    Handle<HeroShow> heroShow;
    Handle<Label> soldierName;
    Handle<Label> soldierCount;
    Handle<Node> workObj;
    Handle<Node> idleObj;
    // Marks the slot whose soldiers are being chosen.
    Handle<Node> litObj;
    Handle<Button> selectBtn;
    Handle<WorldCountyWindow> window;

    void SetData(const Any& value) override;
    void UpdateInfo();
    void OnClick_Select();

    Ref<wire::SysArmyGroupInfo> data;
};

// A slot of a system army with the level that a power-up brings.
class CountyPowerListItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    Handle<Label> name;
    Handle<Label> leftLv;
    Handle<Label> rightLv;
    Handle<Label> maxLv;

    void SetData(const Any& value) override;
    void UpdateInfo();

    Ref<wire::SysArmyGroupInfo> data;
};

// One of the lord's idle heroes, ticked while he is in the army being made.
class CountyHeroListItem : public BaseListViewItem {
public:
    Handle<HeroShow> heroShow;
    Handle<Node> selectObj;
    Handle<WorldCountyWindow> window;

    void SetData(const Any& value, Handle<ListView> listView) override;
    void UpdateInfo();
    void UpdateSelect();
    void OnClick_Select();

    Ref<Hero> data;
};

// A soldier type with the count that is still free to give.
class CountySoldierListItem : public BaseListViewItem {
public:
    Handle<Label> name;
    Handle<Label> count;
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Node> litObj;
    Handle<WorldCountyWindow> window;

    void SetData(const Any& value, Handle<ListView> listView) override;
    void UpdateInfo();
    const Ref<Soldier>& GetData() const { return data; }
    void OnClick_Select();

    Ref<Soldier> data;
};

class WorldCountyWindow : public WindowBase {
public:
    enum Panel { ButtonPanelId = 0, InfoPanelId = 1, HeroPanelId = 2, SoldierPanelId = 3 };

    struct UI {
        Handle<Node> btnPanel;
        Handle<Node> infoPanel;
        Handle<Node> heroPanel;
        Handle<Node> soldierPanel;
        Handle<UGUIListView> listView;
        Handle<EasyGrid> armyGrid;
    };
    struct ButtonPanel {
        Handle<Node> btnGroup1;
        Handle<Node> btnGroup2;
    };
    struct InfoPanel {
        Handle<EasyGrid> listView;
        Handle<ButtonEffect> cdBtnEffect;
        Handle<Label> wood;
        Handle<Label> food;
        Handle<Label> iron;
        Handle<Label> stone;
        Handle<Label> soldierUpCD;
    };
    struct HeroPanel {
        Handle<UGUIListView> listView;
    };
    struct SoldierPanel {
        Handle<UGUIListView> listView;
        Handle<UIToggleGroup> tabGroup;
        Handle<Slider> sliderPro;
        Handle<Label> curSoldierName;
        Handle<Label> curSoldierNum;
    };

    static constexpr int MaxHeroes = 5;

    void InitWindow(const Ref<wire::SC_SysArmyDef>& answer);
    void SelectArmyData(const Ref<CountyArmyData>& entry);
    void SwitchPanel(int panelId);
    void OnClick_SwitchPanel(int panelId) { SwitchPanel(panelId); }
    void SwitchBtnGroup(int groupId);

    void OnClick_Recruit();
    void OnClcik_GoldRecruit();
    void OnClick_PowerUP();
    void OnClick_RecallArmy();
    bool Check_SoldierIsFull();

    bool IsJoin(const Ref<Hero>& hero) const;
    void SelectHero(const Ref<Hero>& hero);
    void OnClick_Next();
    void OnClick_Back();
    void OnClick_SoldierTab(int typeId);
    void SelectSoldier(const Ref<Soldier>& entry);
    void SelectArmyInfoItem(const Ref<wire::SysArmyGroupInfo>& slot);
    void OnChange_SoldierNum(float value);
    void OnClick_Confirm();
    void OnClick_Close();

    // Builds the rows of the army list from the town's description.
    static List<Ref<CountyArmyData>> BuildArmyData(const wire::SC_SysArmyDef& answer,
                                                   int dispatchPlaces);

    UI ui;
    ButtonPanel buttonPanel;
    InfoPanel infoPanel;
    HeroPanel heroPanel;
    SoldierPanel soldierPanel;

    Ref<wire::SC_SysArmyDef> data;
    List<Ref<CountyArmyData>> armyDatas;
    Ref<CountyArmyData> curArmyData;
    List<Ref<Hero>> selectedList;
    List<Ref<wire::SysArmyGroupInfo>> tempArmyInfoList;
    bool tempEditFlag = false;
    List<Ref<Soldier>> idleSoldiers;
    Dict<int, Ref<Soldier>> useSoldiers;
    Ref<wire::SysArmyGroupInfo> curArmyInfoItem;
    Ref<Soldier> curSoldier;
    int soldierType = 1;

protected:
    void DoEnable() override;

private:
    void UpdateArmyData();
    void UpdateLeftListView();
    void UpdateTopListView(const List<Ref<wire::SysArmyGroupInfo>>* slots = nullptr);
    void UpdateInfoPanel();
    void UpdateHeroPanelList(bool takeOver);
    void UpdateIdleSoldier();
    void UpdateSoldierList();
    void ShowSoldierCount();
    void OnTabSelect(std::string value);
    void ShowPanelOf(const CountyArmyData& entry);
};

}  // namespace r47
