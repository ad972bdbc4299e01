// A row of the choice of buildings for an empty land: the type's picture, name, description and
// how many of it the city holds; a tap builds it on the chosen land.
#pragma once

#include "config/tables/city.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Button;
class Image;
class Label;
class WindowBase;

class BuildingOpention : public BaseListViewItem {
public:
    // The data is a building type id.
    void SetData(const Any& data, Handle<ListView> listView) override;
    Task<> Click();
    void Reset();

    Handle<WindowBase> chooseWindow;
    Handle<Label> txt_name;
    Handle<Label> txt_des;
    Handle<Label> num_max;
    Handle<Image> img;
    Handle<Button> button;
    Ref<BuildingConfigDefine> define;

protected:
    void Awake() override;
};

// The same choice as a panel of the city's own interface. The client opens the choice as a
// window instead, so nothing shows this panel.
class BuildingChoose : public Component {
public:
    void Show(const List<int>& list);
    void Hide();

    Handle<ListView> buildingOpentionListView;
};

}  // namespace r47
