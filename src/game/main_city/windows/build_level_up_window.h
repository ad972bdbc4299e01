// The window in which the player upgrades one building by one level: what the level brings, how
// long it takes, and the conditions, each met or with a way to meet it.
#pragma once

#include "game/common/city/city_building.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class BuildingBaseDetail;
class CityBuildBase;
class FunctionQueue;
class Image;
class RawImage;
class Label;

// One condition of the list.
class BuildingLevelUpListViewItem : public BaseListViewItem {
public:
    Handle<Label> viewText;
    Handle<Image> viewIcon;
    Handle<Node> viewEnough;
    Handle<Node> viewNotEnough;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnNotEnougthButtonClicked();

    Ref<BuildingLevelupConsitionEntity> entity;
    std::int64_t oldTime = -1;

private:
    void Update() override;
};

class BuildingBaseDetail;

class BuildLevelUpWindow : public WindowBase {
public:
    struct ResTypeAndNum {
        wire::ItemResType Type{};
        std::int64_t Number = 0;
    };

    static constexpr int askFoodLevel = 8;
    static constexpr int mainCityId = 1001;

    Handle<RawImage> ViewRawImage;
    Handle<Label> viewBuildingName;
    Handle<Label> viewBuildingLv;
    Handle<Label> viewPowerAddThisLevel;
    Handle<Label> viewPowerAddNextLevel;
    Handle<Label> viewSpecialEffet;
    Handle<Label> viewSpecialEffetMNext;
    // The row of the two effects, hidden when neither level has one.
    Handle<Node> effectRow;
    Handle<Label> viewBuildingTimeNeed;
    Handle<Node> vBuildingMaxLevel;
    Handle<Label> LevelUpAtOnceGoldText;
    Handle<Label> AddResAtOnceGoldText;
    Handle<Node> costObj;
    Handle<Label> lvUpOnceName;
    Handle<ListView> listView;
    Handle<Node> AddResToEnougth;
    Handle<Node> LvUpAtOnce;
    Handle<Node> freeBtnObj;
    Handle<Node> lvUpBtnObj;

    void OpenBuildLevelupWindow(const Ref<CityBuilding>& building);
    bool IsBuildUpWindow(int buildId) const;
    void DynamicCall(const List<std::string>& param) override;
    void Refresh();

    void OnLvUpClicked();
    void OnUseGoldLvUpClicked();
    void OnAddResToEnoughClicked();
    void OpenMainBuildingWindow();
    void OnClose() { FinishWindow(); }

    void GotoBuildingWindow(const Ref<CityBuilding>& building);
    void GotoBuildingWindowByLandId(int landId);
    void GotoMainBuidingWindow();
    void OpenResWindow(wire::ItemResType t, double need);

    // The seconds of an upgrade after the player's time bonus.
    static int UpgradeSeconds(int baseSeconds, int flat, float percent);
    // A cost after the player's cost bonus.
    static std::int64_t ReducedCost(double base, int flat, float percent);
    bool AllConditionOk() const;
    bool GoldConditionOk() const;

    Ref<BuildingBaseDetail> buildingBaseDetail;
    Ref<CityBuilding> cityBuilding;
    Ref<CityBuilding> mainBuiding;
    int thisBuildingID = 0;
    int levelUpAtOnceGoldNeed = 0;
    int addResAtOnceGoldNeed = 0;
    bool isMaxLevel = false;
    List<Ref<BuildingLevelupConsitionEntity>> conditionList;

protected:
    void DoEnable() override;
    void DoDisable() override;

    Ref<BuildingBaseDetail> buildingDetail;

private:
    void ShowLevelEffec();
    void ShowCondition();
    void SetBtnState(int seconds);
    // The function queues that build.
    static List<Ref<FunctionQueue>> GetBuildingQueens();
    void AddQueueRows(bool& allBusy);
    void AddBuildingRows();
    // What a level costs of a resource before the player's bonus.
    double GetNeedRes(wire::ItemResType t, int level) const;
    // The resource's row, or none when the level costs none of it.
    Ref<BuildingLevelupConsitionEntity> GetResEntity(wire::ItemResType type, int level);
    void BuildingQuenVipCondition(bool isAllQuereNotIdle);
    void SetGoldText(int goldNeed, const Handle<Label>& text) const;
    Task<bool> CheckIsMainCity8(int buildId, int level);
    Task<> LevelUp();
    Task<> GoldLevelUp();
    Task<> LeveUpByGold();
    Task<> FillResources();
    Task<> AskMainBuilding();
};

}  // namespace r47
