// The kinds of building view: each overrides what the buttons of its menu do.
#pragma once

#include "core/listeners.h"
#include "game/common/faces/city/city_build_base.h"

namespace r47 {

class SpriteRenderer;

// The hospital in the city: its cure effect while it heals, its work icon while wounded wait.
class HospitalCityBuilding : public CityBuildBase, public ISimActor {
public:
    void SetTipProgressBehavior() override;
    bool ShowWorkIcon() override;
    void FunctionBtnClick_3() override;
    void Tell(const Any& mes, const Handle<ISimActor>& sender) override;

    Handle<Node> cureEffect;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;
};

class MainCityBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
    void FunctionBtnClick_4() override;
};

class BarCityBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
    void FunctionBtnClick_4() override;
};

// A field of food, wood, stone or iron, which may be pulled down.
class ResourceBuild : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
};

class WarehouseBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
};

class ItemMarketCityBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_1() override;
    void FunctionBtnClick_3() override;
    std::string GetThisLevelDetail() override { return ""; }
};

// The wall shows a back half, and burns while it is on fire.
class WallOfCity : public CityBuildBase {
public:
    void Refresh() override;
    void Working() override;
    void FunctionBtnClick_3() override;

    Handle<SpriteRenderer> backPic;
    Handle<Node> effect;
};

class CityBuildAchievement : public CityBuildBase {
public:
    void BuildingClick() override;
};

class CityBuildGang : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
};

class CityBuildMass : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
    void FunctionBtnClick_4() override;
};

// The watchtower lights its beacon while marches come at the city.
class CityBuildWarningTower : public CityBuildBase {
public:
    void Locking() override;
    void Unlocking() override;
    void FunctionBtnClick_3() override;
    void WarningEffect();

    Handle<Node> fireEffect;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace r47
