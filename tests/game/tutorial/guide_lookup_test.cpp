/*
 * Checks guide conditions that read live windows and scenes, and guide steps that search them for
 * the object to point at. The fixtures enter the managers needed and open the hero window, the
 * city or a monster's details; conditions are then asked in both senses and steps are run against
 * the same state. A step's search is a task that gives true when the target was found and left in
 * targetObj, false when there is none, and rethrows a bad parameter from Result. Some searches
 * finish at once, while others poll until the target comes or the group stops. All steps need a
 * group, which Group and Step provide.
 */
#include "app/scene_director.h"
#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/guide_targets.h"
#include "game/common/faces/forge.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_condition.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_step.h"
#include "game/tutorial/windows/ppt_tutorial_window.h"
#include "game/world/windows/monster_detail.h"
#include "net/wire/city.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

bool Holds(int type, std::string param = "", int paramNum = 0) {
    return GuideCondition(
               Share(GuideConditionDefine{
                   .id = 1, .type = type, .param = std::move(param), .paramNum = paramNum}))
        .IsActive();
}

Ref<GuideGroup> Group() {
    const Ref<GuideGroup> group = New<GuideGroup>(Share(GuideGroupDefine{.id = 7, .type = 1}));
    // A group without any invalid condition counts as invalid. Type 19 with "0" does not hold, so
    // this entry keeps the group valid while its steps run.
    group->invalidAndCon = {
        GuideCondition(Share(GuideConditionDefine{.id = 1, .type = 19, .param = "0"}))};
    return group;
}

// A step of the group that hands its target over and waits for no tap.
Ref<GuideStep> Step(int type, std::string targetPath, const Ref<GuideGroup>& group) {
    const Ref<GuideStep> step = New<GuideStep>(
        Share(GuideStepDefine{.id = 5, .type = type, .targetPath = std::move(targetPath)}));
    // The step gets only a handle, so each test keeps its own reference to the group for as long
    // as the step is working.
    step->group = Handle<GuideGroup>(group.Get());
    return step;
}

struct GuideLookups : GameTest {
    GuideLookups() {
        Enter<PlayerManager, HeroTrainManager, ItemManager, BlackSmithManager, GuideManager,
              DialogManager>();
    }

    // The hero window on a hero's gear tab.
    static void OpenGearOf(std::string_view hero) {
        const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
        window->Show(true);
        // The hero list needs a frame before there is an entry to tap. The two frames at the end
        // serve the gear tab in the same way, before its slots are read.
        Pilot::Step();
        Pilot::Tap(Format("Hero2Window/ListView/~\"{0}\"", hero));
        Pilot::Tap("Hero2Window/ShowHeroDetailBtnObj");
        Pilot::Tap("Hero2Window/\"Gear\"");
        Pilot::Step(2);
    }
};

// The windows, scenes and lands that they read are missing: where the rule says false for either
// sense, the other sense does not turn the absence into true.
TEST_F(GuideLookups, WithoutTheirWindowOrSceneTheConditionsHoldOnlyInTheSenseThatSaysSo) {
    struct Case {
        int type;
        std::string param;
        int paramNum;
        bool holds;
    };
    // For types 30, 33, 41 and 43 a missing window or scene counts as "not so", and sense 0 holds.
    // Types 29, 39 and 40 stay false with 0 as well, because without the thing they look at there
    // is nothing to judge.
    for (const Case& c : List<Case>{
             {29, "1", 1, false},
             {29, "1", 0, false},  // no city scene
             {30, "1", 1, false},
             {30, "1", 0, true},  // no cloud
             {33, "", 1, false},
             {33, "", 0, true},  // no gear tab
             {35, "", 1, false},
             {36, "", 1, false},      // no monster's details
             {39, "1001", 0, false},  // no level-up window
             {40, "", 1, false},
             {40, "", 0, false},  // no hero window
             {41, "", 1, false},
             {41, "", 0, true},
             {42, "", 1, false},
             {43, "", 1, false},
             {43, "", 0, true},
         }) {
        EXPECT_EQ(Holds(c.type, c.param, c.paramNum), c.holds) << c.type << " " << c.paramNum;
    }
}

TEST_F(GuideLookups, TheGearTabTellsWhetherAHeroWearsAndTheHandPointsAtHisFirstPiece) {
    OpenGearOf("Liao Hua");
    // This hero wears nothing, but the slots themselves are there. That is why type 40 now holds
    // with 0, which it did not without the hero window.
    EXPECT_FALSE(UIUtils::GetCurrentEquipItem().IsEmpty());
    EXPECT_FALSE(Holds(33, "", 1));
    EXPECT_FALSE(Holds(40, "", 1));
    EXPECT_TRUE(Holds(40, "", 0));
    EXPECT_FALSE(UIUtils::GetEquipedItemInHeroWindow());
    EXPECT_FALSE(UIUtils::GetCanGemItemInHeroWindow());
    const Ref<GuideGroup> group = Group();
    const Task<bool> nothing = Step(29, "", group)->GetEquipItem();
    // The search does not poll for gear that is not there: it is complete as soon as it is called,
    // with false.
    ASSERT_TRUE(nothing.IsCompleted());
    EXPECT_FALSE(nothing.Result());
    // The first hero's window is closed so that the second one's gear is not looked up in it.
    UIManager::Instance().FinishAllWindow();
    Pilot::Step(2);

    OpenGearOf("Guan Yu");
    const List<UIUtils::HeroEquipSlot> slots = UIUtils::GetCurrentEquipItem();
    const UIUtils::HeroEquipSlot* first = nullptr;
    for (const UIUtils::HeroEquipSlot& slot : slots) {
        // Hidden slots are skipped, so the first entry of the list need not be the one pointed at.
        // The pointer stays good because `slots` is not changed again.
        if (slot.shown && !first) {
            first = &slot;
        }
    }
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->filled);
    EXPECT_TRUE(Holds(33, "", 1));
    EXPECT_TRUE(Holds(40, "", 1));
    EXPECT_FALSE(Holds(40, "", 0));
    const Ref<GuideStep> step = Step(29, "", group);
    const Task<bool> pointed = step->GetEquipItem();
    ASSERT_TRUE(pointed.IsCompleted());
    EXPECT_TRUE(pointed.Result());
    EXPECT_EQ(step->targetObj, first->node);
    // A piece that can take a gem is pointed at; with none, the first piece.
    const Handle<Node> gem = UIUtils::GetCanGemItemInHeroWindow();
    // Worked out from the slots independently of the lookup under test, and in the same order, so
    // that both should stop at the same piece.
    const UIUtils::HeroEquipSlot* gemmable = nullptr;
    for (const UIUtils::HeroEquipSlot& slot : slots) {
        if (slot.shown && slot.equip && slot.equip->CanGem() && !gemmable) {
            gemmable = &slot;
        }
    }
    // Falls back to the first piece when none can take a gem. Type 43 does not follow that
    // fallback: it holds only if such a piece really exists.
    EXPECT_EQ(gem, gemmable ? gemmable->node : first->node);
    EXPECT_EQ(Holds(43, "", 1), gemmable != nullptr);
}

TEST_F(GuideLookups, AHeroOfAnActionThatIsNoneIsNotFound) {
    OpenGearOf("Guan Yu");
    EXPECT_FALSE(UIUtils::GetHeroWithType(7));
    EXPECT_FALSE(UIUtils::GetHeroWithType(0));
    const Ref<GuideGroup> group = Group();
    // A number that matches no action ends the search with false, while text that is no number is
    // an error, thrown when the result is asked for.
    const Task<bool> run = Step(28, "7", group)->GetHeroItem();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.Result());
    EXPECT_THAT([&] { Step(28, "two", group)->GetHeroItem().Result(); }, Fails<FormatError>());
}

TEST_F(GuideLookups, AQueueTargetNeedsItsKindAndItsId) {
    const Ref<GuideGroup> group = Group();
    // The path must be two numbers joined by "|". "1" lacks the id, "1|x" has one that is no
    // number, and the empty path has neither. The task completes with the error inside, and Result
    // throws it.
    for (const std::string path : {"1", "1|x", ""}) {
        const Task<bool> run = Step(15, path, group)->GetQueueItemBtn();
        ASSERT_TRUE(run.IsCompleted()) << path;
        EXPECT_THAT([&] { run.Result(); }, Fails<FormatError>()) << path;
    }
    // Well formed but matching no entry of the queue, so this is an ordinary "not found".
    const Task<bool> none = Step(15, "1|0", group)->GetQueueItemBtn();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
}

TEST_F(GuideLookups, APolledTargetThatNeverComesEndsWithTheGroupAndTheChapterQuestsSearchToo) {
    const Ref<GuideGroup> group = Group();
    const Task<bool> escort = Step(20, "", group)->GetBestEscortItem();
    const Task<bool> quest = Step(14, "30101", group)->GetGuideQuestBtn();
    // Both searches are still looking after a second, which shows that a missing target alone does
    // not end them.
    Pilot::Wait(1);
    EXPECT_FALSE(escort.IsCompleted());
    EXPECT_FALSE(quest.IsCompleted());
    group->Stop();
    // Stopping the group does not end the searches on the spot; they notice at their next look,
    // which falls within this time.
    Pilot::Wait(0.3F);
    ASSERT_TRUE(escort.IsCompleted());
    ASSERT_TRUE(quest.IsCompleted());
    EXPECT_FALSE(escort.Result());
    EXPECT_FALSE(quest.Result());
}

struct CityLookups : GameTest {
    CityLookups() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, BuffManager, FuncQueueManager, DialogManager>("newcomer");
        // The lookups read the city scene, so the test goes on only when it has been entered and
        // has settled.
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }
};

TEST_F(CityLookups, TheCloudOverABlockPartsWithoutAWordToTheServer) {
    // Block 1 starts under a cloud on this save, and 9 is a block for which no cloud is found.
    ASSERT_TRUE(UIUtils::GetCityLockItem(1));
    EXPECT_TRUE(Holds(30, "1", 1));
    EXPECT_FALSE(Holds(30, "1", 0));
    EXPECT_FALSE(UIUtils::GetCityLockItem(9));

    const Ref<GuideGroup> group = Group();
    const Task<bool> run = Step(26, "1", group)->UnLockCitySpace();
    // The parting takes more than 1 second and at most 1.3. The step completes only afterwards, so
    // a following step does not start under a moving cloud.
    Pilot::Wait(1);
    EXPECT_FALSE(run.IsCompleted());
    Pilot::Wait(0.3F);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_TRUE(run.Result());
    EXPECT_FALSE(Holds(30, "1", 1));
    EXPECT_TRUE(Holds(30, "1", 0));
    // Clearing the cloud here is display only: no request to unlock the block is sent.
    EXPECT_TRUE(Sent<wire::CS_UnlockSpace>().IsEmpty());
}

TEST_F(CityLookups, ALandIsSeenInTheCityWithItsMarkAndPointedAtThroughTheCamera) {
    EXPECT_EQ(Holds(29, "0", 1), !Holds(29, "0", 0));
    EXPECT_TRUE(Holds(29, "0", 1));
    // With the city present, a land that does not exist counts as not seen, so sense 0 holds.
    // Without the scene the same type is false in both senses.
    EXPECT_FALSE(Holds(29, "999", 1));
    EXPECT_TRUE(Holds(29, "999", 0));
    const Ref<GuideGroup> group = Group();
    const Ref<GuideStep> step = Step(24, "1", group);
    const Task<bool> run = step->GetCityLockItem();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_TRUE(run.Result());
    // The step has to hand over the very node that the lookup gives for this block, not merely
    // report success.
    EXPECT_EQ(step->targetObj, UIUtils::GetCityLockItem(1));
}

TEST_F(CityLookups, TheCitysEventMaskIsOffAfterAMoveThatFailsOrThatWaitsForNoTap) {
    const Handle<MainCityWindow> city = UIManager::Instance().FindWindow<MainCityWindow>();
    ASSERT_TRUE(city && city->EventMaskObj);
    const Ref<GuideGroup> group = Group();
    // An unknown mode; the palace's ring pointed at by a row that waits for no tap; a ring of a
    // building that the city lacks, whose button is never found.
    for (const std::string path : {"4", "1:1001:1001:1", "2:999:0:1"}) {
        // Cleared before each path, so that a mask left on by one run is not blamed on the next.
        city->ShowEventMask(false);
        const Task<bool> run = Step(35, path, group)->MoveToBuildAndOpenBtn();
        // Long enough for the camera's move and the search for the button to end, also where the
        // button is missing.
        Pilot::Wait(3);
        ASSERT_TRUE(run.IsCompleted()) << path;
        EXPECT_FALSE(city->EventMaskObj->ActiveSelf()) << path;
    }
}

struct MonsterConditions : GameTest {
    MonsterConditions() { Enter<PlayerManager, DropManager, GuideManager>(); }
};

// Type 35 finds the monster's details anywhere on the stack and asks for a match; type 36 asks
// the window on top for a monster that does not match.
TEST_F(MonsterConditions, TheDetailsMatchAMonsterByItsLevelAndItsListedKinds) {
    const Handle<MonsterDetail> panel = UIManager::Instance().OpenWindow<MonsterDetail>();
    panel->Init(105, nullptr, 0);
    ASSERT_TRUE(panel->define);
    // Level and kind are taken from the panel's own row, so the cases follow the table if its
    // values change.
    const int level = panel->define->level;
    const std::string kind = std::to_string(panel->define->type);
    struct Case {
        std::string param;
        int paramNum;
        bool matches;
    };
    // A blank list means that any kind will do and only the level counts. In "x:" plus the kind,
    // the part before the colon is not a number and still matches, so only the part after it
    // decides. With the details on top, type 36 is the exact opposite of type 35.
    for (const Case& c : List<Case>{{"", level, true},
                                    {"  ", level, true},
                                    {"1:" + kind, level, true},
                                    {"x:" + kind, level, true},
                                    {"1:2", level, false},
                                    {"", level + 1, false}}) {
        EXPECT_EQ(Holds(35, c.param, c.paramNum), c.matches) << c.param << " " << c.paramNum;
        EXPECT_EQ(Holds(36, c.param, c.paramNum), !c.matches) << c.param << " " << c.paramNum;
    }
    // Another window now covers the details. Type 35 still finds them underneath, but type 36
    // looks only at the top window and is false even for a level that does not match.
    UIManager::Instance().OpenWindow<WarTaskGuide>();
    EXPECT_TRUE(Holds(35, "", level));
    EXPECT_FALSE(Holds(36, "", level + 1));
}

TEST_F(MonsterConditions, TheWarTasksWordClosesOnItsWayToTheWorldMap) {
    const Handle<WarTaskGuide> word = UIManager::Instance().OpenWindow<WarTaskGuide>();
    ASSERT_TRUE(word);
    Pilot::Tap("WarTaskGuide/\"To the world map\"");
    Pilot::Step(2);
    // The word is already gone after two frames, before the change of scene is waited for.
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarTaskGuide>());
    // Loading the map takes an unknown number of frames, so this polls for up to 30 seconds
    // instead of stepping a fixed count.
    Pilot::WaitUntil(
        [] { return SceneDirector::Instance().CurrentScene() == AC_Scenes::Items::WorldMap; },
        "the world map", 30);
}

}  // namespace
}  // namespace r47
