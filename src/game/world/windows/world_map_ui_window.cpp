/*
 * Shows which map cell the view is over and the way back to the lord's city, and keeps the marks
 * of the small navigation map up to date. CreateUI builds the overlays and lets ShowPosition work,
 * which until then, and again after DestroyUI, returns at once. ShowPosition stores the cell and
 * the distance home, and the back and goto buttons later act on those stored values. Pushed city
 * and attacker data are kept in members, and every change leads to UpdateNavigation, which
 * rebuilds the list of marks from them and the player's data.
 */
#include "game/world/windows/world_map_ui_window.h"

#include "app/language_manager.h"
#include "core/transf_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/wait.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/world_map_item_ui.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/contest/city_own_windows.h"
#include "game/world/ops/windows/mini_map_window.h"
#include "game/world/ops/windows/world_map_dynamic_vct_ui.h"
#include "game/world/ops/windows/world_map_favorite_window.h"
#include "game/world/ops/windows/world_map_menu_ui.h"
#include "game/world/ops/windows/world_map_search_window.h"
#include "game/world/ops/windows/world_map_small_windows.h"
#include "game/world/world_map_control.h"
#include "game/world/world_map_pushes.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// From this far the arrow points home; closer, the back button leaves the map.
constexpr int HomeDistance = 7;
// "{0} li": the distance home under the arrow.

// The arrow turns from the lord's city: its cell's place on the map, moved by 1 in x and 0.5 in y.
Vector2 RangeArrowStart(const wire::PlayerData& profile) {
    // The offset is added after the conversion, so it is in map units and not in cells.
    const Vector3 city = WorldMapIndex(profile.x, profile.y, true).ToVector3();
    return {city.x + 1, city.y + 0.5F};
}

// ... towards where the map's camera stands, or without a camera the centre of the cell shown.
Vector2 RangeArrowEnd(const WorldMapIndex& shown) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (!map || !map->_camera) {
        return shown.ToVector2();
    }
    const Vector3 camera = map->_camera->Position();
    return {camera.x, camera.y};
}

}  // namespace

R47_COMPONENT(NavigationMapPoint, Component, Fields(points, width, height));
R47_COMPONENT(WorldMapRangeUI, Component, Fields(_distance, _item1), Methods(OnClick_BackSelfCity));
R47_COMPONENT(WorldMapUIWindow, WindowBase,
              Fields(_position, rangeUI, buttonPanel, btnTf, navigationGrid, navigationPoint),
              Methods(OnClick_BackCity, OnClick_OpenCollection, OnClick_OpenOccupy,
                      OnClick_OpenGoto, OnClick_OpenMiniMap, OnClick_OpenSearch,
                      OnClick_SwitchState, OnAnimationComplete));

// Null when there is no player manager; callers test the result before they use it.
Ref<wire::PlayerData> WorldMapUIWindow::PlayerData() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

// The two managers are looked up separately, so a missing one costs only its own events. Player
// data matters here because the own city's place and the guild decide where marks go and which
// kind they are.
void WorldMapUIWindow::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->playerDataEvent, &WorldMapUIWindow::NavigationChange);
    }
    if (const Handle<WorldMapPushManager> pushes = FindManager<WorldMapPushManager>()) {
        Listen(pushes->OnSmallMapInfo, &WorldMapUIWindow::InitNavigationMap);
        Listen(pushes->OnSmallMapAtt, &WorldMapUIWindow::InitNavigationEnemy);
    }
}

void WorldMapUIWindow::CreateUI() {
    // This lets ShowPosition through. The arrow stays hidden until that method has a distance to
    // show.
    updateRange = true;
    if (rangeUI) {
        rangeUI->Hide();
    }
    UpdateNavigation();
    if (const Handle<WorldMapDynamicUI> labels =
            WorldMapDynamicUI::Create(mainRoot, WorldMapControl::MapManager())) {
        // The callback is handed over before menu_ is set below, so a list gathered in between
        // would lack the menu; clearing the list further down drops it.
        labels->SetHud({this, &WorldMapUIWindow::HudParts});
    }
    if (const Handle<WorldMapManager> map = WorldMapControl::MapManager()) {
        if (const Handle<WorldMapMenu> frame = WorldMapMenu::Create(map->node(), mainRoot);
            frame && frame->menu) {
            menu_ = frame->menu->node();
        }
    }
    // The parts are found again with the menu of the moment.
    hudParts_.Clear();
    WorldMapDynamicVctUI::Create(mainRoot);
}

// Appends to the caller's list without clearing it. The search through the node trees is costly
// enough to be kept in mutable members, although the method is const.
void WorldMapUIWindow::HudParts(List<Handle<Node>>& parts) const {
    const Handle<WindowBase> city = UIManager::Instance().FindWindow("MainCityWindow");
    // The kept list holds as long as the city window is the same one, which includes there being
    // none. When that window appears, goes or is replaced, the parts are gathered again.
    if (!hudParts_.IsEmpty() && hudCity_ == city) {
        for (const Handle<Node>& part : hudParts_) {
            parts.Add(part);
        }
        return;
    }
    hudCity_ = city;
    hudParts_.Clear();
    // The captions of a row's buttons, which may reach past the button and the row.
    const auto addCaptions = [this](const Handle<Node>& row) {
        if (row) {
            for (const Handle<Label>& caption : row->GetComponentsInChildren<Label>()) {
                hudParts_.Add(caption->node());
            }
        }
    };
    // A row or a column of buttons with room between them: each button where it stands.
    const auto addEach = [this, &addCaptions](const Handle<Node>& row) {
        if (row) {
            for (const Ref<Node>& button : row->Children()) {
                hudParts_.Add(button);
            }
            addCaptions(row);
        }
    };
    const Handle<Node> own = node();
    for (const std::string_view name : {"coordinates", "navigation", "backCity", "foldBtn"}) {
        hudParts_.Add(own->FindDescendant(name));
    }
    addEach(buttonPanel);
    if (rangeUI) {
        hudParts_.Add(rangeUI->node());
    }
    // The menu of the chosen cell, while it is shown: the labels of the cells around do not show
    // through its plate or across its buttons.
    if (menu_) {
        for (const std::string_view name : {"head", "menuBg"}) {
            hudParts_.Add(menu_->FindDescendant(name));
        }
    }
    if (city) {
        // The bottom bar's buttons stand close: the bar is one part.
        for (const std::string_view name : {"TopUpdate", "lord", "vip", "left", "quickMailIcon",
                                            "chatPreview", "questPanel", "DownUpdate"}) {
            hudParts_.Add(city->node()->FindDescendant(name));
        }
        addCaptions(city->node()->FindDescendant("DownUpdate"));
        addEach(city->node()->FindDescendant("events"));
    }
    for (const Handle<Node>& part : hudParts_) {
        parts.Add(part);
    }
}

void WorldMapUIWindow::DestroyUI() {
    WorldMapMenu::Destroy();
    WorldMapDynamicUI::Destroy();
    WorldMapDynamicVctUI::Destroy();
    // With this off, a late ShowPosition cannot bring the arrow back after it has been hidden
    // here.
    updateRange = false;
    if (rangeUI) {
        rangeUI->Hide();
    }
}

void WorldMapUIWindow::ShowPosition(const WorldMapIndex& index) {
    if (!updateRange) {
        return;
    }
    // The grid index counts the border around the map, which player coordinates do not. With a
    // border of 10, index (110, 60) would be cell (100, 50).
    showPosition = {index.x - WorldMapTool::mapConfine(), index.y - WorldMapTool::mapConfine()};
    const Ref<wire::PlayerData> profile = PlayerData();
    // Without player data the distance keeps its last value, 0 at the start, and the back button
    // goes by that.
    if (profile) {
        distance =
            WorldMapTool::MapDistance(profile->x, profile->y, showPosition.x, showPosition.y);
    }
    // The text and the selection are touched only when the cell changes, so small camera moves
    // within a cell leave a selected item alone.
    if (showPosition.x != oldPosX || showPosition.y != oldPosY) {
        oldPosX = showPosition.x;
        oldPosY = showPosition.y;
        if (_position) {
            _position->SetText(WorldMapIndex::ToPosString(oldPosX, oldPosY));
        }
        // The camera has left the cell: the selection goes with its menu.
        if (WorldMapControl::Instance().OldSelectItem()) {
            WorldMapControl::Instance().SetOldSelectItem(nullptr);
        }
    }
    // This part runs even when the cell is unchanged, because the arrow's angle follows the camera
    // and that can move within a cell.
    if (!rangeUI || !profile) {
        return;
    }
    if (distance <= HomeDistance) {
        rangeUI->Hide();
        return;
    }
    // The angle takes the unshifted grid index, since RangeArrowEnd converts it to a map place
    // when there is no camera.
    rangeUI->SetDistance(distance,
                         WorldMapTool::PointAngle(RangeArrowStart(*profile), RangeArrowEnd(index)));
}

void WorldMapRangeUI::SetDistance(int distance, float angle) {
    node()->SetActive(true);
    // The angle runs from the city to the view, and the half turn makes the arrow point back: 30
    // becomes 210.
    if (_item1) {
        _item1->SetLocalRotation(TransfUtils::ToQuaterZ(angle + 180, true));
    }
    if (_distance) {
        _distance->SetText(Localized(Texts::WorldDistanceHome, distance));
    }
}

void WorldMapRangeUI::Hide() { node()->SetActive(false); }

void WorldMapRangeUI::OnClick_BackSelfCity() { WorldMapControl::BackMyCity(); }

// Far out, at a distance of 20, a tap brings the view home; once ShowPosition has stored the short
// distance, another tap leaves the map.
void WorldMapUIWindow::OnClick_BackCity() {
    if (distance < HomeDistance) {
        WorldMapControl::ExitWorldMap();
    } else {
        WorldMapControl::BackMyCity();
    }
}

void WorldMapUIWindow::OnClick_OpenCollection() {
    UIManager::Instance().OpenWindow<WorldMapFavoriteWindow>();
}

void WorldMapUIWindow::OnClick_OpenOccupy() { UIUtils::ShowOwnCity(); }

// The window starts from the last cell shown, or from -1, -1 if ShowPosition has not stored one
// yet.
void WorldMapUIWindow::OnClick_OpenGoto() {
    if (const Handle<WorldMapGotoWindow> window =
            UIManager::Instance().OpenWindow<WorldMapGotoWindow>()) {
        window->Show(oldPosX, oldPosY);
    }
}

void WorldMapUIWindow::OnClick_OpenMiniMap() { MiniMapWindow::Open(); }

void WorldMapUIWindow::OnClick_OpenSearch() {
    UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp);
}

void WorldMapUIWindow::OnClick_SwitchState() {
    // Fold comes before the flag changes because the arrow is turned by the old value: opening
    // gives 180 degrees, folding gives 0. Swapping the two lines would reverse the arrow.
    Fold(!switchFlag);
    switchFlag = !switchFlag;
}

// Does not change switchFlag; the callers do that afterwards.
void WorldMapUIWindow::Fold(bool open) {
    if (buttonPanel) {
        buttonPanel->SetActive(open);
    }
    OnAnimationComplete();
}

void WorldMapUIWindow::OnAnimationComplete() {
    if (btnTf) {
        btnTf->SetLocalEulerAngles({0, 0, switchFlag ? 0.0F : 180.0F});
    }
}

// The handle is taken by value so that it lives through the wait, and it is tested only
// afterwards, as the window may have been closed in the meantime.
Task<> WorldMapUIWindow::CloseMoiveHint(Handle<WindowBase> window, float seconds) {
    co_await Wait::Seconds(seconds, this);
    if (window) {
        window->FinishWindow();
    }
}

bool WorldMapUIWindow::OnCloseMinmap() {
    if (!switchFlag) {
        return false;
    }
    // The same order as in OnClick_SwitchState: the flag is still true here, so the arrow goes to
    // 0.
    Fold(false);
    switchFlag = false;
    return true;
}

// The new data replaces the old as a whole; null removes the city marks.
void WorldMapUIWindow::InitNavigationMap(Ref<wire::SC_SmallMapInfo> data) {
    smallInfoData = std::move(data);
    UpdateNavigation();
}

void WorldMapUIWindow::InitNavigationEnemy(Ref<wire::SC_SmallMapAtt> data) {
    // Keeps nulls out of listAttData, whose entries are used untested below and in
    // UpdateNavigation.
    if (!data) {
        return;
    }
    // An oper of 1 adds an entry; any other value removes the first entry with the same player id,
    // and nothing happens to the list if there is none.
    if (data->oper == 1) {
        listAttData.Add(data);
    } else {
        const int found = listAttData.FindIndex(
            [&](const Ref<wire::SC_SmallMapAtt>& one) { return one->playerId == data->playerId; });
        if (found >= 0) {
            listAttData.RemoveAt(found);
        }
    }
    UpdateNavigation();
}

// The argument is not needed, as UpdateNavigation fetches the player data itself.
void WorldMapUIWindow::NavigationChange(Ref<wire::PlayerData> /*data*/) { UpdateNavigation(); }

void NavigationMapPoint::SetData(const NavigationMark& mark) {
    data = mark;
    UpdatePos(mark.x, mark.y);
    UpdateType(mark.kind);
}

void NavigationMapPoint::UpdatePos(int posX, int posY) {
    node()->SetLocalPosition({GetPos(posX, posY), 0});
}

Vector2 NavigationMapPoint::GetPos(int x, int y) const {
    // This is 1/512. The map is drawn as a diamond: x + y runs along the width and x - y along the
    // height. At 196 by 104, cell (256, 256) lands on (50, 0), (512, 512) on (148, 0) and (512, 0)
    // on (50, 52).
    constexpr float Share = 0.001953125F;
    return {static_cast<float>(width) * Share * static_cast<float>(x + y - 512) * 0.5F + 50,
            static_cast<float>(height) * Share * static_cast<float>(x - y) * 0.5F};
}

// The other symbols are switched off as well, because a reused mark may have shown another kind
// before. A kind without a symbol leaves the mark blank.
void NavigationMapPoint::UpdateType(int pointType) {
    for (int i = 0; i < points.Count(); ++i) {
        if (points[i]) {
            points[i]->SetActive(i == pointType);
        }
    }
}

void WorldMapUIWindow::UpdateNavigation() {
    navigationList.Clear();
    const Ref<wire::PlayerData> profile = PlayerData();
    const std::int64_t gang = profile ? profile->gangId : 0;
    if (smallInfoData) {
        for (const Ref<wire::SmallMapCity>& city : smallInfoData->citys) {
            if (city) {
                // Guild id 0 means no guild. Without the first test a lord without a guild would
                // see every city without one marked as his guild's.
                const int kind = city->gangId != 0 && city->gangId == gang ? 0 : 3;
                navigationList.Add({city->posX, city->posy, kind});
            }
        }
    }
    for (const Ref<wire::SC_SmallMapAtt>& attacker : listAttData) {
        navigationList.Add({attacker->posx, attacker->posy, 1});
    }
    if (profile) {
        navigationList.Add({profile->x, profile->y, 4});
    }
    // The list is complete by now, so NavigationList gives the right marks even when there are no
    // widgets to draw them.
    if (!navigationPoint || !navigationGrid) {
        return;
    }
    // Marks are added when short and never destroyed here. With 8 marks and 5 entries the loop
    // below fills five and hides three for later use.
    while (marks_.Count() < navigationList.Count()) {
        marks_.Add(Instantiate(navigationPoint, navigationGrid));
    }
    for (int i = 0; i < marks_.Count(); ++i) {
        const bool shown = i < navigationList.Count();
        marks_[i]->SetActive(shown);
        if (shown) {
            marks_[i]->SetData(navigationList[i]);
        }
    }
}

}  // namespace r47
