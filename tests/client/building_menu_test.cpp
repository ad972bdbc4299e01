// The building menu in the city takes a tap on its buttons at once, as a player gives it: while the
// camera glides to the building it was opened on, and the moment the menu comes to rest.
#include "app/scene_director.h"
#include "engine/render/camera.h"
#include "game/city/city_camera.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "tests/support/client/client_test.h"

namespace r47 {
namespace {

using SceneId = SceneDirector::SceneId;

// The harem's building, and the first button of its menu, which enters the lord's house.
constexpr std::string_view Harem = "129_1024_Harem";
constexpr std::string_view WayIn = "menu/slot0";

struct BuildingMenu : ClientTest, testing::WithParamInterface<Vector2Int> {
    static Handle<CameraTranslation> Glide() {
        return CitySceneManager::Instance()->mCityCamera->node()->GetComponent<CameraTranslation>();
    }

    // Whether the harem's house loads within a second.
    static bool EntersTheHarem() {
        for (int frame = 0; frame < 30; ++frame) {
            const SceneDirector& director = SceneDirector::Instance();
            if (director.IsLoading() || director.CurrentScene() == SceneId::Harem_6) {
                return true;
            }
            Pilot::Step();
        }
        return false;
    }

    static void BackToTheCity() {
        Pilot::WaitUntil([] { return !SceneDirector::Instance().IsLoading(); }, "the harem");
        for (int key = 0; key < 5 && SceneDirector::Instance().CurrentScene() != SceneId::MyCity;
             ++key) {
            Pilot::Back();
            Pilot::Wait(2);
        }
        ASSERT_EQ(SceneDirector::Instance().CurrentScene(), SceneId::MyCity);
        Pilot::Expect("MainCityWindow/bagBtn");
    }
};

// The harem's building is tapped where the city first shows it; the way in of its menu is tapped
// after as many frames as the glide has run, from each of them where the button stands clear of
// the city window up to the first where it stands still. Each tap enters the harem.
TEST_P(BuildingMenu, TheHaremsWayInTakesATapAtEachFrameOfTheGlideAndAsItComesToRest) {
    EnterCity();
    Pilot::Resize(GetParam());
    Pilot::Wait(1);
    const Vector3 opening = Glide()->node()->LocalPosition();
    std::optional<Vector2> was;
    int tapped = 0;
    bool still = false;
    for (int frames = 0; frames < 90 && !still; ++frames) {
        MyCityUIInterface::Instance()->HideTipMenu();
        Glide()->SetTarget(opening, true);
        Pilot::Step(2);
        const Handle<Node> building = FindReachable(Harem);
        ASSERT_TRUE(building);
        TapNode(building);
        Pilot::Step(frames);
        const List<Handle<Node>> shown = Select(WayIn);
        ASSERT_FALSE(shown.IsEmpty()) << "at frame " << frames;
        const Vector2 at = ScreenPointOf(shown[0]);
        still = was && glm::distance(at, *was) < 0.5F;
        was = at;
        if (!Reachable(shown[0])) {
            ASSERT_FALSE(still) << "the way in comes to rest under the city window";
            continue;
        }
        ++tapped;
        TapNode(shown[0]);
        ASSERT_TRUE(EntersTheHarem()) << "the tap at frame " << frames << " was lost";
        BackToTheCity();
    }
    EXPECT_TRUE(still);
    EXPECT_GT(tapped, 10);
}

INSTANTIATE_TEST_SUITE_P(, BuildingMenu,
                         testing::Values(Vector2Int{1280, 720}, Vector2Int{2340, 1080},
                                         Vector2Int{1024, 768}),
                         [](const testing::TestParamInfo<Vector2Int>& info) {
                             return Format("{0}x{1}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace r47
