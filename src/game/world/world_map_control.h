// The world map's controller: the one way into and out of the map scene, the keeper of the map's
// selection and the sender of the map's requests. It outlives scenes and logins; the map's pushes
// come through `WorldMapPushManager`.
#pragma once

#include "game/common/world/map/world_map_index.h"
#include "net/record.h"

namespace r47 {

namespace wire {
enum class GotoType : int;
struct CS_ArmyJoinMoive;
struct CS_ArmyRecall;
struct CS_Search;
struct CS_Seach_City;
struct CS_ViewMove;
struct SC_GotoWorldArmy;
struct SC_Search;
struct SC_Seach_City;
struct SC_SpyOn;
struct SC_PushArmyOne;
}  // namespace wire

class ArmyItinerary;
class MapItemData;
class Node;
class RenderTexture;
class WorldMapArmyItinerary;
class WorldMapGrid;
class WorldMapItem;
class WorldMapManager;
enum class ServerState;

// What the map's windows do when the selection changes: the selection menu.
class WorldMapSelectionMenu {
public:
    // A cell was selected: show its frame and its panel or menu.
    virtual void OnClick_SelectItem(WorldMapItem& item) = 0;
    // Hide the frame and the menu, whatever they belong to.
    virtual void OnClick_CancelSelect() = 0;
    // Whether the operation menu is shown.
    virtual bool GetMenuState() const = 0;
    // A march was tapped: show its menu at the army figure.
    virtual void ShowMenu(ArmyItinerary& march) = 0;

protected:
    ~WorldMapSelectionMenu() = default;
};

class WorldMapControl : public Object {
public:
    static WorldMapControl& Instance();

    // The selected cell. Setting one while the menu is shown, or null, cancels the selection.
    Handle<WorldMapItem> OldSelectItem() const { return selectItem_; }
    void SetOldSelectItem(Handle<WorldMapItem> item);
    Handle<ArmyItinerary> SelectArmy;

    static Handle<WorldMapManager> MapManager();
    static Handle<WorldMapArmyItinerary> ArmyItinerary();
    // The map's windows register their selection menu while it lives.
    void SetMenu(Handle<Object> owner, WorldMapSelectionMenu& menu);
    WorldMapSelectionMenu* Menu() const { return menuOwner_ ? menu_ : nullptr; }
    // The drawings of a map tell the controller of taps, redraws and drawings that change hands;
    // only the map followed last is heard.
    void Follow(WorldMapGrid& grid, WorldMapArmyItinerary& marches);

    // Enters the map centred on a cell in map coordinates; (-1, -1) leaves the camera where the
    // load puts it, on the lord's city.
    static Task<> EnterWorldMap(int posX, int posY, bool closeWindow);
    static Task<> ExitWorldMap();
    // For the scene's enter and exit steps only.
    Task<> LoadWorldMap();
    Task<> UnloadWorldMap();
    bool IsLoaded() const { return loaded_; }

    // Map coordinates.
    static void GotoTarget(int posX, int posY);
    // The speed-up window of a march found through its queue.
    static void ShowArmySpeedUpMenu(const Ref<wire::SC_GotoWorldArmy>& army);
    static void BackMyCity();
    // The drawn cell whose object has that id; for 0, the cell under the camera.
    static Handle<WorldMapItem> GetMapItem(std::int64_t id);
    static Handle<WorldMapItem> GetMapItem(int x, int y);
    static Handle<WorldMapItem> GetMyCityItem();

    // The stand-alone 2D map that other features show behind their windows: loaded from a map
    // data asset of its own, centred on cell (25, 25), and drawn into a texture. The world map's
    // border stays as it was, also when the load fails.
    static Task<> Load2DMapByName(std::string mapName, Handle<Node> root, bool openTerrainOnly);
    static Task<> Unload2DMap();
    // A new texture of the drawn 2D map; null without one.
    static Ref<RenderTexture> GetMapTexture(int width, int height);
    static void Set2dMapState(bool sign);
    Handle<Node> MapObj;
    Handle<WorldMapManager> map2dManager;

    // Requests of the map's menus and windows.
    void SendGotoBattle(const MapItemData& target, int selectId, wire::GotoType gotoType);
    void SendGotoBattle(int sceneType, std::int64_t targetId, int armyId, wire::GotoType gotoType);
    // Speeds a march up with items; true on the server's yes.
    static Task<bool> SpeedUpMarch(int armyId, int itemId, int count);
    void SendArmyRecall(const wire::CS_ArmyRecall& data);
    // Sent as it is; the server answers nothing.
    void SendArmyJoinMoive(const wire::CS_ArmyJoinMoive& data);
    // Null when refused (with its tip) or unanswered.
    Task<Ref<wire::SC_GotoWorldArmy>> GetGotoArmy(int armyId);
    void SendMapData(const wire::CS_ViewMove& data);
    void SendMigrate(int x, int y);
    void SendSpyon();
    void SendSpyConfirm(Action<> callback);
    void SendCheckPlayerInfo(std::int64_t id, int type);
    // Convoys, for the march menu of a convoy's march: robbing it with an army, and its
    // information.
    void SendEscortRob(Ref<wire::SC_PushArmyOne> data, int myArmyId);
    void SendGangEscortRob(Ref<wire::SC_PushArmyOne> data, int myArmyId);
    void SendEscortInfo(Ref<wire::SC_PushArmyOne> data);
    void SendGangEscortInfo(Ref<wire::SC_PushArmyOne> data);
    void SendSearch(const wire::CS_Search& data);
    void SendSearchCity(const wire::CS_Seach_City& data);
    Task<Ref<wire::SC_Search>> SearchTarget(int type, int level, int arg, int typeSub);

    // What the map's windows show of the answers and pushes.
    Event<Ref<wire::SC_SpyOn>> OnSpyOn;
    Event<Ref<wire::SC_Seach_City>> OnSearchCity;
    // A search has been answered: the search window closes.
    Event<> OnSearchAnswered;
    // The map has been loaded, and unloaded.
    Event<> OnMapLoaded;
    Event<> OnMapUnloaded;
    // The selected cell changed; null when cleared.
    Event<Handle<WorldMapItem>> OnSelectionChanged;

    // A push changed or removed the object of a cell: a selection there is cleared.
    void ClearSelectionAt(int x, int y);
    // A push changed a march: the menu of the selected march closes when it is that march.
    void CancelMarchMenu(const wire::SC_PushArmyOne& march);

    // Stored only.
    bool OpenGmMode = false;
    std::string SelectEditorItem;

private:
    void AddListener();
    void RemoveListener();
    void OnServerState(ServerState state);

    Task<> MigrateTask(int x, int y);
    Task<> SpyTask(std::int64_t id, int sceneType);
    Task<> SpyConfirmTask(std::int64_t id, int sceneType);
    Task<> PlayerInfoTask(std::int64_t id, int sceneType);
    Task<> SearchTask(wire::CS_Search data);
    Task<> RobTask(AnyMessage request, bool guild);
    Task<> ConvoyInfoTask(AnyMessage request);
    Task<> SearchCityTask(wire::CS_Seach_City data);

    Handle<WorldMapItem> selectItem_;
    Handle<WorldMapManager> mapManager_;
    Action<> sendCallback_;
    // Owns the connection-state handler while the map is loaded.
    Ref<Object> listenOwner_;
    Handle<Object> menuOwner_;
    WorldMapSelectionMenu* menu_ = nullptr;
    // Owns the handlers on the drawings of the map followed.
    Ref<Object> followOwner_;
    bool loaded_ = false;
};

}  // namespace r47
