#include "devtools/drive/pilot.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/world_map_index.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/windows/world_map_ui_window.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct MapHud : GameTest {
    MapHud() { Enter<PlayerManager>(); }
};

// The navigation map marks the cities of the lord's guild apart from the others, one attacker for
// each push that adds one, and the own city last.
TEST_F(MapHud, MarksTheGuildsCitiesEachAttackerAndTheOwnCity) {
    const Handle<WorldMapUIWindow> hud = UIManager::Instance().OpenWindow<WorldMapUIWindow>();
    ASSERT_TRUE(hud);
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    const auto city = [](int x, int y, std::int64_t gang) {
        return Share(wire::SmallMapCity{.posX = x, .posy = y, .gangId = gang});
    };
    const auto attacker = [](int oper, std::int64_t player, int x, int y) {
        return Share(wire::SC_SmallMapAtt{.oper = oper, .playerId = player, .posx = x, .posy = y});
    };
    for (const std::int64_t gang : {77, 0}) {
        lord->gangId = gang;
        hud->InitNavigationMap(Share(
            wire::SC_SmallMapInfo{.citys = {city(10, 10, 77), city(20, 20, 0), city(30, 30, 78)}}));
        const int held = gang == 77 ? 0 : 3;
        EXPECT_EQ(
            hud->NavigationList(),
            (List<NavigationMark>{{10, 10, held}, {20, 20, 3}, {30, 30, 3}, {lord->x, lord->y, 4}}))
            << gang;
    }
    // Two arrivals of one attacker mark him twice; his leaving takes the first mark away.
    hud->InitNavigationEnemy(attacker(1, 9, 40, 40));
    hud->InitNavigationEnemy(attacker(1, 9, 41, 41));
    hud->InitNavigationEnemy(attacker(1, 8, 50, 50));
    hud->InitNavigationEnemy(attacker(2, 9, 0, 0));
    EXPECT_EQ(hud->NavigationList().GetRange(3, 2),
              (List<NavigationMark>{{41, 41, 1}, {50, 50, 1}}));
}

// From eight cells on, the arrow home turns by the way from the lord's city, its place moved by 1
// in x and 0.5 in y, to where the map's camera stands, which need not be the centre of the cell
// shown: city (100, 100) lies at (200, 0), so the arrow leaves (201, 0.5) for the camera at
// (211, 10.5), 45 degrees, and points back home at 225. Seven cells away it hides.
TEST_F(MapHud, TheArrowHomeTurnsFromTheCitysPointToTheCameraAndHidesWithinSevenCells) {
    const MapConfineScope border;
    WorldMapTool::mapConfine() = 0;
    const Handle<Node> map = Node::Create("WorldMap");
    const Handle<WorldMapManager> manager = map->AddComponent<WorldMapManager>();
    manager->_camera = Node::Create("Camera", map);
    manager->_camera->SetLocalPosition({211, 10.5F, -5});
    const Handle<WorldMapUIWindow> hud = UIManager::Instance().OpenWindow<WorldMapUIWindow>();
    ASSERT_TRUE(hud && hud->rangeUI && hud->rangeUI->_item1);
    hud->CreateUI();
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    lord->x = 100;
    lord->y = 100;

    hud->ShowPosition(WorldMapIndex(110, 100));
    ASSERT_TRUE(hud->rangeUI->node()->ActiveSelf());
    const Vector3 pointing = hud->rangeUI->_item1->LocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(pointing.x, std::cos(glm::radians(225.0F)), 1e-3);
    EXPECT_NEAR(pointing.y, std::sin(glm::radians(225.0F)), 1e-3);

    hud->ShowPosition(WorldMapIndex(107, 100));
    EXPECT_FALSE(hud->rangeUI->node()->ActiveSelf());
    hud->ShowPosition(WorldMapIndex(108, 100));
    EXPECT_TRUE(hud->rangeUI->node()->ActiveSelf());
}

}  // namespace
}  // namespace r47
