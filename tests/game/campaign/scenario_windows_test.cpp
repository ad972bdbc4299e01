// The ways into a scenario: which cards the carousel shows and where it may turn, what a card and
// a difficulty show, the markers of an overview, the rewards of the tiers, how the soldiers of an
// army are chosen, what a start sends and refuses, and the rankings' chooser, times and requests.
#include "app/scene_director.h"
#include "base/scope_exit.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/campaign/windows/plot_game_end_window.h"
#include "game/campaign/windows/scenario_battle_window.h"
#include "game/campaign/windows/scenario_difficult_window.h"
#include "game/campaign/windows/scenario_rank_window.h"
#include "game/campaign/windows/scenario_select_army_window.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/game_end_item_container.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/scene_pictures.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/center_on_child.h"
#include "ui/lists/grid_count.h"

namespace r47 {
namespace {

Ref<wire::PlotFightData> Scenario(int id, int state, List<IntPair> stars = {}) {
    wire::PlotFightData data{.id = id, .state = state};
    for (const IntPair& star : stars) {
        data.star.Add(Share(wire::PlotFightStar{.level = star.x, .star = star.y}));
    }
    return Share(data);
}

Ref<wire::SC_PlotFightPanel> Panel(List<Ref<wire::PlotFightData>> data) {
    return Share(wire::SC_PlotFightPanel{.data = std::move(data)});
}

struct ScenarioWindows : GameTest {
    ScenarioWindows() {
        Enter<PlayerManager, ItemManager, DropManager, HeroTrainManager, SoldierManager,
              ScenarioBattleManager>();
    }

    template <class T>
    static Handle<T> Open() {
        return UIManager::Instance().OpenWindow<T>(PopUp);
    }

    static List<int> Shown(const List<Handle<ScenarioBattleItem>>& cards) {
        return cards.Select([](const auto& card) { return card->data->id; });
    }
};

TEST_F(ScenarioWindows, TheCarouselShowsTheScenariosUpToTheFirstLockedAndTurnsWithinItsMiddle) {
    const Handle<ScenarioBattleWindow> window = Open<ScenarioBattleWindow>();
    window->ShowUI(Panel({Scenario(1, 1), Scenario(2, 1), Scenario(3, 0), Scenario(4, 0)}));
    Pilot::Step(2);
    EXPECT_EQ(Shown(window->Cards()), (List<int>{1, 2, 3}));
    EXPECT_EQ(window->CenteredIndex(), 1);
    EXPECT_FALSE(window->btn_left->node()->ActiveSelf());
    EXPECT_FALSE(window->btn_right->node()->ActiveSelf());
    EXPECT_TRUE(window->Cards()[2]->obj_locked->ActiveSelf());
    EXPECT_FALSE(window->Cards()[1]->obj_locked->ActiveSelf());

    // Two cards: the first in the middle, no button.
    window->ShowUI(Panel({Scenario(1, 1), Scenario(3, 0)}));
    Pilot::Step(2);
    EXPECT_EQ(Shown(window->Cards()), (List<int>{1, 3}));
    EXPECT_EQ(window->CenteredIndex(), 0);
    EXPECT_FALSE(window->btn_left->node()->ActiveSelf());
    EXPECT_FALSE(window->btn_right->node()->ActiveSelf());

    // One card is no carousel.
    TestLog::ExpectError("这里数据少于2条是不对的");
    window->ShowUI(Panel({Scenario(3, 0)}));
    EXPECT_TRUE(window->Cards().IsEmpty());
}

TEST_F(ScenarioWindows, TheCarouselsButtonsAndDragsKeepTheMiddleFromTheFirstAndTheLastCard) {
    EXPECT_EQ(ScenarioBattleWindow::LowestIndex(2), 0);
    EXPECT_EQ(ScenarioBattleWindow::LowestIndex(3), 1);
    const Handle<ScenarioBattleWindow> window = Open<ScenarioBattleWindow>();
    window->ShowUI(
        Panel({Scenario(1, 1), Scenario(2, 1), Scenario(1, 1), Scenario(2, 1), Scenario(3, 0)}));
    Pilot::Wait(1);
    EXPECT_EQ(window->CenteredIndex(), 3);
    EXPECT_TRUE(window->btn_left->node()->ActiveSelf());
    EXPECT_FALSE(window->btn_right->node()->ActiveSelf());
    window->OnClick_Right();
    EXPECT_EQ(window->CenteredIndex(), 3);
    for (int i = 0; i < 4; ++i) {
        window->OnClick_Left();
        Pilot::Wait(0.5F);
    }
    EXPECT_EQ(window->CenteredIndex(), 1);
    EXPECT_FALSE(window->btn_left->node()->ActiveSelf());
    EXPECT_TRUE(window->btn_right->node()->ActiveSelf());
    // A drag that leaves an end card in the middle snaps back.
    window->centerOnChild->Center(0);
    Pilot::Wait(0.5F);
    window->OnCenterEndDrag();
    Pilot::Wait(0.5F);
    EXPECT_EQ(window->CenteredIndex(), 1);
    window->centerOnChild->Center(4);
    Pilot::Wait(0.5F);
    window->OnCenterEndDrag();
    Pilot::Wait(0.5F);
    EXPECT_EQ(window->CenteredIndex(), 3);
}

// The middle card and both beside it are seen whole, on a wide screen and on a squarer one: no
// title or lock cut at the carousel's edge.
TEST_F(ScenarioWindows, TheMiddleCardAndItsNeighboursLieWholeWithinTheCarousel) {
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        Pilot::Step(2);
        const Handle<ScenarioBattleWindow> window = Open<ScenarioBattleWindow>();
        window->ShowUI(Panel({Scenario(1, 1), Scenario(2, 1), Scenario(3, 0)}));
        Pilot::Wait(1);
        ASSERT_EQ(window->CenteredIndex(), 1);
        const Rect seen = Canvases::ScreenRect(window->centerOnChild->node());
        for (const Handle<ScenarioBattleItem>& card : window->Cards()) {
            const Rect placed = Canvases::ScreenRect(card->node());
            EXPECT_EQ(placed.Intersection(seen), placed)
                << size.x << "x" << size.y << " card " << card->data->id;
        }
        const Handle<ScenarioBattleItem> locked = window->Cards()[2];
        const Rect lock = Canvases::ScreenRect(locked->text_lock->node());
        EXPECT_EQ(lock.Intersection(seen), lock) << size.x << "x" << size.y;
        window->FinishWindow();
        Pilot::Step();
    }
}

TEST_F(ScenarioWindows, ACardTakesItsLastRowsPictureAndBestRewardAndNamesItsUnlock) {
    const Handle<ScenarioBattleWindow> window = Open<ScenarioBattleWindow>();
    window->ShowUI(Panel({Scenario(1, 1, {{1, 3}, {2, 0}}), Scenario(2, 1), Scenario(3, 0)}));
    Pilot::Step(2);
    const List<Handle<ScenarioBattleItem>> cards = window->Cards();
    // The first scenario's last row rewards with drop 20415 for five stars.
    EXPECT_EQ(cards[0]->awardList.Count(), 4);
    EXPECT_EQ(cards[0]->awardList[0], (IntPair{10, 200}));
    EXPECT_EQ(cards[0]->RewardCells().Count(), 4);
    EXPECT_EQ(cards[0]->text_state->Text(), "Unfinished");
    EXPECT_EQ(cards[1]->text_state->Text(), "Challenge");
    EXPECT_EQ(cards[2]->text_lock->Text(), "Opens at break-through Legendary, stage 5");
    for (const auto& [stage, text] :
         List<std::pair<int, std::string>>{{2015, "Opens at break-through Heroic, stage 15"},
                                           {5, "Opens at break-through Normal, stage 5"},
                                           {4001, ""},
                                           {-1, ""}}) {
        EXPECT_EQ(ScenarioBattleItem::LockText(stage), text) << stage;
    }
}

// A tap on an open card shows its difficulties; on the locked one it tells how that one opens,
// where it opened a start that the server only refuses, leaving the player before a spinner.
TEST_F(ScenarioWindows, ATapOnTheLockedCardTellsHowItOpensAndOnAnOpenOneShowsItsDifficulties) {
    const Handle<ScenarioBattleWindow> window = Open<ScenarioBattleWindow>();
    window->ShowUI(Panel({Scenario(1, 1), Scenario(2, 1), Scenario(3, 0)}));
    Pilot::Step(2);
    window->Cards()[2]->OnPointerClick();
    Pilot::Expect("\"Opens at break-through Legendary, stage 5\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow<ScenarioBattleDifficultWindow>());

    window->Cards()[1]->OnPointerClick();
    Pilot::Step(2);
    EXPECT_TRUE(UIManager::Instance().FindWindow<ScenarioBattleDifficultWindow>());
}

TEST_F(ScenarioWindows, ADifficultyShowsTheStarsOfItsLevelAndTheOverviewItsShiftedMarkers) {
    const auto panel = Panel({Scenario(1, 1, {{1, 1}, {1, 3}, {2, 0}})});
    EXPECT_EQ(ScenarioBattleDifficultWindow::StarsOf(*panel, 1, 1), 3);
    EXPECT_EQ(ScenarioBattleDifficultWindow::StarsOf(*panel, 1, 3), 0);
    EXPECT_EQ(ScenarioBattleDifficultWindow::StarsOf(*panel, 2, 1), 0);
    const Handle<ScenarioBattleDifficultWindow> window = Open<ScenarioBattleDifficultWindow>();
    window->Open(1, panel);
    EXPECT_EQ(window->selectedDiffId, 1);
    const List<Handle<ScenarioBattleDifficultItem>> items = window->Items();
    ASSERT_EQ(items.Count(), 3);
    const auto lit = [](const Handle<ScenarioBattleDifficultItem>& item) {
        return item->stars.Where([](const auto& star) { return star->node()->ActiveSelf(); })
            .Count();
    };
    EXPECT_EQ(lit(items[0]), 3);
    EXPECT_EQ(lit(items[1]), 0);
    EXPECT_TRUE(items[0]->selectObj->ActiveSelf());
    EXPECT_FALSE(items[1]->selectObj->ActiveSelf());
    // Row 101 marks its events at (-300, 120) and (180, -60).
    const List<Handle<ScenarioBattleDifficultEventItem>> markers = window->Markers();
    ASSERT_EQ(markers.Count(), 2);
    EXPECT_EQ(markers[0]->eventId, 20401);
    EXPECT_EQ(markers[0]->node()->LocalPosition(), Vector3(-284, 120, 0));
    EXPECT_EQ(markers[1]->node()->LocalPosition(), Vector3(196, -60, 0));
    EXPECT_EQ(window->costNumTxt->Text(), "5");
    EXPECT_EQ(window->battleGoal->Text(),
              "Goal: Take the rebels' stronghold before the time runs out.");
    window->ExportEvent();
    EXPECT_EQ(window->exportStr, "(\n  ( 20401 -284 120 )\n  ( 20402 196 -60 )\n)");
    // A level chosen stays while the window lives and the scenario has it.
    items[2]->OnClick();
    EXPECT_EQ(window->define->id, 103);
    window->Open(2, panel);
    EXPECT_EQ(window->selectedDiffId, 3);
    EXPECT_EQ(window->Markers().Count(), 1);
    TestLog::ExpectError("An overview's event wants an id");
    EXPECT_EQ(ScenarioBattleDifficultWindow::OverviewMarkers("(7 -16 40) (8 1)"),
              (List<std::tuple<int, float, float>>{{7, -16.F, 40.F}}));
    EXPECT_TRUE(ScenarioBattleDifficultWindow::OverviewMarkers("").IsEmpty());
}

TEST_F(ScenarioWindows, TheTiersRewardsGoInOrderOfTheirStarsAndOtherThanFiveShowNothing) {
    const Handle<PlotRewardOverviewWindow> window = Open<PlotRewardOverviewWindow>();
    // Row 101 writes its tiers as 3, 1, 5, 2, 4.
    window->Open(PlotFightClientData::FindDefine(1, 1));
    ASSERT_EQ(window->list.Count(), 5);
    EXPECT_EQ(window->list[0]->Cells().Count(), 2);
    EXPECT_EQ(window->list[4]->Cells().Count(), 4);
    const auto row = Share(*PlotFightClientData::FindDefine(1, 2));
    row->rewards = "1:20411,2:20412,3:20413,4:20414";
    TestLog::ExpectError("id = 102 的rewards配置有问题 ,数量不是5");
    window->Open(row);
    EXPECT_EQ(window->list[0]->Cells().Count(), 2);
}

TEST_F(ScenarioWindows, AHeroLeadsTheBestOfHisGradesButSiegeAmongTheSoldiersOfHisKind) {
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::BingKeToLevel("S"), 5);
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::BingKeToLevel("D"), 1);
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::BingKeToLevel("s"), 0);
    HeroDefine hero{.qiang = "A", .dao = "B", .gong = "A", .qibing = "C", .qixie = "S"};
    hero.kind = 7;
    const auto soldier = [](int id, int type, int level, List<int> kinds) {
        SoldierDefine row{.level = level, .type = type};
        row.id = id;
        row.soldierType = std::move(kinds);
        return Share(row);
    };
    // Types 2 and 3 tie at "A": the spears win, and of them the highest level.
    const List<Ref<SoldierDefine>> owned{soldier(1, 1, 5, {7}), soldier(2, 2, 1, {7}),
                                         soldier(3, 2, 3, {7}), soldier(4, 3, 9, {7}),
                                         soldier(5, 2, 9, {1})};
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::SuitSoldier(hero, owned), 3);
    // Of no soldier of his kind, any; and none without soldiers.
    hero.kind = 4;
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::SuitSoldier(hero, owned), 5);
    EXPECT_EQ(ScenarioBattleSelectArmyWindow::SuitSoldier(hero, {}), 0);
}

TEST_F(ScenarioWindows, OneKeyTakesTheFirstFiveHeroesByPowerAndAStartSendsEveryFilledPlace) {
    // A row that gives its scenario no tutorial: the start tells it as a fault of the table.
    const Ref<PlotFightDefine> row = TabtoyLoader::Config().PlotFight.Find(
        [](const Ref<PlotFightDefine>& each) { return each->id == 102; });
    ASSERT_TRUE(row);
    const int tutorial = std::exchange(row->tutorialId, 0);
    const ScopeExit restore([&] { row->tutorialId = tutorial; });
    TestLog::ExpectError("id 102 has not guide id !");
    const Handle<ScenarioBattleSelectArmyWindow> window = Open<ScenarioBattleSelectArmyWindow>();
    window->Open(1, 2);
    EXPECT_EQ(window->Places().Count(), 5);
    EXPECT_TRUE(window->Places()[0]->addHeroObj->ActiveSelf());
    Pilot::Await(window->GoStart());
    Pilot::Expect("\"Every army needs a hero and soldiers to lead\"");
    EXPECT_TRUE(Sent<wire::CS_PlotFightStart>().IsEmpty());

    const List<Ref<Hero>>& heroes = Manager<HeroTrainManager>().heroList;
    ASSERT_GT(heroes.Count(), 5);
    window->OnOneKey();
    List<Ref<Hero>> first = heroes.GetRange(0, 5);
    first.Sort([](const Ref<Hero>& a, const Ref<Hero>& b) {
        return a->GetCurrAttrVal(wire::propKey::CombatPower) >
               b->GetCurrAttrVal(wire::propKey::CombatPower);
    });
    EXPECT_EQ(window->selectedHeroList,
              first.Select([](const Ref<Hero>& hero) { return hero->Id(); }));
    EXPECT_FALSE(window->Places()[4]->addSoldObj->ActiveSelf());
    Pilot::Await(window->GoStart());
    const List<Ref<wire::CS_PlotFightStart>> sent = Sent<wire::CS_PlotFightStart>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->level, 2);
    ASSERT_EQ(sent[0]->hero.Count(), 5);
    EXPECT_EQ(sent[0]->hero[0]->heroId, window->selectedHeroList[0]);
    EXPECT_EQ(sent[0]->hero[0]->soldId, window->Places()[0]->soldierId);
    EXPECT_EQ(sent[0]->hero[0]->level, 0);
    // Without its tutorial the scenario still counts down and gets ready.
    EXPECT_TRUE(Sent<wire::CS_PlotFightReady>().IsEmpty());
    Pilot::Wait(5);
    EXPECT_EQ(Sent<wire::CS_PlotFightReady>().Count(), 1);
}

// With the dialogues of the lesson shown, as the tutorial's manager shows them.
struct ScenarioLesson : GameTest {
    ScenarioLesson() {
        Enter<PlayerManager, ItemManager, DropManager, HeroTrainManager, SoldierManager,
              ScenarioBattleManager, DialogManager>();
    }
};

// A scenario's scene left in its lesson, as a command of the console leaves it for a battle's: the
// windows go first, the lesson's last dialogue with them, and then the scene; the set-up stops
// there, with no ready sent and no view moved on a map that is gone.
TEST_F(ScenarioLesson, AScenarioLeftInItsLessonGetsNoReadyAndMovesNoView) {
    const Handle<ScenarioBattleSelectArmyWindow> window =
        UIManager::Instance().OpenWindow<ScenarioBattleSelectArmyWindow>(PopUp);
    window->Open(1, 2);
    window->OnOneKey();
    Pilot::Await(window->GoStart());
    const Ref<PlotFightDefine> row = Manager<ScenarioBattleManager>().fightData().define;
    ASSERT_TRUE(row);
    const int steps =
        TabtoyLoader::Config()
            .PlotFightTutorial.Where([&](const auto& step) { return step->id == row->tutorialId; })
            .Count();
    // Through the lesson to its last dialogue, which is left open.
    for (int i = 1; i < steps; ++i) {
        Pilot::Tap("DialogWindow/tapArea");
        Pilot::Step();
    }
    Pilot::Expect("DialogWindow");
    ASSERT_EQ(SceneDirector::Instance().CurrentScene(), AC_Scenes::Items::PlotFightScene);
    UIManager::Instance().FinishAllWindow();
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::SampleScene));
    Pilot::Wait(5);
    EXPECT_TRUE(Sent<wire::CS_PlotFightReady>().IsEmpty());
}

// Every level of every sample scenario begins with a lesson: its tutorial has steps, each a
// dialogue that there is, lighting cities of that level's own map.
TEST_F(ScenarioWindows, EverySampleLevelNamesALessonOfItsOwnCitiesAndDialogues) {
    const auto& config = TabtoyLoader::Config();
    for (const Ref<PlotFightDefine>& row : config.PlotFight) {
        const List<Ref<PlotFightTutorialDefine>> steps = config.PlotFightTutorial.Where(
            [&](const Ref<PlotFightTutorialDefine>& step) { return step->id == row->tutorialId; });
        EXPECT_FALSE(steps.IsEmpty()) << row->id;
        const List<std::string> cities = Split(row->city, ',');
        for (const Ref<PlotFightTutorialDefine>& step : steps) {
            EXPECT_TRUE(config.Dialog.Exists([&](const Ref<DialogDefine>& dialog) {
                return dialog->id == step->dialogId;
            })) << row->id
                << " dialogue " << step->dialogId;
            for (const std::string& city : Split(step->lightCityId, ',')) {
                EXPECT_TRUE(cities.Contains(city)) << row->id << " lights " << city;
            }
        }
    }
}

// A start that the server refuses for the scenario itself, here one still locked, says so at once
// and leaves the lord in the army's window.
TEST_F(ScenarioWindows, AStartRefusedWithNoScenarioUnderWaySaysItCouldNotStart) {
    const Handle<ScenarioBattleSelectArmyWindow> window = Open<ScenarioBattleSelectArmyWindow>();
    window->Open(3, 1);
    window->OnOneKey();
    const double asked = Time::Now();
    Pilot::Await(window->GoStart());
    EXPECT_LT(Time::Now() - asked, 0.5);
    Pilot::Expect("\"The scenario could not be started.\"");
    EXPECT_EQ(Sent<wire::CS_PlotFightStart>().Count(), 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
    EXPECT_TRUE(window);
    EXPECT_NE(SceneDirector::Instance().CurrentScene(), AC_Scenes::Items::PlotFightScene);
}

TEST_F(ScenarioWindows, AStartThatNoRowKnowsEntersNoScene) {
    TestLog::ExpectError("No scenario row is known");
    Pilot::Await(ScenarioBattleManager::LoadSceneAndStart(nullptr));
    EXPECT_NE(SceneDirector::Instance().CurrentScene(), AC_Scenes::Items::PlotFightScene);
}

TEST_F(ScenarioWindows, TheRankingsChooserGroupsTheScenariosAndAsksEachLevelOnce) {
    for (const auto& [ms, text] : List<std::pair<int, std::string>>{{754'321, "12:34"},
                                                                    {5'000, "00:05"},
                                                                    {999, "00:00"},
                                                                    {59'999, "00:59"},
                                                                    {60'000, "01:00"},
                                                                    {6'000'000, "100:00"}}) {
        EXPECT_EQ(SB_RankItem::TimeText(ms), text) << ms;
    }
    const Handle<ScenarioBattleRank> window = Open<ScenarioBattleRank>();
    window->ShowUI();
    Settle();
    List<Handle<SB_RankChooseItem>> rows = window->ChooserRows();
    // The first scenario opened on its three levels, then the other two.
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(rows[0]->dropIndex, 0);
    EXPECT_EQ(rows[1]->pfDeine->id, 101);
    EXPECT_TRUE(rows[1]->img_tselect->node()->ActiveSelf());
    EXPECT_FALSE(rows[2]->img_tselect->node()->ActiveSelf());
    EXPECT_EQ(rows[2]->text_tname->Text(), "Normal");
    EXPECT_EQ(rows[5]->dropIndex, 2);
    ASSERT_EQ(Sent<wire::CS_PlotfightRankPanel>().Count(), 1);
    const List<Handle<SB_RankItem>> ranking = window->listview_rank->ItemUsed.Select(
        [](const Handle<Node>& cell) { return cell->GetComponent<SB_RankItem>(); });
    ASSERT_EQ(ranking.Count(), 6);
    EXPECT_TRUE(ranking[0]->img_one->node()->ActiveSelf());
    EXPECT_EQ(ranking[0]->text_rank->Text(), "");
    EXPECT_FALSE(ranking[3]->img_three->node()->ActiveSelf());
    EXPECT_EQ(ranking[3]->text_rank->Text(), "4");
    EXPECT_FALSE(window->obj_empty->ActiveSelf());
    EXPECT_EQ(window->text_myrank->Text(), "9");

    // Another level is asked, the first again is not; an unranked lord reads so.
    window->OnSelectItem_Toggle(rows[2]);
    Settle();
    EXPECT_EQ(window->text_myrank->Text(), "Unranked");
    window->OnSelectItem_Toggle(rows[1]);
    Settle();
    EXPECT_EQ(Sent<wire::CS_PlotfightRankPanel>().Count(), 2);

    // Another scenario opens out on its first level, and asks for nothing yet.
    window->OnSelectItem_Choose(rows[4]);
    Settle();
    rows = window->ChooserRows();
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(rows[2]->pfDeine->id, 201);
    EXPECT_TRUE(rows[2]->img_tselect->node()->ActiveSelf());
    EXPECT_EQ(Sent<wire::CS_PlotfightRankPanel>().Count(), 2);
}

TEST_F(ScenarioWindows, TheEndShowsItsTimeInSecondsAndPopsInTheStarsWonOneAfterAnother) {
    for (const auto& [stars, lit] : List<IntPair>{{0, 0}, {2, 2}, {5, 3}}) {
        const Handle<PlotGameEndWindow> window = Open<PlotGameEndWindow>();
        window->oneStarAnimationTime = 0.5F;
        const auto end = Share(wire::SC_PlotFightEnd{.result = 1, .star = stars, .time = 125'400});
        const Task<> shown = window->HandleUserDate(GameEndData{.Star = stars, .userData = end});
        EXPECT_EQ(window->TimeText->Text(), "00:02:05");
        if (stars > 0) {
            Pilot::Wait(0.25F);
            EXPECT_GT(window->stars[0]->LocalScale().x, 0) << stars;
            EXPECT_EQ(window->stars[1]->LocalScale().x, 0) << stars;
        }
        Pilot::Await(shown);
        for (int i = 0; i < window->stars.Count(); ++i) {
            EXPECT_EQ(window->stars[i]->LocalScale().x, i < lit ? 1.F : 0.F) << stars << " " << i;
        }
        window->FinishWindow();
    }
}

// A time below zero, which no scenario takes, reads as none rather than as a clock run backwards,
// and a reward that no table knows is left out of the row, with an error, where it was an empty
// cell.
TEST_F(ScenarioWindows, TheEndShowsATimeBelowZeroAsNoneAndLeavesOutARewardThatNoTableKnows) {
    const Handle<PlotGameEndWindow> window = Open<PlotGameEndWindow>();
    const auto end = Share(wire::SC_PlotFightEnd{.result = 1, .time = -73'883'000});
    Pilot::Await(window->HandleUserDate(GameEndData{.userData = end}));
    EXPECT_EQ(window->TimeText->Text(), "00:00:00");

    TestLog::ExpectError("A reward that no table knows is left out: item -2147483648");
    window->ItemContainer->Init();
    const List<Handle<ItemShowView>> cells = Pilot::Await(window->ItemContainer->Show(
        {{13, 8000}, {std::numeric_limits<int>::min(), 400}, {5001003, 1}}));
    EXPECT_EQ(cells.Count(), 2);
    EXPECT_EQ(window->ItemContainer->node()->GetComponent<UIGridCount>()->ItemUsed.Count(), 2);
}

// The map's pictures go with the scene, as a left scene's do: the frame after the scene that comes
// next lets go of the copies of the pictures that it does not draw and that their files give again.
TEST_F(ScenarioWindows, TheFrameAfterTheScenariosSceneLetsGoOfThePicturesThatItDoesNotDraw) {
    EXPECT_TRUE(ThePictureGoesOnceTheNextSceneIsDrawn(AC_Scenes::Items::PlotFightScene,
                                                      AC_Scenes::Items::SampleScene));
}

// And the pictures of the scene left for it, such as the city's, go once its first frame is drawn.
TEST_F(ScenarioWindows, TheScenariosFirstFrameLetsGoOfThePicturesOfTheSceneLeftForIt) {
    EXPECT_TRUE(ThePictureGoesOnceTheNextSceneIsDrawn(AC_Scenes::Items::SampleScene,
                                                      AC_Scenes::Items::PlotFightScene));
}

TEST_F(ScenarioWindows, AnEndThatCameWhileTheScenariosSceneWasAwayShowsOnceItIsBack) {
    Push(wire::SC_PlotFightEnd{.result = 1, .star = 1, .time = 61'000});
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<PlotGameEndWindow>());
    ASSERT_TRUE(Manager<ScenarioBattleManager>().PendingEnd());
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::PlotFightScene));
    Pilot::Step(2);
    const Handle<PlotGameEndWindow> window = UIManager::Instance().FindWindow<PlotGameEndWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TimeText->Text(), "00:01:01");
    EXPECT_FALSE(Manager<ScenarioBattleManager>().PendingEnd());
}

TEST_F(ScenarioWindows, TheBackKeyEndsTheEndOnceItsTipShowsAndNotBefore) {
    const Handle<PlotGameEndWindow> window = Open<PlotGameEndWindow>();
    const auto end = Share(wire::SC_PlotFightEnd{.result = 1, .star = 1, .time = 61'000});
    const Task<> shown =
        window->ShowGameEnd(GameEndData{.IsWinner = true, .Star = 1, .userData = end});
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(window);
    Pilot::WaitUntil([&] { return window->TapScreenTip->ActiveSelf(); }, "the tip", 30);
    EXPECT_FALSE(shown.IsCompleted());
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(shown.IsCompleted());
}

// The rewards' row scrolls sideways and takes the finger for it: once the tip shows, a tap on the
// row goes on, as a tap anywhere else does, where the window stayed; a drag along it does not.
// So in each of the three ends, the battle's, the challenge's and the scenario's.
TEST_F(ScenarioWindows, ATapOnTheRewardsRowEndsTheEndOnceItsTipShowsAndADragAlongItDoesNot) {
    Screen::SetSize({1280, 720});
    Pilot::Step(2);
    for (const std::string_view name :
         {"GameEndWindow", "BreakGameEndWindow", "PlotGameEndWindow"}) {
        SCOPED_TRACE(name);
        const Handle<GameEndWindow> window =
            UIManager::Instance().OpenWindowReturnWin(std::string(name), PopUp).As<GameEndWindow>();
        ASSERT_TRUE(window);
        const auto end = Share(wire::SC_PlotFightEnd{.result = 1, .star = 2, .time = 61'000});
        GameEndData data{.IsWinner = true, .Star = 2, .userData = end};
        for (const int item : {13, 5001003}) {
            data.Items.Add(Share(wire::ItemSturct{.itemid = item, .itemNum = 1}));
        }
        const Task<> shown = window->ShowGameEnd(data);
        Pilot::WaitUntil([&] { return window->TapScreenTip->ActiveSelf(); }, "the tip", 30);
        // Just above the cells, within the row: where the lord's tap met it at 1280 by 720.
        const Rect row = Canvases::ScreenRect(window->ItemContainer->node());
        const Vector2 above{640, row.y + row.height - 10};
        ASSERT_TRUE(row.Contains(above));
        const auto at = [](Vector2 point) {
            return Format("@{0},{1}", point.x / 1280, point.y / 720);
        };
        Pilot::Drag(at(above), at(above + Vector2(-200, 0)));
        Pilot::Step(2);
        EXPECT_FALSE(shown.IsCompleted());
        Pilot::Tap(at(above));
        Pilot::Step(2);
        EXPECT_TRUE(shown.IsCompleted());
        UIManager::Instance().FinishAllWindow();
        Pilot::Step(2);
    }
}

TEST_F(ScenarioWindows, AWindowOverTheEndCutsItShortAndOnTopAgainTheEndStillEndsOnTheTap) {
    // The window that a link of the end opens hides it: once the tip had shown, and before.
    for (const bool tipFirst : {true, false}) {
        SCOPED_TRACE(tipFirst);
        const Handle<PlotGameEndWindow> window = Open<PlotGameEndWindow>();
        const auto end = Share(wire::SC_PlotFightEnd{.result = 0, .time = 1'000});
        const Task<> shown = window->ShowGameEnd(GameEndData{.userData = end});
        if (tipFirst) {
            Pilot::WaitUntil([&] { return window->TapScreenTip->ActiveSelf(); }, "the tip", 30);
        }
        const Handle<ScenarioBattleWindow> over =
            UIManager::Instance().OpenWindow<ScenarioBattleWindow>();
        ASSERT_TRUE(over);
        Pilot::Step(2);
        EXPECT_FALSE(window->node()->ActiveInHierarchy());
        over->FinishWindow();
        Pilot::Step(2);
        ASSERT_TRUE(window->node()->ActiveInHierarchy());
        EXPECT_TRUE(window->TapScreenTip->ActiveSelf());
        EXPECT_FALSE(shown.IsCompleted());
        window->CloseByBackKey();
        Pilot::Step(2);
        EXPECT_TRUE(shown.IsCompleted());
        window->FinishWindow();
        Pilot::Step(2);
    }
}

}  // namespace
}  // namespace r47
