// The world map's small managers: the mini map's data, the gathering detail's opener, the world
// bosses' requests, the county deployment's requests and the map's favourites.
#pragma once

#include "app/base_manager.h"
#include "engine/scene/component.h"
#include "game/common/world/map/world_map_index.h"

namespace r47 {

namespace wire {
struct MapFavoriteData;
struct MapFavoriteItem;
struct SC_BossInfo;
struct SC_BossNum;
struct SC_CheckGatherInfo;
struct SC_SysArmyDef;
struct SC_WorldGangInfo;
struct SC_WorldInfo;
struct WorldGangInfo;
}  // namespace wire

class Label;
class MapItemData;

// The cities of the world and the guild members' cities, for the mini map.
class MiniMapManager : public BaseManager {
public:
    // One marker of the mini map.
    struct MiniMapCity {
        int x = 0;
        int y = 0;
        std::string gangName;
        int cityId = 0;
        int cityType = 0;
        // Whether the marker shows the holding guild's name.
        bool isShowGang = false;
    };

    // Asks for the city list once a login, then calls back; a second call while the first waits
    // shares its answer.
    void Send_RequestCityData(Action<> callback);
    // 0 all cities, 1 the main cities; any other is refused with a tip. Empty before the list.
    List<Ref<MiniMapCity>> ShowCity(int type);
    // Asks for the guild members' cities when none are kept, then calls back with the kept list.
    void Send_RequestGangData(Action<List<Ref<wire::WorldGangInfo>>> callback);
    void InitData();

    const List<Ref<MiniMapCity>>& AllCityInfos() const { return allCityInfos; }

    List<Ref<MiniMapCity>> allCityInfos;
    List<Ref<MiniMapCity>> mainCityInfos;
    bool hasCityList = false;
    List<Ref<wire::WorldGangInfo>> gangInfos;

private:
    Task<> RequestCities();
    Task<> RequestGang();

    List<Action<>> cityWaiters_;
    List<Action<List<Ref<wire::WorldGangInfo>>>> gangWaiters_;
};

// Cells to places on the mini map's picture, whose diagonals are the map's axes.
class MiniMapPos : public Object {
public:
    static MiniMapPos& Instance();
    static Vector2 GetMiniPos(int x, int y) { return Instance().GetMiniPosition(x, y); }

    // Picture units a cell of the 512.
    void Init(float width, float height);
    Vector2 GetMiniPosition(int x, int y) const;
    // The cell under a point of the picture.
    static WorldMapIndex CellAt(Vector2 point, float width, float height);

    float w = 0;
    float h = 0;
};

// Moves the mini map's clouds at half the offset of its map.
class MiniMapCloud : public Component {
public:
    Handle<Node> target;
    Handle<Node> self;

private:
    void Update() override;
};

// Opens the gathering detail whenever the server tells of a gathering.
class GatherDetailManager : public BaseManager {
public:
    void OpenGatherDetail(const Ref<wire::SC_CheckGatherInfo>& data);

private:
    void OnGameDocInit() override;
};

// The world bosses' state and the purchase of more attacks.
class BossgardManager : public BaseManager {
public:
    // Asks for a boss's state; null when no answer came.
    Task<Ref<wire::SC_BossInfo>> Send_RequestBossInfo(std::int64_t bossId, int type1, int type2);
    // Buys one more attack; true only once the server has sent the new counts.
    Task<bool> BuyFightTime();

    // Raised with an answer, for the boss window.
    Event<Ref<wire::SC_BossInfo>, int, int> OnBossInfo;
};

// The lord's count of boss fights beside a button that buys more.
class BossFightNum : public Component {
public:
    // The first pair of a cost written "item:count,…"; none without a valid one.
    static std::optional<std::pair<int, int>> FirstCost(std::string_view cost);

    void Refresh();
    void OnAddClick();
    // Buys one fight, whatever `time` says; true once the server has sent the new counts.
    Task<bool> OnBuyFightTime(int time);

    Handle<Label> text;

private:
    void OnEnable() override;
};

// The requests of the county deployment window.
class WorldDeploymentManager : public BaseManager {
public:
    Task<Ref<wire::SC_SysArmyDef>> Send_RequestDeployment(int cityId);
    Task<> Send_RequestRecruit(int armyId, int cityId, int type);

    // The answer to a recruitment, for the deployment window while it is open.
    Event<Ref<wire::SC_SysArmyDef>> OnRecruited;
};

// The lord's favourite places of the world map, kept on the device in one document that the
// roles of an account share, in the account's folder.
class WorldMapFavoriteManager : public BaseManager {
public:
    // Reads the document; the lord's favourites are those of his role.
    void LoadFavoriteData();
    // Adds the cell, or updates the favourite of the same place, and saves.
    void AddFavorite(const MapItemData& cell);
    void Remove(int posX, int posY);
    void SaveFavoriteData();
    // Fills the entry from the cell: its name, place, role, kind and the kind's icon.
    static Ref<wire::MapFavoriteItem> InitMapFavoriteItem(Ref<wire::MapFavoriteItem> entry,
                                                          const MapItemData& cell);

    // Read on first use: the account's folder and the role are known only once the lord has
    // signed in, after the managers were made. A use under another account or role reads again.
    const List<Ref<wire::MapFavoriteItem>>& Favorites();
    Event<> OnChanged;

private:
    static std::int64_t RoleId();
    static std::int64_t MergeTime();
    // The account's folder and the role that the favourites in memory are of.
    static std::pair<std::string, std::int64_t> Owner();

    List<Ref<wire::MapFavoriteItem>> favorites_;
    std::optional<std::pair<std::string, std::int64_t>> loadedFor_;
};

}  // namespace r47
