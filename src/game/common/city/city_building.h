// One building of the city as the client knows it: the server's record, its type's row, the state
// it shows and the functions of its menu. The same object serves every later update of its land.
#pragma once

#include "config/tables/city.h"
#include "net/wire/city.h"
#include "net/wire/items.h"

namespace r47 {

class Sprite;

// Building types that the client itself tells apart.
namespace BuildingType {
constexpr int None = 1000;
constexpr int MainBuilding = 1001;
constexpr int SoldierCamp = 1002;
constexpr int Academy = 1003;
constexpr int Warehouse = 1005;
constexpr int Wall = 1007;
constexpr int Watchtower = 1008;
constexpr int Prison = 1009;
constexpr int Market = 1011;
constexpr int Formation = 1015;
// The camps of army types 1 to 4.
constexpr int Camps[] = {10021, 10022, 10023, 10024};
}  // namespace BuildingType

class CityBuilding : public Object {
public:
    explicit CityBuilding(Ref<wire::BuildingData> data);

    // Takes a newer record of the same land.
    void UpdateData(Ref<wire::BuildingData> data);

    // The row of its type, looked up on first use; null for a type without a row.
    Ref<BuildingConfigDefine> StaticData();
    bool IsMaxLevel();
    // Whole seconds left of the running upgrade, never below 0.
    std::int64_t UpgradeTime() const;
    List<wire::BuildingState> GetAllStates() const;
    // Adds or takes away one activity, then shows the most important.
    void SetState(wire::BuildingState stat, bool isActive);
    void SetState();
    void SetFunction();
    // By the functions' priorities, the smaller first.
    static bool StateSort(wire::BuildingState x, wire::BuildingState y);

    Ref<BuildingConfigDefine> staticData;
    wire::BuildingState buildingState = wire::BuildingState::BdstIdle;
    Ref<wire::BuildingData> buildingData;
    Dict<int, Ref<BuildingFunctionDefine>> functions;
};

// One line of the level-up window's conditions.
enum class BuildConditionType { Any = 0, Res = 1, BuildingQueen = 2, MainBuilding = 3, Vip = 4 };

struct BuildingLevelupConsitionEntity : Object {
    BuildingLevelupConsitionEntity(BuildConditionType type, std::string alert, Ref<Sprite> icon)
        : Icon(std::move(icon)), ConditionAlert(std::move(alert)), ConditionType(type) {}

    Ref<Sprite> Icon;
    bool IsEnough = false;
    std::int64_t ResHave = 0;
    std::int64_t ResNeed = 0;
    wire::ItemResType ResType{};
    int BuildingLandId = 0;
    Ref<CityBuilding> QueueCityBuilding;
    std::string ConditionAlert;
    BuildConditionType ConditionType = BuildConditionType::Any;
    Callback<void()> OnNotEnoughButtonClicted;
};

}  // namespace r47
