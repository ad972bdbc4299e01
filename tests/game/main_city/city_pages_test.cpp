// The atlas pages that the city's main window draws from. The city is under every window, so
// the graphics driver keeps its pages for as long as the game runs: a button of another feature
// that lay on that feature's whole atlas brought a page of some hundred sprites for one icon.
#include "app/scene_director.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/main_city_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Some 26 MB of the driver's copies, at four bytes a pixel: the theme's page, the city's own and
// small pages of the other features' buttons and of the resources.
constexpr long long MostPixels = 6'500'000;

struct CityPages : GameTest {
    CityPages() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }
};

TEST_F(CityPages, TheMainWindowShownOrHiddenDrawsFromFewPixels) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    Settle();
    Dict<std::string, long long> pages;
    // Hidden buttons too: any of them may show while the city does.
    for (const Handle<Image>& image : window->node()->GetComponentsInChildren<Image>(Search::All)) {
        if (const Ref<Sprite>& sprite = image->ShownSprite(); sprite && sprite->texture) {
            const Texture& page = *sprite->texture;
            pages.GetOrAdd(page.name) = static_cast<long long>(page.Width()) * page.Height();
        }
    }
    long long pixels = 0;
    std::string named;
    for (const auto& [name, area] : pages) {
        pixels += area;
        named += Format(" {0} {1}", name, area);
    }
    EXPECT_LE(pixels, MostPixels) << named;
    EXPECT_TRUE(pages.ContainsKey("theme_atlas_0")) << named;
}

}  // namespace
}  // namespace r47
