// The overview's buildings tab: the unlocked buildings by level, each with its upgrade state and
// its officer, from which the player upgrades it or names and recalls the officer.
#pragma once

#include "bundles/go_pool.h"
#include "core/bindable_property.h"

namespace r47 {

class ButtonEffect;
class CityBuilding;
class Image;
class Label;

class OverViewBuildingItem : public Component {
public:
    Handle<Image> BuildIcon;
    Handle<Label> Name;
    Handle<Label> Level;
    Handle<Label> LevelAndMaxLevel;
    float IconSize = 96;
    Handle<Image> HeroHead;
    Handle<Image> HeroHeadBg;
    Handle<Image> HeroAdd;
    Handle<Label> HeroName;
    Handle<Label> HeroLv;
    Handle<ButtonEffect> LevelUpButton;
    Handle<Label> InLevelUpState;
    Handle<Label> LevelUpTime;
    Handle<Node> SpeedupButton;

    Handle<OverViewBuildingItem> Show(const Ref<CityBuilding>& build);
    void UpdateBuildLevelUpState();
    void OnLeveUpButtonClicked();
    void OnHeadClick() { AssignOfficer(); }
    void OnClickRemoveButton() { RecallOfficer(); }

    // Whether the building takes an officer at all.
    static bool HasOfficerSlot(int bigType, int buildingType);

    Ref<CityBuilding> _building;
    BindableProperty<bool> _isBuildUping;
    BindableProperty<int> _buildUpNeedTime;

protected:
    void Update() override { UpdateBuildLevelUpState(); }

private:
    Task<> AssignOfficer();
    Task<> RecallOfficer();

    bool bound_ = false;
};

class OverViewBuilding : public Component {
public:
    Handle<OverViewBuildingItem> Mod;

    void Refresh(int id);
    // The unlocked buildings that the tab lists, the highest level first.
    static List<Ref<CityBuilding>> ShownBuildings();

protected:
    void OnEnable() override;

private:
    std::optional<GoPool<OverViewBuildingItem>> _pool;
};

}  // namespace r47
