// The mirror of the player's territory: the lands, the building on each, the blocks of land that
// are open, the resources waiting to be harvested and the market's notices. It applies what the
// server pushes, answers the lookups of the scene, windows and tutorial, and sends the building
// requests.
#pragma once

#include "app/base_manager.h"
#include "game/common/city/city_building.h"

namespace r47 {

class Node;

class BuildingManager : public BaseManager {
public:
    BuildingManager() = default;

    void OnGameDocInit() override;

    // The steps of the territory push.
    void InitLand(const List<Ref<wire::LandData>>& lands);
    void InitBuilding(const List<Ref<wire::BuildingData>>& buildings);
    void InitBuildingSpace(const List<int>& spaces);

    // Null, and no change, for a record equal to one already held.
    Ref<CityBuilding> AddBuilding(Ref<wire::BuildingData> data);
    // Empties the land and forgets its building, and the scene's view of it.
    void RemoveBuilding(int landId);
    void UpdateLandData(Ref<wire::LandData> data);
    void UpdateBuildingData(Ref<wire::BuildingData> data, bool updateScenebuild);
    void UpLevelEnd(Ref<wire::BuildingData> data);
    // `time` is the upgrade's new end, in milliseconds of the server's clock.
    void SpeedUp(int landID, std::int64_t time);
    void OnUnlockCitySpace(const Ref<wire::SC_UnlockSpace>& message);

    Ref<CityBuilding> GetBuildingDataByLandId(int LandId) const;
    // The lowest or highest building whose type's number contains `buildId`'s; for the camps'
    // family an idle camp.
    Ref<CityBuilding> GetBuildingDataById(int buildId, bool isMin = false) const;
    Ref<CityBuilding> GetMinOrMaxLevelLandData(bool isMin, bool isLevelMaxIgnore) const;
    Ref<CityBuilding> GetSoldCampBuild(bool isMin) const;
    Ref<CityBuilding> GetIdleSoldierCampBuild(bool ilde) const;
    bool IsSoldierCampIdle() const { return GetIdleSoldierCampBuild(true) != nullptr; }
    bool IsBuildInState(int buildId, int state, bool inState) const;
    // Counts the buildings of exactly this type.
    int GetNumOfBuildById(int buildId) const;
    Ref<wire::LandData> GetLandDataById(int id) const;
    List<int> GetBuildingSpaceDatas() const;
    int BuildingCount() const { return CityBuildingDic.Count(); }
    float GetBuffByLandID(int landId) const;
    // On false `conditionInfo` tells why.
    bool IsUnlock(int buildTypeId, std::string& conditionInfo) const;
    bool IsUnlock(int buildTypeId) const;
    bool IsDispatchUnlock(int buildTypeId, std::string& conditionInfo) const;

    // Harvests.
    Ref<wire::HandResGetInfo> GetHandRes(int pos) const { return handRes.GetOr(pos); }
    Ref<wire::HandResData> GetHandResDataByPos(int pos) const;
    Ref<wire::HandResData> GetCanGatherBuild() const;
    // Marks the notices that have come due.
    void AnalysisMarketData();

    // A building's view, next to its land's anchor; empty without a template for the type.
    Handle<Node> CreateBuilding(int landId, int buildId, const Handle<Node>& parent) const;

    // Builds `buildType` on the empty land `posId`; a refusal shows the server's code in a tip, and
    // no answer the code 0. An `asker` that has gone meanwhile hears nothing.
    static Task<bool> BuildBuilding(int posId, int buildType, Handle<Object> asker = {});
    // Opens a locked land of an open block; true when the server opened it.
    static Task<bool> UnlockLand(int landId, Handle<Object> asker);
    // Asks to open a block of land; the answer comes as `OnUnlockSpace`.
    static void UnlockSpace(int space);
    Task<bool> Request_UpdagerBuilding(int landId);
    Task<bool> Request_UseGoldUpdagerBuilding(int landId);
    Task<bool> BuildGangHelp(int pos);
    // Hero 0 calls the dispatched one back.
    Task<bool> DispatchHero(int heroId, int buildingId);
    Task<bool> SendRemoveBuilding(int landId);
    Task<bool> ChangeMarket(int marketType);
    // A building's timer: sped up for free (no item) or with items, or its upgrade called off.
    // None when no answer comes.
    static Task<Ref<wire::SC_BuildingSpeedUp>> SpeedUp(int landId, int itemId = 0, int count = 0);
    // Finishes for free an upgrade whose time left lies within the lord's free time; true when the
    // server took it, and the building's timer then runs to its new end.
    static Task<bool> FreeSpeedUp(int landId, Handle<Object> asker);
    static Task<Ref<wire::SC_CancelBuildingUpgrade>> CancelUpgrade(int landId);
    // Buys for gold the resources that an upgrade lacks; the bag's pushes bring them.
    static void BuyResources(List<Ref<wire::BuyRes>> resources);
    // Gathers a resource from every building that holds some; true when the server took it. What
    // each one gave comes as a push before the answer.
    static Task<bool> Harvest(int resType, Handle<Object> asker);
    // A pick of the harvest's luck, taken while `asker` lives.
    static Task<Ref<wire::SC_RollResLuck>> PickHarvestLuck(Handle<Object> asker);

    List<Ref<wire::LandData>> LandDatas;
    List<Ref<wire::BuildingData>> BuildingDatas;
    HashSet<int> BuildingSpaceDatas;
    Dict<int, Ref<CityBuilding>> CityBuildingDic;
    Event<> OnBuildSpeedUp;
    Event<> OnPlayResGotSound;
    Event<> OnGatherInfoChange;
    List<Ref<wire::HandResData>> ListResData;
    // With the land, or 0 after the whole territory.
    Event<int> OnBuildingDataChanged;
    Dict<int, Ref<wire::HandResGetInfo>> handRes;
    Event<Ref<wire::SC_UnlockSpace>> OnUnlockSpace;
    Ref<wire::SC_MarketNotice> marketData;
    Event<> OnMarketChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void SC_UpgradeResult_Listener(const Ref<wire::SC_UpgradeResult>& message);
    void SC_TerritoryInfo_Listener(const Ref<wire::SC_TerritoryInfo>& message);
    void SC_ReFreshBuilding_Listener(const Ref<wire::SC_RefreshOneBuild>& message);
    void SC_FreshHandResInfo_Listener(const Ref<wire::SC_FreshHandResInfo>& message);
    void OnHandRes(const Ref<wire::SC_HandRes>& message);
    void OnMarket(const Ref<wire::SC_MarketNotice>& message);

    std::optional<int> BuiltLevel(int buildType) const;
    int LevelOf(int buildType) const;
    std::string NameOf(int buildType) const;
};

}  // namespace r47
