// Making up a shortfall of a resource: the amount held and wanted, the packs that give it, used
// from the bag or bought, or the whole shortfall bought for gold.
#pragma once

#include "config/tables/items.h"
#include "game/common/items/resource_utils.h"
#include "game/common/player/resource_info_item.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

// Declared ahead because the row record below holds a handle to this window while the window holds
// a list of those records. The forward declaration breaks that circle.
class GameResourceSupllyWindow;
class Image;
class ItemShowView;
class Label;

// Copied by value, but its Ref and Handle members still point at shared objects. The effect amount
// has two forms: itemEffectNumber is text, and effectNumber is the int to calculate with.
struct GameResourceListViewItemData {
    int ItemConfigID = 0;
    int index = 0;
    Ref<GameResource> res;
    std::string itemEffectNumber;
    Ref<ItemDefine> item;
    int ItemNumberHave = 0;
    std::string resName;
    // None in the plain window.
    Handle<GameResourceSupllyWindow> resWindow;
    int effectNumber = 0;
};

class ResourceSupplyListViewItem : public BaseListViewItem {
public:
    Handle<Node> viewTopLine;
    Handle<Label> viewItemEffctNember;
    Handle<Label> viewItemEffectResName;
    Handle<Label> viewItemEffctNember_2;
    Handle<Label> viewItemNumber;
    Handle<Node> viewItemEmpty;
    Handle<Node> viewItemNotEmpty;
    Handle<Label> ViewGoldNum;
    Handle<ItemShowView> itemSho;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnUseItemClicked();
    void OnBuyAddUse();

private:
    bool WindowHasEnough() const;

    // The row's own copy, separate from the window's itemList: rebuilding that list does not alter
    // this record until SetData runs again.
    GameResourceListViewItemData data_;
};

class GameResourceSupllyWindow : public WindowBase {
public:
    Handle<Image> viewResImage;
    Handle<Label> viewResName;
    Handle<Label> viewResHaveNumber;
    Handle<Label> viewAimNumber;
    Handle<ListView> listview;
    Handle<Node> Aim0Show;
    Action<bool> CloseAction;
    double AimNumber = 0;
    Ref<GameResource> res;
    double resNeed = 0;
    bool hasItemToUse = false;
    List<GameResourceListViewItemData> itemList;
    bool isEnougth = false;
    int goldNeedOfAddAtOnece = 0;

    // The parameter hides the field of the same name, so the body has to write this->res to reach
    // the field.
    void SetResource(Ref<GameResource> res);
    void OnBuyToEnoughButtonClicked();
    // Returns a Task, so work may still be under way when the call returns. A coroutine member
    // does not keep its object alive, so code after a suspension must not take the window's
    // existence for granted.
    Task<void> UseItem();
    void OnClose(bool isSend);
    void OnResourceChange(const Dict<wire::ItemResType, Ref<ResourceInfoItem>>& changed);
    void OnItemChanged();

protected:
    void DoEnable() override;
};

class GameResourceSuplly2Window : public WindowBase {
public:
    static constexpr int ResHouseBuildingId = 1005;

    Handle<Image> viewResImage;
    Handle<Label> viewResName;
    Handle<Label> viewResHaveNumber;
    Handle<Label> viewResMaxText;
    Handle<Label> viewFillTimeMaxText;
    Handle<ListView> listview;
    Action<bool> CloseAction;
    wire::ItemResType res = wire::ItemResType::ItemresNull;

    void SetResource(int res);
    void OnClose(bool isSend);
    // Refreshes by passing the stored type through SetResource again; the cast bridges the enum
    // field and the int parameter. Until a type is stored, the value passed is ItemresNull.
    void OnItemChanged() { SetResource(static_cast<int>(res)); }
    // The map of changes is ignored, so a change to another resource also causes the full refresh.
    void OnResourceChange(const Dict<wire::ItemResType, Ref<ResourceInfoItem>>&) {
        OnItemChanged();
    }

protected:
    void DoEnable() override;
};

// A placeholder on resource bars, whose taps do nothing.
class ResSupllyButton : public Component {
public:
    wire::ItemResType resType = wire::ItemResType::ItemresNull;

protected:
    void Start() override;
};

}  // namespace r47
