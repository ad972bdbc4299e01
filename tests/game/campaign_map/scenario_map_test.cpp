// The scenario map over the mirror: its cities at the running difficulty, what each push of an
// army, a city or an event shows on it, the city menu's move orders and the targets of an advance
// or a retreat, and the glide of the view to a city.
#include "config/tabtoy_loader.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "game/campaign/map/image_drag_ctrl.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_path.h"
#include "game/campaign/scenario_battle_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// The first scenario's cities at difficulty 2.
constexpr int City(int pos) { return 1200 + pos; }

Ref<wire::PlotFightArmyInfo> Army(int npc, int index, int city, int state = 0, List<int> line = {},
                                  std::int64_t seconds = 0) {
    return Share(wire::PlotFightArmyInfo{
        .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1003}),
        .state = state,
        .npcId = npc,
        .group = npc == 1 ? 1 : 5,
        .endTime = seconds ? UIUtils::ClientTimeMillisecond() + seconds * 1000 : 0,
        .cityLine = std::move(line),
        .cityId = city,
        .armyIndex = index});
}

Ref<wire::PlotFightCityInfo> Held(int pos, int group, int fight = 0) {
    return Share(wire::PlotFightCityInfo{.cityId = City(pos), .group = group, .fight = fight});
}

struct ScenarioMap : GameTest {
    ScenarioMap() {
        Enter<ScenarioBattleManager>();
        Push(wire::SC_PlotFightStart{
            .citys = {Held(1, 1), Held(2, 1), Held(3, 5, 1), Held(4, 5), Held(5, 5), Held(6, 5)},
            .events = {Share(wire::PlotFightEventInfo{
                .eventId = 20401, .type = 1, .cityId = City(4), .state = 0})},
            .army = {Army(1, 1, City(2)), Army(1, 2, City(1)), Army(1, 3, City(3), 3),
                     Army(2, 1, City(6))},
            .id = 1,
            .level = 2,
            .playerNpcId = 1,
            .playerGroup = 1});
        root = StageTest::Build(R"(<Graphic anchor="fill" class="BackgroundDrag" color="clear"/>)");
        map().LoadScenario("Scenario1", root, root->GetComponent<BackgroundDrag>());
        map().InitScenarioMap();
    }
    ~ScenarioMap() override { map().UnloadScenario(); }

    static ScenarioMapManager& map() { return ScenarioMapManager::Instance(); }
    static Handle<ScenarioMapCity> CityAt(int pos) { return map().FindCity(City(pos)); }
    // Brings the view to Yingchuan moved by each pair of offsets and, wherever the city then stands
    // on the screen, calls `look` with the offsets' names; gives how many times it did.
    static int AroundYingchuan(const List<float>& dxs, const List<float>& dys,
                               const std::function<void(const std::string& at)>& look) {
        const Vector2Int size = Screen::Size();
        const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        const Vector3 centred = CityAt(2)->node()->LocalPosition() * -0.5F;
        int shown = 0;
        for (const float dx : dxs) {
            for (const float dy : dys) {
                map().ViewGotoPosition(centred + Vector3(dx, dy, 0));
                Pilot::Wait(2);
                if (screen.Contains(Canvases::ScreenRect(CityAt(2)->cityIcon->node()).Center())) {
                    ++shown;
                    look(Format("{0},{1}", dx, dy));
                }
            }
        }
        return shown;
    }
    static void Update(const Ref<wire::PlotFightArmyInfo>& army) {
        Push(wire::SC_PlotFightArmyInfoOne{.info = army});
    }
    // Each move order sent: its type, its target city and its armies.
    static List<std::string> Moves() {
        return Sent<wire::CS_PlotFightMove>().Select([](const Ref<wire::CS_PlotFightMove>& move) {
            std::string armies;
            for (const int army : move->armyId) {
                armies += Format(" {0}", army);
            }
            return Format("{0} to {1}:{2}", move->type, move->tarCityId, armies);
        });
    }

    Handle<Node> root;
};

TEST_F(ScenarioMap, EachCityTakesItsRowOfTheRunningDifficultyAndShowsItsNameAndCamp) {
    ASSERT_EQ(map().MapCities.Count(), 6);
    EXPECT_EQ(CityAt(3)->define->cityName, 204802);
    EXPECT_EQ(CityAt(3)->cityName->Text(), "Luoyang");
    EXPECT_EQ(CityAt(3)->type, ScenarioTargetType::Select);
    EXPECT_EQ(CityAt(1)->campId, 1);
    EXPECT_EQ(CityAt(3)->campId, 5);
    // The build shows the events but no fire before the city's next update.
    EXPECT_TRUE(CityAt(4)->eventObj->ActiveSelf());
    EXPECT_FALSE(CityAt(3)->cityFireEffect);
    Push(wire::SC_PlotFightCityInfoOne{.info = Held(3, 5, 1)});
    EXPECT_TRUE(CityAt(3)->cityFireEffect);
}

TEST_F(ScenarioMap, AnArmyOnItsWayMarchesFromItsNextUpdateAndStopsWhenItsRouteIsGone) {
    EXPECT_EQ(map().Path->Count(), 0);
    Update(Army(1, 2, City(1), 1, {City(1), City(2)}, 30));
    const Handle<ScenarioMapPath> march = map().Path->GetPathForId(1, 2);
    ASSERT_TRUE(march);
    EXPECT_NEAR(march->allTime, 30, 0.5F);
    EXPECT_EQ(march->armyUI->playerName->Text(), "Guan Yu");
    Update(Army(1, 2, City(2), 0));
    EXPECT_EQ(map().Path->GetPathForId(1, 2), nullptr);
}

TEST_F(ScenarioMap, AMarchsLabelFollowsItOnWholeUnitsAndItsHeadRunsAheadOfIt) {
    Update(Army(1, 2, City(1), 1, {City(1), City(2)}, 30));
    const Handle<ScenarioMapPath> march = map().Path->GetPathForId(1, 2);
    ASSERT_TRUE(march && march->armyUI);
    const Handle<Node> label = march->armyUI->node();
    for (int frame = 0; frame < 20; ++frame) {
        Pilot::Step();
        const Vector3 local = label->LocalPosition();
        EXPECT_EQ(local.x, std::round(local.x)) << frame;
        EXPECT_EQ(local.y, std::round(local.y)) << frame;
        const Vector3 own = label->Parent()->InverseTransformPoint(march->node()->Position());
        EXPECT_LE(std::abs(local.x - own.x), 0.5F) << frame;
        EXPECT_LE(std::abs(local.y - own.y), 0.5F) << frame;
    }
    // The march's head, drawn by the heads of all marches.
    ASSERT_TRUE(map().Path->heads);
    ASSERT_EQ(map().Path->heads->Arrows().size(), 1);
    EXPECT_NEAR(
        glm::distance(map().Path->heads->Arrows()[0].at, Vector2(march->node()->LocalPosition())),
        ScenarioMapPath::HeadAhead, 0.01F);
}

// Marches that crowd one road overlap one another's labels: every standard is drawn before any
// plate, and every plate before any name, so that no name lies under another march's standard and
// each of the three is drawn for all labels together.
TEST_F(ScenarioMap, CrowdedLabelsDrawEveryStandardThenEveryPlateThenEveryName) {
    const Handle<Canvas> canvas = Canvas::RootOf(root);
    ASSERT_TRUE(canvas);
    for (int index = 1; index <= 12; ++index) {
        Update(Army(1, index, City(1), 1, {City(1), City(2)}, 20 + index));
    }
    Pilot::Wait(3);
    Canvases::Prepare();
    // What the labels draw, in the canvas's order.
    List<int> layers;
    for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*canvas)) {
        for (const DrawList::Item& item : sheet.list->Items().Span()) {
            if (item.graphic->node()->GetComponentInParent<ScenarioArmyUI>()) {
                const bool name = dynamic_cast<const Label*>(item.graphic.Get()) != nullptr;
                const bool standard = item.graphic->node()->name == "standard";
                layers.Add(standard ? 0 : name ? 2 : 1);
            }
        }
    }
    ASSERT_EQ(layers.Count(), 3 * 12);
    EXPECT_TRUE(std::ranges::is_sorted(layers.Span()));
}

// Two armies sent together down one road, or one faster than the other: on every frame both
// plates stand apart on the screen, each name on its own plate, and once the faster has left
// the other the plate of the later one comes back down over its own march.
TEST_F(ScenarioMap, ThePlatesOfMarchesInOnePlaceStandOneOverTheOtherAndComeDownWhenApart) {
    const Handle<ScenarioArmyUICtrl> labels = map().ArmyUI;
    ASSERT_TRUE(labels && labels->uiMod && labels->uiMod->plate);
    const Vector2 rest = labels->uiMod->plate->AnchoredPosition();
    struct Case {
        const char* name;
        std::int64_t secondTime;
    };
    for (const Case& test : {Case{"together", 20}, Case{"overtaken", 8}}) {
        Update(Army(1, 1, City(2), 1, {City(2), City(4)}, 20));
        Update(Army(1, 2, City(2), 1, {City(2), City(4)}, test.secondTime));
        const Handle<ScenarioArmyUI> first = map().Path->GetPathForId(1, 1)->armyUI;
        const Handle<ScenarioArmyUI> second = map().Path->GetPathForId(1, 2)->armyUI;
        ASSERT_TRUE(first && second) << test.name;
        int apart = 0;
        for (int frame = 0; frame < 240; ++frame) {
            Pilot::Step();
            if (!map().Path->GetPathForId(1, 2)) {
                break;
            }
            const Rect one = Canvases::ScreenRect(first->plate);
            const Rect other = Canvases::ScreenRect(second->plate);
            ASSERT_FALSE(one.Overlaps(other)) << test.name << " " << frame;
            for (const Handle<ScenarioArmyUI>& label : {first, second}) {
                const Rect name = Canvases::ScreenRect(label->playerName->node());
                ASSERT_EQ(name.Intersection(Canvases::ScreenRect(label->plate)), name)
                    << test.name << " " << frame;
            }
            apart += second->plate->AnchoredPosition() == rest ? 1 : 0;
            // Stepped off the first's, it stands above it, never below.
            if (second->plate->AnchoredPosition() != rest) {
                ASSERT_GT(other.y, one.y) << test.name << " " << frame;
            }
        }
        // The first army's plate never left its march; the second's stood over it while they
        // walked together and came down once the faster was clear.
        EXPECT_EQ(first->plate->AnchoredPosition(), rest) << test.name;
        if (test.secondTime == 20) {
            EXPECT_EQ(apart, 0) << test.name;
        } else {
            EXPECT_GT(apart, 0) << test.name;
        }
        Update(Army(1, 1, City(2), 0));
        Update(Army(1, 2, City(2), 0));
    }
}

// Seven armies of another lord and then one of the player's sent together: the player's plate
// stands over its own march and five of the others' over it, apart; the two of theirs that came
// last wait out of sight until two of the others have arrived.
TEST_F(ScenarioMap, ACrowdPilesSixPlatesThePlayersFirstAndTheRestShowOnceItThins) {
    for (int index = 1; index <= 7; ++index) {
        Update(Army(2, index, City(2), 1, {City(2), City(4)}, 20));
    }
    Update(Army(1, 1, City(2), 1, {City(2), City(4)}, 20));
    const auto plates = [] {
        List<Handle<Node>> plates;
        for (int index = 1; index <= 7; ++index) {
            if (const Handle<ScenarioMapPath> march = map().Path->GetPathForId(2, index)) {
                plates.Add(march->armyUI->plate);
            }
        }
        if (const Handle<ScenarioMapPath> march = map().Path->GetPathForId(1, 1)) {
            plates.Add(march->armyUI->plate);
        }
        return plates;
    };
    const auto shown = [](const List<Handle<Node>>& plates) {
        List<Rect> boxes;
        for (const Handle<Node>& plate : plates.Span()) {
            if (!plate->IsCollapsed()) {
                boxes.Add(Canvases::ScreenRect(plate));
            }
        }
        for (int one = 0; one < boxes.Count(); ++one) {
            for (int other = one + 1; other < boxes.Count(); ++other) {
                EXPECT_FALSE(boxes[one].Overlaps(boxes[other])) << one << " " << other;
            }
        }
        return boxes.Count();
    };
    Pilot::Step(2);
    const List<Handle<Node>> all = plates();
    ASSERT_EQ(all.Count(), 8);
    EXPECT_EQ(shown(all), 6);
    const Handle<Node> players = all[7];
    EXPECT_FALSE(players->IsCollapsed());
    EXPECT_EQ(players->AnchoredPosition(), map().ArmyUI->uiMod->plate->AnchoredPosition());
    EXPECT_TRUE(all[6]->IsCollapsed());
    EXPECT_TRUE(all[5]->IsCollapsed());
    Update(Army(2, 1, City(2), 0));
    Update(Army(2, 2, City(2), 0));
    Pilot::Step(2);
    EXPECT_EQ(shown(plates()), 6);
    EXPECT_FALSE(all[6]->IsCollapsed());
}

// A march down each road of the map in turn, the lord's and another side's: on every frame its
// plate stands clear of every city's name, stepped off it where its march passes by the name, and
// back over its march once clear.
TEST_F(ScenarioMap, AMarchsPlateStepsOffTheCitiesNamesOnEveryRoad) {
    const Handle<ScenarioArmyUICtrl> labels = map().ArmyUI;
    ASSERT_TRUE(labels && labels->uiMod && labels->uiMod->plate);
    const Vector2 rest = labels->uiMod->plate->AnchoredPosition();
    List<int> ids;
    for (const Handle<ScenarioMapCity>& city : map().MapCities) {
        ids.Add(city->Id());
    }
    int roads = 0;
    int stepped = 0;
    for (const Ref<PlotFightCityRoadDefine>& road : TabtoyLoader::Config().PlotFightCityRoad) {
        if (!ids.Contains(road->cityIdOne) || !ids.Contains(road->cityIdTwo)) {
            continue;
        }
        const int npc = roads++ % 2 == 0 ? 1 : 2;
        Update(Army(npc, 9, road->cityIdOne, 1, {road->cityIdOne, road->cityIdTwo}, 4));
        const Handle<ScenarioMapPath> march = map().Path->GetPathForId(npc, 9);
        ASSERT_TRUE(march && march->armyUI) << road->cityIdOne << "-" << road->cityIdTwo;
        const Handle<Node> plate = march->armyUI->plate;
        for (int frame = 0; frame < 150 && map().Path->GetPathForId(npc, 9); ++frame) {
            Pilot::Step();
            const Rect box = Canvases::ScreenRect(plate);
            for (const Handle<ScenarioMapCity>& city : map().MapCities) {
                ASSERT_FALSE(box.Overlaps(Canvases::ScreenRect(city->cityName->node()->Parent())))
                    << road->cityIdOne << "-" << road->cityIdTwo << " " << frame << " over "
                    << city->cityName->Text();
            }
            stepped += plate->AnchoredPosition() == rest ? 0 : 1;
        }
        Update(Army(npc, 9, road->cityIdTwo, 0));
    }
    EXPECT_GE(roads, 6);
    EXPECT_GT(stepped, 0);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST_F(ScenarioMap, TheMenuSendsIdleArmiesFromOtherCitiesToTheCityItServes) {
    map().SelectCity(CityAt(2));
    // Army 1 stands in Yingchuan itself and army 3 fights: only army 2 is listed.
    ASSERT_EQ(map().Menu->armyList.Count(), 1);
    EXPECT_EQ(map().Menu->armyList[0]->armyIndex, 2);
    map().Menu->OnClick_Convene();
    EXPECT_EQ(Moves(), List<std::string>{Format("0 to {0}: 2", City(2))});
}

// With none to send, the panel says so and its Send all takes no tap, until an army comes free.
TEST_F(ScenarioMap, SendAllTakesNoTapWhileNoIdleArmyStandsElsewhere) {
    Update(Army(1, 1, City(2), 1, {City(2), City(4)}, 30));
    map().SelectCity(CityAt(1));
    Pilot::Step();
    ASSERT_TRUE(map().Menu->cityMenu->ActiveInHierarchy());
    EXPECT_TRUE(map().Menu->armyList.IsEmpty());
    EXPECT_TRUE(map().Menu->emptyHint->ActiveInHierarchy());
    EXPECT_FALSE(map().Menu->sendAll->Interactable());
    Update(Army(1, 1, City(4)));
    EXPECT_FALSE(map().Menu->emptyHint->ActiveInHierarchy());
    EXPECT_TRUE(map().Menu->sendAll->Interactable());
}

// The open menu follows its city as it changes hands: the battle that begins there shows the
// holder's camp and its defenders, the camp that takes the city and a new count replace them, and
// the battle's end hides them. Another city's change leaves the panel as it is.
TEST_F(ScenarioMap, TheOpenMenuShowsTheBattleHolderAndDefendersOfItsCityAsTheyChange) {
    map().SelectCity(CityAt(2));
    const Handle<ScenarioMapMenu> menu = map().Menu;
    ASSERT_FALSE(menu->campObj->ActiveSelf());
    Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 1, 1)});
    EXPECT_TRUE(menu->campObj->ActiveSelf()) << "the battle begins";
    EXPECT_EQ(menu->campIcon->sprite(), ScenarioMapMenu::GetCampIcon(1));
    Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 5, 1)});
    EXPECT_EQ(menu->campIcon->sprite(), ScenarioMapMenu::GetCampIcon(5)) << "the rebels take it";
    EXPECT_NE(ScenarioMapMenu::GetCampIcon(5), ScenarioMapMenu::GetCampIcon(1));
    Push(wire::SC_PlotFightCityGroupInfo{
        .info = Share(wire::PlotfightCityGroupInfo{.defArmys = 2, .cityId = City(2)})});
    EXPECT_EQ(menu->campArmyCount->Text(), "2");
    Push(wire::SC_PlotFightCityGroupInfo{
        .info = Share(wire::PlotfightCityGroupInfo{.defArmys = 4, .cityId = City(3)})});
    Push(wire::SC_PlotFightCityInfoOne{.info = Held(3, 1, 0)});
    EXPECT_EQ(menu->campArmyCount->Text(), "2") << "another city's count";
    EXPECT_TRUE(menu->campObj->ActiveSelf()) << "another city's battle ends";
    Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 5, 0)});
    EXPECT_FALSE(menu->campObj->ActiveSelf()) << "the battle ends";
}

// A city panel that shrinks or grows while it is open, as its battle ends or begins, keeps its top
// and its left where they stand, wherever the view has put its city: the rows the player was
// reaching for stay where they were, and a tap meant for the battle's row meets the panel, not the
// city behind it.
TEST_F(ScenarioMap, TheOpenMenuKeepsItsPlaceWhenItsBattleEndsOrBeginsAndItsSizeChanges) {
    const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
    ASSERT_TRUE(hud);
    const Handle<Node> panel = map().Menu->cityMenu;
    const int shown =
        AroundYingchuan({-200, -100, 0, 100}, {-100, 0, 100}, [&](const std::string& at) {
            Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 1, 1)});
            map().SelectCity(CityAt(2));
            Pilot::Step();
            const Rect fighting = Canvases::ScreenRect(panel);
            Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 1, 0)});
            Pilot::Step();
            const Rect ended = Canvases::ScreenRect(panel);
            ASSERT_LT(ended.height, fighting.height) << at;
            EXPECT_NEAR(ended.x, fighting.x, 0.5F) << at << " the battle ends";
            EXPECT_NEAR(ended.Max().y, fighting.Max().y, 0.5F) << at << " the battle ends";
            EXPECT_TRUE(fighting.Contains(ended.Center())) << at;
            Push(wire::SC_PlotFightCityInfoOne{.info = Held(2, 1, 1)});
            Pilot::Step();
            const Rect again = Canvases::ScreenRect(panel);
            EXPECT_NEAR(again.x, fighting.x, 0.5F) << at << " a battle begins";
            EXPECT_NEAR(again.Max().y, fighting.Max().y, 0.5F) << at << " a battle begins";
            for (const Rect& part : hud->CoveredRects()) {
                EXPECT_TRUE(again.Intersection(part).IsEmpty()) << at << " under the window";
            }
            map().CancelMenu();
        });
    EXPECT_GE(shown, 4);
}

// The window over the map is drawn above it: the menu opens beside its city where the window
// leaves the map free, whichever city it serves.
TEST_F(ScenarioMap, TheMenuOpensBesideItsCityClearOfTheWindowOverTheMapAndOnTheScreen) {
    const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
    ASSERT_TRUE(hud);
    Pilot::Step();
    const List<Rect> covered = hud->CoveredRects();
    ASSERT_GE(covered.Count(), 4) << "three army cells, the name and the goal";
    const Vector2Int size = Screen::Size();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    int shown = 0;
    for (int pos = 1; pos <= 6; ++pos) {
        map().ViewGotoCity(City(pos));
        Pilot::Wait(2);
        const Rect city = Canvases::ScreenRect(CityAt(pos)->cityIcon->node());
        if (!screen.Contains(city.Center())) {
            continue;
        }
        ++shown;
        // The strip first, before any menu of the city has been opened.
        for (const bool advance : {true, false}) {
            if (advance) {
                map().ShowCityTarget(City(pos), ScenarioMapManager::FightData()->ArmyListSelf(),
                                     ScenarioTargetType::Attack);
            } else {
                map().SelectCity(CityAt(pos));
            }
            Pilot::Step();
            const Handle<Node> panel = advance ? map().Menu->otherMenu : map().Menu->cityMenu;
            const Rect placed = Canvases::ScreenRect(panel);
            EXPECT_EQ(placed.Intersection(screen), placed) << pos << (advance ? " advance" : "");
            for (const Rect& part : covered) {
                EXPECT_TRUE(placed.Intersection(part).IsEmpty())
                    << pos << (advance ? " advance" : "") << " under the window";
            }
            EXPECT_FALSE(placed.Overlaps(city)) << pos << " over its own city";
            map().HideCityTarget();
            map().CancelMenu();
        }
    }
    EXPECT_GE(shown, 4);
}

// Five idle armies make the city panel too tall for most places that leave both the window over
// the map and the city clear: wherever the view has put the city, the panel leaves the window
// clear, whose parts are drawn over it and would take the taps meant for its buttons, and covers
// the map. Once they are sent its list shrinks, and the smaller panel moves off the city.
TEST_F(ScenarioMap, ATallMenuCoversTheMapRatherThanTheWindowAndOnceShrunkMovesOffItsCity) {
    for (int index = 4; index <= 5; ++index) {
        Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, index, City(1))});
    }
    Update(Army(1, 1, City(1)));
    Update(Army(1, 3, City(1)));
    const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
    ASSERT_TRUE(hud);
    const Vector2Int size = Screen::Size();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    const auto clear = [&](const std::string& when) {
        Pilot::Step();
        const Rect placed = Canvases::ScreenRect(map().Menu->cityMenu);
        EXPECT_EQ(placed.Intersection(screen), placed) << when;
        for (const Rect& part : hud->CoveredRects()) {
            EXPECT_TRUE(placed.Intersection(part).IsEmpty()) << when << " under the window";
        }
        return placed;
    };
    const int shown = AroundYingchuan(
        {-200, -150, -100, -50, 0, 50, 100}, {-100, -50, 0, 50, 100}, [&](const std::string& at) {
            map().SelectCity(CityAt(2));
            ASSERT_EQ(map().Menu->armyList.Count(), 5) << at;
            const Rect tall = clear(at + " tall");
            map().Menu->OnClick_Convene();
            for (int index = 1; index <= 5; ++index) {
                Update(Army(1, index, City(1), 1, {City(1), City(2)}, 30));
            }
            ASSERT_TRUE(map().Menu->armyList.IsEmpty()) << at;
            const Rect shrunk = clear(at + " shrunk");
            EXPECT_LT(shrunk.height, tall.height) << at;
            EXPECT_FALSE(shrunk.Overlaps(Canvases::ScreenRect(CityAt(2)->cityIcon->node()))) << at;
            for (int index = 1; index <= 5; ++index) {
                Update(Army(1, index, City(1)));
            }
            map().CancelMenu();
        });
    EXPECT_GE(shown, 6);
}

// Yingchuan's menu, with the view on it, opens where it leaves Wancheng's event whole in sight,
// its head and its hint, where it lay over part of the hint.
TEST_F(ScenarioMap, TheMenuLeavesAnotherCitysEventInSightWhereTheWindowLetsIt) {
    OpenScenarioBattleMain(false);
    const Handle<ScenarioMapCity> wancheng = CityAt(4);
    ASSERT_TRUE(wancheng->eventObj->ActiveInHierarchy());
    map().ViewGotoCity(City(2));
    Pilot::Wait(2);
    map().SelectCity(CityAt(2));
    Pilot::Step();
    const Rect placed = Canvases::ScreenRect(map().Menu->cityMenu);
    for (const Handle<Node>& part : {wancheng->eventObj, wancheng->eventHintAnimation->node()}) {
        EXPECT_FALSE(placed.Overlaps(Canvases::ScreenRect(part))) << part->Path();
    }
}

// An event that comes at the city whose menu is open, as the villagers' does when the army sent
// there arrives, stands clear of the menu, which moves off it where the window lets it: wherever
// the view has put the city, the head where a tap reaches it and the hint whole on the side where
// it opens, where the menu had covered the hint and most of the head.
TEST_F(ScenarioMap, AnEventThatComesAtTheCityOfTheOpenMenuStandsClearOfIt) {
    for (int index = 4; index <= 5; ++index) {
        Push(wire::SC_PlotFightArmyInfoOne{.info = Army(1, index, City(1))});
    }
    const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
    ASSERT_TRUE(hud);
    const Vector2Int size = Screen::Size();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    const Handle<ScenarioMapCity> yingchuan = CityAt(2);
    const Ref<wire::PlotFightEventInfo> event =
        Share(wire::PlotFightEventInfo{.eventId = 20401, .type = 1, .cityId = City(2)});
    const Vector3 centred = yingchuan->node()->LocalPosition() * -0.5F;
    int shown = 0;
    // From one side of the screen's middle to the other, where the hint turns to open towards it.
    for (const float dx : {300.0F, -200.0F, 400.0F, -100.0F, 200.0F, 0.0F, 100.0F}) {
        for (const float dy : {-150.0F, -50.0F, 0.0F, 50.0F, 150.0F}) {
            map().ViewGotoPosition(centred + Vector3(dx, dy, 0));
            Pilot::Wait(2);
            map().SelectCity(yingchuan);
            Pilot::Step();
            ASSERT_TRUE(map().Menu->cityMenu->ActiveInHierarchy());
            map().AddScenarioEvent(event);
            Pilot::Step();
            const Rect head = Canvases::ScreenRect(yingchuan->eventObj);
            if (head.Intersection(screen) != head) {
                map().RemoveScenarioEvent(event);
                map().CancelMenu();
                continue;
            }
            ++shown;
            const std::string at = Format("{0},{1}", dx, dy);
            {
                const Rect h = Canvases::ScreenRect(yingchuan->eventHintAnimation->node());
                const Rect m = Canvases::ScreenRect(map().Menu->cityMenu);
                std::printf("DBG %s head %.0f hint %.0f,%.0f %.0fx%.0f menu %.0f,%.0f %.0fx%.0f\n",
                            at.c_str(), head.Center().x, h.x, h.y, h.width, h.height, m.x, m.y,
                            m.width, m.height);
            }
            const Rect placed = Canvases::ScreenRect(map().Menu->cityMenu);
            // The head where a tap reaches it, and the hint whole.
            EXPECT_FALSE(placed.Contains(Canvases::ScreenRect(yingchuan->eventObj).Center())) << at;
            EXPECT_FALSE(
                placed.Overlaps(Canvases::ScreenRect(yingchuan->eventHintAnimation->node())))
                << at;
            for (const Rect& part : hud->CoveredRects()) {
                EXPECT_TRUE(placed.Intersection(part).IsEmpty()) << at << " under the window";
            }
            map().RemoveScenarioEvent(event);
            map().CancelMenu();
        }
    }
    EXPECT_GE(shown, 6);
}

// Each sample map leaves room about its cities: the view brought to any city shows it whole, with
// its flag and the head of an event over it, on the screen and clear of the window over the map.
struct ScenarioMaps : GameTest {};

TEST_F(ScenarioMaps, AViewBroughtToAnyCityShowsItItsFlagAndItsEventClearOfTheWindowOverTheMap) {
    Enter<ScenarioBattleManager>();
    for (const auto& [scenario, name] :
         List<std::pair<int, std::string>>{{1, "Scenario1"}, {2, "Scenario2"}}) {
        List<Ref<wire::PlotFightArmyInfo>> armies;
        for (int index = 1; index <= 3; ++index) {
            armies.Add(Army(1, index, 0));
        }
        Push(wire::SC_PlotFightStart{
            .army = armies, .id = scenario, .level = 1, .playerNpcId = 1, .playerGroup = 1});
        const Handle<Node> root =
            StageTest::Build(R"(<Graphic anchor="fill" class="BackgroundDrag" color="clear"/>)");
        ScenarioMapManager& map = ScenarioMapManager::Instance();
        map.LoadScenario(name, root, root->GetComponent<BackgroundDrag>());
        map.InitScenarioMap();
        const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
        ASSERT_TRUE(hud);
        hud->ShowUI(false);
        Pilot::Step();
        const List<Rect> covered = hud->CoveredRects();
        const Vector2Int size = Screen::Size();
        const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        ASSERT_EQ(map.MapCities.Count(), 6) << name;
        for (const Handle<ScenarioMapCity>& city : map.MapCities) {
            city->eventObj->SetActive(true);
            map.ViewGotoCity(city->Id());
            Pilot::Wait(3);
            for (const Handle<Node>& part :
                 {city->cityIcon->node(), city->flagAnimation->node(), city->eventObj}) {
                const Rect placed = Canvases::ScreenRect(part);
                EXPECT_EQ(placed.Intersection(screen), placed)
                    << name << " city " << city->Id() << " " << part->Path() << " off the screen";
                for (const Rect& panel : covered) {
                    EXPECT_TRUE(placed.Intersection(panel).IsEmpty())
                        << name << " city " << city->Id() << " " << part->Path()
                        << " under the window";
                }
            }
            city->eventObj->SetActive(false);
        }
        map.UnloadScenario();
        Destroy(root);
    }
}

// The view that a scenario opens on, at the city where the lord's armies stand, shows each city
// that a road leads to from there whole on the screen and clear of the window over the map, on a
// wide screen and on a squarer one, and the head and hint of an event there, which come when the
// lord's army does: the first targets are in sight and never under the scenario's own panels. Nor
// does any other city or event that the view shows at all, at the screen's edge or farther on,
// such as one that an army marching on finds, stand under them while the view has not moved, and a
// city whose building shows whole shows its name whole too.
TEST_F(ScenarioMaps, TheOpeningViewShowsTheNeighboursWholeAndNoCityOrEventUnderTheWindow) {
    Enter<ScenarioBattleManager>();
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        Pilot::Step(2);
        for (const auto& [scenario, name, home] : List<std::tuple<int, std::string, int>>{
                 {1, "Scenario1", 1101}, {2, "Scenario2", 2101}}) {
            // A full lineup, so that the column of the lord's armies is as long as it grows.
            List<Ref<wire::PlotFightArmyInfo>> armies;
            for (int index = 1; index <= 5; ++index) {
                armies.Add(Army(1, index, home));
            }
            Push(wire::SC_PlotFightStart{
                .army = armies, .id = scenario, .level = 1, .playerNpcId = 1, .playerGroup = 1});
            const Handle<Node> root = StageTest::Build(
                R"(<Graphic anchor="fill" class="BackgroundDrag" color="clear"/>)");
            ScenarioMapManager& map = ScenarioMapManager::Instance();
            map.LoadScenario(name, root, root->GetComponent<BackgroundDrag>());
            map.InitScenarioMap();
            const Handle<ScenarioBattleMain> hud = OpenScenarioBattleMain(false);
            ASSERT_TRUE(hud);
            hud->ShowUI(false);
            map.ViewGotoCity(home);
            Pilot::Wait(3);
            const List<Rect> covered = hud->CoveredRects();
            const std::string where = Format("{0} at {1}x{2}", name, size.x, size.y);
            const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
            const auto onScreen = [&screen](const Handle<Node>& part) {
                const Rect placed = Canvases::ScreenRect(part);
                return placed.Intersection(screen) == placed;
            };
            // The city's five parts, its event shown, each clear of every panel; a city that
            // must be `whole` has each on the screen too, where another's off it are passed over.
            // A city whose building shows whole has its name whole below it.
            const auto checkCity = [&](const Handle<ScenarioMapCity>& city, bool whole) {
                city->eventObj->SetActive(true);
                Pilot::Step();
                const Handle<Node> name = city->cityName->node();
                const bool named = whole || onScreen(city->cityIcon->node());
                for (const Handle<Node>& part :
                     {city->cityIcon->node(), city->flagAnimation->node(), name, city->eventObj,
                      city->eventHintAnimation->node()}) {
                    const Rect placed = Canvases::ScreenRect(part);
                    if (whole || (named && part == name)) {
                        EXPECT_EQ(placed.Intersection(screen), placed)
                            << where << " city " << city->Id() << " " << part->Path()
                            << " off the screen";
                    } else if (placed.Intersection(screen).IsEmpty()) {
                        continue;
                    }
                    for (const Rect& panel : covered) {
                        EXPECT_TRUE(placed.Intersection(panel).IsEmpty())
                            << where << " city " << city->Id() << " " << part->Path()
                            << " under the window";
                    }
                }
                city->eventObj->SetActive(false);
            };
            int neighbours = 0;
            for (const Ref<PlotFightCityRoadDefine>& road :
                 TabtoyLoader::Config().PlotFightCityRoad) {
                const Handle<ScenarioMapCity> city =
                    road->cityIdOne == home ? map.FindCity(road->cityIdTwo) : nullptr;
                if (!city) {
                    continue;
                }
                ++neighbours;
                checkCity(city, true);
            }
            EXPECT_GT(neighbours, 0) << where;
            for (const Handle<ScenarioMapCity>& city : map.MapCities) {
                checkCity(city, false);
            }
            hud->FinishWindow();
            map.UnloadScenario();
            Destroy(root);
            Pilot::Step();
        }
    }
}

// Wancheng's event, its city taken to either side of the screen: the hint opens towards the
// middle and stays on the screen. A head at the middle, as the view brought to its city leaves it,
// opens it to the left, away from the panels on the right, and so does one a fraction of a pixel
// short of it; two pixels short, it opens to the right.
TEST_F(ScenarioMap, AnEventsHintOpensTowardsTheMiddleOfTheScreenAndLeftFromTheMiddle) {
    const Handle<ScenarioMapCity> city = CityAt(4);
    ASSERT_TRUE(city->eventObj->ActiveInHierarchy());
    const Handle<Node> hint = city->eventHintAnimation->node();
    const Vector2Int size = Screen::Size();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    map().ViewGotoCity(City(4));
    Pilot::Wait(2);
    const Vector3 middle = map().DragCtrl->targetPos;
    const float width = static_cast<float>(size.x);
    struct Case {
        float shift;
        bool left;
    };
    for (const Case each : {Case{-0.4F * width, false},
                            {-2, false},
                            {-0.4F, true},
                            {0, true},
                            {0.4F * width, true}}) {
        map().DragCtrl->SetTarget(middle + Vector3(each.shift, 0, 0), true);
        Pilot::Step(2);
        const Rect head = Canvases::ScreenRect(city->eventIcon->node());
        const Rect placed = Canvases::ScreenRect(hint);
        EXPECT_EQ(placed.Intersection(screen), placed) << each.shift;
        EXPECT_EQ(placed.Center().x < head.Center().x, each.left) << each.shift;
    }
}

TEST_F(ScenarioMap, ATapOnTheMapBesideTheMenuHidesIt) {
    OpenScenarioBattleMain(false)->CanEnable();
    map().SelectCity(CityAt(2));
    Pilot::Step();
    ASSERT_TRUE(map().Menu->cityMenu->ActiveInHierarchy());
    Pilot::Tap("@0.7,0.6");
    EXPECT_FALSE(map().Menu->cityMenu->ActiveInHierarchy());
}

TEST_F(ScenarioMap, AnAdvanceLightsTheNeighboursOfOtherCampsAndATapOnAnyNeighbourSendsIt) {
    const List<Ref<wire::PlotFightArmyInfo>> fighting = {
        ScenarioMapManager::FightData()->ArmyInfoByIndex(3)};
    map().ShowCityTarget(City(3), fighting, ScenarioTargetType::Attack);
    // Luoyang's roads lead to Yingchuan, the lord's, and to Hulao, the rebels'.
    EXPECT_EQ(CityAt(2)->type, ScenarioTargetType::Attack);
    EXPECT_FALSE(CityAt(2)->select->ActiveSelf());
    EXPECT_TRUE(CityAt(5)->select->ActiveSelf());
    EXPECT_EQ(CityAt(1)->type, ScenarioTargetType::None);
    CityAt(2)->OnClick_Select();
    EXPECT_EQ(CityAt(1)->type, ScenarioTargetType::Select);
    map().ShowCityTarget(City(3), fighting, ScenarioTargetType::Back);
    EXPECT_TRUE(CityAt(2)->select->ActiveSelf());
    CityAt(1)->OnClick_Select();
    EXPECT_EQ(Moves(), List<std::string>{Format("1 to {0}: 3", City(2))});
}

TEST_F(ScenarioMap, AMarchWhoseArrivalHasPassedEndsInsteadOfRunningBackwards) {
    Update(Army(1, 2, City(1), 1, {City(1), City(2)}, 30));
    ASSERT_TRUE(map().Path->GetPathForId(1, 2));
    Update(Army(1, 2, City(1), 1, {City(1), City(2)}, -5));
    EXPECT_EQ(map().Path->GetPathForId(1, 2), nullptr);
}

TEST_F(ScenarioMap, PushesForCitiesTheMapLacksChangeNothingAndAJumpThereLeavesTheView) {
    const Vector3 before = map().DragCtrl->targetPos;
    TestLog::ExpectError("阵营刷新错误 CityId:9999");
    TestLog::ExpectError("初始化事件失败,错误事件ID:20401");
    TestLog::ExpectError("错误的视野跳转CityId:9999");
    Push(wire::SC_PlotFightCityInfoOne{
        .info = Share(wire::PlotFightCityInfo{.cityId = 9999, .group = 3, .fight = 1})});
    Push(wire::SC_PlotFightEventOne{
        .info = Share(wire::PlotFightEventInfo{.eventId = 20401, .cityId = 9999, .state = 1})});
    map().ViewGotoCity(9999);
    EXPECT_EQ(map().DragCtrl->targetPos, before);
    map().ViewGotoCity(City(2));
    EXPECT_NE(map().DragCtrl->targetPos, before);
}

TEST_F(ScenarioMap, UnloadingRemovesTheMapAndStopsEveryMarch) {
    Update(Army(1, 2, City(1), 1, {City(1), City(2)}, 30));
    const Handle<ScenarioMapPath> march = map().Path->GetPathForId(1, 2);
    ASSERT_TRUE(march && march->audio);
    const Handle<AudioSource> sound = march->audio;
    map().UnloadScenario();
    EXPECT_FALSE(map().IsLoaded());
    EXPECT_FALSE(sound && sound->IsPlaying());
    map().LoadScenario("Scenario1", root, root->GetComponent<BackgroundDrag>());
    map().InitScenarioMap();
}

}  // namespace
}  // namespace r47
