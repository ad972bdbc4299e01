// The bag's panel for a box whose rewards the player picks.
#pragma once

#include "game/common/items/item_base.h"

namespace r47 {

class BoxItemView;
class ItemShowView;

class BoxItemViewItem : public Component {
public:
    Handle<BoxItemView> Box;
    Handle<Node> ItemSelectedView;
    Handle<r47::ItemShowView> ItemShow;

    void ShowItem(int itemId, int num);
    void RefreshSelectedState();
    void OnSelectedButtonClicked();

private:
    int itemId_ = 0;
};

class BoxItemView : public Component {
public:
    Handle<BoxItemViewItem> ItemMod;
    List<int> SelectedItemIds;

    // For `num` boxes at once.
    void Show(Ref<ItemBase> item, int num);
    void OnItemSelected(int id);
    void OnCofirm();

protected:
    void Awake() override;

private:
    List<Handle<BoxItemViewItem>> items_;
    Ref<ItemBase> boxItem_;
    int toUseItemNum_ = 0;
    int selectedNum_ = 0;
};

}  // namespace r47
