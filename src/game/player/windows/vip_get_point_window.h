// The items that give VIP points, the best first, each with a button that uses it.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class ItemBase;
class ItemShowView;

class VipPointGetListItem : public Component {
public:
    Handle<ItemShowView> ItemView;
    Handle<Label> ItemName;

    void Show(const Ref<ItemBase>& item);
    void OnButtonClicke();
    void UseItem(int count);

    const Ref<ItemBase>& Item() const { return item_; }

private:
    Ref<ItemBase> item_;
};

class VipGetPointWindow : public WindowBase {
public:
    Handle<VipPointGetListItem> Mod;
    Handle<Node> Empty;

    // True when a row is shown; without one the window closes.
    bool Refresh();
    void OnClose() { FinishWindow(); }

    int RowCount() const { return items_.Count(); }

protected:
    void DoEnable() override;

private:
    void OnItemCHage() { Refresh(); }

    List<Handle<VipPointGetListItem>> items_;
    bool isFirstRefresh_ = false;
};

}  // namespace r47
