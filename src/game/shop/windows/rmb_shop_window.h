// The gold shop: a row of page tabs by shop type, the gold packs first, and the cells of the page
// shown, each made from the template that its row names; the time-limited page has a tab for each
// of its labels. A new shop state rebuilds the page, and on the time-limited page so does an offer
// that runs out.
#pragma once

#include "game/common/faces/shop/rmb_shop_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ScrollView;
class UIToggleGroup;

class RmbShopWindow : public WindowBase {
public:
    Handle<UIToggleGroup> MyToggleGroup;
    // The labels of the time-limited page, one tab for each row of their table.
    Handle<UIToggleGroup> Type1PageToggle;
    Handle<ScrollView> ScrollRect;
    Handle<Node> ItemParent;
    Handle<Node> GoldItemParent;
    // The count-limited page's tab.
    Handle<Node> Type2Label;

    int CurType = RmbShopManager::TypeGold;
    int CurType1Label = 1;

    void ToggleMyGroup(std::string value);
    void ToggleType1PageGroup(std::string value);
    void Refresh();
    void RefreshWhenTypeTimeLimited();
    void ShowType(int type);
    void ResetAllItems();
    // The page of the tab at index 1, the packs; an opener's choice stands over the gold page
    // that the opening shows.
    void ShowGiftPackage();

protected:
    void OnAwake() override;
    void DoEnable() override;

private:
    Task<> Open();
    void InitType1PageLabel();

    // A page was chosen since the window was last opened.
    bool pageChosen_ = false;
};

}  // namespace r47
