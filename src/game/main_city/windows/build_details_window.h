// One building described: its name and level over a close-up from the city's detail camera, a tab
// with its description and what its current level gives, and a tab with every level's power and
// effect.
#pragma once

#include "config/tables/city.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class BuildingBaseDetail;
class CityBuildBase;
class Image;
class Label;
class RawImage;
class UIToggleGroup;

// A row of the level table: a BuildingTimeDefine.
class BuildingDetailListViewItem : public BaseListViewItem {
public:
    void SetData(const Any& data, Handle<ListView> listView) override;

    Handle<Label> viewlevel;
    Handle<Label> viewPower;
    Handle<Label> viewEffect;
};

class BuildDetailsWindow : public WindowBase {
public:
    // The value of the first tab's toggle; any other shows the second.
    static constexpr std::string_view FirstTab = "1";

    void OpenBuildDescription(int buidingID, const Handle<CityBuildBase>& city);
    void ShowTab1();
    void ShowTab2();
    void OnClose();
    // The head's picture comes from the detail camera; there is nothing to load.
    Task<> LoadMainImg() { co_return; }

    Handle<RawImage> ViewRawImage;
    Handle<Node> viewTab1;
    Handle<Node> viewTab2;
    Handle<Label> viewBuildingName;
    Handle<Label> viewBuildingLv;
    Handle<Label> viewBuildingDescription;
    Handle<Label> viewBuildingDescriptionShort;
    Handle<Image> viewMainImg;
    Handle<UIToggleGroup> ViewUiToggleGroup;
    Handle<ListView> listView;
    Ref<r47::BuildingBaseDetail> BuildingBaseDetail;
    Handle<CityBuildBase> city;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Ref<BuildingConfigDefine> TypeRow() const;
};

}  // namespace r47
