// The city's smaller windows over the sample city: the building details, the choice of what to
// build on an empty land, the wall's panels and the resource boosts.
#include "app/scene_director.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/widgets/list_row.h"
#include "game/army/soldier_manager.h"
#include "game/city/building_manager.h"
#include "game/city/building_option.h"
#include "game/city/city_scene_manager.h"
#include "game/city/city_space.h"
#include "game/city/hospital_manager.h"
#include "game/city/my_city_ui_interface.h"
#include "game/city/warning_tower_manager.h"
#include "game/main_city/build_details_window.h"
#include "game/main_city/building_choose_window.h"
#include "game/main_city/city_openers.h"
#include "game/player/player_manager.h"
#include "game/tutorial/guide_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct CityWindows : GameTest {
    CityWindows() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    static CitySceneManager& Scene() { return *CitySceneManager::Instance(); }
    static Handle<CityBuildBase> View(int land) { return Scene().GetCityBuildBase(land); }
};

TEST_F(CityWindows, TheDetailsDescribeTheBuildingListItsLevelsAndLetGoOfTheCamera) {
    UIUtils::OpenBuildingDetailWindow(101, View(101));
    const Handle<BuildDetailsWindow> window =
        UIManager::Instance().FindWindow<BuildDetailsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->viewBuildingName->Text(), "Palace");
    EXPECT_TRUE(window->viewTab1->ActiveSelf());
    EXPECT_FALSE(window->viewTab2->ActiveSelf());
    // The palace's view has no detail of its level, so the short description stands in.
    EXPECT_EQ(window->viewBuildingDescriptionShort->Text(), "The seat of your rule.");

    window->ViewUiToggleGroup->Select(1);
    EXPECT_TRUE(window->viewTab2->ActiveSelf());
    EXPECT_FALSE(window->viewTab1->ActiveSelf());
    EXPECT_EQ(window->listView->DataCount(), 10);
    const Handle<BuildingDetailListViewItem> first =
        window->listView->ShownRow(0)->node()->GetComponentInChildren<BuildingDetailListViewItem>();
    EXPECT_EQ(first->viewlevel->Text(), "Lv.1");
    EXPECT_EQ(first->viewPower->Text(), "80");
    EXPECT_EQ(first->viewEffect->Text(), "Buildings up to Lv.1");
    window->ViewUiToggleGroup->Select(0);
    EXPECT_TRUE(window->viewTab1->ActiveSelf());

    // Whoever else listened to the tabs is let go with the window's own handler.
    window->ViewUiToggleGroup->OnSelect.Add(window, [](const std::string&) {});
    const Handle<Camera> camera = Scene().BuildDetailCamera->GetComponent<Camera>();
    EXPECT_TRUE(camera->node()->ActiveSelf());
    window->FinishWindow();
    Settle();
    EXPECT_TRUE(window->ViewUiToggleGroup->OnSelect.IsEmpty());
    EXPECT_FALSE(camera->node()->ActiveSelf());
}

TEST_F(CityWindows, AnEmptyLandOffersItsTypesInRowsNamedByTheirPlace) {
    Scene().GetCitySpace(120)->Click();
    const Handle<BuildingChooseWindow> window =
        UIManager::Instance().FindWindow<BuildingChooseWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(MyCityUIInterface::Instance()->SelectedSpaceId(), 120);
    EXPECT_EQ(window->buildingOpentionListView->DataCount(), 4);
    const List<Ref<Node>>& children = window->buildingOpentionListView->content->Children();
    ASSERT_GE(children.Count(), 5);
    // The first child is the list's template line; each row is named by its place all the same.
    for (int index = 1; index < children.Count(); ++index) {
        EXPECT_EQ(children[index]->name, ToString(index));
    }
    const Handle<BuildingOpention> third = children[3]->GetComponentInChildren<BuildingOpention>();
    EXPECT_EQ(third->txt_name->Text(), "Quarry");

    MyCityUIInterface::Instance()->HideBuildingChoose();
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<BuildingChooseWindow>());
    EXPECT_EQ(MyCityUIInterface::Instance()->SelectedSpaceId(), 0);
}

}  // namespace
}  // namespace r47
