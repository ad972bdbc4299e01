#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "devtools/gallery/gallery.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_table.h"
#include "game/tutorial/windows/dialog_window.h"
#include "game/world/ops/army_speed_up_menu.h"
#include "game/world/ops/windows/bossgard_info_window.h"
#include "game/world/ops/windows/mini_map_window.h"
#include "game/world/ops/windows/world_deployment_window.h"
#include "game/world/ops/windows/world_map_favorite_window.h"
#include "game/world/ops/windows/world_map_player_info_window.h"
#include "game/world/ops/windows/world_map_search_window.h"
#include "game/world/ops/windows/world_map_small_windows.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/player.h"
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/world/world.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The cell of the sample lord's city.
Vector2Int Home() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    return profile ? Vector2Int(profile->x, profile->y) : Vector2Int(0);
}

const wire::SC_ViewMoveOne* ObjectAt(Vector2Int cell) {
    return sandbox::WorldObjects::At(Stage::Server(), cell.x, cell.y).Get();
}

// Whether nothing of the stand-in's map stands on the cell or beside it.
bool IsClear(Vector2Int cell) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (ObjectAt(cell + Vector2Int(dx, dy))) {
                return false;
            }
        }
    }
    return true;
}

// The cells nearest to the lord's city, clear of it and each four from the others, that `wanted`
// takes.
List<Vector2Int> CellsNear(int count, FunctionRef<bool(Vector2Int)> wanted) {
    const Vector2Int home = Home();
    List<Vector2Int> cells;
    for (int reach = 3; reach < 40 && cells.Count() < count; ++reach) {
        for (int dx = -reach; dx <= reach; ++dx) {
            for (int dy = -reach; dy <= reach; ++dy) {
                const Vector2Int cell = home + Vector2Int(dx, dy);
                const bool apart = !cells.Exists([&](Vector2Int other) {
                    return std::abs(other.x - cell.x) < 4 && std::abs(other.y - cell.y) < 4;
                });
                if (std::max(std::abs(dx), std::abs(dy)) == reach && apart &&
                    cells.Count() < count && wanted(cell)) {
                    cells.Add(cell);
                }
            }
        }
    }
    if (cells.Count() < count) {
        throw PilotError("the map has no such cells near the lord's city");
    }
    return cells;
}

// Moves the view to a cell and waits until the server has shown what stands around it.
void LookAt(Vector2Int cell) {
    WorldMapControl::GotoTarget(cell.x, cell.y);
    Pilot::Expect(Format("WorldMapUIWindow/position/~\"{0},{1}\"", cell.x, cell.y));
    Pilot::Wait(1);
}

// The menu of another lord's city, tapped on the map, with its operations.
R47_GALLERY_IN(WorldMap, SelectMenu) {
    LookAt(CellsNear(1, [](Vector2Int cell) {
        const wire::SC_ViewMoveOne* object = ObjectAt(cell);
        return object && object->sceneType == 10 && object->player;
    })[0]);
    Pilot::Tap("@0.5,0.5");
    Pilot::Expect("SelectMenu/\"Scout\"");
}

// Labels of a lord's city of a guild, a wounded monster and a spot that a stranger gathers at,
// as the server shows them beside the lord's city.
R47_GALLERY_IN(WorldMap, MapWorldItemUI) {
    // The second of the clear cells lies on a road, whose milestone would hide the bandits.
    const List<Vector2Int> cells = CellsNear(4, [](Vector2Int cell) { return IsClear(cell); });
    Gallery::Feed(wire::SC_ViewMoveOne{
        .sceneType = 10,
        .id = 9,
        .x = cells[0].x,
        .y = cells[0].y,
        .level = 21,
        .name = "Sun Ce",
        .player = Share(wire::ViewPlayer{.gangName = "Jiangdong", .chenghao = 2})});
    Gallery::Feed(
        wire::SC_ViewMoveOne{.sceneType = 12,
                             .sceneTypeSub = 12003,
                             .id = 700999,
                             .modelId = 304,
                             .x = cells[3].x,
                             .y = cells[3].y,
                             .level = 4,
                             .name = "Bandits",
                             .monster = Share(wire::ViewMonster{.currHp = 620, .maxHp = 1000})});
    Gallery::Feed(wire::SC_ViewMoveOne{
        .sceneType = 13,
        .sceneTypeSub = 13001,
        .id = 800999,
        .modelId = 1,
        .x = cells[2].x,
        .y = cells[2].y,
        .level = 2,
        .name = "Farmland",
        .gather = Share(wire::ViewGather{.playerId = 9, .playerName = "Sun Ce"})});
}

// A march of the lord's on its way to a resource spot, two minutes from it.
R47_GALLERY_IN(WorldMap, ArmySpeedUpWindow) {
    ArmySpeedUpMenu::Open(Share(wire::SC_PushArmyOne{.armyId = 1,
                                                     .startType = 10,
                                                     .endx = 212,
                                                     .endy = 190,
                                                     .endType = 13001,
                                                     .percent = 30'000,
                                                     .allTime = 150'000,
                                                     .state = 1,
                                                     .troopType = 9}));
}

// A scouting estimate of a guildless lord's city, the food short and the copper enough.
R47_GALLERY_IN(WorldMap, WorldMapScoutWindow) {
    WorldMapScoutWindow::Open(
        Share(wire::SC_SpyOn{.sceneType = 10,
                             .id = 50211,
                             .time = 3725,
                             .xiaohao = {Share(wire::Xiaohao{.itemId = 13, .itemNum = 2'000'000}),
                                         Share(wire::Xiaohao{.itemId = 12, .itemNum = 300})},
                             .iconName = "world_icon_city",
                             .targetName = "Sun Ce",
                             .influenceName = "XXX",
                             .posX = 214,
                             .posY = 187}));
}

R47_GALLERY_IN(WorldMap, WorldMapRecallWindow) {
    UIManager::Instance().OpenWindow<WorldMapRecallWindow>(PopUp)->Show(1);
}

R47_GALLERY_IN(WorldMap, WorldMapGotoWindow) {
    UIManager::Instance().OpenWindow<WorldMapGotoWindow>()->Show(256, 311);
}

R47_GALLERY_IN(WorldMap, WorldMapResDesWindow) {
    UIManager::Instance().OpenWindow<WorldMapResDesWindow>();
}

// Opens on its first tab, the resource spots.
R47_GALLERY_IN(WorldMap, WorldMapSearchWindow) {
    UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp);
}

R47_GALLERY_IN(WorldMap, WorldMapSearchWindow_Monsters) {
    const List<Ref<MapSearchDefine>>& monsters = WorldMapTable::GetSearchConfig(2);
    UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp)->InitTagAndLv(2, 1, monsters[1]);
}

R47_GALLERY_IN(WorldMap, WorldMapSearchCityWindow) {
    UIManager::Instance().OpenWindow<WorldMapSearchCityWindow>(PopUp)->Init(
        Share(wire::SC_Seach_City{
            .citys = {
                Share(wire::WorldInfo{.cityId = 3001,
                                      .cityType = 11003,
                                      .x = 140,
                                      .y = 152,
                                      .gangName = "Wolves of Jing"}),
                Share(wire::WorldInfo{.cityId = 3002, .cityType = 11003, .x = 301, .y = 96}),
                Share(wire::WorldInfo{.cityId = 3003, .cityType = 11003, .x = 77, .y = 402})}}));
}

// Three saved places of the sample lord: a monster, a lord's city and open land.
R47_GALLERY_IN(WorldMap, WorldMapFavoriteWindow) {
    WorldMapFavoriteManager& favourites = Manager<WorldMapFavoriteManager>();
    const auto save = [&](int x, int y, std::string name, Ref<wire::SC_ViewMoveOne> object) {
        MapItemData cell;
        cell.SetIndex({x, y});
        cell.staticData.name = std::move(name);
        cell.dynamicData = std::move(object);
        favourites.AddFavorite(cell);
    };
    save(130, 211, "Wolf pack",
         Share(wire::SC_ViewMoveOne{.sceneType = 12, .sceneTypeSub = 12001}));
    save(214, 187, "Sun Ce", Share(wire::SC_ViewMoveOne{.sceneType = 10}));
    save(256, 256, "Open land", nullptr);
    UIManager::Instance().OpenWindow<WorldMapFavoriteWindow>();
}

// The card of a lord of another guild, who is an enemy of the sample lord.
R47_GALLERY_IN(WorldMap, WorldMapPlayerInfoWindow) {
    WorldMapPlayerInfoWindow::Open(Share(wire::SC_CheckPlayerInfo{.name = "Sun Ce",
                                                                  .vip = 3,
                                                                  .power = 182'000,
                                                                  .gang = "Jiangdong",
                                                                  .cityLv = 14,
                                                                  .id = 50211,
                                                                  .icon = "head_sunce",
                                                                  .level = 21,
                                                                  .one = 12,
                                                                  .two = 4,
                                                                  .three = 150,
                                                                  .four = 9,
                                                                  .friendType = {3}}));
    // His housed beauty greets the visitor for a few seconds; the card stays when she is gone.
    const auto greeting = [] {
        const Handle<DialogWindow> dialogue = UIManager::Instance().FindWindow<DialogWindow>();
        return dialogue && dialogue->IsActiveAndEnabled();
    };
    Pilot::WaitUntil(greeting, "the beauty's greeting");
    Pilot::WaitUntil([&] { return !greeting(); }, "the beauty's greeting to end");
}

R47_GALLERY_IN(WorldMap, MiniMapWindow) { MiniMapWindow::Open(); }

// Xinye's own army, recruiting for another eight minutes.
R47_GALLERY_IN(WorldMap, WorldDeploymentWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    UIManager::Instance().OpenWindow<WorldDeploymentWindow>()->Init(Share(wire::SC_SysArmyDef{
        .cityid = 3001,
        .armyRobot = {Share(wire::SysArmyInfo{
            .armyId = 1,
            .soldEndTime = now + 8 * 60 * 1000,
            .power = 86'000,
            .xiaohao = {Share(wire::Xiaohao{.itemId = 16, .itemNum = 5000}),
                        Share(wire::Xiaohao{.itemId = 13, .itemNum = 8000})},
            .sold = {Share(wire::SysArmyGroupInfo{.heroId = 1003,
                                                  .soldId = 101,
                                                  .soldNum = 400,
                                                  .soldNumMax = 1000,
                                                  .level = 20}),
                     Share(wire::SysArmyGroupInfo{.heroId = 1004,
                                                  .soldId = 201,
                                                  .soldNum = 250,
                                                  .soldNumMax = 1000,
                                                  .level = 18}),
                     Share(wire::SysArmyGroupInfo{.heroId = 1006, .level = 15})}})}}));
}

// The dragon of the north, a quarter hurt, with a team of three against it.
void OpenDragon() {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto member = [](std::string name) {
        return Share(wire::TeamUnitInfo{.name = std::move(name), .head = "hero_guanyu"});
    };
    BossgardInfoWindow::Open(
        Share(wire::SC_BossInfo{
            .bossId = 900001,
            .modelId = 601,
            .currHp = 3766,
            .maxHp = 5000,
            .power = 900'000,
            .endTime = now + 40 * 60 * 1000,
            .posx = 140,
            .posy = 131,
            .killAward = 9501,
            .jionAward = 9502,
            .teamInfo = Share(wire::TeamInfoMsg{
                .units = {member("Guan Yu"), member("Sun Ce"), member("Ma Chao")}})}),
        12, 12060);
}

R47_GALLERY_IN(WorldMap, BossgardInfoWindow) { OpenDragon(); }

// More fights against the world's bosses, bought from the dragon's panel.
R47_GALLERY_IN(WorldMap, BuyTimesWindow) {
    OpenDragon();
    Pilot::Tap("BossgardInfoWindow/buyBossFights");
    Pilot::Expect("BuyTimesWindow/\"Buy\"");
}

// The health of a wounded march of the lord's, over its figure on its way out of his city.
R47_GALLERY_IN(WorldMap, WorldMapDynamicVctUI) {
    const Vector2Int home = Home();
    Gallery::Feed(wire::SC_PushArmyOne{.armyId = 7,
                                       .roleId = facts::playerId(),
                                       .startx = home.x,
                                       .starty = home.y,
                                       .startType = 10,
                                       .endx = home.x + 6,
                                       .endy = home.y + 7,
                                       .endType = 12,
                                       .allTime = 3'600'000,
                                       .state = 1,
                                       .roleName = "Lord of Xinye",
                                       .troopType = 1,
                                       .curHpPer = 75.6F});
    Pilot::Expect("WorldMapDynamicVctUI/\"75.60%\"");
}

}  // namespace
}  // namespace r47
