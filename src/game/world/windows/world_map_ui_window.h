// The heads-up window of the world map: the coordinates of the cell under the view's centre, the
// arrow back to the own city, the folding row of map buttons, and the small navigation map with
// its marks of cities, attackers and the own city.
#pragma once

#include "game/common/world/map/world_map_index.h"
#include "ui/framework/window_base.h"

namespace r47 {

namespace wire {
struct PlayerData;
struct SC_ArmyJoinMoive;
struct SC_SmallMapAtt;
struct SC_SmallMapInfo;
}  // namespace wire

class Label;

// One mark of the navigation map: a cell and its kind.
struct NavigationMark {
    int x = 0;
    int y = 0;
    // 0 a city of the lord's guild, 1 an attacker, 3 any other city, 4 the own city.
    int kind = 0;
    bool operator==(const NavigationMark&) const = default;
};

// A mark of the navigation map: it places itself from a cell and shows the symbol of its kind.
class NavigationMapPoint : public Component {
public:
    // One symbol a kind; symbol i shows for kind i.
    List<Handle<Node>> points;
    // The navigation map's size in canvas units.
    int width = 196;
    int height = 104;

    void SetData(const NavigationMark& mark);
    void UpdatePos(int posX, int posY);
    Vector2 GetPos(int x, int y) const;
    void UpdateType(int pointType);

    NavigationMark data;
};

// The arrow towards the own city with its distance; a tap takes the view home.
class WorldMapRangeUI : public Component {
public:
    // Shows the arrow turned half a circle from `angle`, the direction in degrees from the own
    // city to the view.
    void SetDistance(int distance, float angle);
    void Hide();
    void OnClick_BackSelfCity();

    Handle<Label> _distance;
    Handle<Node> _item1;
};

class WorldMapUIWindow : public WindowBase {
public:
    Handle<Label> _position;
    // The arrow towards the own city and its distance.
    Handle<WorldMapRangeUI> rangeUI;
    // The folding panel of buttons and its arrow.
    Handle<Node> buttonPanel;
    Handle<Node> btnTf;
    // Where the navigation marks go, and the mark that is copied for each.
    Handle<Node> navigationGrid;
    Handle<NavigationMapPoint> navigationPoint;

    // Makes the overlays once; a second call changes nothing.
    void CreateUI();
    void DestroyUI();
    // The cell under the view's centre, as a grid index.
    void ShowPosition(const WorldMapIndex& index);
    void InitNavigationMap(Ref<wire::SC_SmallMapInfo> data);
    void InitNavigationEnemy(Ref<wire::SC_SmallMapAtt> data);
    void JoinMoiveHint(const Ref<wire::SC_ArmyJoinMoive>&) {}
    // Closes a message window after so many seconds of game time; with none it only waits.
    Task<> CloseMoiveHint(Handle<WindowBase> window, float seconds);
    // Folds the button panel if it is open, and tells whether it did.
    bool OnCloseMinmap();
    void NavigationChange(Ref<wire::PlayerData> data);
    static Ref<wire::PlayerData> PlayerData();

    void OnClick_BackCity();
    void OnClick_OpenCollection();
    void OnClick_OpenOccupy();
    void OnClick_OpenGoto();
    void OnClick_OpenMiniMap();
    void OnClick_OpenSearch();
    void OnClick_SwitchState();
    void OnAnimationComplete();

    const List<NavigationMark>& NavigationList() const { return navigationList; }

    int distance = 0;
    int oldPosX = -1;
    int oldPosY = -1;
    WorldMapIndex showPosition;
    bool updateRange = false;
    bool switchFlag = false;
    Ref<wire::SC_SmallMapInfo> smallInfoData;
    List<Ref<wire::SC_SmallMapAtt>> listAttData;
    List<NavigationMark> navigationList;

protected:
    void DoEnable() override;
    // The tips of a window that closes over the map go on.
    void CloseTipsItem() override {}

    // The parts of the heads-up display that stand over the map, its own and the city window's
    // bars and buttons above it and the menu of the chosen cell, shown or not: the map's labels
    // keep clear of those shown.
    void HudParts(List<Handle<Node>>& parts) const;

private:
    void UpdateNavigation();
    void Fold(bool open);

    List<Handle<NavigationMapPoint>> marks_;
    // The parts over the map, found once for the city window of the moment.
    mutable Handle<WindowBase> hudCity_;
    mutable List<Handle<Node>> hudParts_;
    // The menu of the chosen cell, made with the map's layers.
    Handle<Node> menu_;
};

}  // namespace r47
