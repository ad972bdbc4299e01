/*
 * Plays the staged intro map and the guide steps that move the player between scenes, maps and
 * battles, and checks what the player would see or what is sent to the server. The intro tests
 * enter the map scene first, take its controller from GuideMap, stage cities and marches through
 * it, and read the results back from the drawn cells and the march list. The step tests build a
 * group and a step and call one handler directly. Game time advances through Pilot, so a check
 * made before any wait or step proves that the call finished at once.
 */
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "devtools/drive/pilot.h"
#include "game/common/faces/battle.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/common/world/map/world_map_index.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_condition.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_map.h"
#include "game/tutorial/guide_step.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/windows/dialog_window.h"
#include "net/message_processor.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Fixture for tests that need the intro's scene. The border guard is a member, so it is built
// before the constructor's body enters the scene that changes the border.
struct IntroMap : GameTest {
    // The intro's map sets the border of every map's coordinates; the tests after it keep theirs.
    const MapConfineScope keepBorder;

    IntroMap() {
        // The managers are entered before the scene, and the controller is read after the wait
        // because GuideMap has it once the scene is there.
        Enter<PlayerManager, GuideManager, DialogManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::GuideMap, false));
        controller = GuideMap::Instance().GuideMapCtrl;
    }

    // The drawn cell that holds the staged object of a cell.
    Handle<WorldMapItem> Cell(int x, int y) const {
        for (const Ref<WorldMapItem>& item : controller->ui.mapManager->Grid().ShownItems()) {
            // A drawn cell may have no data, or data without a staged object, so both are checked
            // before the coordinates are compared.
            const Ref<wire::SC_ViewMoveOne>& object =
                item->data ? item->data->dynamicData : nullptr;
            if (object && object->x == x && object->y == y) {
                return item;
            }
        }
        return nullptr;
    }
    // Looks a march up by its armyId in the live list. The result is empty before that march is
    // staged, so a test asserts it once before reading its fields.
    Ref<wire::SC_PushArmyOne> March(int figure) const {
        return controller->ui.mapManager->Marches().Datas().Find(
            [&](const Ref<wire::SC_PushArmyOne>& march) { return march->armyId == figure; });
    }

    Handle<GuideMapCtrl> controller;
};

TEST_F(IntroMap, TheLaterScenesCompleteAtOnceAndLeaveTheMapAsItWas) {
    ASSERT_TRUE(controller);
    for (const GuideMapCtrl::PlayScene scene :
         {GuideMapCtrl::PlayScene::Scene2, GuideMapCtrl::PlayScene::Scene3}) {
        // Played through Play, these two scenes are done without a single frame passing.
        // PlayScene2, called directly in later tests, runs for many seconds instead.
        EXPECT_TRUE(controller->Play(scene).IsCompleted());
    }
    EXPECT_TRUE(controller->ui.mapManager->Marches().Datas().IsEmpty());
    EXPECT_FALSE(GuideMap::Instance().MapItem);
}

TEST_F(IntroMap, TheStagedCitiesStandOnTheirCellsAndTheHandPointsAtTheFirstMapCity) {
    controller->InitCity(3);
    const Handle<WorldMapItem> first = GuideMap::Instance().MapItem;
    ASSERT_TRUE(first);
    // MapItem must be the very item drawn at (46, 69), not just one with equal data. The argument
    // of InitCity comes back as this city's level, here 3.
    EXPECT_EQ(first, Cell(46, 69));
    EXPECT_EQ(first->data->dynamicData->sceneType, 11);
    EXPECT_EQ(first->data->dynamicData->level, 3);
    // The lords' cities round them carry the ids 4 and 5, the map cities 1 to 3.
    struct Staged {
        int x;
        int y;
        std::int64_t id;
        int sceneType;
    };
    // Checks the other staged cells by position: (49, 69) and (47, 66) hold lords' cities with
    // sceneType 10, and (44, 69) holds the second map city with sceneType 11.
    for (const Staged& staged : List<Staged>{{49, 69, 5, 10}, {47, 66, 4, 10}, {44, 69, 2, 11}}) {
        const Handle<WorldMapItem> cell = Cell(staged.x, staged.y);
        ASSERT_TRUE(cell) << staged.x << ", " << staged.y;
        EXPECT_EQ(cell->data->dynamicData->id, staged.id) << staged.x << ", " << staged.y;
        EXPECT_EQ(cell->data->dynamicData->sceneType, staged.sceneType);
    }
}

// The waits add up, so the checks fall at 2.5, 13.5, 15.5, 31 and 47 seconds after the start.
// Changing one wait shifts every check after it.
TEST_F(IntroMap, TheMarchesPlayTwiceAndTheirFightsComeElevenSecondsInThenTheCitiesFall) {
    controller->InitCity(1);
    [[maybe_unused]] const Task<> marches = controller->PlayScene2();
    Pilot::Wait(2.5F);
    ASSERT_TRUE(March(1));
    EXPECT_EQ(March(1)->state, 1);
    EXPECT_EQ(March(4)->colour, 2);
    Pilot::Wait(11);
    // At 13.5 s march 1 has gone from state 1 to state 8, while march 4 is still in state 1: the
    // marches do not change state together.
    EXPECT_EQ(March(1)->state, 8);
    EXPECT_GE(March(1)->percent, 11000);
    EXPECT_EQ(March(1)->roleName, "The allies");
    EXPECT_EQ(March(3)->roleName, "Sun Jian");
    EXPECT_EQ(March(4)->state, 1);
    Pilot::Wait(2);
    EXPECT_EQ(controller->playCount, 1);
    // Copied into a string of its own, because the name in the cell's data is replaced when the
    // city falls and the old one is compared below.
    const std::string before = Cell(49, 69)->data->dynamicData->name;
    Pilot::Wait(15.5F);
    EXPECT_EQ(controller->playCount, 2);
    EXPECT_EQ(Cell(49, 69)->data->dynamicData->name,
              LanguageManager::ToLanguage(Texts::IntroTakenEast));
    EXPECT_NE(before, Cell(49, 69)->data->dynamicData->name);
    // Another 16 s is longer than the 15.5 s in which the count rose from 1 to 2, so a third round
    // would have had time to show.
    Pilot::Wait(16);
    EXPECT_EQ(controller->playCount, 2);
}

// The hand points at the first staged map city by "2" and "3" alike, at nothing by another word;
// the step forgets its target once the click is behind it.
TEST_F(IntroMap, TheHandFindsTheFirstMapCityByEitherOfItsTwoNames) {
    controller->InitCity(1);
    const Ref<GuideGroup> group = New<GuideGroup>(Share(GuideGroupDefine{.id = 7, .type = 1}));
    struct Case {
        std::string path;
        bool found;
    };
    for (const Case& c : List<Case>{{"2", true}, {"3", true}, {"9", false}, {"", false}}) {
        const Ref<GuideStep> step =
            New<GuideStep>(Share(GuideStepDefine{.id = 5, .type = 5, .targetPath = c.path}));
        // GetObj is called directly here, without Excute, so the test has to give the step its
        // group itself.
        step->group = Handle<GuideGroup>(group.Get());
        const Task<bool> run = step->GetObj();
        ASSERT_TRUE(run.IsCompleted()) << c.path;
        EXPECT_EQ(run.Result(), c.found) << c.path;
        EXPECT_FALSE(step->targetObj) << c.path;
        // The origin is checked just for the names that are found. It must have moved off zero
        // even though targetObj is already empty again.
        if (c.found) {
            EXPECT_NE(step->origin, Vector2(0)) << c.path;
        }
    }
}

TEST_F(IntroMap, TheDigitKeysPlayTheOpeningOnlyWithTheConsoleSetUp) {
    // The pass without the console comes first. In the other order, the dialogue opened by the key
    // could still be up and would be mistaken for a new one.
    for (const bool console : {false, true}) {
        MessageProcessor::Hooks().NeedToLog = console;
        Pilot::Press(Key::Digit1);
        Pilot::Wait(1);
        const Handle<DialogWindow> dialogue = UIManager::Instance().FindWindow<DialogWindow>();
        EXPECT_EQ(dialogue && dialogue->node()->ActiveInHierarchy(), console) << console;
    }
    // The flag is reached through a static call and outlasts this test, so it is put back. The
    // check in the loop is an EXPECT, which lets the test reach this line after a failure.
    MessageProcessor::Hooks().NeedToLog = false;
}

TEST_F(IntroMap, AFigureOfAnUnknownTypeIsAnErrorAndMakesNothing) {
    // The count of children is the measure of what was made: type 4 must leave it unchanged, and
    // type 3 must raise it by one.
    const int children = controller->node()->ChildCount();
    const Task<Handle<GuideMapArmyItem>> made = controller->InitArmy(4, {0, 0});
    ASSERT_TRUE(made.IsCompleted());
    // The failure is kept in the task, which counts as completed, and surfaces when Result is
    // called.
    EXPECT_THAT([&] { made.Result(); }, Fails<Error>());
    EXPECT_EQ(controller->node()->ChildCount(), children);
    EXPECT_TRUE(controller->InitArmy(3, {0, 0}).Result());
    EXPECT_EQ(controller->node()->ChildCount(), children + 1);
}

// The marches' waits are the scene's: they end with it, and nothing of them runs on.
TEST_F(IntroMap, LeavingTheSceneLeavesNoControllerAndEndsItsMarches) {
    controller->InitCity(1);
    const Task<> marches = controller->PlayScene2();
    Pilot::Wait(3);
    // Proves that the marches are still under way at 3 s. Without it, the checks below would also
    // pass for a scene that had already finished.
    ASSERT_FALSE(marches.IsCompleted());
    Destroy(controller->node());
    Pilot::Step(1);
    EXPECT_FALSE(GuideMap::Instance().GuideMapCtrl);
    EXPECT_FALSE(GuideMap::Instance().MapItem);
    // Thirty seconds covers the time at which the second round and the renaming of the cities
    // would have come, so a wait that had outlived the scene would have run on by now.
    Pilot::Wait(30);
    EXPECT_FALSE(GuideMap::Instance().MapItem);
}

TEST_F(IntroMap, AfterTheSceneIsLeftDuringTheOpeningNoFurtherDialogueComes) {
    const Task<> opening = controller->Play(GuideMapCtrl::PlayScene::Scene1);
    Pilot::Wait(1);
    ASSERT_TRUE(UIManager::Instance().FindWindow<DialogWindow>());
    // The scene goes, and the next one closes the windows.
    Destroy(controller->node());
    UIManager::Instance().FinishAllWindow();
    // Looks once a second for 40 s and stops at the first dialogue found, so that the message
    // gives the second at which it appeared.
    for (int second = 0; second < 40; ++second) {
        Pilot::Wait(1);
        ASSERT_FALSE(UIManager::Instance().FindWindow<DialogWindow>()) << second << " s";
    }
}

TEST_F(IntroMap, TheOpeningsStepWhoseSceneGoesEndsWithoutTakingTheLordToTheWorld) {
    const Ref<GuideGroup> group = New<GuideGroup>(Share(GuideGroupDefine{.id = 7, .type = 1}));
    group->invalidAndCon = {
        GuideCondition(Share(GuideConditionDefine{.id = 1, .type = 19, .param = "0"}))};
    const Ref<GuideStep> step = New<GuideStep>(Share(GuideStepDefine{.id = 5, .type = 8}));
    step->group = Handle<GuideGroup>(group.Get());
    // The handler is started alone, with its scene already entered by the fixture, and is then
    // interrupted after one second, during the opening.
    const Task<bool> run = step->ToGuideScene_1();
    Pilot::Wait(1);
    Destroy(controller->node());
    UIManager::Instance().FinishAllWindow();
    Pilot::Wait(40);
    ASSERT_TRUE(run.IsCompleted());
    // A false result tells the caller that the step did not run its course. The scene check then
    // confirms that the usual follow-up, the move to the world map, was left out.
    EXPECT_FALSE(run.Result());
    EXPECT_FALSE(SceneDirector::Instance().IsInWorldMapScene());
}

// Fixture for handlers that start outside the intro: it enters the same managers but no map scene,
// which the last test relies on.
struct GuideSceneSteps : GameTest {
    GuideSceneSteps() { Enter<PlayerManager, GuideManager, DialogManager>(); }

    static Ref<GuideGroup> Group() {
        const Ref<GuideGroup> group = New<GuideGroup>(Share(GuideGroupDefine{.id = 7, .type = 1}));
        group->invalidAndCon = {
            GuideCondition(Share(GuideConditionDefine{.id = 1, .type = 19, .param = "0"}))};
        return group;
    }
    // The step gets a handle made from the group's raw pointer, so each test keeps the group in a
    // local of its own while the step runs.
    static Ref<GuideStep> Step(int type, std::string targetPath, const Ref<GuideGroup>& group) {
        const Ref<GuideStep> step = New<GuideStep>(
            Share(GuideStepDefine{.id = 5, .type = type, .targetPath = std::move(targetPath)}));
        step->group = Handle<GuideGroup>(group.Get());
        return step;
    }
};

TEST_F(GuideSceneSteps, TheMapSearchReadsUpToFourNumbersWithTheirDefaults) {
    struct Case {
        std::string path;
        int sceneType;
        int level;
        int arg;
        int typeSub;
    };
    // A number left out takes its default, which is 1 for typeSub and 0 for the others, but one
    // that cannot be read becomes 0. So "12|5" gives typeSub 1, while "3|2|1|x" gives 0. In
    // "4|x|7|2|9" the level becomes 0 and the fifth part is ignored.
    for (const Case& c : List<Case>{{"12|5", 12, 5, 0, 1},
                                    {"", 0, 0, 0, 1},
                                    {"3|2|1|x", 3, 2, 1, 0},
                                    {"4|x|7|2|9", 4, 0, 7, 2}}) {
        const Ref<GuideGroup> group = Group();
        // Sent messages pile up over the cases, so each case compares with the count before it and
        // reads the last one.
        const int before = Sent<wire::CS_Search>().Count();
        [[maybe_unused]] const Task<bool> run = Step(16, c.path, group)->ToMapMonster();
        const List<Ref<wire::CS_Search>> sent = Sent<wire::CS_Search>();
        ASSERT_EQ(sent.Count(), before + 1) << c.path;
        const wire::CS_Search& search = *sent.Last();
        EXPECT_EQ(search.sceneType, c.sceneType) << c.path;
        EXPECT_EQ(search.level, c.level) << c.path;
        EXPECT_EQ(search.arg, c.arg) << c.path;
        EXPECT_EQ(search.typeSub, c.typeSub) << c.path;
        // Ends this case's step and gives it a second to wind down before the next search starts.
        group->Stop();
        Pilot::Wait(1);
    }
}

TEST_F(GuideSceneSteps, AMapSearchOfANegativeSceneTypeSendsNothingAndAnswersFalse) {
    const Ref<GuideGroup> group = Group();
    // Zero is still a valid scene type, as the empty path in the test above shows; the refusal
    // starts below it.
    const Task<bool> run = Step(16, "-1|5", group)->ToMapMonster();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.Result());
    EXPECT_TRUE(Sent<wire::CS_Search>().IsEmpty());
}

TEST_F(GuideSceneSteps, ABattleThatCannotStartEndsItsStepAndAStoppedOneEndsItsWait) {
    const Ref<GuideGroup> first = Group();
    const Ref<GuideStep> playing = Step(100, "", first);
    const Task<bool> battle = playing->ToBattleFirst();
    // The material count has a value once a battle is on screen, which makes it the sign that the
    // first step's battle has really begun.
    Pilot::WaitUntil([] { return UIUtils::BattleMaterialCount().has_value(); }, "the battle", 60);
    EXPECT_TRUE(playing->isInBattle);
    // One is shown already: the second is refused, and its step does not wait for ever.
    const Ref<GuideGroup> second = Group();
    const Ref<GuideStep> refused = Step(101, "", second);
    const Task<bool> other = refused->ToBattleResource();
    Pilot::Step(2);
    ASSERT_TRUE(other.IsCompleted());
    EXPECT_FALSE(other.Result());
    EXPECT_FALSE(refused->isInBattle);
    // The refusal must not disturb the first battle, whose step goes on waiting until it is
    // stopped below.
    EXPECT_FALSE(battle.IsCompleted());
    playing->Stop();
    Pilot::Step(2);
    ASSERT_TRUE(battle.IsCompleted());
    // Stopping a step whose battle did start answers true, unlike the refused one, which answered
    // false.
    EXPECT_TRUE(battle.Result());
}

TEST_F(GuideSceneSteps, AStepWithoutAGroupDoesNothing) {
    const Ref<GuideStep> step =
        New<GuideStep>(Share(GuideStepDefine{.id = 5, .type = 7, .targetPath = "MyCity"}));
    // The three handlers are started while the list is built, before the first result is looked
    // at, and none may need a frame to finish.
    for (Task<bool> run : {step->ToScence(), step->ToBattleFirst(), step->ToGuideScene_2()}) {
        ASSERT_TRUE(run.IsCompleted());
        EXPECT_FALSE(run.Result());
    }
    EXPECT_FALSE(step->isInBattle);
}

TEST_F(GuideSceneSteps, AChangeOfSceneWithoutANameIsAnErrorAndTheIntroOutsideItsSceneFails) {
    const Ref<GuideGroup> group = Group();
    const Task<bool> run = Step(7, "", group)->ToScence();
    ASSERT_TRUE(run.IsCompleted());
    // An empty scene name ends in a plain false, whereas the intro's second scene, asked for
    // outside its map, throws from Result.
    EXPECT_FALSE(run.Result());
    const Task<bool> intro = Step(9, "", group)->ToGuideScene_2();
    ASSERT_TRUE(intro.IsCompleted());
    EXPECT_THAT([&] { intro.Result(); }, Fails<Error>());
}

}  // namespace
}  // namespace r47
