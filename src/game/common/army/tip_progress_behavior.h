// What a progress bar over a busy building counts down, and what its speed-up button does. The bar
// asks its behaviour again on every frame.
#pragma once

#include "base/base.h"

namespace r47 {

class CityBuildBase;

class ITipProgressBehavior : public Object {
public:
    // The building function whose icon the bar shows; 2 is a building's level-up.
    virtual int FunctionId() = 0;
    // Seconds left; below 1 the count-down is over.
    virtual int DataSource() = 0;
    virtual void SpeedUpBtnClick() = 0;
    virtual void OnTimeOver() = 0;
};

// A building's level-up.
class TipProgressUpGrading : public ITipProgressBehavior {
public:
    explicit TipProgressUpGrading(Handle<CityBuildBase> cityBuild)
        : cityBuild(std::move(cityBuild)) {}

    int FunctionId() override;
    int DataSource() override;
    void SpeedUpBtnClick() override;
    void OnTimeOver() override {}

    Handle<CityBuildBase> cityBuild;
};

// The academy's running research.
class TipProgressScience : public ITipProgressBehavior {
public:
    explicit TipProgressScience(Handle<CityBuildBase> cityBuild)
        : cityBuild(std::move(cityBuild)) {}

    int FunctionId() override { return 5; }
    int DataSource() override;
    void SpeedUpBtnClick() override;
    void OnTimeOver() override {}

    Handle<CityBuildBase> cityBuild;
};

class SoldierCamp;

// A camp's training.
class TipProgressTrainSodier : public ITipProgressBehavior {
public:
    // The camp of that land, looked up once.
    explicit TipProgressTrainSodier(int soldierCampId);

    int FunctionId() override { return 4; }
    // Nothing while the land has no camp.
    int DataSource() override;
    void SpeedUpBtnClick() override;
    void OnTimeOver() override {}

    Ref<SoldierCamp> _soldierCamp;
};

}  // namespace r47
