// The overview's resources tab: for each resource the amount held, the capacity, the production
// rate, the soldiers' upkeep, the net production an hour and the hours until the store is full.
#pragma once

#include "bundles/go_pool.h"
#include "net/wire/items.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;

class OverviewResItem : public Component {
public:
    Handle<Label> Name;
    Handle<Image> Icon;
    Handle<Label> CurrentNum;
    Handle<Label> Protectednum;
    Handle<Label> MaxNum;
    Handle<Label> AddRate;
    Handle<ButtonEffect> AddRateBtnEffect;
    Handle<Label> LastTime;
    Handle<Label> SoldierUse;
    Handle<Label> Produce;
    Handle<Label> FillTime;
    wire::ItemResType ResType{};
    // The warehouse, whose level row each fill looks up.
    int ResHouseBuildingId = 1005;

    Handle<OverviewResItem> SetType(wire::ItemResType resType);
    void OnAddResBuff();
    void OnAddRes() {}

    // The production bonus as a fraction: the resource's own and the general one.
    static float GetAddRate(wire::ItemResType res);
    // The flat production an hour that the bonuses add.
    static int GetAddValue(wire::ItemResType res);
    // What the resource gains an hour, after bonuses and the soldiers' upkeep.
    static float GetResProduce(wire::ItemResType res, int baseProduce);
    // "112%" for a rate of 0.125.
    static std::string AddRateText(float rate);
    // The hours, or hours and minutes below two, until `capacity` is produced; "--" when never.
    static std::string FillTimeText(int capacity, int produce);
    // The buff items that the table offers for a resource; empty for none or a bad row.
    static List<int> BuffItems(wire::ItemResType res);
};

class OverviewRes : public Component {
public:
    Handle<OverviewResItem> ResItemMod;
    List<wire::ItemResType> ResTypeList;

    void Refresh();
    void OnResChange() { Refresh(); }

protected:
    void OnEnable() override;

private:
    std::optional<GoPool<OverviewResItem>> _pool;
};

}  // namespace r47
