// The city scene over the sample city: its views follow the mirror, and taps, drags and the wheel
// reach the lands, the clouds and the camera.
#include <array>
#include <functional>
#include <map>

#include "app/scene_director.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/math/extent.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "game/city/building_kinds.h"
#include "game/city/building_option.h"
#include "game/city/building_tips.h"
#include "game/city/city_camera.h"
#include "game/city/city_space.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/train_soldier_generator.h"
#include "game/common/city/building_base_detail.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_build_offset_configs.h"
#include "game/common/city/city_decorations.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/city/tip_ui.h"
#include "game/common/facts.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/free_lv_up_quick_btn.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/shop/item_market_manager.h"
#include "game/shop/windows/item_market_window.h"
#include "net/wire/city.h"
#include "net/wire/player.h"
#include "net/wire/tutorial.h"
#include "sandbox/features/city/city.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

Ref<wire::BuildingData> Record(int land, int type, int level,
                               List<wire::BuildingState> states = {}) {
    return Share(wire::BuildingData{
        .id = land, .buildingType = type, .level = level, .state = std::move(states)});
}

struct CityScene : GameTest {
    CityScene() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, BuffManager, FuncQueueManager>();
        // The names, the bars and the rings stand where the offsets of the lands put them.
        CityBuildOffsetConfigs::Load();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    static CitySceneManager& Scene() { return *CitySceneManager::Instance(); }
    static Handle<CityBuildBase> View(int land) { return Scene().GetCityBuildBase(land); }
    static Handle<CitySpace> Land(int land) { return Scene().GetCitySpace(land); }
    static Handle<Node> CameraNode() { return Scene().mCityCamera->node(); }
};

TEST_F(CityScene, EveryBuildingOfTheMirrorStandsOnItsLandInItsState) {
    BuildingManager& buildings = Manager<BuildingManager>();
    EXPECT_EQ(Scene().cityBuildDic.Count(), buildings.BuildingCount());
    EXPECT_EQ(View(101)->node()->name, "101_1001_Palace");
    EXPECT_EQ(View(101)->state, CityBuildBaseState::Idling);
    EXPECT_FALSE(Land(101)->node()->ActiveSelf());
    // The empty land shows, and so does the locked one, with its turning padlock.
    EXPECT_TRUE(Land(120)->node()->ActiveSelf());
    EXPECT_FALSE(Land(120)->lockGo->ActiveSelf());
    EXPECT_TRUE(Land(125)->canUnlock);
    EXPECT_FALSE(Land(122)->canUnlock);
    EXPECT_EQ(Scene().GetCityBuildBaseById(1003)->landId, 106);
    EXPECT_EQ(Scene().GetCitySpace(0)->id, 101);
    EXPECT_EQ(Scene().GetCitySpace(0, true)->id, 120);
    // The first block is open and the second still under its cloud.
    EXPECT_FALSE(Scene().buildingSpaceLocks[0]->Lock->ActiveSelf());
    EXPECT_TRUE(Scene().buildingSpaceLocks[1]->Lock->ActiveSelf());
}

TEST_F(CityScene, TheCityWithItsMainWindowTakesFewDrawCalls) {
    ASSERT_TRUE(UIManager::Instance().OpenWindow<MainCityWindow>());
    Settle();
    const int drawCalls = Rendering::Measure().drawCalls;
    EXPECT_LE(drawCalls, 60);
    EXPECT_GT(drawCalls, 1);
}

TEST_F(CityScene, ARemovedBuildingGivesItsLandBackAndANewOneRisesWithDust) {
    Push(wire::SC_RefreshOneBuild{.build = Record(118, 1000, 6)});
    EXPECT_FALSE(View(118));
    EXPECT_FALSE(Manager<BuildingManager>().GetBuildingDataByLandId(118));
    EXPECT_TRUE(Land(118)->node()->ActiveSelf());

    EXPECT_TRUE(Pilot::Await(Manager<BuildingManager>().BuildBuilding(120, 1017)));
    Settle();
    ASSERT_TRUE(View(120));
    EXPECT_EQ(View(120)->node()->name, "120_1017_Lumber Camp");
    EXPECT_FALSE(Land(120)->node()->ActiveSelf());
}

TEST_F(CityScene, AnUpgradeShowsItsScaffoldAndItsEndCelebrates) {
    Push(wire::SC_RefreshOneBuild{.build =
                                      Record(106, 1003, 4, {wire::BuildingState::BdstUpgrade})});
    EXPECT_EQ(View(106)->state, CityBuildBaseState::UpLeveling);
    ASSERT_TRUE(View(106)->upGradeEffect);
    EXPECT_TRUE(View(106)->upGradeEffect->ActiveSelf());
    // The tutorial finds the bar's speed-up button by the digits of a building type.
    const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance();
    const Handle<Node> speedUp = ui->GetSpeedUpObj(1003);
    ASSERT_TRUE(speedUp);
    EXPECT_EQ(speedUp, ui->UpGradingDic.GetOr(106)->speedUpButton);
    EXPECT_EQ(ui->GetSpeedUpObj(3), speedUp);
    EXPECT_FALSE(ui->GetSpeedUpObj(1004));

    Push(wire::SC_UpgradeResult{.buildingData = Record(106, 1003, 5)});
    EXPECT_FALSE(ui->GetSpeedUpObj(1003));
    EXPECT_EQ(View(106)->state, CityBuildBaseState::Idling);
    EXPECT_FALSE(View(106)->upGradeEffect->ActiveSelf());
    EXPECT_TRUE(View(106)->node()->FindDescendant("jianzhushengji_xiao_1(Clone)"));
    Pilot::Wait(2.5F);
    EXPECT_FALSE(View(106)->node()->FindDescendant("jianzhushengji_xiao_1(Clone)"));
}

// An upgrade within the lord's free time ends for nothing, from the button on the building's bar
// or from the city's quick button, which takes the first such upgrade of the builders' queue.
TEST_F(CityScene, TheFreeSpeedUpEndsTheUpgradeOfItsOwnLand) {
    Push(wire::SC_Additives{.all = {Share(wire::Additive{.type = 3, .value = 300})}});
    const auto upgrade = [](int land) {
        const Ref<wire::BuildingData> building = Session().State<sandbox::City>().Building(land);
        building->state.Add(wire::BuildingState::BdstUpgrade);
        building->totalTime = 600;
        building->needTime = UIUtils::ClientTimeMillisecond() + 120'000;
        sandbox::PushBuilding(Session(), building);
        sandbox::PushQueues(Session());
        return building->level;
    };
    const auto sentFor = [](int land) {
        const List<Ref<wire::CS_BuildingSpeedUp>> sent =
            Session().server->Received<wire::CS_BuildingSpeedUp>();
        return !sent.IsEmpty() && sent.Last()->id == land && sent.Last()->itemId == 0 &&
               sent.Last()->itemNum == 0;
    };
    const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance();

    const int academy = upgrade(106);
    Settle();
    const Handle<TipProgress> bar = ui->UpGradingDic.GetOr(106);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->freeUpgradeHelpBtn->ActiveSelf());
    bar->FreeSpeedUpClick();
    Settle();
    EXPECT_TRUE(sentFor(106));
    EXPECT_EQ(Manager<BuildingManager>().GetBuildingDataByLandId(106)->buildingData->level,
              academy + 1);
    EXPECT_FALSE(ui->UpGradingDic.GetOr(106));

    ASSERT_TRUE(UIManager::Instance().OpenWindow<MainCityWindow>());
    const int tavern = upgrade(107);
    Settle();
    const auto quick = UIManager::Instance()
                           .FindWindow("MainCityWindow")
                           ->node()
                           ->GetComponentInChildren<FreeLvUpQuickBtn>();
    ASSERT_TRUE(quick);
    EXPECT_TRUE(quick->btn->ActiveSelf());
    EXPECT_EQ(quick->count->Text(), "1");
    quick->FreeSpeedUpClick();
    Settle();
    EXPECT_TRUE(sentFor(107));
    EXPECT_EQ(Manager<BuildingManager>().GetBuildingDataByLandId(107)->buildingData->level,
              tavern + 1);
    EXPECT_FALSE(quick->btn->ActiveSelf());
}

// A harvest's tip flies to the view of its resource on the city window's top bar, which the window
// answers while it stands.
TEST_F(CityScene, TheCityWindowAnswersTheViewOfAResourceWhileItStands) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    ASSERT_TRUE(window);
    Settle();
    const Handle<MyCityResView> view = facts::mainCityResView(16);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ResId, 16);
    EXPECT_FALSE(facts::mainCityResView(99)) << "a resource that the bar does not show";
    window->FinishWindow();
    Settle();
    EXPECT_FALSE(facts::mainCityResView(16));
}

// With the quick button of a free upgrade shown beside the war chapters, the names along the bottom
// bar keep apart from each other, so that none runs into the next.
TEST_F(CityScene, TheBottomBarsNamesKeepApartWithTheFreeUpgradesButtonShown) {
    Push(wire::SC_Additives{.all = {Share(wire::Additive{.type = 3, .value = 3600})}});
    const Ref<wire::BuildingData> building = Session().State<sandbox::City>().Building(107);
    building->state.Add(wire::BuildingState::BdstUpgrade);
    building->totalTime = 600;
    building->needTime = UIUtils::ClientTimeMillisecond() + 120'000;
    sandbox::PushBuilding(Session(), building);
    sandbox::PushQueues(Session());
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1.5F);
    ASSERT_TRUE(window->node()->GetComponentInChildren<FreeLvUpQuickBtn>()->btn->ActiveSelf());
    const float scale = static_cast<float>(Screen::Size().y) / 720;
    List<std::pair<Rect, std::string>> names;
    for (const Handle<Label>& label : window->DownUpdate->GetComponentsInChildren<Label>()) {
        if (label->node()->ActiveInHierarchy() && !label->Text().empty() &&
            label->Text().find_first_not_of("0123456789") != std::string::npos) {
            names.Add({Canvases::ScreenRect(label->node()->Parent()), label->Text()});
        }
    }
    names.SortBy([](const std::pair<Rect, std::string>& name) { return name.first.x; });
    ASSERT_GE(names.Count(), 10);
    ASSERT_TRUE(names.Exists([](const auto& name) { return name.second == "Free"; }));
    for (int i = 1; i < names.Count(); ++i) {
        const auto& [left, leftText] = names[i - 1];
        const auto& [right, rightText] = names[i];
        const bool level = left.y < right.y + right.height && right.y < left.y + left.height;
        EXPECT_FALSE(level && right.x - (left.x + left.width) < 4 * scale)
            << leftText << " runs into " << rightText;
    }
}

// Every round button along the bottom bar carries its name beneath it, the overview's and the
// tools' among them.
TEST_F(CityScene, EveryButtonAlongTheBottomBarIsNamed) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1.5F);
    List<std::string> named;
    for (const Handle<Button>& button : window->DownUpdate->GetComponentsInChildren<Button>()) {
        const Handle<Node> round = button->node();
        if (!round->Find("icon")) {
            continue;
        }
        const Handle<Node> plate = round->Find("plate");
        EXPECT_TRUE(plate && plate->ActiveInHierarchy()) << round->name << " has no name";
        if (plate) {
            named.Add(plate->GetComponentInChildren<Label>()->Text());
        }
    }
    EXPECT_TRUE(named.Contains("Overview") && named.Contains("Tools")) << Join(", ", named);
}

// Expects that no building's name that shows lies under one of `parts`, the window's bars and
// buttons by name; gives how many names are hidden.
int ExpectNoNameShowsUnder(const List<std::pair<std::string, Rect>>& parts) {
    int hidden = 0;
    for (const Handle<BuildeText>& label :
         MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
        const Handle<Node> plate = label->nameText->node()->Parent();
        const Handle<CanvasGroup> group = plate->GetComponent<CanvasGroup>();
        if (!plate->ActiveInHierarchy() || (group && group->Alpha() == 0)) {
            hidden += group ? 1 : 0;
            continue;
        }
        for (const auto& [name, part] : parts) {
            EXPECT_FALSE(Canvases::ScreenRect(plate).Overlaps(part))
                << label->nameText->Text() << " under " << name;
        }
    }
    return hidden;
}

// No building's name shows under the bars and buttons of the city's window: the gate's, which the
// opening view puts under the bottom bar between two of its buttons, hides there and shows again
// once the camera brings it clear.
TEST_F(CityScene, NoBuildingsNameShowsUnderTheCityWindowsBars) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    List<std::pair<std::string, Rect>> parts;
    for (const char* name : {"TopUpdate", "chatPreview", "DownUpdate"}) {
        parts.Add({name, Canvases::ScreenRect(window->node()->FindDescendant(name))});
    }
    EXPECT_GT(ExpectNoNameShowsUnder(parts), 0);
    // The camera moves the city down: what was under the bottom bar comes clear.
    Scene().mCityCamera->node()->SetPosition(Scene().mCityCamera->node()->Position() +
                                             Vector3(0, -3, 0));
    Pilot::Step(2);
    ExpectNoNameShowsUnder(parts);
}

// At the sizes where the city's buildings stand closest and at the widest, the opening view and
// then the camera moved over a grid around it by `step`, each checked by `check`, which is told
// where.
template <typename Check>
void AtEachViewOfTheCity(Check check, float step = 0.75F) {
    for (const Vector2Int& size : {Vector2Int{1280, 720}, {1024, 768}, {2340, 1080}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        check(std::string("the opening view"));
        const Vector3 home = CityScene::CameraNode()->Position();
        for (float x = -3; x <= 3; x += step) {
            for (float y = -3; y <= 3; y += step) {
                CityScene::CameraNode()->SetPosition(home + Vector3(x, y, 0));
                Pilot::Step(1);
                check(Format("{0},{1}", x, y));
            }
        }
        CityScene::CameraNode()->SetPosition(home);
    }
}

// The world's button stands beside the bottom bar, its name beneath it: no building's name shows
// under either, wherever the city moves, as under the bar.
TEST_F(CityScene, NoBuildingsNameShowsUnderTheWorldsButtonWhereverTheCityMoves) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const Handle<Node> button = window->node()->FindDescendant("enterWroldBtn");
    ASSERT_TRUE(button);
    button->SetActive(true);
    AtEachViewOfTheCity(
        [&](const std::string& where) {
            SCOPED_TRACE(where);
            const Rect world = Canvases::ScreenRect(button);
            ExpectNoNameShowsUnder({{"the world's button and its name",
                                     Rect::FromCorners({world.x, 0}, world.Max())}});
        },
        0.5F);
}

// Whether a part of a building's plate shows: it is active and not faded out under a bar.
bool PartShows(const Handle<Node>& part) {
    const Handle<CanvasGroup> group = part ? part->GetComponent<CanvasGroup>() : nullptr;
    return part && part->ActiveInHierarchy() && (!group || group->Alpha() > 0);
}

// The buildings' names that show, each with its plate on the screen.
List<std::pair<std::string, Rect>> ShownNames() {
    List<std::pair<std::string, Rect>> shown;
    for (const Handle<BuildeText>& label :
         MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
        const Handle<Node> plate = label->nameText->node()->Parent();
        if (PartShows(plate)) {
            shown.Add({label->nameText->Text(), Canvases::ScreenRect(plate)});
        }
    }
    return shown;
}

// The building queues and the count of unread letters beside them stand over the city's top left
// corner as the bars do: no name, work icon or harvest bubble shows under them, wherever the
// camera brings the buildings, and what hides there lets taps through to them.
TEST_F(CityScene, NoNameOrBubbleShowsUnderTheQueuesOrTheLettersCount) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    // The count shows while letters are unread.
    const Handle<Node> letters = window->node()->FindDescendant("quickMailIcon");
    ASSERT_TRUE(letters);
    letters->SetActive(true);
    List<Handle<BuildeText>> plates =
        MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>();
    for (const Handle<BuildeText>& plate : plates) {
        plate->gatherObj->SetActive(true);
        plate->anim_Workicon->SetActive(true);
    }
    const Vector3 home = CameraNode()->Position();
    int hidden = 0;
    int hiddenBubbles = 0;
    for (const Vector3& step : {Vector3(0, 0, 0), Vector3(1, -1, 0), Vector3(2, -1, 0),
                                Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(3, -2, 0)}) {
        CameraNode()->SetPosition(home + step);
        Pilot::Step(2);
        const List<std::pair<std::string, Rect>> parts{
            {"left", Canvases::ScreenRect(window->node()->FindDescendant("left"))},
            {"letters", Canvases::ScreenRect(letters)}};
        for (const Handle<BuildeText>& plate : plates) {
            const std::string name = plate->nameText->Text();
            for (const Handle<Node>& part :
                 {plate->nameText->node()->Parent(), plate->gatherObj, plate->anim_Workicon}) {
                const bool bubble = part != plate->nameText->node()->Parent();
                if (!PartShows(part)) {
                    hidden += part->ActiveInHierarchy() ? 1 : 0;
                    hiddenBubbles += bubble && part->ActiveInHierarchy() ? 1 : 0;
                    if (bubble && part->ActiveInHierarchy()) {
                        EXPECT_FALSE(part->GetComponent<CanvasGroup>()->blocksRaycasts) << name;
                    }
                    continue;
                }
                for (const auto& [what, box] : parts) {
                    EXPECT_FALSE(Canvases::ScreenRect(part).Overlaps(box))
                        << name << (bubble ? "'s bubble" : "") << " under " << what << " at "
                        << step.x << "," << step.y;
                }
            }
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_GT(hiddenBubbles, 0);
}

// A cloud's condition gives way to the name of a building that it would lie over, as the prison's
// beside the clouds once the city is dragged to the left; at the opening view it stands clear of
// the names around it, and shows.
TEST_F(CityScene, ACloudsConditionGivesWayToTheBuildingsNameItWouldCover) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const auto tips = [] {
        return MyCityUIInterface::Instance()
            ->node()
            ->GetComponentsInChildren<TipLockBuildingSpace>();
    };
    ASSERT_FALSE(tips().IsEmpty());
    int gaveWay = 0;
    for (const bool dragged : {false, true}) {
        if (dragged) {
            Pilot::Drag("@0.3,0.5", "@0.6,0.6");
            Pilot::Wait(1);
        }
        for (const Handle<TipLockBuildingSpace>& tip : tips()) {
            if (!PartShows(tip->node())) {
                EXPECT_TRUE(dragged) << tip->lockText->Text() << " hidden at the opening view";
                ++gaveWay;
                continue;
            }
            for (const auto& [name, box] : ShownNames()) {
                EXPECT_FALSE(Canvases::ScreenRect(tip->node()).Overlaps(box))
                    << tip->lockText->Text() << " over " << name << (dragged ? ", dragged" : "");
            }
        }
    }
    EXPECT_GT(gaveWay, 0);
    // The city still, a condition shows again once the names that it gave way to have gone.
    const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance();
    for (const Handle<TipLockBuildingSpace>& tip : tips()) {
        if (PartShows(tip->node())) {
            continue;
        }
        const Rect box = Canvases::ScreenRect(tip->node());
        for (const Handle<BuildeText>& label :
             layer->node()->GetComponentsInChildren<BuildeText>()) {
            const Handle<Node> plate = label->nameText->node()->Parent();
            if (PartShows(plate) && Canvases::ScreenRect(plate).Overlaps(box)) {
                layer->HideBuildName(label->cityBuildBase);
            }
        }
        Pilot::Step(2);
        EXPECT_TRUE(PartShows(tip->node())) << tip->lockText->Text() << " with no name under it";
    }
}

// On a screen of 16:10 or of 5:3, as of 4:3, the opening view shows the names of the buildings that
// stand just above the chat's preview: their plates sit high enough on them to keep clear of it.
// The spear barracks' there stands under the quest panel above the preview, and hides. At every
// size no name shows under the bars and panels, nor cut by a side of the screen, as the quarry's
// and the farm's at the left edge of 16:10.
TEST_F(CityScene, TheOpeningViewShowsTheNamesJustAboveTheChatsPreview) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const auto plates = [] {
        return MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>();
    };
    const auto shows = [&](const std::string& text) {
        const Handle<BuildeText> label = plates().Find(
            [&](const Handle<BuildeText>& label) { return label->nameText->Text() == text; });
        return label && PartShows(label->nameText->node()->Parent());
    };
    int cut = 0;
    for (const auto& [size, names] :
         List<std::pair<Vector2Int, List<std::string>>>{{{1280, 720}, {"Infirmary", "Granary"}},
                                                        {{2340, 1080}, {}},
                                                        {{1280, 800}, {"Infirmary", "Granary"}},
                                                        {{1920, 1200}, {"Infirmary", "Granary"}},
                                                        {{1280, 768}, {"Granary"}},
                                                        {{800, 480}, {"Granary"}},
                                                        {{1024, 768}, {"Infirmary", "Granary"}}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        for (const std::string& name : names) {
            EXPECT_TRUE(shows(name)) << name;
        }
        List<std::pair<std::string, Rect>> parts;
        for (const char* name : {"TopUpdate", "questPanel", "chatPreview", "DownUpdate"}) {
            parts.Add({name, Canvases::ScreenRect(window->node()->FindDescendant(name))});
        }
        ExpectNoNameShowsUnder(parts);
        const float width = static_cast<float>(Screen::Size().x);
        for (const Handle<BuildeText>& label : plates()) {
            const Handle<Node> plate = label->nameText->node()->Parent();
            const Rect box = Canvases::ScreenRect(plate);
            const bool across = box.x < -0.5F || box.x + box.width > width + 0.5F;
            const bool seen = box.x + box.width > 0 && box.x < width;
            if (across && seen) {
                EXPECT_FALSE(PartShows(plate)) << label->nameText->Text() << " cut by a side";
                ++cut;
            }
        }
    }
    EXPECT_GT(cut, 0);
}

TEST_F(CityScene, ALockedTypeAnswersATapWithItsReason) {
    // A palace of level 3 locks the stables, which need level 5.
    Push(wire::SC_TerritoryInfo{.buildingData = {Record(101, 1001, 3)}});
    EXPECT_EQ(View(104)->state, CityBuildBaseState::Lock);
    EXPECT_TRUE(View(104)->lock_go->ActiveSelf());
    View(104)->isCanClick = true;
    View(104)->OnPointerClick({});
    Pilot::Expect("\"Needs Palace at level 5.\"");

    Manager<BuildingManager>().UpLevelEnd(Record(101, 1001, 5));
    EXPECT_EQ(View(104)->state, CityBuildBaseState::Idling);
}

TEST_F(CityScene, TheMarketOpensOnTheFirstMarketOfItsTabs) {
    // The events' markets come first in the table, and none of them is among the market's tabs.
    Enter<ItemManager, ItemMarketManager>();
    const auto market = View(111).As<ItemMarketCityBuilding>();
    ASSERT_TRUE(market);
    market->FunctionBtnClick_1();
    Settle();
    const Handle<ItemMarketWindow> window = UIManager::Instance().FindWindow<ItemMarketWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->SelectedMarketType(), wire::MarketType::MktpGrocery);
}

TEST_F(CityScene, TheWallBurnsAndTheWatchtowerLightsItsBeacon) {
    const auto wall = View(109).As<WallOfCity>();
    ASSERT_TRUE(wall);
    EXPECT_FALSE(wall->effect->ActiveSelf());
    Push(wire::SC_RefreshOneBuild{.build =
                                      Record(109, 1007, 7, {wire::BuildingState::BdstWallfire})});
    EXPECT_TRUE(wall->effect->ActiveSelf());
    EXPECT_EQ(wall->state, CityBuildBaseState::Workinging);

    const auto tower = View(110).As<CityBuildWarningTower>();
    EXPECT_FALSE(tower->fireEffect->ActiveSelf());
    const std::int64_t id = sandbox::RaiseWarning(Session(), "Yuan Shu");
    Settle();
    EXPECT_TRUE(tower->fireEffect->ActiveSelf());
    Push(wire::SC_WarningRelease{.id = id});
    EXPECT_FALSE(tower->fireEffect->ActiveSelf());
}

TEST_F(CityScene, TheInfirmaryHealsInPlainSight) {
    const auto infirmary = View(117).As<HospitalCityBuilding>();
    ASSERT_TRUE(infirmary);
    EXPECT_FALSE(infirmary->cureEffect->ActiveSelf());
    Push(wire::SC_RefreshOneBuild{.build = Record(117, 1014, 4, {wire::BuildingState::BdstTreat})});
    Settle();
    EXPECT_TRUE(infirmary->cureEffect->ActiveSelf());
}

// The end of a training sends the new soldiers' figures out of their camp, and no other camp's.
TEST_F(CityScene, AnEndedTrainingSendsItsSoldiersOutOfTheirCamp) {
    Enter<SoldierCampManager>();
    const std::int64_t later = UIUtils::ClientTimeMillisecond() + 60000;
    Push(wire::SC_AllTrainCampInfo{
        .trainDatas = {Share(wire::TrainingCampData{
            .position = 103, .produce = 50, .soldId = 101, .needTime = later})}});
    const auto walkers = [](int land) {
        return Scene()
            .node()
            ->GetComponentsInChildren<TrainSoldierGenerator>()
            .Find(
                [land](const Handle<TrainSoldierGenerator>& entry) { return entry->posId == land; })
            ->node()
            ->GetComponentsInChildren<CitySoldier>(Search::Active)
            .Count();
    };
    ASSERT_EQ(walkers(103), 0);
    Push(wire::SC_TrainingResult{.buildingData = Share(wire::BuildingData{.id = 103})});
    Pilot::Wait(1);
    EXPECT_GT(walkers(103), 0);
    EXPECT_EQ(walkers(105), 0);
}

TEST_F(CityScene, TappingTheSecondCloudOpensItsLands) {
    const Handle<BuildingLock> cloud = Scene().buildingSpaceLocks[1];
    // It lies under the corner's buttons and the name of the more of them: the city is drawn
    // aside first, as a player would, to bare it.
    Pilot::Drag("@0.5,0.5", "+-0.25,0.2");
    Pilot::Wait(0.5F);
    Pilot::Tap("cloud2/clouds");
    Pilot::Expect("\"New land is open for building.\"");
    EXPECT_FALSE(cloud->Lock->ActiveSelf());
    EXPECT_EQ(cloud->animator->CurrentState(), "CloudUnlock");
    EXPECT_TRUE(Land(126)->Unlock());

    // The first block opens only with the tutorial.
    Scene().buildingSpaceLocks[0]->Request_UnlockSpaceLand();
    Pilot::Expect("~\"lord reaches level 8\"");
}

// The journey of the city taps the lock; here the lands ask the server themselves.
TEST_F(CityScene, ALockedLandOpensOnlyWhenItsConditionHolds) {
    // The lord is below the level that 122 asks: the server refuses it and it stays locked.
    Pilot::Await(Land(122)->Request_UnlockSpaceLand());
    EXPECT_FALSE(Land(122)->Unlock());
    EXPECT_TRUE(Land(122)->lockGo->ActiveSelf());

    Pilot::Await(Land(125)->Request_UnlockSpaceLand());
    Pilot::Expect("\"New land is open for building.\"");
    EXPECT_TRUE(Land(125)->Unlock());
    EXPECT_TRUE(Land(125)->node()->ActiveSelf());
    EXPECT_FALSE(Land(125)->lockGo->ActiveSelf());
}

TEST_F(CityScene, DraggingPansWithinTheBoundsAndTheWheelZooms) {
    const Vector3 start = CameraNode()->LocalPosition();
    Pilot::Drag("@0.3,0.5", "@0.6,0.5");
    Pilot::Wait(2);
    EXPECT_LT(CameraNode()->LocalPosition().x, start.x - 1);
    Pilot::Drag("@0.1,0.5", "@0.95,0.5");
    Pilot::Drag("@0.1,0.5", "@0.95,0.5");
    Pilot::Drag("@0.5,0.3", "@0.5,0.85");
    Pilot::Wait(3);
    EXPECT_NEAR(CameraNode()->LocalPosition().x, -4, 0.2F);

    const Handle<Camera> camera = Scene().mCityCamera;
    EXPECT_EQ(camera->orthographicSize, 9);
    // One notch at the opening zoom is plain to see.
    Pilot::Wheel("@0.5,0.5", 1);
    Pilot::Wait(1);
    EXPECT_LE(camera->orthographicSize, 8.4F);
    Pilot::Wheel("@0.5,0.5", 30);
    Pilot::Wait(2);
    EXPECT_EQ(camera->orthographicSize, 6);
    const auto zoom = CameraNode()->GetComponent<CameraPinchZoom>();
    EXPECT_NEAR(zoom->DetalHeightSize, 9 - camera->orthographicSize, 0.01F);
}

// Across, down and slanted, at the farthest zoom and closer in.
TEST_F(CityScene, ADragKeepsTheGroundUnderThePointer) {
    const Vector2 screen(Screen::Size());
    for (const auto& [notches, drag] : {std::pair{0.0F, Vector2(0.1F, 0)},
                                        {0.0F, Vector2(0, -0.08F)},
                                        {4.0F, Vector2(-0.25F, 0.05F)}}) {
        if (notches > 0) {
            Pilot::Wheel("@0.5,0.5", notches);
            Pilot::Wait(1);
        }
        const Handle<Node> palace = View(101)->node();
        const Vector2 before = ScreenPointOf(palace);
        Pilot::Drag("@0.5,0.55", Format("+{0},{1}", drag.x, drag.y));
        const Vector2 moved = drag * screen;
        EXPECT_NEAR(ScreenPointOf(palace).x - before.x, moved.x, 2) << notches;
        EXPECT_NEAR(ScreenPointOf(palace).y - before.y, moved.y, 2) << notches;
        // And it stays there.
        Pilot::Wait(1);
        EXPECT_NEAR(ScreenPointOf(palace).x - before.x, moved.x, 2) << notches;
        EXPECT_NEAR(ScreenPointOf(palace).y - before.y, moved.y, 2) << notches;
    }
}

// A drag in a window over the city, a list dragged in one that covers it as much as one that sits
// in the middle of its dimmed backdrop, leaves the city where it was; on the bare city it pans.
TEST_F(CityScene, ADragOnAWindowOverTheCityLeavesTheCityWhereItWas) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Step(2);
    for (const auto& [name, flags] :
         {std::pair{"HospitalWindow", OpenFlags{}}, {"HospitalWindow", OpenFlags(PopUp)}}) {
        const Vector3 before = CameraNode()->LocalPosition();
        const Handle<WindowBase> window = UIManager::Instance().OpenWindowReturnWin(name, flags);
        ASSERT_TRUE(window);
        Pilot::Step(2);
        Pilot::Drag("@0.3,0.5", "@0.6,0.6");
        Pilot::Drag("@0.05,0.1", "@0.9,0.9");
        window->FinishWindow();
        Pilot::Wait(1);
        EXPECT_NEAR(CameraNode()->LocalPosition().x, before.x, 0.01F) << flags.loadMaskLayer;
        EXPECT_NEAR(CameraNode()->LocalPosition().y, before.y, 0.01F);
    }
    const Vector3 before = CameraNode()->LocalPosition();
    Pilot::Drag("@0.3,0.5", "@0.6,0.5");
    Pilot::Wait(1);
    EXPECT_LT(CameraNode()->LocalPosition().x, before.x - 1);
}

// A window that covers the city hides the names over its buildings with it; they come back with
// the city. A box over the city keeps them in sight with the city, under its mask.
TEST_F(CityScene, AWindowThatCoversTheCityHidesTheNamesOverItsBuildingsAndABoxKeepsThem) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Step(2);
    const Handle<Node> names = MyCityUIInterface::Instance()->node();
    const auto shown = [&] {
        const Handle<CanvasGroup> group = names->GetComponent<CanvasGroup>();
        return !group || (group->Alpha() > 0 && group->blocksRaycasts);
    };
    EXPECT_TRUE(shown());
    const Handle<WindowBase> box = UIManager::Instance().OpenWindowReturnWin("HospitalWindow");
    ASSERT_TRUE(box);
    Pilot::Step(2);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(Scene().mCityCamera->Enabled());
    box->FinishWindow();

    const Handle<WindowBase> cover = UIManager::Instance().OpenWindow<CommonTabPageWindow>();
    ASSERT_TRUE(cover);
    Pilot::Step(2);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(Scene().mCityCamera->Enabled());
    cover->FinishWindow();
    Pilot::Step(2);
    EXPECT_TRUE(shown());
}

// A building's ring opens below it, but above the building that stands low on the screen, where
// the ring would reach under the bottom bar.
TEST_F(CityScene, TheRingOfALowBuildingOpensAboveIt) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Step(2);
    Handle<CityBuildBase> low;
    Handle<CityBuildBase> high;
    float lowest = 1e9F;
    float highest = -1e9F;
    for (const auto& [land, view] : Scene().cityBuildDic) {
        if (!view || !view->cityBuilding || view->cityBuilding->functions.Count() == 0) {
            continue;
        }
        const float y = Scene().mCityCamera->WorldToScreenPoint(view->node()->Position()).y;
        if (y < lowest && y > 0) {
            lowest = y;
            low = view;
        }
        if (y > highest && y < static_cast<float>(Screen::Size().y)) {
            highest = y;
            high = view;
        }
    }
    ASSERT_TRUE(low && high);
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    for (const auto& [view, upwards] :
         List<std::pair<Handle<CityBuildBase>, bool>>{{low, true}, {high, false}}) {
        MyCityUIInterface::Instance()->ShowTipMenu(view);
        Pilot::Step(2);
        EXPECT_EQ(ring->OpensUpwards(), upwards) << view->node()->name;
        MyCityUIInterface::Instance()->HideTipMenu();
        Pilot::Step();
    }
}

// The city's window keeps the player's touches off as it comes up and comes back to the top while
// the tutorial leads him, and not once it has ended.
TEST_F(CityScene, TheCityIsMaskedOnlyWhileTheTutorialLeads) {
    bool leading = true;
    facts::guideLeads.Answer(Unowned([&] { return leading; }));
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Settle();
    ASSERT_TRUE(window && window->EventMaskObj);
    for (const bool leads : {true, false, true}) {
        leading = leads;
        const Handle<MsgWindow> over = UIManager::Instance().OpenWindow<MsgWindow>();
        ASSERT_TRUE(over);
        over->FinishWindow();
        Settle();
        EXPECT_EQ(window->EventMaskObj->ActiveSelf(), leads) << leads;
    }
}

// The chapters' quick guides of buildings hear of a building's menu as it shows, and not again
// while it stays over that building.
TEST_F(CityScene, ABuildingsMenuTellsOfItsBuildingAsItShows) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Step(2);
    List<int> shown;
    signals::buildingMenuShown.Listen(Unowned([&](int type) { shown.Add(type); }));
    const Handle<CityBuildBase> view = View(112);
    ASSERT_TRUE(view && view->cityBuilding);
    MyCityUIInterface::Instance()->ShowTipMenu(view);
    Pilot::Step(2);
    EXPECT_EQ(shown, List<int>{view->cityBuilding->buildingData->buildingType});
    MyCityUIInterface::Instance()->tipMenu->Show(view);
    EXPECT_EQ(shown.Count(), 1);
    MyCityUIInterface::Instance()->HideTipMenu();
}

// The tiles of the functions still to come stand down the left edge clear of every name that the
// city's opening view shows and of the race's spots on its roads, at the screen's sizes of 16:9,
// of a long phone, of a laptop's 16:10, of 5:3 and of an older 4:3, and their own names are as
// large as the buildings' names and keep within their tiles: for the sample lord, and for a new
// one, who has four of them.
void ExpectTheTilesClearOfTheNamesAndReadable() {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (const Vector2Int& size :
         {Vector2Int(1280, 720), Vector2Int(960, 540), Vector2Int(1920, 1080),
          Vector2Int(2340, 1080), Vector2Int(1024, 768), Vector2Int(1280, 800),
          Vector2Int(1920, 1200), Vector2Int(1280, 768), Vector2Int(800, 480)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        const Handle<Node> strip = window->node()->FindDescendant("lockStrip");
        ASSERT_TRUE(strip && strip->ActiveInHierarchy());
        // A canvas unit on the screen, as the bottom bar's labels are drawn.
        const float unit = static_cast<float>(Screen::Size().y) / 720 *
                           std::min(1.0F, static_cast<float>(Screen::Size().x) /
                                              static_cast<float>(Screen::Size().y) / (16.0F / 9));
        List<Rect> tiles;
        for (const Ref<Node>& tile : strip->Children()) {
            if (!tile->ActiveSelf()) {
                continue;
            }
            const Rect cell = Canvases::ScreenRect(tile);
            tiles.Add(cell);
            const Handle<Label> name = tile->FindDescendant("name")->GetComponent<Label>();
            const Rect box = Canvases::ScreenRect(name->node());
            const float perUnit = box.height / name->node()->Size().y;
            // A line of the buildings' names, at 15, is 18.75 high.
            for (const TextLine& line : name->Arranged().Lines()) {
                EXPECT_GE(line.rect.height * perUnit, 18 * unit) << name->Text();
            }
            const Rect plate = Canvases::ScreenRect(name->node()->Parent());
            EXPECT_TRUE(cell.Contains(plate.Min() + Vector2(unit)) &&
                        cell.Contains(plate.Max() - Vector2(unit)))
                << name->Text() << " runs out of its tile";
        }
        ASSERT_FALSE(tiles.IsEmpty());
        const Rect screen = Rect::FromCorners({}, Vector2(Screen::Size()));
        int names = 0;
        for (const Handle<BuildeText>& label :
             MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
            const Rect plate = Canvases::ScreenRect(label->nameText->node()->Parent());
            if (!overlaps(plate, screen)) {
                continue;
            }
            ++names;
            for (const Rect& tile : tiles) {
                EXPECT_FALSE(overlaps(plate, tile)) << label->nameText->Text();
            }
        }
        EXPECT_GT(names, 6);
        // A race's medallion of 68 by 76 over each spot.
        const Handle<CitySceneManager> scene = CitySceneManager::Instance();
        for (const Handle<Node>& spot : scene->fastHorseList) {
            const Vector3 point = scene->mCityCamera->WorldToScreenPoint(spot->Position());
            const Rect marker{point.x - 34 * unit, point.y - 34 * unit, 68 * unit, 76 * unit};
            for (const Rect& tile : tiles) {
                EXPECT_FALSE(overlaps(marker, tile)) << spot->name;
            }
        }
    }
}

TEST_F(CityScene, TheTilesOfFunctionsToComeLeaveTheNamesOfTheOpeningViewInSight) {
    ExpectTheTilesClearOfTheNamesAndReadable();
}

// Moves the city's camera so that what the screen shows at `from` comes to `to`, in pixels.
void MoveTheCity(Vector2 from, Vector2 to) {
    const Handle<Camera> camera = CitySceneManager::Instance()->mCityCamera;
    const Vector3 offset =
        camera->ScreenToWorldPoint({from, 10}) - camera->ScreenToWorldPoint({to, 10});
    camera->node()->SetPosition(camera->node()->Position() + offset);
}

// A name that the city brings under a tile of the functions to come never shows under it, as under
// the bars: it is lifted clear or hides, and shows in its own place again once the city moves on.
TEST_F(CityScene, ANameThatTheCityBringsUnderATileOfTheFunctionsToComeNeverShowsUnderIt) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const Handle<Node> strip = window->node()->FindDescendant("lockStrip");
    ASSERT_TRUE(strip && strip->ActiveInHierarchy() && strip->ChildCount() > 0);
    const Rect tile = Canvases::ScreenRect(strip->Children().First());
    const Handle<BuildeText> label =
        MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>().Find(
            [](const Handle<BuildeText>& label) {
                return label->nameText->Text() == "Infantry Barracks";
            });
    ASSERT_TRUE(label);
    const Handle<Node> plate = label->nameText->node()->Parent();
    const auto shown = [&] {
        const Handle<CanvasGroup> group = plate->GetComponent<CanvasGroup>();
        return !group || group->Alpha() > 0;
    };
    ASSERT_TRUE(shown());
    const Rect name = Canvases::ScreenRect(plate);
    MoveTheCity(name.Center(), tile.Center());
    Pilot::Step(2);
    EXPECT_FALSE(shown() && Canvases::ScreenRect(plate).Overlaps(tile));
    MoveTheCity(tile.Center(), name.Center());
    Pilot::Step(2);
    EXPECT_TRUE(shown());
}

// The opening view brings the harem's name against the count of unread letters and the drill
// ground's against the quest panel: each is lifted clear and shows, where it hid before, and no
// name that shows meets another.
TEST_F(CityScene, TheOpeningViewLiftsTheNamesThatTheBarsWouldCoverClearOfThem) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    // The count shows while letters are unread.
    window->node()->FindDescendant("quickMailIcon")->SetActive(true);
    Pilot::Wait(1);
    List<std::pair<std::string, Rect>> parts;
    for (const char* name : {"TopUpdate", "quickMailIcon", "questPanel", "chatPreview"}) {
        parts.Add({name, Canvases::ScreenRect(window->node()->FindDescendant(name))});
    }
    ExpectNoNameShowsUnder(parts);
    const List<std::pair<std::string, Rect>> shown = ShownNames();
    for (const char* name : {"Harem", "Drill Ground"}) {
        EXPECT_TRUE(shown.Exists([&](const auto& one) { return one.first == name; })) << name;
    }
    for (int one = 0; one < shown.Count(); ++one) {
        for (int other = one + 1; other < shown.Count(); ++other) {
            EXPECT_FALSE(shown[one].second.Overlaps(shown[other].second))
                << shown[one].first << " meets " << shown[other].first;
        }
    }
}

// The work icons and harvest bubbles that show over the buildings.
List<Rect> ShownBubbles() {
    List<Rect> shown;
    for (const Handle<BuildeText>& label :
         MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
        for (const Handle<Node>& part : {label->anim_Workicon, label->gatherObj}) {
            if (PartShows(part)) {
                shown.Add(Canvases::ScreenRect(part));
            }
        }
    }
    return shown;
}

// Two dark plates closer than this, in pixels, read as one laid over the other.
constexpr float NamesApart = 4;

Rect Widened(const Rect& box, float by) {
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

// The names lifted from their own places that show, each with its plate on the screen.
List<std::pair<Handle<BuildeText>, Rect>> LiftedNames() {
    List<std::pair<Handle<BuildeText>, Rect>> lifted;
    for (const Handle<BuildeText>& label :
         MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
        const Handle<Node> plate = label->nameText->node()->Parent();
        if (PartShows(plate) && Vector2(plate->LocalPosition()) != Vector2(0)) {
            lifted.Add({label, Canvases::ScreenRect(plate)});
        }
    }
    return lifted;
}

// No two names that show stand closer than a few pixels, and no name lifted from its own place
// stands on a work icon or a harvest bubble.
void ExpectTheNamesApartAndClearOfTheBubbles(const std::string& where) {
    const List<std::pair<std::string, Rect>> shown = ShownNames();
    for (int one = 0; one < shown.Count(); ++one) {
        for (int other = one + 1; other < shown.Count(); ++other) {
            EXPECT_FALSE(Widened(shown[one].second, NamesApart / 2)
                             .Overlaps(Widened(shown[other].second, NamesApart / 2)))
                << shown[one].first << " meets " << shown[other].first << " at " << where;
        }
    }
    const List<Rect> bubbles = ShownBubbles();
    for (const auto& [label, name] : LiftedNames()) {
        EXPECT_FALSE(bubbles.Exists([&](const Rect& bubble) { return bubble.Overlaps(name); }))
            << label->nameText->Text() << " lifted onto a bubble at " << where;
    }
}

// Wherever the camera brings the city, at the sizes where its buildings stand closest and at the
// widest, no two buildings' names that show meet or all but touch, and no lifted name stands on a
// bubble: the granary's, the infirmary's and the smithy's stand close below the middle, the farms'
// by the left edge, and the quarry's bubble over its name.
TEST_F(CityScene, NoTwoNamesThatShowMeetWhereverTheCityMoves) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    AtEachViewOfTheCity(ExpectTheNamesApartAndClearOfTheBubbles);
}

// Where a building's picture stands on the screen, as far as its pixels are more than half
// opaque: the clear rim of its sprite is no part of the building.
Rect PictureOf(const CityBuildBase& building, std::map<const Sprite*, Rect>& opaqueOf) {
    const SpriteRenderer& picture = *building.spriteRenderer;
    const Sprite& sprite = *picture.sprite;
    const Rect area = sprite.area;
    if (!opaqueOf.contains(&sprite)) {
        Extent opaque;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                if (sprite.texture->GetPixel(x, y).a > 0.5F) {
                    opaque.Add(Vector2(x, y) - area.Min());
                    opaque.Add(Vector2(x + 1, y + 1) - area.Min());
                }
            }
        }
        opaqueOf[&sprite] = opaque.ToRect();
    }
    const Rect bounds = picture.LocalBounds();
    const Vector2 scale = bounds.Size() / area.Size();
    const Rect box = opaqueOf[&sprite];
    std::array<Vector3, 4> corners;
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2 at = box.Min() + box.Size() * Vector2(corner % 2, corner / 2);
        corners[corner] = picture.node()->TransformPoint({bounds.Min() + at * scale, 0});
    }
    CitySceneManager::Instance()->mCityCamera->WorldToScreenPoints(corners);
    Extent screen;
    for (const Vector3& corner : corners) {
        screen.Add(Vector2(corner));
    }
    return screen.ToRect();
}

// No name lifted from its own place shows over the picture of a building other than its own.
void ExpectNoLiftedNameOverAnotherBuilding(const std::string& where,
                                           std::map<const Sprite*, Rect>& opaqueOf) {
    List<std::pair<Handle<CityBuildBase>, Rect>> pictures;
    for (const auto& [land, building] : CitySceneManager::Instance()->cityBuildDic) {
        if (building && building->spriteRenderer && building->spriteRenderer->sprite &&
            building->spriteRenderer->IsActiveAndEnabled()) {
            pictures.Add({building, PictureOf(*building, opaqueOf)});
        }
    }
    ASSERT_GT(pictures.Count(), 20);
    for (const auto& [label, name] : LiftedNames()) {
        for (const auto& [building, picture] : pictures) {
            EXPECT_TRUE(building == label->cityBuildBase || !picture.Overlaps(name))
                << label->nameText->Text() << " lifted over " << building->node()->name << " at "
                << where;
        }
    }
}

// A name lifted clear of the bars stands over no other building, at the opening view and wherever
// the camera brings the city, at the sizes where the buildings stand closest and at the widest: on
// the widest screen the spear barracks' name, lifted from under the quest line, would stand over
// the infirmary's roof.
TEST_F(CityScene, NoLiftedNameStandsOverAnotherBuildingWhereverTheCityMoves) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    std::map<const Sprite*, Rect> opaqueOf;
    AtEachViewOfTheCity(
        [&](const std::string& where) { ExpectNoLiftedNameOverAnotherBuilding(where, opaqueOf); });
}

// At the opening view, where the buildings stand closest and on the widest screen, every building
// whose picture shows clear of the bars, but for its edges, shows its name: one whose own place a
// bar or a side of the screen cuts stands where there is room beside them, as the spear barracks'
// between the quest line and the infirmary on the widest screen, and the infantry barracks' at the
// left edge of 4:3.
TEST_F(CityScene, AtTheOpeningViewEveryBuildingThatShowsClearOfTheBarsShowsItsName) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    std::map<const Sprite*, Rect> opaqueOf;
    for (const Vector2Int& size : {Vector2Int{1280, 720}, {1024, 768}, {2340, 1080}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        int named = 0;
        for (const Handle<BuildeText>& label :
             MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
            const Handle<CityBuildBase> building = label->cityBuildBase;
            const Handle<Node> plate = label->nameText->node()->Parent();
            if (!building || !building->spriteRenderer || !building->spriteRenderer->sprite ||
                !plate->ActiveInHierarchy()) {
                continue;
            }
            // The middle of its picture, whose edges may pass under a bar.
            const Rect picture = PictureOf(*building, opaqueOf);
            const Rect middle{picture.x + picture.width / 4, picture.y + picture.height / 4,
                              picture.width / 2, picture.height / 2};
            if (!middle.Overlaps(screen) || UnderCityWindow(middle)) {
                continue;
            }
            EXPECT_TRUE(PartShows(plate)) << label->nameText->Text();
            ++named;
        }
        EXPECT_GT(named, 10);
    }
}

// The city moved and held still, then brought back and moved again, with the granary's name and
// the smithy's side by side below the middle: frame after frame, no two names meet. A name lifted
// from its own place goes back there as soon as that place is clear, so no other name is lifted
// onto it meanwhile.
TEST_F(CityScene, NoNameIsLiftedOntoTheOwnPlaceOfANameLiftedFromIt) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    const Vector3 home = CameraNode()->Position();
    for (const Vector2& moved : {Vector2(2, 1), Vector2(-0.55F, 1)}) {
        CameraNode()->SetPosition(home);
        Pilot::Step(12);
        CameraNode()->SetPosition(home + Vector3(moved, 0));
        for (int frame = 0; frame < 12; ++frame) {
            Pilot::Step(1);
            const List<std::pair<std::string, Rect>> shown = ShownNames();
            for (int one = 0; one < shown.Count(); ++one) {
                for (int other = one + 1; other < shown.Count(); ++other) {
                    EXPECT_FALSE(shown[one].second.Overlaps(shown[other].second))
                        << shown[one].first << " meets " << shown[other].first << " at " << moved.x
                        << "," << moved.y << ", frame " << frame;
                }
            }
        }
    }
}

// The label of the building whose name reads `name`, or null.
Handle<BuildeText> LabelNamed(const std::string& name) {
    return MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>().Find(
        [&](const Handle<BuildeText>& label) { return label->nameText->Text() == name; });
}

// Where a building's name stands on the screen at its own place, whether or not it shows there.
Rect OwnPlaceOf(const Handle<Node>& plate) {
    const Vector3 lifted = plate->LocalPosition();
    plate->SetLocalPosition({0, 0, lifted.z});
    const Rect own = Canvases::ScreenRect(plate);
    plate->SetLocalPosition(lifted);
    return own;
}

// A city that stands still lays its names out once: frame after frame none is placed again, the
// lifted ones among them, nor is the cloud's condition, and no canvas is batched anew; once the
// camera moves, they are laid out again.
TEST_F(CityScene, AStillCityLaysItsNamesOutOnceAndBatchesNoCanvasAnew) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    Rendering::Measure();
    ASSERT_TRUE(MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>().Exists(
        [](const Handle<BuildeText>& label) {
            return label->nameText->node()->Parent()->LocalPosition() != Vector3(0);
        }))
        << "no name is lifted";
    const int laidOut = BuildeText::NamesMoved();
    const int batched = Canvases::Stats().canvasesBatched;
    for (int frame = 0; frame < 30; ++frame) {
        Pilot::Step(1);
        Rendering::Measure();
        EXPECT_EQ(BuildeText::NamesMoved(), laidOut) << "frame " << frame;
    }
    EXPECT_EQ(Canvases::Stats().canvasesBatched, batched);
    // A bar of the city's window that goes or comes moves the names at once: the infirmary's,
    // lifted clear of the chat's preview, goes back to its own place while the preview is away.
    const Handle<BuildeText> label = LabelNamed("Infirmary");
    ASSERT_TRUE(label);
    const Handle<Node> plate = label->nameText->node()->Parent();
    ASSERT_TRUE(PartShows(plate));
    const Rect lifted = Canvases::ScreenRect(plate);
    const Handle<Node> chat = window->node()->FindDescendant("chatPreview");
    ASSERT_TRUE(OwnPlaceOf(plate).Overlaps(Canvases::ScreenRect(chat)));
    chat->SetActive(false);
    Pilot::Step(2);
    EXPECT_EQ(Canvases::ScreenRect(plate), OwnPlaceOf(plate));
    chat->SetActive(true);
    Pilot::Step(2);
    EXPECT_EQ(Canvases::ScreenRect(plate), lifted);
    // So does a race's medallion that comes over a lifted name.
    const Handle<Node> race =
        MyCityUIInterface::Instance()->node()->FindDescendant("horseEvents")->Children().First();
    const Handle<Node> medallion = race->Find("icon");
    medallion->SetActive(true);
    const Rect at = Canvases::ScreenRect(medallion);
    race->SetLocalPosition(
        race->LocalPosition() +
        Vector3((lifted.Center() - at.Center()) / (at.width / medallion->Size().x), 0));
    Pilot::Step(2);
    const Rect over = Canvases::ScreenRect(medallion);
    ASSERT_TRUE(over.Overlaps(lifted));
    EXPECT_FALSE(PartShows(plate) && Canvases::ScreenRect(plate).Overlaps(over));
    // So does the camera.
    const int placed = BuildeText::NamesMoved();
    CameraNode()->SetPosition(CameraNode()->Position() + Vector3(0.5F, 0, 0));
    Pilot::Step(1);
    EXPECT_NE(BuildeText::NamesMoved(), placed);
}

// At the opening view the infirmary's own place lies under the chat's preview and the granary's
// under the bottom bar: both are lifted, to places near each other. The infirmary's name hidden a
// while, as when a window over the city comes and goes or the infirmary heals, and shown again:
// every name shows where it stood at first, the infirmary's and the granary's among them, and no
// lifted name stands on another building's own place, as the granary's on the infirmary's. So too
// at the camera that centres the prison's ring.
TEST_F(CityScene, AHiddenNameShownAgainFindsTheCityLaidOutAsAtFirstAndNoNameOnAnothersPlace) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance();
    const Handle<BuildeText> infirmary = LabelNamed("Infirmary");
    const Handle<BuildeText> prison = LabelNamed("Prison");
    ASSERT_TRUE(infirmary && prison);
    const Handle<CityBuildBase> building = infirmary->cityBuildBase;
    const Handle<Node> race = layer->node()->FindDescendant("horseEvents")->Children().First();
    const Handle<Node> medallion = race->Find("icon");
    ASSERT_TRUE(medallion);
    medallion->SetActive(true);
    for (const bool ringed : {false, true}) {
        SCOPED_TRACE(ringed ? "the prison's ring centred" : "the opening view");
        if (ringed) {
            layer->ShowTipMenu(prison->cityBuildBase);
            Pilot::Wait(2);
            layer->HideTipMenu();
        }
        // A race's medallion on the road three of its heights above the infirmary's own place, as
        // in the lord's city while a race runs.
        const Handle<Node> plate = infirmary->nameText->node()->Parent();
        const Rect own = OwnPlaceOf(plate);
        const Rect at = Canvases::ScreenRect(medallion);
        const Vector2 to = own.Center() + Vector2(0, 3 * own.height);
        race->SetLocalPosition(race->LocalPosition() +
                               Vector3((to - at.Center()) / (at.width / medallion->Size().x), 0));
        Pilot::Wait(1);
        const List<std::pair<std::string, Rect>> atFirst = ShownNames();
        for (const char* name : {"Infirmary", "Granary"}) {
            ASSERT_TRUE(atFirst.Exists([&](const auto& shown) { return shown.first == name; }))
                << name;
        }
        for (const int frames : {1, 5, 12}) {
            SCOPED_TRACE(Format("hidden {0} frames", frames));
            layer->HideBuildName(building);
            Pilot::Step(frames);
            layer->ShowBuildName(building);
            Pilot::Wait(1);
            const List<std::pair<std::string, Rect>> now = ShownNames();
            EXPECT_EQ(now.Count(), atFirst.Count());
            for (const auto& [name, box] : atFirst) {
                EXPECT_TRUE(now.Exists([&](const auto& shown) {
                    return shown.first == name && shown.second == box;
                })) << name
                    << " moved or hid";
            }
            const List<Handle<BuildeText>> labels =
                layer->node()->GetComponentsInChildren<BuildeText>();
            for (const Handle<BuildeText>& label : labels) {
                const Handle<Node> plate = label->nameText->node()->Parent();
                if (!PartShows(plate)) {
                    continue;
                }
                const Rect box = Canvases::ScreenRect(plate);
                for (const Handle<BuildeText>& other : labels) {
                    EXPECT_FALSE(other != label &&
                                 OwnPlaceOf(other->nameText->node()->Parent()).Overlaps(box))
                        << label->nameText->Text() << " on the own place of "
                        << other->nameText->Text();
                }
            }
        }
    }
}

// Starts the granary's upgrade, whose bar then stands over the granary where its name stood.
Handle<TipProgress> UpgradeTheGranary(sandbox::Session& session) {
    const Ref<wire::BuildingData> granary = session.State<sandbox::City>().Building(108);
    granary->state.Add(wire::BuildingState::BdstUpgrade);
    granary->totalTime = 3600;
    granary->needTime = UIUtils::ClientTimeMillisecond() + 1'800'000;
    sandbox::PushBuilding(session, granary);
    Pilot::Wait(1);
    return MyCityUIInterface::Instance()->UpGradingDic.GetOr(108);
}

// The granary's upgrade puts its bar over the granary, which the city brings down to the bottom
// bar's buttons as it moves: where the bar's own place lies under them, or under another of the
// city window's bars, the bar is lifted clear of them and of the names, its time, haste and help
// in sight; where no place near its own is clear, it hides and lets taps through; it shows again at
// its own place once the camera brings that clear. At no size does it show under the bars, nor
// lifted over a name.
TEST_F(CityScene, ABuildingsWorkBarShowsOnlyClearOfTheCityWindowsBarsLiftedWhereItCanBe) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const Handle<TipProgress> bar = UpgradeTheGranary(Session());
    ASSERT_TRUE(bar);
    int lifted = 0;
    int hidden = 0;
    int atItsOwn = 0;
    for (const Vector2Int& size : {Vector2Int{1280, 720}, {1024, 768}, {2340, 1080}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        const Rect bottom = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
        List<std::pair<std::string, Rect>> parts;
        for (const char* name : {"TopUpdate", "questPanel", "chatPreview", "DownUpdate"}) {
            parts.Add({name, Canvases::ScreenRect(window->node()->FindDescendant(name))});
        }
        // What lies between the bottom bar and the screen's edge belongs to the bar.
        parts.Add({"below the bottom bar", Rect::FromCorners({bottom.x, 0}, bottom.Max())});
        const auto under = [&](const Rect& box) {
            return parts.Exists([&](const auto& part) { return box.Overlaps(part.second); });
        };
        const Vector3 home = CameraNode()->Position();
        for (float x = -3; x <= 3; x += 0.5F) {
            for (float y = -1.5F; y <= 1.5F; y += 0.125F) {
                SCOPED_TRACE(Format("the camera moved {0},{1}", x, y));
                CameraNode()->SetPosition(home + Vector3(x, y, 0));
                Pilot::Step(1);
                const Rect box = Canvases::ScreenRect(bar->node());
                const Vector3 at = bar->node()->Position();
                bar->node()->SetPosition(bar->TargetScreenPos() + bar->offSet);
                const Rect own = Canvases::ScreenRect(bar->node());
                bar->node()->SetPosition(at);
                if (!PartShows(bar->node())) {
                    ++hidden;
                    EXPECT_FALSE(bar->node()->GetComponent<CanvasGroup>()->blocksRaycasts);
                    continue;
                }
                if (box == own) {
                    ++atItsOwn;
                } else {
                    EXPECT_TRUE(under(own)) << "lifted from a clear place";
                    ++lifted;
                }
                EXPECT_TRUE(bar->node()->GetComponent<CanvasGroup>() == nullptr ||
                            bar->node()->GetComponent<CanvasGroup>()->blocksRaycasts);
                for (const auto& [name, part] : parts) {
                    EXPECT_FALSE(box.Overlaps(part)) << "under " << name;
                }
                // The names yield to the bar: none that shows stands over it, lifted or not.
                for (const auto& [name, plate] : ShownNames()) {
                    EXPECT_FALSE(box.Overlaps(plate)) << "under the name of " << name;
                }
            }
        }
        CameraNode()->SetPosition(home);
        Pilot::Step(1);
        // At the opening view the granary stands clear of the bars at 1280x720: its bar shows
        // there, though the smithy's and the infirmary's names stand about every place it could
        // be lifted to.
        if (size.x == 1280) {
            EXPECT_TRUE(PartShows(bar->node())) << "hidden at the opening view";
        }
    }
    EXPECT_GT(lifted, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_GT(atItsOwn, 0);
}

List<std::string> NamesShown() {
    List<std::string> names;
    for (const auto& [name, box] : ShownNames()) {
        names.Add(name);
    }
    return names;
}

// Each name that shows while the granary is idle, but its own, shows while the granary's bar does;
// none stands over the bar.
void ExpectTheBarCostsNoName(const List<std::string>& whileIdle, const Handle<TipProgress>& bar,
                             const std::string& where) {
    const List<std::pair<std::string, Rect>> shown = ShownNames();
    const Rect box = Canvases::ScreenRect(bar->node());
    for (const std::string& name : whileIdle) {
        EXPECT_TRUE(name == "Granary" || shown.Exists([&](const auto& one) {
            return one.first == name;
        })) << name
            << " hid for the granary's bar at " << where;
    }
    for (const auto& [name, plate] : shown) {
        EXPECT_FALSE(PartShows(bar->node()) && plate.Overlaps(box))
            << name << " over the granary's bar at " << where;
    }
}

// The tavern's ring leaves the camera with the granary under the quest line, its bar over the
// infirmary's name, which the quest line covers too, and the medallions of the lord's two races
// on the road above the infirmary's roof: the granary's upgrade begun, its bar shows and the
// infirmary keeps its name, just above the bar beside the medallions and over no other building,
// as every other name that shows with the granary idle keeps its own.
TEST_F(CityScene, TheGranarysBarLeavesTheInfirmaryItsNameWhereTheTavernsRingLeftTheCity) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance();
    layer->ShowTipMenu(LabelNamed("Tavern")->cityBuildBase);
    Pilot::Wait(2);
    layer->HideTipMenu();
    // The races wait on the roads at the spots that the lord's take, each medallion over its spot.
    const List<Ref<Node>> races = layer->node()->FindDescendant("horseEvents")->Children();
    List<Rect> medallions;
    for (const auto& [race, spot] : {std::pair{races[0], 0}, std::pair{races[1], 3}}) {
        const Handle<Node> medallion = race->Find("icon");
        medallion->SetActive(true);
        const Rect at = Canvases::ScreenRect(medallion);
        const Vector2 to(
            Scene().mCityCamera->WorldToScreenPoint(Scene().fastHorseList[spot]->Position()));
        race->SetLocalPosition(race->LocalPosition() +
                               Vector3((to - at.Center()) / (at.width / medallion->Size().x), 0));
        medallions.Add(Canvases::ScreenRect(medallion));
    }
    Pilot::Wait(1);
    const List<std::string> whileIdle = NamesShown();
    ASSERT_TRUE(whileIdle.Contains("Infirmary"));
    const Handle<TipProgress> bar = UpgradeTheGranary(Session());
    ASSERT_TRUE(bar && PartShows(bar->node()));
    const Handle<Node> infirmary = LabelNamed("Infirmary")->nameText->node()->Parent();
    ASSERT_TRUE(OwnPlaceOf(infirmary).Overlaps(Canvases::ScreenRect(bar->node())));
    ExpectTheBarCostsNoName(whileIdle, bar, "the tavern's ring");
    const Rect name = Canvases::ScreenRect(infirmary);
    for (const Rect& medallion : medallions) {
        EXPECT_FALSE(name.Overlaps(medallion)) << "the infirmary's name under a medallion";
    }
    EXPECT_FALSE(UnderCityWindow(name));
    ExpectTheNamesApartAndClearOfTheBubbles("the tavern's ring");
    std::map<const Sprite*, Rect> opaqueOf;
    ExpectNoLiftedNameOverAnotherBuilding("the tavern's ring", opaqueOf);
}

// Wherever the camera brings the city, at the sizes where its buildings stand closest and at the
// widest, each name that shows with the granary idle shows while the granary's bar does, clear of
// the bar: the infirmary's, which the bar covers with the quest line below the middle, among them.
TEST_F(CityScene, AWorkBarCostsNoIdleBuildingItsNameWhereverTheCityMoves) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    const List<Vector2Int> sizes = {{1280, 720}, {1024, 768}, {2340, 1080}};
    // The views, in order, each with the names that show there with the granary idle.
    List<List<std::string>> whileIdle;
    const auto sweep = [&](const std::function<void(int, const std::string&)>& look) {
        int view = 0;
        for (const Vector2Int& size : sizes) {
            Pilot::Resize(size);
            Pilot::Wait(1);
            const Vector3 home = CameraNode()->Position();
            for (float x = -3; x <= 5; x += 0.5F) {
                for (float y = -3; y <= 3; y += 0.5F) {
                    CameraNode()->SetPosition(home + Vector3(x, y, 0));
                    Pilot::Step(1);
                    look(view++, Format("{0}x{1} {2},{3}", size.x, size.y, x, y));
                }
            }
            CameraNode()->SetPosition(home);
        }
    };
    sweep([&](int, const std::string&) { whileIdle.Add(NamesShown()); });
    const Handle<TipProgress> bar = UpgradeTheGranary(Session());
    ASSERT_TRUE(bar);
    std::map<const Sprite*, Rect> opaqueOf;
    int infirmaryMet = 0;
    sweep([&](int view, const std::string& where) {
        ExpectTheBarCostsNoName(whileIdle[view], bar, where);
        ExpectTheNamesApartAndClearOfTheBubbles(where);
        ExpectNoLiftedNameOverAnotherBuilding(where, opaqueOf);
        const Handle<Node> infirmary = MyCityUIInterface::Instance()
                                           ->node()
                                           ->GetComponentsInChildren<BuildeText>()
                                           .Find([](const Handle<BuildeText>& label) {
                                               return label->nameText->Text() == "Infirmary";
                                           })
                                           ->nameText->node()
                                           ->Parent();
        infirmaryMet += PartShows(bar->node()) && PartShows(infirmary) &&
                                OwnPlaceOf(infirmary).Overlaps(Canvases::ScreenRect(bar->node()))
                            ? 1
                            : 0;
    });
    EXPECT_GT(infirmaryMet, 0) << "the bar never covers the infirmary's own place";
}

// The strip between the bottom bar and the screen's bottom edge belongs to the bar: a name shown
// there, between the bar's buttons and below them, would read as one of theirs. Wherever the camera
// brings the city, the gate's name among them, no name shows there.
TEST_F(CityScene, NoNameShowsBetweenTheBottomBarAndTheScreensEdgeWhereverTheCityMoves) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    for (const Vector2Int& size : {Vector2Int{1280, 720}, {1024, 768}, {2340, 1080}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        const Rect bar = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
        const Rect below = Rect::FromCorners({bar.x, 0}, {bar.x + bar.width, bar.y});
        ASSERT_GT(below.height, 0);
        const Vector3 home = CameraNode()->Position();
        int gate = 0;
        for (float x = -3; x <= 3; x += 0.5F) {
            for (float y = -3; y <= 0; y += 0.25F) {
                CameraNode()->SetPosition(home + Vector3(x, y, 0));
                Pilot::Step(1);
                for (const auto& [name, plate] : ShownNames()) {
                    gate += name == "City Gate" ? 1 : 0;
                    EXPECT_FALSE(plate.Overlaps(below)) << name << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(gate, 0) << "the gate's name shows somewhere";
        CameraNode()->SetPosition(home);
    }
}

// The infirmary's name, whose own place lies under the chat's preview at the opening view, is
// lifted clear of it; a race's medallion shown over that place, which is drawn over the names,
// sends the name elsewhere or hides it: it never shows under the medallion.
TEST_F(CityScene, ANameIsNeverLiftedUnderARacesMedallionThatShows) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    const Handle<Node> overlay = MyCityUIInterface::Instance()->node();
    const Handle<BuildeText> label = overlay->GetComponentsInChildren<BuildeText>().Find(
        [](const Handle<BuildeText>& label) { return label->nameText->Text() == "Infirmary"; });
    ASSERT_TRUE(label);
    const Handle<Node> plate = label->nameText->node()->Parent();
    ASSERT_TRUE(PartShows(plate));
    const Rect lifted = Canvases::ScreenRect(plate);
    ASSERT_FALSE(
        lifted.Overlaps(Canvases::ScreenRect(window->node()->FindDescendant("chatPreview"))));
    // The first race's medallion shown over that place.
    const Handle<Node> race = overlay->FindDescendant("horseEvents")->Children().First();
    const Handle<Node> medallion = race->Find("icon");
    ASSERT_TRUE(medallion);
    medallion->SetActive(true);
    const Rect at = Canvases::ScreenRect(medallion);
    const float perUnit = at.width / medallion->Size().x;
    race->SetLocalPosition(race->LocalPosition() +
                           Vector3((lifted.Center() - at.Center()) / perUnit, 0));
    Pilot::Wait(1);
    const Rect over = Canvases::ScreenRect(medallion);
    ASSERT_TRUE(PartShows(medallion->Parent()) && over.Overlaps(lifted));
    EXPECT_FALSE(PartShows(plate) && Canvases::ScreenRect(plate).Overlaps(over))
        << "Infirmary shows under the race's medallion";
}

// The condition of the cloud by the city's right edge hides where the city brings it under the
// bottom bar, as the names do, and shows again once the city moves on.
TEST_F(CityScene, TheCloudsConditionHidesUnderTheBottomBar) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const Handle<Node> tip = MyCityUIInterface::Instance()->BuildingLockSpaceDic.GetOr(2);
    ASSERT_TRUE(tip);
    const auto shown = [&] {
        const Handle<CanvasGroup> group = tip->GetComponent<CanvasGroup>();
        return !group || (group->Alpha() > 0 && group->blocksRaycasts);
    };
    ASSERT_TRUE(shown());
    const Rect bar = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
    const Vector2 place = Canvases::ScreenRect(tip).Center();
    const Vector2 under(place.x, bar.Center().y);
    // The city still, the bar raised over it hides it, and lowered again shows it.
    const Handle<Node> bottom = window->node()->FindDescendant("DownUpdate");
    const Vector3 low = bottom->LocalPosition();
    const float perUnit = bar.width / bottom->Size().x;
    bottom->SetLocalPosition(low + Vector3(0, (place.y - bar.Center().y) / perUnit, 0));
    Pilot::Step(2);
    ASSERT_TRUE(Canvases::ScreenRect(tip).Overlaps(Canvases::ScreenRect(bottom)));
    EXPECT_FALSE(shown()) << "shown under the bar raised over it";
    bottom->SetLocalPosition(low);
    Pilot::Step(2);
    EXPECT_TRUE(shown()) << "hidden once the bar is lowered again";
    MoveTheCity(place, under);
    Pilot::Step(2);
    ASSERT_TRUE(Canvases::ScreenRect(tip).Overlaps(bar));
    EXPECT_FALSE(shown());
    MoveTheCity(under, place);
    Pilot::Step(2);
    EXPECT_TRUE(shown());
}

// The rows of a queue open over the tiles of the functions to come, which stand right under the
// queues' tabs at 16:10 and at 4:3: where both lie, the row is drawn and tapped, and a tile that
// it covers hides, rather than show a part of its name beneath it, until the rows fold.
TEST_F(CityScene, TheQueuesRowsOpenOverTheTilesOfTheFunctionsToCome) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const auto shown = [](const Ref<Node>& tile) {
        const Handle<CanvasGroup> group = tile->GetComponent<CanvasGroup>();
        return !group || (group->Alpha() > 0 && group->blocksRaycasts);
    };
    for (const Vector2Int& size : {Vector2Int(1280, 800), Vector2Int(1024, 768)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        Pilot::Tap("MainCityWindow/researchTab");
        Pilot::Wait(0.5F);
        const Handle<Node> queues = window->node()->FindDescendant("left");
        const Handle<Node> rows = queues->FindDescendant("queueBar");
        const Handle<Node> strip = window->node()->FindDescendant("lockStrip");
        ASSERT_TRUE(rows->ChildCount() > 0 && strip->ChildCount() > 0);
        List<Ref<Node>> covered;
        for (const Ref<Node>& row : rows->Children()) {
            for (const Ref<Node>& tile : strip->Children()) {
                const Rect both =
                    Canvases::ScreenRect(row).Intersection(Canvases::ScreenRect(tile));
                if (!row->ActiveSelf() || !tile->ActiveSelf() || both.IsEmpty()) {
                    continue;
                }
                covered.Add(tile);
                EXPECT_FALSE(shown(tile));
                const List<GraphicHit> hits = Canvases::HitTest(both.Center());
                ASSERT_FALSE(hits.IsEmpty());
                EXPECT_TRUE(hits.First().graphic->node()->IsChildOf(queues))
                    << hits.First().graphic->node()->Path();
            }
        }
        ASSERT_FALSE(covered.IsEmpty());
        Pilot::Tap("MainCityWindow/openBtn");
        Pilot::Wait(0.5F);
        for (const Ref<Node>& tile : covered) {
            EXPECT_TRUE(shown(tile));
        }
    }
}

struct NewLordsCity : GameTest {
    NewLordsCity() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, BuffManager, FuncQueueManager>("newcomer");
        // A new lord whose tour of his city is over: the tiles show once the tutorial has ended.
        Push(wire::SC_SaveMustNewPlayer{.schedule = GuideMilestone::End});
        CityBuildOffsetConfigs::Load();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }
};

TEST_F(NewLordsCity, TheTilesOfFunctionsToComeLeaveTheNamesOfTheOpeningViewInSight) {
    ExpectTheTilesClearOfTheNamesAndReadable();
}

// The city panned until the tavern's own place lies a few pixels under the bottom bar, with the
// academy's name above it: none of the lift's steps is clear, but the room between the bar and the
// names above holds the name, which shows there, clear of the bars and of every other name.
TEST_F(NewLordsCity, ANameUnderTheBottomBarRisesIntoTheRoomBetweenTheStepsOfItsLift) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Resize({1280, 720});
    Pilot::Wait(2);
    const Handle<BuildeText> tavern = LabelNamed("Tavern");
    ASSERT_TRUE(tavern);
    const Handle<Node> plate = tavern->nameText->node()->Parent();
    const Handle<Node> camera = CitySceneManager::Instance()->mCityCamera->node();
    const Vector3 home = camera->Position();
    // The bottom bar's top, from the screen's foot.
    float barTop = 0;
    for (const Rect& part : CityWindowBoxes()) {
        if (part.y <= 0 && part.width > Screen::Size().x / 2) {
            barTop = part.y + part.height;
        }
    }
    ASSERT_GT(barTop, 0);
    // Down the screen in small steps until its top lies four pixels under the bar's.
    bool found = false;
    for (float y = 2; y <= 7 && !found; y += 0.02F) {
        camera->SetPosition(home + Vector3(-5, y, 0));
        Pilot::Step(1);
        const Rect own = OwnPlaceOf(plate);
        const float under = barTop - (own.y + own.height);
        found = under > 3 && under < 5;
    }
    ASSERT_TRUE(found);
    const Rect at = OwnPlaceOf(plate);
    ASSERT_NEAR(at.y + at.height, barTop - 4, 1);
    ASSERT_TRUE(PartShows(plate)) << "the tavern's name hid at " << barTop - at.y - at.height;
    const Rect shown = Canvases::ScreenRect(plate);
    EXPECT_FALSE(UnderCityWindow(shown));
    for (const auto& [name, box] : ShownNames()) {
        if (name != "Tavern") {
            EXPECT_FALSE(box.Overlaps(shown)) << name;
        }
    }
}

// The spots where the race's events wait on the roads leave the names of the opening view clear:
// a medallion of 68 by 76, as it bobs, stands over each.
TEST_F(CityScene, TheRacesSpotsLeaveTheNamesOfTheOpeningViewClear) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const float scale = static_cast<float>(Screen::Size().y) / 720;
    ASSERT_EQ(Scene().fastHorseList.Count(), 7);
    for (const Handle<Node>& spot : Scene().fastHorseList) {
        const Vector3 point = Scene().mCityCamera->WorldToScreenPoint(spot->Position());
        const Rect marker{point.x - 34 * scale, point.y - 34 * scale, 68 * scale, 76 * scale};
        for (const Handle<BuildeText>& label :
             MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
            EXPECT_FALSE(overlaps(marker, Canvases::ScreenRect(label->nameText->node()->Parent())))
                << spot->name << " over " << label->nameText->Text();
        }
    }
}

// The rings of the buildings above the chat's preview and the bottom bar, which opened downwards
// under them, turn upwards and keep their buttons clear of both, and on the screen.
TEST_F(CityScene, TheRingsAboveTheChatAndTheBottomBarKeepTheirButtonsClearOfThem) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Step(2);
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    for (const int land : {112, 117, 104, 123, 108}) {
        const Handle<CityBuildBase> view = View(land);
        ASSERT_TRUE(view);
        // As a tap shows it: the camera glides to the building as far as its bounds let it.
        MyCityUIInterface::Instance()->ShowTipMenu(view);
        Pilot::Wait(1);
        const Rect chat = Canvases::ScreenRect(window->node()->FindDescendant("chatPreview"));
        const Rect bar = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
        const Rect screen = Rect::FromCorners({}, Vector2(Screen::Size()));
        EXPECT_TRUE(ring->OpensUpwards()) << view->node()->name;
        for (int i = 0; i < ring->BtnCount; ++i) {
            const Rect button = Canvases::ScreenRect(ring->btnTips[i]->node()->Parent());
            EXPECT_FALSE(overlaps(button, chat)) << view->node()->name << " " << i;
            EXPECT_FALSE(overlaps(button, bar)) << view->node()->name << " " << i;
            EXPECT_TRUE(overlaps(button, screen)) << view->node()->name << " " << i;
        }
        MyCityUIInterface::Instance()->HideTipMenu();
        Pilot::Step();
    }
}

// At each of `sizes`, opens the ring of every building that has one, a frame after the city starts
// its glide to the building, and runs `whileOpen` on it; then closes it and brings the city back to
// its opening view.
void WalkEveryRing(const List<Vector2Int>& sizes,
                   FunctionRef<void(Vector2Int size, int land)> whileOpen) {
    CitySceneManager& scene = *CitySceneManager::Instance();
    const Handle<CameraTranslation> glide =
        scene.mCityCamera->node()->GetComponent<CameraTranslation>();
    const Vector3 opening = scene.mCityCamera->node()->LocalPosition();
    for (const Vector2Int& size : sizes) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        Pilot::Wait(1);
        for (const auto& [land, view] : scene.cityBuildDic) {
            if (!view || !view->cityBuilding || view->cityBuilding->functions.Count() == 0) {
                continue;
            }
            MyCityUIInterface::Instance()->ShowTipMenu(view);
            Pilot::Step();
            whileOpen(size, land);
            MyCityUIInterface::Instance()->HideTipMenu();
            glide->SetTarget(opening, true);
            Pilot::Step(2);
        }
    }
}

// The buildings' names that an open ring stands over hide while it does, at every size, for
// every building's ring, from the frame it opens on through the city's glide to its building; once
// it closes they show again. The harem's, at the sizes where it opens over the names of the Hall
// of Honour and the Archery Range, hides them. A name that no button nor the plate of its name
// stands over, clear of the city window and the work bars, shows: the academy's beside the
// smithy's ring at 1280x720, which meets only the empty corner between a button and its name.
TEST_F(CityScene, NoNameShowsUnderAnOpenRingAndEachShowsAgainOnceItCloses) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const List<std::string> before = NamesShown();
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    std::map<std::string, int> underTheHarems;
    WalkEveryRing({{1280, 720}, {2340, 1080}, {1024, 768}}, [&](Vector2Int size, int land) {
        for (int frame = 0; frame < 40; ++frame) {
            // Each button, and each of its parts that shows: its icon and the plate of its name.
            List<Rect> buttons;
            for (int i = 0; i < ring->BtnCount; ++i) {
                const Handle<Node> slot = ring->btnTips[i]->node()->Parent();
                buttons.Add(Canvases::ScreenRect(slot));
                for (const Ref<Node>& part : slot->Children()) {
                    if (part->ActiveSelf()) {
                        buttons.Add(Canvases::ScreenRect(part));
                    }
                }
            }
            for (const auto& [name, box] : ShownNames()) {
                ASSERT_FALSE(buttons.Exists([&](const Rect& button) {
                    return button.Overlaps(box);
                })) << "land "
                    << land << " frame " << frame << " over " << name;
            }
            List<Rect> covering = CityWindowBoxes();
            for (const auto& [at, bar] : MyCityUIInterface::Instance()->UpGradingDic) {
                if (bar && bar->node()->ActiveInHierarchy()) {
                    covering.Add(Canvases::ScreenRect(bar->node()));
                }
            }
            const Rect screen = Rect::FromCorners({}, Vector2(Screen::Size()));
            for (const Handle<BuildeText>& label :
                 MyCityUIInterface::Instance()->node()->GetComponentsInChildren<BuildeText>()) {
                const Handle<Node> plate = label->nameText->node()->Parent();
                const Rect box = Canvases::ScreenRect(plate);
                if (!plate->ActiveInHierarchy() || PartShows(plate) ||
                    !(Rect::FromCorners(glm::max(box.Min(), screen.Min()),
                                        glm::min(box.Max(), screen.Max())) == box) ||
                    covering.Exists([&](const Rect& part) { return part.Overlaps(box); })) {
                    continue;
                }
                ASSERT_TRUE(buttons.Exists([&](const Rect& button) {
                    return button.Overlaps(box);
                })) << "land "
                    << land << " frame " << frame << ": " << label->nameText->Text()
                    << " hid with no button over it";
            }
            if (land == 129) {
                for (const std::string name : {"Hall of Honour", "Archery Range"}) {
                    const Handle<Node> plate = LabelNamed(name)->nameText->node()->Parent();
                    const Rect box = Canvases::ScreenRect(plate);
                    if (plate->ActiveInHierarchy() && !PartShows(plate) &&
                        buttons.Exists([&](const Rect& button) { return button.Overlaps(box); })) {
                        ++underTheHarems[Format("{0} at {1}x{2}", name, size.x, size.y)];
                    }
                }
            }
            Pilot::Step();
        }
    });
    for (const std::string under : {"Hall of Honour at 1280x720", "Archery Range at 1280x720",
                                    "Hall of Honour at 1024x768", "Archery Range at 1024x768"}) {
        EXPECT_GT(underTheHarems[under], 0) << under;
    }
    Pilot::Resize({1280, 720});
    Pilot::Wait(1);
    EXPECT_EQ(NamesShown(), before);
}

// Where a ring's way still leaves a button under the city's window, as the city gate's by the
// chat's preview and the quests' line, the ring steps aside: at every size, every button of every
// building's ring stands with its name clear of the window's parts and on the screen.
TEST_F(CityScene, EveryRingStandsClearOfTheCityWindowAtEverySize) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    WalkEveryRing({{1280, 720}, {2340, 1080}, {1024, 768}}, [&](Vector2Int, int land) {
        Pilot::Wait(1);
        List<Rect> parts = CityWindowBoxes();
        parts.Add(Canvases::ScreenRect(window->node()->FindDescendant("enterWroldBtn")));
        const Rect screen = Rect::FromCorners({}, Vector2(Screen::Size()));
        for (int i = 0; i < ring->BtnCount; ++i) {
            const Handle<Node> slot = ring->btnTips[i]->node()->Parent();
            for (const Handle<Node>& part : {slot, slot->GetComponentInChildren<Label>()->node()}) {
                const Rect box = Canvases::ScreenRect(part);
                EXPECT_FALSE(parts.Exists([&](const Rect& bar) { return box.Overlaps(bar); }))
                    << "land " << land << " button " << i;
                EXPECT_EQ(Rect::FromCorners(glm::max(box.Min(), screen.Min()),
                                            glm::min(box.Max(), screen.Max())),
                          box)
                    << "land " << land << " button " << i << " off the screen";
            }
        }
    });
}

// A ring keeps one way while the camera glides to its building, at every size: it is judged where
// the glide ends, and where both ways are clear it opens below, as a ring does; the drill ground's
// keeps its buttons and their names clear of the chat's preview and the bottom bar either way.
TEST_F(CityScene, ARingKeepsOneWayWhileTheCityGlidesToItsBuilding) {
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    // The sizes, and at each whether the drill ground's ring, low on the left, opens upwards: only
    // at 4:3 is there room below it for its buttons and their names.
    const List<std::pair<Vector2Int, bool>> sizes = {{{1280, 720}, true},
                                                     {{2340, 1080}, true},
                                                     {{1280, 800}, true},
                                                     {{1280, 768}, true},
                                                     {{1024, 768}, false}};
    WalkEveryRing(sizes.Select([](const auto& size) { return size.first; }), [&](Vector2Int size,
                                                                                 int land) {
        const bool upwards = ring->OpensUpwards();
        for (int frame = 0; frame < 90; ++frame) {
            Pilot::Step();
            ASSERT_EQ(ring->OpensUpwards(), upwards) << land << " at frame " << frame;
        }
        if (land != 112) {
            return;
        }
        EXPECT_EQ(upwards, sizes.Find([&](const auto& one) { return one.first == size; }).second)
            << "the drill ground's ring";
        const Rect chat = Canvases::ScreenRect(window->node()->FindDescendant("chatPreview"));
        const Rect bar = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
        for (int i = 0; i < ring->BtnCount; ++i) {
            const Handle<Node> slot = ring->btnTips[i]->node()->Parent();
            for (const Handle<Node>& part : {slot, slot->GetComponentInChildren<Label>()->node()}) {
                EXPECT_FALSE(Canvases::ScreenRect(part).Overlaps(chat)) << i;
                EXPECT_FALSE(Canvases::ScreenRect(part).Overlaps(bar)) << i;
            }
        }
    });
}

// A finger that goes down on a ring's button stops the city's glide short of the building: the
// ring keeps its way and its nudge while the finger is held, so that the finger lifts off the
// button it pressed, at every size and for every building's ring, pressed as the glide begins.
TEST_F(CityScene, AFingerHeldOnARingsButtonStaysOnItThoughThePressStopsTheGlide) {
    UIManager::Instance().OpenWindow<MainCityWindow>();
    const Handle<TipButtonMenu> ring = MyCityUIInterface::Instance()->tipMenu;
    const auto under = [](Vector2 point) {
        const List<PointerHit> hits = EventSystem::RaycastAll(point);
        return hits.IsEmpty() ? Handle<Node>() : hits[0].node;
    };
    int pressed = 0;
    WalkEveryRing({{1280, 720}, {2340, 1080}, {1024, 768}}, [&](Vector2Int, int land) {
        const Handle<Node> slot = ring->btnTips[0]->node()->Parent();
        const Vector2 finger = ScreenPointOf(slot);
        const Handle<Node> before = under(finger);
        if (!before || !(before == slot || before->IsChildOf(slot))) {
            return;
        }
        RawInput::MouseDown(finger);
        Pilot::Step(2);
        const Handle<Node> after = under(finger);
        EXPECT_TRUE(after && (after == slot || after->IsChildOf(slot)))
            << "land " << land << ": the finger is on " << (after ? after->Path() : "nothing");
        RawInput::ReleaseAll();
        Pilot::Step();
        ++pressed;
    });
    EXPECT_GT(pressed, 30);
}

TEST_F(CityScene, ATemplateLeftInTheSceneStaysInert) {
    TestLog::ExpectError("format error");
    const Handle<Node> stray = Node::Create("buildStray", Scene().node());
    stray->AddComponent<CityBuildBase>();
    Settle();
    EXPECT_FALSE(Scene().cityBuildDic.ContainsKey(0));
    EXPECT_EQ(CityBuildBase::LandIdOfName("102_10023"), 102);
}

TEST_F(CityScene, SoldiersWalkTheirRoundsAndTurnTowardsTheirWay) {
    const auto walker = Scenes::FindNode("walker2")->GetComponent<CitySoldier>();
    int arrivals = 0;
    walker->arriveCallback = Unowned([&] { ++arrivals; });
    Pilot::Wait(40);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(walker->isReturn);
    Pilot::Wait(40);
    EXPECT_FALSE(walker->isReturn);
    EXPECT_EQ(arrivals, 1);

    for (const auto& [to, heading] : {std::pair{Vector3(1, 1, 0), 45.0F},
                                      {Vector3(1, -1, 0), 135.0F},
                                      {Vector3(-1, -1, 0), 225.0F},
                                      {Vector3(-1, 1, 0), 315.0F},
                                      {Vector3(0, 3, 0), 0.0F}}) {
        EXPECT_NEAR(CitySoldier::Heading({0, 0, 0}, to), heading, 0.01F);
    }
}

TEST_F(CityScene, TheDetailFilmsTheBuildingCloseAndTheLevelRowsKeepTheTablesOrder) {
    const Handle<Node> head = Node::Create("head", Scene().node());
    const Handle<Label> name = Node::Create("name", head)->AddComponent<Label>();
    const Handle<Label> level = Node::Create("level", head)->AddComponent<Label>();
    const Ref<BuildingBaseDetail> detail = New<BuildingBaseDetail>(101, name, level);
    detail->showView();
    EXPECT_EQ(name->Text(), "Palace");
    EXPECT_EQ(level->Text(), "Lv.8");
    const Handle<Camera> camera = Scene().BuildDetailCamera->GetComponent<Camera>();
    EXPECT_TRUE(camera->node()->ActiveSelf());
    // The palace fills the picture, and little else is in it.
    const Handle<BoxCollider> box = View(101)->col;
    const Vector3 size = box->size * View(101)->node()->LossyScale();
    EXPECT_GE(camera->orthographicSize, size.y / 2);
    EXPECT_LE(camera->orthographicSize, size.y * 0.7F);
    Pilot::Wait(1);
    EXPECT_NEAR(camera->node()->Position().x,
                View(101)->node()->Position().x + box->center.x * View(101)->node()->LossyScale().x,
                0.01F);
    detail->CloseCam();
    EXPECT_FALSE(camera->node()->ActiveSelf());

    EXPECT_THROW(New<BuildingBaseDetail>(120, name, level), Error);
    const List<Ref<BuildingTimeDefine>>& palace =
        BuildingBaseDetail::GetBuildingTimeListMap()[1001];
    EXPECT_EQ(palace.Count(), 10);
    EXPECT_EQ(palace.First()->level, 1);
    EXPECT_EQ(BuildingBaseDetail::GetBuidingMap()[1003]->id, 1003);
}

TEST_F(CityScene, ARowOfTheBuildingChoiceBuildsOnTheChosenLandOnceItsHallAllows) {
    const Handle<Node> row = Node::Create("row", Scene().node());
    const Handle<BuildingOpention> option = row->AddComponent<BuildingOpention>();
    option->txt_name = Node::Create("name", row)->AddComponent<Label>();
    option->txt_des = Node::Create("des", row)->AddComponent<Label>();
    option->num_max = Node::Create("num", row)->AddComponent<Label>();
    option->img = Node::Create("img", row)->AddComponent<Image>();
    option->button = Node::Create("button", row)->AddComponent<Button>();

    MyCityUIInterface::Instance()->ShowBuildingChoose({1016, 1017, 1018, 1019}, 120);
    Push(wire::SC_RefreshOneBuild{.build = Record(101, 1001, 5)});
    option->SetData(Any(1019), nullptr);
    EXPECT_EQ(option->num_max->Text(), "(0/6)");
    option->Click();
    Pilot::Expect("\"Needs the palace at level 7.\"");
    EXPECT_FALSE(option->button->Interactable());

    option->SetData(Any(1017), nullptr);
    EXPECT_EQ(option->txt_name->Text(), "Lumber Camp");
    EXPECT_EQ(option->num_max->Text(), "(1/6)");
    Pilot::Await(option->Click());
    Settle();
    EXPECT_TRUE(option->button->Interactable());
    ASSERT_TRUE(View(120));
    EXPECT_EQ(View(120)->cityBuilding->buildingData->buildingType, 1017);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// The city as it comes up, frame by frame.
struct CityComingUp : GameTest {
    CityComingUp() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, BuffManager, FuncQueueManager>();
    }
};

// The first frame that shows the city and its window already hides the names under the window's
// bars and buttons, and already stands the cloud's condition clear of the buttons down the right
// edge: the names are sized and the buttons placed only after the late updates of that frame.
TEST_F(CityComingUp, ItsFirstFrameShowsNoNameUnderTheBarsNorTheCloudsConditionUnderTheButtons) {
    const Task<> entering =
        SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false);
    Handle<WindowBase> window;
    for (int frame = 0;
         frame < 100 && !(window && MyCityUIInterface::Instance() && CitySceneManager::Instance() &&
                          CitySceneManager::Instance()->GetCityBuildBase(101));
         ++frame) {
        Pilot::Step();
        window = UIManager::Instance().FindWindow("MainCityWindow");
    }
    ASSERT_TRUE(window);
    List<std::pair<std::string, Rect>> parts;
    for (const char* name : {"TopUpdate", "left", "chatPreview", "DownUpdate"}) {
        parts.Add({name, Canvases::ScreenRect(window->node()->FindDescendant(name))});
    }
    List<Handle<Node>> buttons;
    for (const Ref<Node>& button : window->node()->FindDescendant("events")->Children()) {
        if (button->ActiveSelf()) {
            buttons.Add(button);
            parts.Add({button->name, Canvases::ScreenRect(button)});
        }
    }
    EXPECT_GT(ExpectNoNameShowsUnder(parts), 0);
    const Handle<Node> tip = MyCityUIInterface::Instance()->BuildingLockSpaceDic.GetOr(2);
    ASSERT_TRUE(tip);
    const Rect box = Canvases::ScreenRect(tip);
    for (const Handle<Node>& button : buttons) {
        EXPECT_FALSE(box.Overlaps(Canvases::ScreenRect(button)))
            << "condition under " << button->name;
    }
    Pilot::Await(entering);
}

}  // namespace
}  // namespace r47
