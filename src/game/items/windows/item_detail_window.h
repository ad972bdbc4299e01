// One item with the ways to get it, and optionally two rows to buy it for gold.
#pragma once

#include "game/common/items/item_paths.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ItemShowView;
class Label;

class ItemDetailWindow : public WindowBase {
public:
    Handle<ItemShowView> ItemShowView;
    Handle<Label> itemDesc;
    Handle<ItemDetailVIewItem> Mod;
    Handle<Node> Empty;
    int itemId = 0;

    void showItemByConfigID(int configID, bool showGoldList);
    void OnClose() { FinishWindow(); }

private:
    WindowRows<ItemDetailVIewItem> rows_;
};

}  // namespace r47
