// The map's search: tabs of the search table's kinds, a level for those that have levels and a
// switch of monster sub kinds for monsters; a search moves the camera to the nearest target
// found, and a city search lists the map cities of a kind to go to.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/list_view.h"

namespace r47 {

namespace wire {
struct CS_Search;
struct SC_Seach_City;
struct WorldInfo;
}  // namespace wire

inline namespace tables {
struct MapSearchDefine;
}  // namespace tables

class Image;
class Label;
class NumInputSlider;
class Toggle;

// One kind of a tab.
class SearchTypeItem : public UIGridItemBase {
public:
    struct UI {
        Handle<Label> name;
        Handle<Image> icon;
        Handle<Toggle> toggle;
    };

    void ShowData(const Any& data) override;
    void SetData(Ref<MapSearchDefine> row);
    void RefreshUI();
    void Select();
    const Ref<MapSearchDefine>& GetData() const { return data_; }
    // Its toggle turned on or off.
    void OnToggle(bool on);

    UI ui;

private:
    Ref<MapSearchDefine> data_;
};

class WorldMapSearchWindow : public WindowBase {
public:
    struct UI {
        Handle<UIGridCount> types;
        Handle<NumInputSlider> slider;
        Handle<Node> sliderObj;
        Handle<Node> monsterMode;
        Handle<Node> normalMode;
        // The tabs, 1 to 3, and the monster switch's two sides.
        List<Handle<Toggle>> tabs;
        List<Handle<Toggle>> monsterSides;
    };

    void OnClick_SwitchTag(int index);
    // Opens on a tab with a kind chosen; the level starts at the kind's lowest.
    void InitTagAndLv(int index, int lv, const Ref<MapSearchDefine>& row);
    void RefreshData(const Ref<MapSearchDefine>& row);
    // A row's toggle changed: turned on, it chooses the row that it belongs to.
    void OnClick_SelectType(const Handle<Toggle>& toggle);
    void SetLv(float lv) { searchLv = static_cast<int>(lv); }
    void OnClick_SelectMonsterType(int type) { monsterType = type; }
    void OnClick_SendSearch();
    // The request of a target search as it would go out.
    wire::CS_Search SearchRequest() const;
    void SendSearch();
    void SendSearchCity();
    void OnClick_Close() { FinishWindow(); }
    // The tabs' and switch's toggles changed.
    void OnTabChanged(bool on);
    void OnMonsterSideChanged(bool on);

    UI ui;
    Ref<MapSearchDefine> searchData;
    int searchLv = 0;
    int curIndex = 0;
    int monsterType = 1;
    bool inited = false;

protected:
    void OnAwake() override;
    void OnStart() override;
    void DoEnable() override;

private:
    bool switching_ = false;
};

// One map city of a city search.
class SearchCityItem : public BaseListViewItem {
public:
    struct UI {
        Handle<Image> cityIcon;
        Handle<Label> cityName;
        Handle<Label> cityOwner;
        Handle<Label> cityPos;
    };

    void SetData(const Any& data, Handle<ListView> listView) override;
    void RefreshUI();
    void OnClick_GotoCity();

    UI ui;
    Ref<wire::WorldInfo> info;
};

class WorldMapSearchCityWindow : public WindowBase {
public:
    Handle<ListView> cityList;

    void Init(const Ref<wire::SC_Seach_City>& answer);
    void Close() { FinishWindow(); }
    void OnClick_Close() { Close(); }
};

}  // namespace r47
