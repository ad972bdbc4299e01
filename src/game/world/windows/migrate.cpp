/*
 * Lets the player pick a place on the world map for the city or the guild's castle and confirm it.
 * Each frame outside a drag, the marker is set on the map's current cell and its points are
 * coloured by whether their cells are free, which also decides `checkOk`. Confirming closes the
 * window, asks with a text that fits the kind of move, and sends the request only from the
 * answer's callback. While the window is enabled, background clicks are off and the buttons of two
 * other windows are set to be ignored; disabling it undoes both.
 */
#include "game/world/windows/migrate.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/guild.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/common/faces/items.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_map_control.h"
#include "texts/items.h"
#include "texts/world.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// No cell of the footprint is free.

// What moving the guild's castle costs at its level; 0 without its panel or a row of its level.
int CastleMoveFund() {
    const Handle<GangManager> gang = FindManager<GangManager>();
    const Ref<wire::SC_GangCastlePanel> panel = gang ? gang->gangFlagData : nullptr;
    const Ref<GangCastleDefine> row =
        panel && panel->base ? TabtoyLoaderExtension::ToGangCastleDefine.Find(panel->base->level)
                             : nullptr;
    return row ? row->movePosFund : 0;
}

// 0 builds or places the castle, 1 moves it.
Task<> BuildCastle(WorldMapIndex cell, int isBuild) {
    // Only a failure is told here; success passes without a tip.
    if (!co_await Manager<GangManager>().CreateCastle(cell.x, cell.y, isBuild)) {
        UIUtils::SimpleTips(Texts::OperationFailed);
    }
}
constexpr int CityTip = 22004;
constexpr int CastleCreateTip = 22005;
constexpr int CastleMigrateTip = 22006;

const Color Blocked{1, 0, 0.3F, 1};

void SetBackgroundClicks(bool on) {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    // Before the canvas root exists, or without its drag area, there is nothing to switch.
    if (root && root->BackgroundDrag) {
        root->BackgroundDrag->useClick = on;
    }
}

}  // namespace

R47_RECORD(Migrate::Data,
           Fields(confirmTipsMsgId, needSize, showIcon, cancelBtnNameId, confirmBtnNameId));
R47_RECORD(Migrate::UI, Fields(dragObj, cityPoint, castlePoint, btnObj, cityPoints, castlePoints,
                               cancelBtnContent, confirmBtnContent, TypeDatas, dragImageObj));
R47_COMPONENT(Migrate, WindowBase, Fields(ui),
              Methods(OnClick_Close, OnClick_ConfirmMigrate, OnDrag_BeginMove, OnDrag_EndMove));

// Sets up texts, points and buttons for one kind of move. `migrateType` must be stored first,
// because Points() chooses by it when the region is coloured below.
void Migrate::Init(MigrateType type) {
    migrateType = type;
    const int index = static_cast<int>(type);
    // The kind's number is the place in the list; a kind without an entry keeps the texts that the
    // buttons had.
    if (ui.TypeDatas.HasIndex(index)) {
        ui.cancelBtnContent->SetText(Localized(ui.TypeDatas[index].cancelBtnNameId));
        ui.confirmBtnContent->SetText(Localized(ui.TypeDatas[index].confirmBtnNameId));
    }
    const bool city = type == MigrateType::City;
    ui.cityPoint->SetActive(city);
    ui.castlePoint->SetActive(!city);
    // The buttons sit 100 further to the right for a castle than for a city.
    ui.btnObj->SetLocalPosition({city ? 0.0F : 100.0F, -100, 0});
    if (const Handle<WorldMapManager> map = WorldMapControl::MapManager()) {
        const WorldMapIndex cell = map->GetCurrentIndex(true);
        // Done once here so that `checkOk` and the marker's place are right before the first
        // LateUpdate.
        RefreshRegion(cell.x, cell.y);
        RefreshIndex(cell);
    }
}

List<Handle<Image>>& Migrate::Points() {
    return migrateType == MigrateType::City ? ui.cityPoints : ui.castlePoints;
}

void Migrate::LateUpdate() {
    // During a drag the marker stays put and `checkOk` keeps its last value; both catch up in the
    // first frame after the drag.
    if (isDrag) {
        return;
    }
    if (const Handle<WorldMapManager> map = WorldMapControl::MapManager()) {
        const WorldMapIndex cell = map->GetCurrentIndex(true);
        RefreshRegion(cell.x, cell.y);
        RefreshIndex(cell);
    }
}

// Colours the footprint that starts at this cell and notes whether there is room. A negative cell
// or a missing map leaves the colours and `checkOk` as they were.
void Migrate::RefreshRegion(int x, int y) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (x < 0 || y < 0 || !map) {
        return;
    }
    int free = 0;
    const List<Handle<Image>>& points = Points();
    for (int i = 0; i < points.Count(); ++i) {
        // The points go in pairs along y: 0 to 3 stand for (x, y), (x, y+1), (x+1, y) and (x+1,
        // y+1). The images in the window must be listed in this order, or the colours land on the
        // wrong cells.
        const bool open = map->CheckDataLogic(x + i / 2, y + i % 2);
        free += open ? 1 : 0;
        // A missing image is not coloured, but its cell has been counted above.
        if (points[i]) {
            points[i]->SetColor(open ? Color(1, 1, 1, 1) : Blocked);
        }
    }
    // One free cell is enough to allow the confirmation.
    checkOk = free > 0;
}

// Puts the marker over a cell by going from the map's space to the world, through the map's camera
// to the screen, and through the canvas's camera back to a point of the canvas. If any part of
// that chain is missing, the marker stays where it is.
void Migrate::RefreshIndex(WorldMapIndex cell) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (cell.x < 0 || cell.y < 0 || !map || !map->_camera || !root || !root->UICamera) {
        return;
    }
    const Handle<Camera> mapCamera = map->_camera->GetComponent<Camera>();
    if (!mapCamera) {
        return;
    }
    // The fourth component is 1 so that the map node's own position counts, not only its turn and
    // scale.
    const Vector3 world = map->node()->LocalToWorld() * Vector4(cell.ToVector3(0.0F), 1);
    const Vector3 screen = mapCamera->WorldToScreenPoint(world);
    Vector3 point = root->UICamera->ScreenToWorldPoint(screen);
    // On the canvas's own plane.
    point.z = ui.dragObj->Position().z;
    ui.dragObj->SetPosition(point);
}

// Must be matched by DoDisable, which turns the clicks and the other windows' buttons back.
void Migrate::DoEnable() {
    SetBackgroundClicks(false);
    IgnoreOtherButton(true);
}

void Migrate::DoDisable() {
    SetBackgroundClicks(true);
    IgnoreOtherButton(false);
}

void Migrate::IgnoreOtherButton(bool flag) {
    for (const std::string_view name : {"WorldMapUIWindow", "MainCityWindow"}) {
        // A window that is not open is passed over, so this works with either one, both or none.
        const Handle<WindowBase> window = UIManager::Instance().FindWindow(name);
        if (!window) {
            continue;
        }
        // Only the direct children are visited; a button deeper in the window is not reached.
        for (const Ref<Node>& child : window->node()->Children()) {
            for (const Handle<ButtonEffect>& effect : child->GetComponents<ButtonEffect>()) {
                effect->SetStatus(false, flag);
            }
        }
    }
}

void Migrate::OnDrag_BeginMove() {
    isDrag = true;
    // The drag image is blown up for the length of the drag, and OnDrag_EndMove sets it back to
    // 1.4.
    ui.dragImageObj->SetLocalScale(Vector3(1000));
}

void Migrate::OnDrag_EndMove() {
    // From here LateUpdate follows the map again and checks the new place.
    isDrag = false;
    ui.dragImageObj->SetLocalScale(Vector3(1.4F));
}

// Builds the question for a move. Each kind fills its own tip: a city names the place and the
// item, a new castle the place alone, and a moved castle the place and the fund it costs.
std::string Migrate::GetMigrateContent(MigrateType type, WorldMapIndex cell, int itemId) {
    const std::string place = WorldMapIndex::ToPosString(cell.x, cell.y);
    switch (type) {
    case MigrateType::City: {
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(itemId);
        // An item without a row leaves its name blank, and the question still names the place.
        return UIUtils::ToTipsContent(CityTip, {place, item ? Localized(item->nameId) : ""});
    }
    case MigrateType::CastleCreate:
        return UIUtils::ToTipsContent(CastleCreateTip, {place});
    case MigrateType::CastleMigrate:
        return UIUtils::ToTipsContent(CastleMigrateTip, {place, ToString(CastleMoveFund())});
    }
    return {};
}

void Migrate::ConfirmMigrate() {
    // This is the result of the last region check, so a refusal keeps the window open and the
    // player can move on to another place.
    if (!checkOk) {
        UIUtils::SimpleTips(Texts::WorldNoRoom);
        return;
    }
    // Taken before the window closes, since the rest of this method and the callback work without
    // it.
    const MigrateType type = migrateType;
    Close();
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (!map) {
        return;
    }
    // The cell is fixed here, so moving the map while the question is open does not change where
    // the city or castle goes.
    const WorldMapIndex cell = map->GetCurrentIndex(false);
    const int itemId = TabtoyLoader::GlobalConfig()->migratedCityId;
    // Written as item and count, so item 500 gives "500:1". Only a city is paid for with an item;
    // the castle's fund is named in the text.
    const std::string cost = type == MigrateType::City ? Format("{0}:1", itemId) : std::string();
    // The callback holds the kind and the cell by value and nothing of the window, which is
    // already closing when the player answers.
    UIUtils::OpenUseItemHint(GetMigrateContent(type, cell, itemId), cost, Unowned([type, cell] {
                                 if (type == MigrateType::City) {
                                     WorldMapControl::Instance().SendMigrate(cell.x, cell.y);
                                 }
                                 if (type != MigrateType::City) {
                                     // Started without waiting for it; BuildCastle shows its own
                                     // tip if the server refuses. 1 moves a standing castle and 0
                                     // places a new one.
                                     BuildCastle(cell, type == MigrateType::CastleMigrate ? 1 : 0);
                                 }
                             }));
}

// Brings the player to the world map and opens the marker for the castle. The scene comes first,
// because Init places the marker by the map's current cell.
Task<> UIUtils::OpenCastleMarker(bool relocate) {
    if (SceneDirector::Instance().IsInWorldMapScene()) {
        Jumps::Open("BackToMainCityWindow");
    } else {
        // Waited for, so that the marker is not opened while the scene is still changing.
        co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::WorldMap, true);
    }
    if (const auto marker = UIManager::Instance().OpenWindow<Migrate>(Unmasked)) {
        marker->Init(relocate ? Migrate::MigrateType::CastleMigrate
                              : Migrate::MigrateType::CastleCreate);
    }
}

}  // namespace r47
