// The city's smaller windows over the sample city: the building details, the choice of what to
// build on an empty land, the wall's panels and the resource boosts.
#include "app/scene_director.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/scroller.h"
#include "engine/widgets/slider.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/drill_ground/formation_display.h"
#include "game/city/building_kinds.h"
#include "game/city/building_option.h"
#include "game/city/city_space.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/common/city/wall_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/city/tip_ui.h"
#include "game/common/faces/main_city.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/build_details_window.h"
#include "game/main_city/windows/building_choose_window.h"
#include "game/main_city/windows/city_skin_window.h"
#include "game/main_city/windows/main_city_mail_pop_window.h"
#include "game/main_city/windows/main_city_pop_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/queue_content.h"
#include "game/main_city/windows/res_add_buff_window.h"
#include "game/main_city/windows/wall_def_window.h"
#include "game/main_city/windows/wall_windows.h"
#include "game/main_city/windows/warning_tower_window.h"
#include "net/wire/army.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct CityWindows : GameTest {
    CityWindows() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    static CitySceneManager& Scene() { return *CitySceneManager::Instance(); }
    static Handle<CityBuildBase> View(int land) { return Scene().GetCityBuildBase(land); }

    template <class T>
    static List<Ref<T>> Sent() {
        return Session().server->Received<T>();
    }

    // Where a switch's gold plate stands, over its first position or its second.
    static int SwitchShows(const Handle<TagSwitchButton>& button) {
        const float x = button->tagValue->node()->Parent()->LocalPosition().x;
        return std::abs(x - button->btns[1]->node()->Parent()->LocalPosition().x) < 0.5F ? 1 : 0;
    }
};

TEST_F(CityWindows, TheSettingsMenuShowsTheEntriesOfItsTableInTheirOrder) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city);
    const MainCityPopBtnGroup& group = city->popWindow->popBtns[0];
    EXPECT_EQ(group.ShowBtn().Select([](const Handle<Node>& button) { return button->name; }),
              (List<std::string>{"settingsBtn", "vipBtn", "lordBtn", "rankBtn", "rankFightBtn",
                                 "officialBtn", "palaceBtn", "bountyBtn"}));
    Pilot::Await(city->popWindow->Open(group.OpenBtn));
    EXPECT_EQ(city->popWindow->imgback->node()->SizeDelta(), MainCityPopWindow::PanelSize(8));
}

// The menu opens above its button at the bottom bar's right end and keeps clear of the events down
// the right edge and of their names, on the screen, at 16:9, on a long phone, at 16:10 and at 4:3.
TEST_F(CityWindows, TheSettingsMenuOpensClearOfTheEventsDownTheRightEdge) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city);
    const MainCityPopBtnGroup& group = city->popWindow->popBtns[0];
    const Handle<Node> events = city->node()->FindDescendant("events");
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(2340, 1080),
                                   Vector2Int(1280, 800), Vector2Int(1024, 768)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        Pilot::Await(city->popWindow->Open(group.OpenBtn));
        const Rect panel = Canvases::ScreenRect(city->popWindow->imgback->node());
        const Rect opener = Canvases::ScreenRect(group.OpenBtn);
        EXPECT_GE(panel.x, 0);
        EXPECT_GE(panel.y, opener.y + opener.height / 2);
        int shown = 0;
        for (const Ref<Node>& button : events->Children()) {
            if (!button->ActiveSelf()) {
                continue;
            }
            ++shown;
            EXPECT_FALSE(panel.Overlaps(Canvases::ScreenRect(button))) << button->name;
            const Handle<Node> plate = button->FindDescendant("plate");
            if (plate && plate->ActiveInHierarchy()) {
                EXPECT_FALSE(panel.Overlaps(Canvases::ScreenRect(plate))) << button->name;
            }
        }
        EXPECT_GT(shown, 3);
        Pilot::Await(city->popWindow->Hide());
    }
}

// Shows every button of the folded events; then at the screen's size, a long phone's and 4:3 opens
// the fold, has `check` look at its open panel, and folds it again.
void AtEachSizeWithEveryFoldedEventOpen(const Handle<Node>& fold,
                                        FunctionRef<void(const Handle<Node>& panel)> check) {
    const Handle<Node> panel = fold->FindDescendant("group");
    for (const Ref<Node>& button : panel->Children()) {
        button->SetActive(true);
    }
    for (const Vector2Int& size :
         {Vector2Int(1280, 720), Vector2Int(2340, 1080), Vector2Int(1024, 768)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(0.5F);
        Pilot::Tap("MainCityWindow/moreFold/opener");
        Pilot::Wait(0.5F);
        ASSERT_TRUE(panel->ActiveSelf());
        check(panel);
        Pilot::Tap("MainCityWindow/moreFold/opener");
        Pilot::Wait(0.5F);
    }
}

// The folded events open beside their opener and further left where they would lie over another
// button of the column, as the new lord's week of goals at the top of the next column does under
// a full panel.
TEST_F(CityWindows, TheMoreEventsOpenClearOfTheOtherEventButtons) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city);
    const Handle<Node> events = city->node()->FindDescendant("events");
    const Handle<Node> fold = events->FindDescendant("moreFold");
    const Handle<Node> week = events->FindDescendant("sevenDayBtn");
    ASSERT_TRUE(fold && week);
    week->SetActive(true);
    AtEachSizeWithEveryFoldedEventOpen(fold, [&](const Handle<Node>& panel) {
        const Rect area = Canvases::ScreenRect(panel);
        EXPECT_GE(area.x, 0);
        int beside = 0;
        for (const Ref<Node>& button : events->Children()) {
            if (!button->ActiveSelf() || Handle<Node>(button) == fold) {
                continue;
            }
            ++beside;
            EXPECT_FALSE(area.Overlaps(Canvases::ScreenRect(button))) << button->name;
        }
        EXPECT_GT(beside, 3);
    });
}

// Expects each time that a button of `buttons` shows beside its name to stand under that name, in
// its button's own column, clear of every button and name of the grid: it reads as the time of the
// button whose name it is under. Gives how many it found.
int ExpectTimesUnderTheirNames(const Handle<Node>& buttons) {
    int times = 0;
    const List<Ref<Node>> shown =
        buttons->Children().Where([](const Ref<Node>& button) { return button->ActiveSelf(); });
    for (const Ref<Node>& button : shown) {
        const Handle<Node> plate = button->FindDescendant("plate");
        if (!plate) {
            continue;
        }
        for (const Handle<Label>& time : button->GetComponentsInChildren<Label>(Search::All)) {
            if (time->node()->IsChildOf(plate)) {
                continue;
            }
            ++times;
            time->node()->SetActive(true);
            time->SetText("00:49:57");
            const Rect box = Canvases::ScreenRect(time->node());
            const Rect name = Canvases::ScreenRect(plate);
            const Rect own = Canvases::ScreenRect(button);
            EXPECT_LE(box.y + box.height, name.y + 0.5F) << button->name << " under its name";
            EXPECT_NEAR(box.x + box.width / 2, own.x + own.width / 2, 1) << button->name;
            for (const Ref<Node>& other : shown) {
                const Handle<Node> otherName = other->FindDescendant("plate");
                EXPECT_FALSE(box.Overlaps(Canvases::ScreenRect(other)))
                    << button->name << "'s time over " << other->name;
                EXPECT_FALSE(otherName && box.Overlaps(Canvases::ScreenRect(otherName)))
                    << button->name << "'s time over the name of " << other->name;
            }
        }
    }
    return times;
}

// The rank fight's time in the menu behind More and the convoy's among the folded events stand
// under the names of their buttons, clear of the others.
TEST_F(CityWindows, TheTimesOfTheMenusButtonsStandUnderTheirNames) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city);
    const MainCityPopBtnGroup& group = city->popWindow->popBtns[0];
    Pilot::Await(city->popWindow->Open(group.OpenBtn));
    Settle();
    EXPECT_EQ(ExpectTimesUnderTheirNames(city->popWindow->imgback->node()), 1);
    Pilot::Await(city->popWindow->Hide());

    // Every button of the group shown, on the screen, a long phone and at 4:3, the whole panel
    // stays below the bar across the top.
    AtEachSizeWithEveryFoldedEventOpen(
        city->node()->FindDescendant("moreFold"), [&](const Handle<Node>& panel) {
            EXPECT_GE(ExpectTimesUnderTheirNames(panel), 1);
            const Rect top = Canvases::ScreenRect(city->node()->FindDescendant("TopUpdate"));
            EXPECT_FALSE(Canvases::ScreenRect(panel).Overlaps(top));
        });
}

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
    // The renamed template still gives the rows of the next showing.
    window->Show({1017, 1016});
    EXPECT_EQ(window->buildingOpentionListView->DataCount(), 2);
    const List<Handle<ListRow>>& rows = window->buildingOpentionListView->ShownRows();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0]->node()->GetComponentInChildren<BuildingOpention>()->txt_name->Text(),
              "Lumber Camp");

    MyCityUIInterface::Instance()->HideBuildingChoose();
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<BuildingChooseWindow>());
    EXPECT_EQ(MyCityUIInterface::Instance()->SelectedSpaceId(), 0);

    // Opened again, the list still finds its template line under the name it was given.
    Scene().GetCitySpace(120)->Click();
    Settle();
    const Handle<BuildingChooseWindow> again =
        UIManager::Instance().FindWindow<BuildingChooseWindow>();
    ASSERT_TRUE(again);
    Pilot::Expect("BuildingChooseWindow/\"Quarry\"");
}

TEST_F(CityWindows, ARefusedBuildTellsTheServersCode) {
    // The palace's land carries a building already.
    MyCityUIInterface::Instance()->ShowBuildingChoose({1017}, 101);
    Settle();
    const Handle<BuildingChooseWindow> window =
        UIManager::Instance().FindWindow<BuildingChooseWindow>();
    ASSERT_TRUE(window);
    const List<Handle<ListRow>>& rows = window->buildingOpentionListView->ShownRows();
    ASSERT_EQ(rows.Count(), 1);
    rows[0]->node()->GetComponentInChildren<BuildingOpention>()->Click();
    Pilot::Expect("~\"could not be started: 5\"");
    EXPECT_TRUE(UIManager::Instance().FindWindow<BuildingChooseWindow>());
}

// The condition of the cloud at the city's right edge stands on the screen over its cloud, and
// left of the main window's buttons down that edge and of their names, where they would cover its
// words: at 16:10 it comes beside the name of the button of more events. It is narrow enough to
// leave the prison beside the cloud in sight.
TEST_F(CityWindows, TheCloudsConditionStaysOnTheScreenOverItsCloudClearOfTheButtons) {
    const Handle<Node> tip = MyCityUIInterface::Instance()->BuildingLockSpaceDic.GetOr(2);
    ASSERT_TRUE(tip);
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(1024, 768),
                                   Vector2Int(1280, 800), Vector2Int(2340, 1080)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(0.2F);
        const float width = static_cast<float>(Screen::Size().x);
        const Rect box = Canvases::ScreenRect(tip);
        // Clear of the bars, it shows.
        const Handle<CanvasGroup> group = tip->GetComponent<CanvasGroup>();
        EXPECT_TRUE(!group || group->Alpha() > 0);
        EXPECT_LE(box.x + box.width, width + 0.5F);
        EXPECT_GE(box.x, -0.5F);
        const Handle<TipLockBuildingSpace> follower = tip->GetComponent<TipLockBuildingSpace>();
        const float cloud =
            follower->sceneCamera->WorldToScreenPoint(follower->target->Position()).x;
        EXPECT_GE(std::min(cloud, width), box.x - 0.5F);
        const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
        ASSERT_TRUE(city);
        int beside = 0;
        for (const Ref<Node>& button : city->node()->FindDescendant("events")->Children()) {
            Rect rect = Canvases::ScreenRect(button);
            if (const Handle<Node> name = button->FindDescendant("plate")) {
                const Rect plate = Canvases::ScreenRect(name);
                rect = Rect::FromCorners(glm::min(rect.Min(), plate.Min()),
                                         glm::max(rect.Max(), plate.Max()));
            }
            if (button->ActiveSelf() && rect.y < box.y + box.height &&
                box.y < rect.y + rect.height) {
                ++beside;
                EXPECT_LE(box.x + box.width, rect.x + 0.5F) << button->name;
                // Pushed off its cloud, no farther than the button asks.
                if (std::abs(box.x + box.width / 2 - cloud) > 1) {
                    EXPECT_GT(box.x + box.width, rect.x - 2) << button->name;
                }
            }
        }
        // At 16:9 and 16:10 the buttons stand beside it; at 4:3 it lies below them.
        if (size.x == 1280) {
            EXPECT_GT(beside, 0);
        }
        // The prison, the building nearest the cloud, stays in sight beside it.
        const Handle<Node> prison = Scene().go_CitySpaceParent->FindDescendant("citySpaceID_113");
        ASSERT_TRUE(prison);
        const float building = follower->sceneCamera->WorldToScreenPoint(prison->Position()).x;
        EXPECT_GT(box.x, building + 40 * width / 1280) << "over the prison";
    }
}

TEST_F(CityWindows, TheGarrisonsOrdersSendOneSettingAtATimeAndGoWithItsEditor) {
    Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HeroTrainManager,
          DrillGroundManager, WallManager>();
    Push(wire::SC_WallArmyInfo{.info = Share(wire::WallSetInfo{.autoSold = 1, .battleSort = 0})});
    const Handle<WallArmyWindow> panel = UIManager::Instance().FindWindow<WallArmyWindow>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(UIManager::Instance().FindWindow<DrillGroundWindow>());
    EXPECT_EQ(SwitchShows(panel->autoSoldier), 1);
    EXPECT_EQ(SwitchShows(panel->priority), 0);
    // A value that no position shows leaves the switch alone.
    panel->InitSwitch(7, -3);
    EXPECT_EQ(SwitchShows(panel->autoSoldier), 1);

    panel->OnClick_AutoSoldier(0);
    panel->OnClick_Priority(1);
    Settle();
    Pilot::Wait(0.5F);
    const List<Ref<wire::CS_WallArmySet>> sent = Sent<wire::CS_WallArmySet>();
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent[0]->info->autoSold, 0);
    EXPECT_EQ(sent[0]->info->battleSort, -1);
    EXPECT_EQ(sent[1]->info->autoSold, -1);
    EXPECT_EQ(sent[1]->info->battleSort, 1);
    EXPECT_EQ(SwitchShows(panel->autoSoldier), 0);
    EXPECT_EQ(SwitchShows(panel->priority), 1);

    // A second push while the orders stand opens nothing more; closing the editor takes them.
    Push(wire::SC_WallArmyInfo{.info = Share(wire::WallSetInfo{.autoSold = 0})});
    EXPECT_EQ(SwitchShows(panel->autoSoldier), 0);
    UIManager::Instance().FindWindow<DrillGroundWindow>()->FinishWindow();
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<WallArmyWindow>(); },
                     "the orders to go");
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<DrillGroundWindow>(); },
                     "the editor to go");
}

// The orders stand beside the editor, clear of every point of its formation, on the screen, a
// long phone and at 4:3, where they lay over the right-hand points.
TEST_F(CityWindows, TheGarrisonsOrdersStandClearOfTheFormationsPointsOnThreeScreens) {
    Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HeroTrainManager,
          DrillGroundManager, WallManager>();
    Push(wire::SC_WallArmyInfo{.info = Share(wire::WallSetInfo{.autoSold = 1, .battleSort = 0})});
    const Handle<WallArmyWindow> panel = UIManager::Instance().FindWindow<WallArmyWindow>();
    const Handle<DrillGroundWindow> editor = UIManager::Instance().FindWindow<DrillGroundWindow>();
    ASSERT_TRUE(panel && editor);
    const Handle<Node> orders = panel->node()->FindDescendant("mainRoot");
    for (const Vector2Int& size :
         {Vector2Int(1280, 720), Vector2Int(2340, 1080), Vector2Int(1024, 768)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(0.5F);
        const Rect placed = Canvases::ScreenRect(orders);
        ASSERT_FALSE(editor->_formation->_formationPos.IsEmpty());
        for (const Handle<Node>& point : editor->_formation->_formationPos) {
            EXPECT_FALSE(placed.Overlaps(Canvases::ScreenRect(point))) << point->Path();
        }
    }
}

TEST_F(CityWindows, AFullWallNeedsNoRepairAndSupportAsksBeforePassingAHundred) {
    Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, WallManager>();
    Pilot::Await(Manager<WallManager>().Send_RequestData());
    const Handle<WallDefWindow> window = UIManager::Instance().FindWindow<WallDefWindow>();
    ASSERT_TRUE(window);
    const int full = window->wallDefine->defenseNum;
    const int step = window->flyAddCost.y;
    ASSERT_GT(step, 1);
    const auto show = [&](int hp, int fly) {
        window->Init(Share(wire::SC_WallDefenseInfo{
            .data = Share(wire::WallDefenseData{
                .normalFreeTime = UIUtils::ClientTimeMillisecond() + 60'000, .hp = hp}),
            .currFly = fly}));
    };

    // Full: no countdown even with the rest still running, a grey quick repair, and a tip.
    show(full, 0);
    EXPECT_FALSE(window->fastBtnCountdownObj->ActiveSelf());
    window->OnClick_Repair(1);
    Pilot::Expect("~\"full durability\"");
    EXPECT_TRUE(Sent<wire::CS_WallDefenseFix>().IsEmpty());
    show(full - 1, 0);
    EXPECT_TRUE(window->fastBtnCountdownObj->ActiveSelf());

    show(full, 100);
    window->OnAddClick();
    Pilot::Expect("~\"meter is full\"");
    show(full, 101 - step);
    window->OnAddClick();
    Pilot::Tap("MsgWindow/\"Cancel\"");
    Settle();
    EXPECT_TRUE(Sent<wire::CS_BuyWallFly>().IsEmpty());
    // Up to a hundred exactly, it buys without asking.
    show(full, 100 - step);
    window->OnAddClick();
    Pilot::WaitUntil([] { return !Sent<wire::CS_BuyWallFly>().IsEmpty(); }, "the purchase");
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
}

// A repair that the server takes shows on the open wall: its durability and the wait for the next
// free repair.
TEST_F(CityWindows, ARepairThatTheServerTakesShowsOnTheOpenWall) {
    Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, WallManager>();
    Pilot::Await(Manager<WallManager>().Send_RequestData());
    const Handle<WallDefWindow> window = UIManager::Instance().FindWindow<WallDefWindow>();
    ASSERT_TRUE(window);
    const std::string before = window->hpCount->Text();
    ASSERT_FALSE(window->fastBtnCountdownObj->ActiveSelf());

    Pilot::Await(Manager<WallManager>().Send_Repair(1));
    EXPECT_NE(window->hpCount->Text(), before);
    EXPECT_TRUE(window->fastBtnCountdownObj->ActiveSelf());
}

TEST_F(CityWindows, ARepairsCostMarksWhatIsShortAndItsConfirmationRunsOnce) {
    const Handle<WallRepairWindow> window =
        UIManager::Instance().OpenWindow<WallRepairWindow>(PopUp);
    ASSERT_EQ(window->costs.Count(), 5);
    const int grain = UIUtils::GetItemNumByConfigId(13);
    window->SetCost(window->costs[1], 1, grain + 1);
    EXPECT_TRUE(window->costs[1].btn->ActiveSelf());
    EXPECT_EQ(window->costs[1].yes->sprite()->name, "TY097_Cha01");
    window->SetCost(window->costs[1], 1, grain);
    EXPECT_FALSE(window->costs[1].btn->ActiveSelf());
    EXPECT_EQ(window->costs[1].yes->sprite()->name, "TY096_GouXuan02");
    EXPECT_EQ(window->costs[1].cost->Text(),
              UIUtils::ResourceFormatByInt(grain) + "/" + UIUtils::ResourceFormatByInt(grain));

    int confirmed = 0;
    window->callback = {window, [&confirmed] { ++confirmed; }};
    window->OnClick_Confirm();
    Settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<WallRepairWindow>());
}

TEST_F(CityWindows, ARepairOptionCountsDownAndItsQuickRepairAsksFirst) {
    Enter<PlayerManager, BuildingManager, WallManager>();
    const Handle<WallDefItem> item =
        AC_UI::GetAssetFromUI<Node>("WallDefItem", UICanvasRoot::Instance()->StaticUI)
            ->GetComponent<WallDefItem>();
    Settle();
    EXPECT_TRUE(item->manager);
    // The time shows at once, and each second after.
    item->SetTime(3 * 60);
    EXPECT_EQ(item->countDown->Text(), UIUtils::ToTimespanFormatStrInShort(3 * 60, false));
    EXPECT_EQ(item->countTime, 3 * 60 - 1);
    Pilot::Wait(1.1F);
    EXPECT_EQ(item->countTime, 3 * 60 - 2);
    item->SetTime(3);
    Pilot::Wait(3.1F);
    EXPECT_EQ(item->countTime, 0);
    item->node()->SetActive(false);
    EXPECT_FALSE(item->timer);

    item->repairCost->SetText("120");
    item->OnClick_QuickRepair();
    Pilot::Tap("MsgWindow/~\"Spend 120\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::WaitUntil([] { return !Sent<wire::CS_WallDefenseFix>().IsEmpty(); }, "the repair");
    EXPECT_EQ(Sent<wire::CS_WallDefenseFix>()[0]->fixType, 2);
}

struct ResourceBoosts : GameTest {
    ResourceBoosts() { Enter<PlayerManager, ItemManager>(); }

    static Handle<ResAddBuffWindow> Open(int resId) {
        const Handle<ResAddBuffWindow> window =
            UIManager::Instance().OpenWindow<ResAddBuffWindow>(PopUp);
        window->Show(resId);
        return window;
    }
};

TEST_F(ResourceBoosts, TheTableGivesEachResourceItsBoostsAndAFaultSpoilsItsRow) {
    TabtoyLoader::Config().ResBuffItem.Add(
        Share(ResBuffItemDefine{.resId = 9001, .addBuffItems = "99999,2411,2401"}));
    TabtoyLoader::Config().ResBuffItem.Add(
        Share(ResBuffItemDefine{.resId = 9002, .addBuffItems = "2401,x"}));
    EXPECT_EQ(ResAddBuffWindow::BoostItems(13), (List<int>{2401, 2402}));
    // An id that is no item is passed over; a piece that is no number spoils the whole row.
    EXPECT_EQ(ResAddBuffWindow::BoostItems(9001), (List<int>{2411, 2401}));
    TestLog::ExpectError("ResBuffItem.xls中resId为9002");
    EXPECT_TRUE(ResAddBuffWindow::BoostItems(9002).IsEmpty());
    EXPECT_TRUE(ResAddBuffWindow::BoostItems(10).IsEmpty());
}

TEST_F(ResourceBoosts, ASkinsBonusShowsItsValueAndABonusWithoutADivisorIsAnError) {
    const Handle<Node> row =
        AC_UI::GetAssetFromUI<Node>("CitySkinBuffListItem", UICanvasRoot::Instance()->StaticUI);
    const Handle<CitySkinBuffListItem> item = row->GetComponent<CitySkinBuffListItem>();
    item->SetData(Any(TabtoyLoaderExtension::ToAdditiveDefine.Find(93601)));
    EXPECT_EQ(item->buffName->Text(), "Grain production +20%");
    EXPECT_EQ(item->buffValue->Text(), "+20%");
    item->define = Share(AdditiveDefine{.id = 77, .value = 5, .descId = 93730, .format = 0});
    EXPECT_THROW(item->UpdateUI(), Error);
}

TEST(ResAddBuffItem, KeepsTheCountWithinWhatIsHeldInOneCorrection) {
    struct Case {
        std::string typed;
        int held;
        std::string shown;
    };
    const Case cases[] = {
        {"50", 12, "12"}, {"0", 12, "1"}, {"", 12, "1"}, {"-4", 12, "1"},
        {"x", 12, "1"},   {"7", 12, "7"}, {"3", 0, "1"}, {"0", 0, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResAddBuffItem::CorrectedCount(c.typed, c.held), c.shown)
            << '"' << c.typed << "\" holding " << c.held;
    }
}

TEST_F(ResourceBoosts, ARunningBoostShowsItsTimeAndAUseRefillsTheRows) {
    Push(wire::SC_CommonBuffList{
        .buffData = {Share(wire::CommonBuffData{.buffId = 21, .time = 3600, .itemId = 2401})}});
    const Handle<ResAddBuffWindow> window = Open(13);
    EXPECT_EQ(window->Tittle->Text(), "Grain");
    ASSERT_EQ(window->_rows.Count(), 2);
    const Handle<ResAddBuffItem> lesser = window->_rows[0];
    const Handle<ResAddBuffItem> great = window->_rows[1];
    EXPECT_EQ(lesser->_itemId, 2401);
    EXPECT_TRUE(lesser->InBuffItems[0]->ActiveSelf());
    EXPECT_NEAR(lesser->_time.Value(), 3600, 2);
    EXPECT_EQ(lesser->timeTxt->Text(), UIUtils::ToTimespanFormatStr(lesser->_time.Value(), false));
    EXPECT_TRUE(lesser->numInput->node()->ActiveSelf());
    // The great one goes one at a time, and is not held.
    EXPECT_FALSE(great->InBuffItems[0]->ActiveSelf());
    EXPECT_FALSE(great->numInput->node()->ActiveSelf());

    lesser->numInput->SetText("50");
    EXPECT_EQ(lesser->numInput->Text(), "6");
    // Emptied to type anew, the field waits for the typing to end.
    lesser->numInput->SetText("");
    EXPECT_EQ(lesser->numInput->Text(), "");
    lesser->numInput->onEndEdit.Invoke("");
    EXPECT_EQ(lesser->numInput->Text(), "1");
    lesser->numInput->SetText("2");
    lesser->OnUseBtnClick();
    Pilot::WaitUntil([&] { return lesser->_itemNum == 4; }, "the bag to follow");
    EXPECT_EQ(window->_rows.Count(), 2);
    EXPECT_EQ(window->_rows[0]->numInputS, "2");
    EXPECT_EQ(window->_rows[0]->itemNumTxt->Text(), "4");
    // The sandbox starts the buff anew: two items of eight hours each.
    EXPECT_NEAR(window->_rows[0]->_time.Value(), 2 * 28800, 2);

    // Holding none, a count ends as 1, and the use shows where the item is found.
    great->numInput->SetText("5");
    EXPECT_EQ(great->numInput->Text(), "1");
    great->OnUseBtnClick();
    EXPECT_TRUE(UIManager::Instance().FindWindow("ItemDetailWindow"));
}

TEST_F(ResourceBoosts, EachRowKeepsItsItemOverARefreshAndAnEndedBoostLeavesNoTimeBehind) {
    const auto running = wire::SC_CommonBuffList{
        .buffData = {Share(wire::CommonBuffData{.buffId = 21, .time = 3600, .itemId = 2401})}};
    Push(running);
    const Handle<ResAddBuffWindow> window = Open(13);
    const Handle<ResAddBuffItem> lesser = window->_rows[0];
    lesser->numInput->SetText("3");
    Push(running);
    // The row that the count was typed in still shows the same item, and the time stays there.
    ASSERT_EQ(window->_rows.Count(), 2);
    EXPECT_EQ(window->_rows[0], lesser);
    EXPECT_EQ(lesser->numInput->Text(), "3");
    EXPECT_EQ(window->_rows[1]->timeTxt->Text(), "");

    Push(wire::SC_CommonBuffList{});
    EXPECT_FALSE(lesser->InBuffItems[0]->ActiveSelf());
    EXPECT_EQ(lesser->timeTxt->Text(), "");
    EXPECT_EQ(lesser->slider->Value(), 0);
}

struct QueueRows : GameTest {};

TEST_F(QueueRows, ListLastingOpenBusySlotsFirstThenById) {
    const auto slot = [](int id, int state, bool busy) {
        auto queue = New<FunctionQueue>(Share(wire::QueueInfo{.id = id, .state = state}));
        if (busy) {
            queue->data = Share(wire::Queue{.state = wire::QueueState::QsUpgrade});
        }
        return queue;
    };
    // Slot 2 is lent for a time; the others last. Locked slots go after open ones, idle after busy.
    const List<Ref<FunctionQueue>> sorted =
        QueueContent::SortedSlots({slot(2, 0, true), slot(7, 1, false), slot(6, 0, false),
                                   slot(5, 0, true), slot(1, 0, false)});
    EXPECT_EQ(sorted.Select([](const Ref<FunctionQueue>& each) { return each->id(); }),
              (List<int>{5, 1, 6, 7, 2}));
}

TEST_F(CityWindows, TheQueueBarCountsEachKindAndGlowsOverAKindWithASlotFree) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    Settle();
    const Handle<QueueContent> bar = window->queueContent;
    // A builder at work on the academy; the lent builder's time is over; the third army slot is
    // locked.
    Push(wire::SC_Queues{
        .queues = {Share(wire::Queue{.state = wire::QueueState::QsUpgrade,
                                     .typeId = 106,
                                     .type = wire::QueueType::QtUpgrade})},
        .info = {Share(wire::QueueInfo{.id = 1}), Share(wire::QueueInfo{.id = 2, .overtime = 1}),
                 Share(wire::QueueInfo{.id = 3}), Share(wire::QueueInfo{.id = 4}),
                 Share(wire::QueueInfo{.id = 5}), Share(wire::QueueInfo{.id = 7, .state = 1})}});
    EXPECT_EQ(bar->buidlingCountTxt->Text(), "1/2");
    EXPECT_EQ(bar->kejiCountTxt->Text(), "0/1");
    EXPECT_EQ(bar->xingjunTxt->Text(), "0/2");
    EXPECT_EQ(bar->zhenchaTxt->Text(), "0/1");
    // Folded away, no tab is marked; every kind with an open slot free glows, and the builders'
    // only free slot has run out.
    EXPECT_TRUE(bar->IsOut());
    EXPECT_FALSE(
        bar->tabBtns.Exists([](const Handle<Node>& marker) { return marker->ActiveSelf(); }));
    EXPECT_EQ(bar->tabEffects.Select([](const Handle<Node>& glow) { return glow->ActiveSelf(); }),
              (List<bool>{false, true, true, true}));

    // The research tab is chosen, marked, unfolded and no longer glows.
    bar->TabBtnClick(1);
    EXPECT_FALSE(bar->IsOut());
    EXPECT_TRUE(bar->tabBtns[1]->ActiveSelf());
    EXPECT_FALSE(bar->tabEffects[1]->ActiveSelf());
    EXPECT_EQ(bar->queueOptionItemsList.Count(), 1);
    EXPECT_FALSE(bar->autoToolBaner->ActiveSelf());

    // The builders' tab lists the busy slot first, and shows the banner of automatic building.
    bar->TabBtnClick(0);
    ASSERT_EQ(bar->queueOptionItemsList.Count(), 2);
    EXPECT_EQ(bar->queueOptionItemsList[0]->data->id(), 1);
    EXPECT_TRUE(bar->GetQueueItem(1, 1003));
    EXPECT_TRUE(bar->autoToolBaner->ActiveSelf());

    // Folded away, the rows are out of sight and still there for the tutorial to point at.
    bar->HideQueueContent();
    EXPECT_TRUE(bar->IsOut());
    EXPECT_FALSE(bar->tabBtns[0]->ActiveSelf());
    EXPECT_FALSE(bar->queuePoolParent->ActiveSelf());
    EXPECT_TRUE(bar->GetQueueItem(1, 1003));
}

// A new lord's lent builder is locked behind a VIP level: its two lines of words stand above the
// count-down to the end of the loan, which has the bottom of the row to itself.
TEST_F(CityWindows, ALockedLentBuildersWordsStandClearOfItsCountDown) {
    const Handle<QueueContent> bar =
        UIManager::Instance().FindWindow<MainCityWindow>()->queueContent;
    const std::int64_t inTwoDays = UIUtils::ClientTimeMillisecond() + 2 * 86'400'000LL;
    Push(wire::SC_Queues{
        .info = {Share(wire::QueueInfo{.id = 1}),
                 Share(wire::QueueInfo{.id = 2, .state = 1, .overtime = inTwoDays})}});
    bar->TabBtnClick(0);
    Settle();
    const Handle<QueueOptionItem> row = bar->queueOptionItemsList.Find(
        [](const Handle<QueueOptionItem>& each) { return each->data->id() == 2; });
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->go_lock->ActiveInHierarchy());
    ASSERT_TRUE(row->activityTime->node()->ActiveInHierarchy());
    EXPECT_EQ(row->lockTxt->Text(), "Lent to lords of VIP 3.");
    const Rect words = Canvases::ScreenRect(row->lockTxt->node());
    const Rect countDown = Canvases::ScreenRect(row->activityTime->node());
    EXPECT_FALSE(words.Overlaps(countDown))
        << words.y << "+" << words.height << " and " << countDown.y << "+" << countDown.height;
    EXPECT_LE(row->lockTxt->PreferredHeight(), words.height + 1);
}

// A busy row shows its work and the time left whole and apart, for every kind of work and with a
// count-down of days, beside whichever button the work has.
TEST_F(CityWindows, ABusyRowsWorkAndTimeLeftStandWholeAndApart) {
    const Handle<QueueContent> bar =
        UIManager::Instance().FindWindow<MainCityWindow>()->queueContent;
    const std::int64_t inTwoDays = UIUtils::ClientTimeMillisecond() + 2 * 86'400'000LL - 1000;
    List<Ref<wire::QueueInfo>> info;
    for (int id = 1; id <= 8; ++id) {
        info.Add(Share(wire::QueueInfo{.id = id}));
    }
    using enum wire::QueueState;
    for (const wire::QueueState state :
         {QsUpgrade, QsLearn, QsMarch, QsTrain, QsBack, QsSearch, QsDefCity, QsAttMon, QsMass}) {
        Push(wire::SC_Queues{.queues = {Share(wire::Queue{.state = state,
                                                          .time = inTwoDays,
                                                          .type = wire::QueueType::QtArmy,
                                                          .totalTime = 3 * 86'400})},
                             .info = info});
        bar->TabBtnClick(2);
        Settle();
        const Handle<QueueOptionItem> row = bar->queueOptionItemsList.Find(
            [](const Handle<QueueOptionItem>& each) { return each->data->data != nullptr; });
        ASSERT_TRUE(row) << static_cast<int>(state);
        ASSERT_TRUE(row->go_work->ActiveInHierarchy());
        ASSERT_FALSE(row->workTxt->Text().empty()) << static_cast<int>(state);
        ASSERT_GE(row->timeTxt->Text().size(), 8U) << row->timeTxt->Text();
        const Rect work = Canvases::ScreenRect(row->workTxt->node());
        const Rect time = Canvases::ScreenRect(row->timeTxt->node());
        EXPECT_FALSE(work.Overlaps(time))
            << row->workTxt->Text() << " and " << row->timeTxt->Text();
        EXPECT_FALSE(row->workTxt->Overflows()) << row->workTxt->Text();
        EXPECT_FALSE(row->timeTxt->Overflows()) << row->timeTxt->Text();
        for (const Handle<Node>& button : {row->btn_speedUp, row->btn_zhaohui, row->btn_find}) {
            if (button->ActiveSelf()) {
                EXPECT_FALSE(Canvases::ScreenRect(button).Overlaps(time)) << row->workTxt->Text();
            }
        }
        bar->HideQueueContent();
    }
}

// A slot counts as busy only while its work is neither idle nor nothing.
TEST_F(CityWindows, TheQueueBarCountsOnlyWorkUnderWay) {
    const Handle<QueueContent> bar =
        UIManager::Instance().FindWindow<MainCityWindow>()->queueContent;
    using enum wire::QueueState;
    for (const auto& [state, count] : List<std::pair<wire::QueueState, std::string>>{
             {QsUpgrade, "1/2"}, {QsIdel, "0/2"}, {QsNull, "0/2"}}) {
        Push(wire::SC_Queues{
            .queues = {Share(
                wire::Queue{.state = state, .typeId = 106, .type = wire::QueueType::QtUpgrade})},
            .info = {Share(wire::QueueInfo{.id = 1}), Share(wire::QueueInfo{.id = 2})}});
        EXPECT_EQ(bar->buidlingCountTxt->Text(), count) << static_cast<int>(state);
    }
}

// The bar opens on the kind of the first busy slot; the guards of the walls have no tab of
// their own and leave it folded on the builders.
TEST_F(CityWindows, TheQueueBarOpensOnTheFirstBusyKindThatHasATab) {
    const Handle<QueueContent> bar =
        UIManager::Instance().FindWindow<MainCityWindow>()->queueContent;
    const struct {
        wire::QueueType type;
        int tab;
        bool out;
    } cases[] = {{wire::QueueType::QtArmy, 2, false}, {wire::QueueType::QtArmydef, 0, true}};
    for (const auto& [type, tab, out] : cases) {
        List<Ref<wire::QueueInfo>> info;
        for (int id = 1; id <= 8; ++id) {
            info.Add(Share(wire::QueueInfo{.id = id}));
        }
        Push(wire::SC_Queues{
            .queues = {Share(wire::Queue{.state = wire::QueueState::QsMarch, .type = type})},
            .info = info});
        bar->currTabIndex = 0;
        bar->isOut = true;
        bar->AutoShowQueue();
        EXPECT_EQ(bar->currTabIndex, tab) << static_cast<int>(type);
        EXPECT_EQ(bar->IsOut(), out) << static_cast<int>(type);
    }
}

// Each showing of the bar starts at the top of its rows.
TEST_F(CityWindows, TheQueueBarShowsItsRowsFromTheTop) {
    const Handle<QueueContent> bar =
        UIManager::Instance().FindWindow<MainCityWindow>()->queueContent;
    bar->scrollRect->node()->GetComponent<LayoutElement>()->SetMaxHeight(60);
    bar->TabBtnClick(2);
    Pilot::Step(2);
    ASSERT_GE(bar->queueOptionItemsList.Count(), 2);
    bar->scrollRect->SetVerticalPosition(0);
    Pilot::Step(2);
    ASSERT_LT(bar->scrollRect->NormalizedPosition().y, 0.5F);
    bar->TabBtnClick(0);
    EXPECT_FLOAT_EQ(bar->scrollRect->NormalizedPosition().y, 1);
}

TEST_F(CityWindows, TheBannerTellsAFinishedResearchAndThenAFinishedTrainingEachForAWhile) {
    // A training waits to be told when a research finishes: the research comes first.
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    SoldierCampManager& camps = Manager<SoldierCampManager>();
    camps.currentTrainingData =
        Share(wire::SC_TrainingResult{.trainData = Share(wire::TrainingCampData{.position = 103})});
    camps.needShow = true;
    Push(wire::SC_LearnScienceResult{.scienceData =
                                         Share(wire::ScienceData{.scienceId = 1001, .level = 3})});
    Settle();
    const Handle<MainCityMailPopWindow> banner = window->mailPopWindow;
    ASSERT_TRUE(banner->node()->ActiveSelf());
    EXPECT_EQ(banner->title->Text(), "Research complete");
    EXPECT_EQ(banner->content->Text(), "Sharpened Blades has reached Lv.3.");
    EXPECT_FALSE(Manager<ScienceManager>().needShow);
    EXPECT_TRUE(Manager<SoldierCampManager>().needShow);
    // Its timer waits on the banner itself, shown, and not on a stand-in runner.
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "MainCityMailPopWindow"));

    Pilot::Wait(banner->autoCloseTime + 0.5F);
    ASSERT_TRUE(banner->node()->ActiveSelf());
    EXPECT_EQ(banner->title->Text(), "Training complete");
    EXPECT_EQ(banner->content->Text(), "New soldiers stand ready at the Infantry Barracks.");
    Pilot::Wait(banner->autoCloseTime + 0.5F);
    EXPECT_FALSE(banner->node()->ActiveSelf());

    // The same research told again is no news; a training on a land that no table knows closes it.
    Push(wire::SC_LearnScienceResult{.scienceData =
                                         Share(wire::ScienceData{.scienceId = 1001, .level = 3})});
    Settle();
    EXPECT_FALSE(banner->node()->ActiveSelf());
    banner->node()->SetActive(true);
    TestLog::ExpectError("The server sent a land that no table knows: 999");
    Push(wire::SC_TrainingResult{.trainData = Share(wire::TrainingCampData{.position = 999})});
    Settle();
    EXPECT_FALSE(banner->node()->ActiveSelf());
}

// A box over the city dims the city's window, which stays drawn under it: the lord's level and the
// button that waits for it follow a level gained meanwhile, as his VIP level does, and the window
// hears the profile once again when the box goes.
TEST_F(CityWindows, TheWindowUnderABoxShowsTheLordsLevelGainedMeanwhile) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    const auto lordAt = [](int level) {
        wire::PlayerData profile = *Manager<PlayerManager>().mPlayerData();
        profile.playerLevel = level;
        Push(wire::SC_PlayerBaseInfo{.playerData = Share(profile)});
        Settle();
    };
    lordAt(2);
    Pilot::Expect("MainCityWindow/activityBtn/lock");
    const int heard = Manager<PlayerManager>().playerDataEvent.Count();
    const Handle<MsgWindow> box = UIManager::Instance().OpenWindow<MsgWindow>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(window->node()->ActiveInHierarchy());
    ASSERT_FALSE(window->IsActiveAndEnabled());
    lordAt(3);
    EXPECT_EQ(window->level->Text(), "3");
    Pilot::ExpectGone("MainCityWindow/activityBtn/lock");
    ASSERT_NE(window->vip->Text(), "7");
    Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = 7})});
    Settle();
    EXPECT_EQ(window->vip->Text(), "7") << "and his VIP level";
    box->FinishWindow();
    Settle();
    EXPECT_TRUE(window->IsActiveAndEnabled());
    EXPECT_EQ(Manager<PlayerManager>().playerDataEvent.Count(), heard);
}

// The city's window under a box, drawn all along, draws on as it was once the box goes: nothing
// that it draws is batched anew, and the resources of its top bar are the views that stood there,
// showing their amounts afresh.
TEST_F(CityWindows, TheCityWindowUnderABoxDrawsOnAsItWasWhenTheBoxGoes) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    Settle();
    Canvases::Prepare();
    const List<Handle<MyCityResView>> resources = window->GetCurrentResUi();
    ASSERT_FALSE(resources.IsEmpty());
    const Handle<MsgWindow> box = UIManager::Instance().OpenWindow<MsgWindow>();
    ASSERT_TRUE(box);
    Pilot::Step();
    Canvases::Prepare();
    const int batched = Canvases::Stats().canvasesBatched;
    box->FinishWindow();
    Pilot::Step();
    Canvases::Prepare();
    EXPECT_TRUE(window->IsActiveAndEnabled());
    EXPECT_EQ(Canvases::Stats().canvasesBatched, batched);
    EXPECT_EQ(window->GetCurrentResUi(), resources);
}

TEST_F(CityWindows, ButtonsOfTheMainWindowWaitForTheLordsLevelBehindTheirTiles) {
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    const Handle<MainCityBtnUnlockManager> buttons = window->unlockManager;
    ASSERT_EQ(buttons->cityBtns.Count(), 2);
    const Handle<Node> overview = window->node()->FindDescendant("OverviewObj");
    const Handle<Node> autoTool = window->node()->FindDescendant("AutoToolObj");
    // The sample lord has passed both levels: the buttons stand, and only functions still to
    // come show their tiles.
    EXPECT_TRUE(overview->FindDescendant("overviewBtn")->ActiveSelf());
    EXPECT_TRUE(autoTool->FindDescendant("autoToolBtn")->ActiveSelf());
    EXPECT_FALSE(buttons->lockBtns.ContainsKey(9101) || buttons->lockBtns.ContainsKey(9102));
    EXPECT_TRUE(buttons->btnLockParent->ActiveSelf());
    EXPECT_FALSE(buttons->lockBtns.IsEmpty());

    // At level 10 the overview stands, and the automation leaves its place in the bar.
    Manager<PlayerManager>().mPlayerData()->playerLevel = 10;
    for (const Handle<MainCityBtnState>& button : buttons->cityBtns) {
        button->InitData();
    }
    EXPECT_TRUE(overview->FindDescendant("overviewBtn")->ActiveSelf());
    EXPECT_FALSE(autoTool->FindDescendant("autoToolBtn")->ActiveSelf());
    EXPECT_TRUE(autoTool->GetComponent<LayoutElement>()->IgnoreLayout());
}

// The buttons along the bottom keep clear of the world's button at the bottom left, all fourteen
// of them, on a screen of 16:9 as on a long one.
TEST_F(CityWindows, TheBottomButtonsKeepClearOfTheWorldsButton) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city);
    city->InitButtonState(true);
    for (const Ref<Node>& button : city->DownUpdate->Children()) {
        button->SetActive(true);
    }
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(960, 540)}) {
        Screen::SetSize(size);
        Pilot::Step(3);
        const Rect bar = Canvases::ScreenRect(city->DownUpdate);
        const Rect world = Canvases::ScreenRect(city->enterWroldBtn);
        EXPECT_GE(bar.x, world.x + world.width) << size.x;
    }
}

// A march whose teams the watchtower has not made out shows one unknown team for each hero the
// server counts, up to the five that an army's team can take: a count past it shows five, and no
// count or a negative one shows none, only the tip.
TEST_F(CityWindows, TheWatchtowerShowsAtMostFiveUnknownTeamsOfAMarch) {
    const auto tower = View(110).As<CityBuildWarningTower>();
    ASSERT_TRUE(tower);
    tower->FunctionBtnClick_3();
    Settle();
    const Handle<WarningTowerWindow> window =
        UIManager::Instance().FindWindow<WarningTowerWindow>();
    ASSERT_TRUE(window);
    const struct {
        int heroNum;
        int rows;
    } cases[] = {{3, 3}, {5, 5}, {6, 5}, {std::numeric_limits<int>::max(), 5}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroNum);
        Push(wire::SC_WarningInfo{.warningInfo = Share(wire::WarningInfo{
                                      .enemy = Share(wire::WarningPlayerInfo{.name = "Yuan Shu"}),
                                      .heroNum = c.heroNum,
                                      .id = 801})});
        Settle();
        Pilot::Tap("WarningTowerWindow/\"Enemy teams\"");
        Settle();
        if (c.rows == 0) {
            EXPECT_FALSE(window->view->node()->ActiveSelf());
            Pilot::Expect("~\"cannot make out the enemy\"");
            continue;
        }
        ASSERT_TRUE(window->view->node()->ActiveSelf());
        const List<Handle<WarningTowerEnemyInfoListItem>> rows =
            window->view->node()->GetComponentsInChildren<WarningTowerEnemyInfoListItem>(
                Search::Active);
        ASSERT_EQ(rows.Count(), c.rows);
        EXPECT_EQ(rows[0]->heroName->Text(), "???");
        EXPECT_EQ(rows[0]->soldierCount->Text(), "???");
        Pilot::Tap("WarningTowerWindow/enemyView/\"Back\"");
        Settle();
    }
}

}  // namespace
}  // namespace r47
