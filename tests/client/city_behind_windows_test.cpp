// A box that opens over the city stands over the city, dimmed, with the city's window under it,
// whichever of the city's buttons opened it and however far the player goes on from it; a window
// that covers the screen hides the city, which comes back when it goes. What the player does on
// the box leaves the city, and the world map, behind it as they were.
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_map_control.h"
#include "tests/support/client/client_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct CityBehindWindows : ClientTest {
    // The city shows at the left edge of the screen, halfway down, beside any box in the middle:
    // dark under the masks of one box or two, but not black.
    static bool CityShows() {
        const Bitmap picture = Rendering::Capture();
        const Rgba pixel = picture.At(picture.Width() * 3 / 100, picture.Height() / 2);
        return pixel.r + pixel.g + pixel.b > 3 * 8;
    }

    static bool CityCameraOn() { return CitySceneManager::Instance()->mCityCamera->Enabled(); }

    static void ExpectTheCityBehind(std::string_view window) {
        Pilot::Expect(window);
        Pilot::Step(2);
        EXPECT_TRUE(CityCameraOn()) << window;
        EXPECT_TRUE(CityShows()) << window;
        EXPECT_FALSE(Select("MainCityWindow/bagBtn").IsEmpty()) << window;
        EXPECT_FALSE(CityWindowOnTop()) << window << " takes the presses meant for the city";
    }

    // The wheel turned over the box that `button` opens leaves the scene behind it as near as it
    // was (`near` reads how near its camera stands), and turned over the open scene once the box
    // has gone it brings it nearer.
    template <typename Near>
    static void ExpectTheWheelOverTheBoxToLeaveTheSceneAsNear(std::string_view button,
                                                              std::string_view box, int turns,
                                                              std::string_view openPoint,
                                                              Near near) {
        const float farthest = near();
        Pilot::Tap(button);
        Pilot::Expect(box);
        Pilot::Step(2);
        Pilot::Wheel("@0.03,0.5", turns);
        Pilot::Wait(1);
        EXPECT_EQ(near(), farthest) << box;
        Pilot::Back();
        Pilot::ExpectGone(box);
        Pilot::Wheel(openPoint, turns);
        Pilot::Wait(1);
        EXPECT_LT(near(), farthest) << "without " << box;
    }
};

TEST_F(CityBehindWindows, TheQuestsAndTheUpgradeOfABuildingOnWhichAnotherWaitsStandOverTheCity) {
    EnterCity();
    Pilot::Wait(1);
    ASSERT_TRUE(CityShows());

    Pilot::Tap("MainCityWindow/questsBtn");
    ExpectTheCityBehind("QuestsWindow");
    Pilot::Back();
    Pilot::ExpectGone("QuestsWindow");

    // The overview's buildings, the palace's upgrade, and the granary on which it waits.
    Pilot::Tap("MainCityWindow/overviewBtn");
    ExpectTheCityBehind("OverviewWindow");
    Pilot::Tap("OverviewWindow/\"Buildings\"");
    Pilot::Tap("OverviewWindow/row[0]/upgrade");
    ExpectTheCityBehind("BuildLevelUpWindow/\"Palace\"");
    Pilot::Tap("BuildLevelUpWindow/\"Go to\"");
    ExpectTheCityBehind("BuildLevelUpWindow/\"Granary\"");
    Pilot::Back();
    ExpectTheCityBehind("OverviewWindow");
    Pilot::Back();
    Pilot::ExpectGone("OverviewWindow");
    Pilot::Step(2);
    EXPECT_TRUE(CityWindowOnTop());
    EXPECT_TRUE(CityShows());
}

// The wheel zooms the open city, but turned over a box it reaches no further than the box: the
// city dimmed behind it is as near as it was.
TEST_F(CityBehindWindows, TheWheelOverABoxLeavesTheCityBehindItAsNearAsItWas) {
    EnterCity();
    ExpectTheWheelOverTheBoxToLeaveTheSceneAsNear(
        "MainCityWindow/questsBtn", "QuestsWindow", 4, "@0.03,0.5",
        [] { return CitySceneManager::Instance()->mCityCamera->orthographicSize; });
}

// So too on the world map, which the bag dims there.
TEST_F(CityBehindWindows, TheWheelOverABoxLeavesTheWorldMapBehindItAsNearAsItWas) {
    EnterCity();
    EnterWorldMap();
    ExpectTheWheelOverTheBoxToLeaveTheSceneAsNear(
        "MainCityWindow/bagBtn", "BackPackWindow", 3, "@0.5,0.5",
        [] { return WorldMapControl::MapManager()->_camera->GetComponent<Camera>()->fieldOfView; });
}

TEST_F(CityBehindWindows, AWindowThatCoversTheScreenHidesTheCityUntilItGoes) {
    EnterCity();
    Pilot::Tap("MainCityWindow/\"Generals\"");
    Pilot::Expect("Hero2Window");
    Pilot::Step(2);
    EXPECT_FALSE(CityCameraOn());
    EXPECT_TRUE(Select("MainCityWindow/bagBtn").IsEmpty());
    Pilot::Back();
    Pilot::ExpectGone("Hero2Window");
    Pilot::Step(2);
    EXPECT_TRUE(CityCameraOn());
    EXPECT_TRUE(CityWindowOnTop());
}

// The war chapters, which cover the screen, take the place of the quests' box: the city that the
// box kept drawn leaves sight with them, its camera off, and comes back under the box.
TEST_F(CityBehindWindows, AScreenOpenedFromABoxOverTheCityTakesTheCityOutOfSight) {
    EnterCity();
    Pilot::Tap("MainCityWindow/questsBtn");
    ExpectTheCityBehind("QuestsWindow");
    Pilot::Tap("QuestsWindow/item61006/go");
    Pilot::Expect("WarChapterWindow");
    Pilot::Step(2);
    EXPECT_FALSE(CityCameraOn());
    EXPECT_TRUE(Select("MainCityWindow/bagBtn").IsEmpty());
    Pilot::Back();
    Pilot::ExpectGone("WarChapterWindow");
    ExpectTheCityBehind("QuestsWindow");
}

// A box over the city, and a window that covers the screen over the box: the city leaves sight
// with it, and is drawn again under the box once it goes.
TEST_F(CityBehindWindows, AScreenOverABoxOverTheCityHidesTheCityUntilItGoes) {
    EnterCity();
    Pilot::Tap("MainCityWindow/questsBtn");
    ExpectTheCityBehind("QuestsWindow");
    UIManager::Instance().OpenWindow<MaskWindow>();
    Pilot::Step(2);
    EXPECT_FALSE(CityCameraOn());
    EXPECT_TRUE(Select("MainCityWindow/bagBtn").IsEmpty());
    UIManager::Instance().FinishWindow<MaskWindow>();
    ExpectTheCityBehind("QuestsWindow");
}

}  // namespace
}  // namespace r47
