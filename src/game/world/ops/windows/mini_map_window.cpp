#include "game/world/ops/windows/mini_map_window.h"

#include "app/language_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "game/common/jumps.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_drag.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The picture's centre lies this far right of its origin.
constexpr float PictureShift = 50;
constexpr int CellsAcross = 512;

void SetMapDrags(bool on) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (!map || !map->_mapDrag) {
        return;
    }
    if (on) {
        map->_mapDrag->AddListener();
    } else {
        map->_mapDrag->RemoveListener();
    }
}

// The city's window shrinks away under the mini map, "0", and comes back, "1", as it closes.
void ScaleMainWindow(int scale) {
    Jumps::Open("ScaleMainCityWindow", {.texts = {ToString(scale)}});
}

}  // namespace

R47_COMPONENT(MiniMapCityListItem, Component,
              Fields(name, iconType1, iconType2, iconType3, nameObj, cityType, cityNameId,
                     cityPosition),
              Optional(window, gangName, gangObj), Methods(OnClick_GotoPosition));
R47_COMPONENT(MiniMapGangListItem, UIGridItemBase);
R47_RECORD(MiniMapWindow::UI, Fields(map, resource, member, myPosition, cityPos, gangPos));
R47_COMPONENT(MiniMapWindow, WindowBase, Fields(ui, width, height),
              Methods(OnClick_GotoPosition, OnClick_ResourceSwitch, OnClick_CitySwitch,
                      OnClick_MemberSwitch, OnClick_Back));

// A city marker.

void MiniMapCityListItem::Start() {
    if (!window) {
        window = node()->GetComponentInParent<MiniMapWindow>();
    }
    name->SetText(Localized(cityNameId));
    SetIcon(cityType);
    node()->SetLocalPosition({MiniMapPos::GetMiniPos(cityPosition.x, cityPosition.y), 0});
}

void MiniMapCityListItem::SetIcon(CityType type) {
    iconType1->SetActive(type == CityType::HuangCheng);
    iconType2->SetActive(type == CityType::ZhouFu);
    iconType3->SetActive(type == CityType::XianCheng);
    // County towns show no name.
    nameObj->SetActive(type != CityType::XianCheng);
}

void MiniMapCityListItem::OnClick_GotoPosition() {
    if (window) {
        window->GotoCity(cityPosition);
    }
}

// A guild member.

void MiniMapGangListItem::ShowData(const Any& value) {
    SetData(value.AsOr<Ref<wire::WorldGangInfo>>());
}

void MiniMapGangListItem::SetData(const Ref<wire::WorldGangInfo>& info) {
    data = info;
    if (data) {
        node()->SetLocalPosition({MiniMapPos::GetMiniPos(data->x, data->y), 0});
    }
}

// The window.

Handle<MiniMapWindow> MiniMapWindow::Open() {
    return UIManager::Instance().OpenWindow<MiniMapWindow>(
        {.loadMaskLayer = false, .oldTop = OldTop::Hide});
}

void MiniMapWindow::OnAwake() {
    w = static_cast<float>(width) / CellsAcross;
    h = static_cast<float>(height) / CellsAcross;
    MiniMapPos::Instance().Init(w, h);
}

void MiniMapWindow::OnStart() {
    // Until the server's list comes, the great cities alone, as the switch of all cities is off.
    RefreshCityPos({});
    if (const Handle<MiniMapManager> cities = FindManager<MiniMapManager>()) {
        cities->Send_RequestCityData({this, [this] {
                                          if (const Handle<MiniMapManager> kept =
                                                  FindManager<MiniMapManager>()) {
                                              RefreshCityPos(kept->ShowCity(1));
                                          }
                                      }});
    }
}

void MiniMapWindow::DoEnable() {
    MiniMapPos::Instance().Init(w, h);
    if (const Handle<MiniMapManager> cities = FindManager<MiniMapManager>()) {
        cities->InitData();
    }
    RefreshMyPos();
    taken_ = true;
    ScaleMainWindow(0);
    SetMapDrags(false);
}

// However the window goes, by its button, a jump or the back key, the map is given back.
void MiniMapWindow::DoDisable() { GiveBack(); }

void MiniMapWindow::GiveBack() {
    if (!taken_) {
        return;
    }
    taken_ = false;
    SetMapDrags(true);
    ScaleMainWindow(1);
}

void MiniMapWindow::RefreshMyPos() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    if (profile && ui.myPosition) {
        ui.myPosition->SetLocalPosition({MiniMapPos::GetMiniPos(profile->x, profile->y), 0});
    }
}

void MiniMapWindow::OnClick_GotoPosition() { GotoTarget(Input::MousePosition()); }

void MiniMapWindow::GotoTarget(Vector2 target) {
    const std::optional<Vector2> local = Canvases::ScreenToLocal(ui.map, target);
    if (!local) {
        return;
    }
    pos = {local->x - PictureShift, local->y};
    const WorldMapIndex cell = MiniMapPos::CellAt(*local, w, h);
    // A corner of the picture outside the diamond is no cell of the map.
    if (cell.x < 0 || cell.y < 0 || cell.x >= CellsAcross || cell.y >= CellsAcross) {
        return;
    }
    WorldMapControl::GotoTarget(cell.x, cell.y);
    OnClick_Back();
}

void MiniMapWindow::GotoCity(Vector2Int cell) {
    WorldMapControl::GotoTarget(cell.x, cell.y);
    OnClick_Back();
}

void MiniMapWindow::OnClick_ResourceSwitch(bool on) { ui.resource->SetActive(on); }

void MiniMapWindow::OnClick_CitySwitch(bool on) {
    if (const Handle<MiniMapManager> cities = FindManager<MiniMapManager>()) {
        RefreshCityPos(cities->ShowCity(on ? 0 : 1));
    }
}

void MiniMapWindow::RefreshCityPos(const List<Ref<MiniMapManager::MiniMapCity>>& list) {
    // The city markers are the template's own, placed where the cities stand. The great cities'
    // always show; a county town's shows while the list holds a city on its cell, as the switch of
    // all cities asks, so that the switch is seen to work.
    if (!ui.cityPos) {
        return;
    }
    for (const Handle<MiniMapCityListItem>& marker :
         ui.cityPos->GetComponentsInChildren<MiniMapCityListItem>(Search::All)) {
        const bool listed = list.Exists([&](const Ref<MiniMapManager::MiniMapCity>& city) {
            return city && city->x == marker->cityPosition.x && city->y == marker->cityPosition.y;
        });
        marker->node()->SetActive(marker->cityType != MiniMapCityListItem::CityType::XianCheng ||
                                  listed);
    }
}

void MiniMapWindow::OnClick_MemberSwitch(bool on) {
    ui.member->SetActive(on);
    if (!on) {
        return;
    }
    if (const Handle<MiniMapManager> members = FindManager<MiniMapManager>()) {
        members->Send_RequestGangData({this, [this](List<Ref<wire::WorldGangInfo>> list) {
                                           RefreshGangPos(std::move(list));
                                       }});
    }
}

void MiniMapWindow::RefreshGangPos(List<Ref<wire::WorldGangInfo>> list) {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    if (profile) {
        const int own = list.FindIndex([&](const Ref<wire::WorldGangInfo>& info) {
            return info && info->x == profile->x && info->y == profile->y;
        });
        if (own >= 0) {
            list.RemoveAt(own);
            // The kept list loses it too, as the manager keeps it.
            if (const Handle<MiniMapManager> members = FindManager<MiniMapManager>()) {
                const int kept =
                    members->gangInfos.FindIndex([&](const Ref<wire::WorldGangInfo>& info) {
                        return info && info->x == profile->x && info->y == profile->y;
                    });
                if (kept >= 0) {
                    members->gangInfos.RemoveAt(kept);
                }
            }
        }
    }
    ui.gangPos->SetCount(list);
}

void MiniMapWindow::OnClick_Back() {
    GiveBack();
    FinishWindow();
}

}  // namespace r47
