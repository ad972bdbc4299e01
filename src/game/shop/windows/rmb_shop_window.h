// The gold shop: a row of page tabs by shop type, the gold packs first, and the cells of the page
// shown, each made from the template that its row names. A new shop state rebuilds the page.
#pragma once

#include "game/shop/rmb_shop_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ScrollView;
class UIToggleGroup;

class RmbShopWindow : public WindowBase {
public:
    Handle<UIToggleGroup> MyToggleGroup;
    Handle<ScrollView> ScrollRect;
    Handle<Node> ItemParent;
    Handle<Node> GoldItemParent;
    // The count-limited page's tab.
    Handle<Node> Type2Label;

    int CurType = RmbShopManager::TypeGold;
    int CurType1Label = 1;

    void ToggleMyGroup(std::string value);
    void Refresh();
    void ShowType(int type);
    void ResetAllItems();
    // The page of the tab at index 1, the packs.
    void ShowGiftPackage();

protected:
    void OnAwake() override;
    void DoEnable() override;

private:
    Task<> Open();
};

}  // namespace r47
