// The warehouse: for the five resources that the city produces, what is held, what is kept safe
// and the net production an hour; below, the base production, the upkeep and the net production.
#pragma once

#include "net/wire/items.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class Sprite;
struct ResourceInfoItem;

class WareHouseResItem : public Component {
public:
    Handle<Image> image;
    Handle<Label> iconName;
    Handle<Label> currRes;
    Handle<Label> protectRes;
    Handle<Label> produceHour;

    // The row of one resource; a resource that the player does not hold leaves it as it was.
    void Show(wire::ItemResType type, int safeNum);

    Ref<ResourceInfoItem> data;

protected:
    bool FindData(wire::ItemResType type);
    void ShowIcon(const Ref<Sprite>& sprite);
    void ShowProduce(wire::ItemResType type);

    void Update() override;
};

// The same row showing the base production, the upkeep and the net production.
class WareHouseResInfoItem : public WareHouseResItem {
public:
    void Show(wire::ItemResType type);

protected:
    void Update() override {}
};

class WarehouseWindow : public WindowBase {
public:
    Handle<Node> itemParent;
    Handle<Node> infoItemsParent;

    void Init();

    List<Handle<WareHouseResItem>> wareHouseResItems;
    List<Handle<WareHouseResInfoItem>> wareHouseResInfoItems;

protected:
    void OnAwake() override;
    // A window that comes back from the cache reads the resources afresh.
    void DoEnable() override { Init(); }
};

}  // namespace r47
