// One cell of a loaded map: its place, its occupancy, the server's object that stands on it and
// what follows from that object (name, picture, footprint, kind), and the map object type that
// menus and operations key on.
#pragma once

#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_index.h"

namespace r47 {

namespace wire {
struct SC_ViewMoveOne;
struct PlayerData;
}  // namespace wire

inline namespace tables {
struct MonsterModelDefine;
struct ResourcesModelDefine;
struct NpcDefine;
}  // namespace tables
class WorldMapCells;

// What the cell's object gives it to show.
class MapStaticData {
public:
    enum class Type {
        Unknown = 0,  // nothing usable: the cell draws no object
        Monster = 1,
        Resource = 2,
        City = 3,
        Npc = 4,
        Player = 5,
        Other = 6,
        GangTower = 7,  // a guild castle, with its range
    };

    void SetName(std::string objectName, std::string icon);
    void SetSize(int cells) { size = cells; }
    void SetDefine(const Ref<MonsterModelDefine>& define);
    void SetDefine(const Ref<ResourcesModelDefine>& define);
    void SetDefine(const Ref<NpcDefine>& define);

    std::string name;
    // A sprite of the world map's container; for monsters and NPCs a frame set, whose number is
    // the part after the first underscore.
    std::string iconName;
    // The resource's icon of the UI container, for resource spots.
    std::string resIconName;
    // It covers size × size cells from the anchor towards larger x and y.
    int size = 1;
    Type type = Type::Unknown;
};

class MapItemData : public Object {
public:
    // The kinds of map objects, as the menus and operations know them.
    enum class 地图对象类型 {
        空地 = 0,
        障碍 = 1,
        自己 = 10010,
        敌人 = 10011,
        友军 = 10012,
        友军已援助 = 10013,
        野怪 = 10060,
        野怪_可集结 = 10061,
        资源 = 10070,
        自己占领资源 = 10071,
        敌人占领资源 = 10072,
        友军占领资源 = 10073,
        商人 = 10080,
        长城军需官1 = 10081,
        长城军需官2 = 10082,
        长城军需官3 = 10083,
        长城军需官4 = 10084,
        长城军需官5 = 10085,
        长城军需官6 = 10086,
        外敌堡垒 = 10090,
        小城_未占领 = 11001,
        小城_未驻防 = 11002,
        小城_已驻防 = 11003,
        小城_友军 = 11004,
        小城_敌人 = 11005,
        县城_未占领 = 11101,
        县城_未驻防 = 11102,
        县城_已驻防 = 11103,
        县城_敌对 = 11104,
        县城_未驻防_自己 = 11105,
        县城_已驻防_自己 = 11106,
        皇城州府_免战 = 11201,
        皇城州府_争夺 = 11202,
        势力堡垒_友 = 12001,
        势力堡垒_敌 = 12002,
        遗迹 = 13001,
        Boss怪物 = 14001,
        新手引导主城 = 99999,
    };
    using MapObjectType = 地图对象类型;

    // A cell of no map, for tests and the tutorial's own records: its occupancy is its own.
    MapItemData() = default;
    // A cell of a loaded map at a grid index; its occupancy lives in the map.
    MapItemData(Handle<WorldMapCells> cells, WorldMapIndex gridIndex);

    // Map coordinates, as the server uses them.
    const WorldMapIndex& Index() const { return index_; }
    // Takes a grid index, and keeps it less the border.
    void SetIndex(WorldMapIndex gridIndex);
    WorldMapIndex GridIndex() const;

    int LogicState() const;
    void SetEditState(int editable);

    // The lord's own profile, looked up anew; null before the login.
    static Ref<wire::PlayerData> playerData();
    static bool isSelf(std::int64_t id);
    static bool isAllies(std::int64_t gangId);

    // Worked out on every read.
    MapObjectType MapType() const;
    MapObjectType AnalyzePlayer() const;
    MapObjectType AnalyzeCity() const;
    MapObjectType AnalyzeMonster() const;
    MapObjectType AnalyzeResource() const;
    MapObjectType AnalyzeNpc() const;

    // Puts an object on the cell and derives its static data; nothing for null.
    void SetDynamicData(Ref<wire::SC_ViewMoveOne> data);
    // Takes it off: the footprint goes back to one cell; name, picture and kind stay.
    void ClearDynamicData();
    bool HasObject() const { return dynamicData != nullptr; }

    MapStaticData staticData;
    Ref<wire::SC_ViewMoveOne> dynamicData;

private:
    Handle<WorldMapCells> cells_;
    WorldMapIndex index_;
    int ownLogicState_ = CellState::Free;
};

using MapObjectType = MapItemData::MapObjectType;

// The footprint of a scene type, or of a map city's sub type, from the map object descriptions:
// 1 where no row tells.
int MapObjectSize(int sceneTypeOrSub);

// Scene types of the objects that cover every cell of their footprint.
bool CoversFootprint(int sceneType);

}  // namespace r47
