/*
 * Tests the task page of the opening activity, from the order of its rows to the jumps its tasks
 * lead to. Tasks arrive from the sample server into the manager's data, the page sorts a copy for
 * display, and a claim goes out as a request whose answer changes that data. The tests therefore
 * compare two orders: the kept one in the data and the one seen in the cells. The fixture enters
 * the game with the managers the page needs and opens the page on demand.
 */
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/scenes.h"
#include "game/activity/common_activity_manager.h"
#include "game/activity/windows/activity_center_window.h"
#include "game/activity/windows/common_activity_page.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/main_city/windows/build_level_up_window.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/jump_faults.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

CommonActivityManager& Tasks() { return Manager<CommonActivityManager>(); }

// Every task made here has taskId 21001, so tests tell them apart by id and state.
Ref<wire::TaskOneInfo> Task(std::int64_t id, int state, int value = 0, int goal = 0) {
    return Share(wire::TaskOneInfo{
        .id = id, .taskId = 21001, .state = state, .currVal = value, .maxVal = goal});
}

List<int> States(const List<Ref<wire::TaskOneInfo>>& tasks) {
    return tasks.Select([](const Ref<wire::TaskOneInfo>& task) { return task->state; });
}

TEST(CommonActivityOrder, ClaimableFirstThenByState) {
    const List<Ref<wire::TaskOneInfo>> tasks{Task(1, 1), Task(2, 3), Task(3, 2), Task(4, 4),
                                             Task(5, 2)};
    // State 2 is the claimable one and goes first; the rest follow by number. The input 1, 3, 2,
    // 4, 2 thus becomes 2, 2, 1, 3, 4.
    EXPECT_EQ(States(CommonActivityPage::Sorted(tasks)), (List<int>{2, 2, 1, 3, 4}));
    EXPECT_EQ(States(tasks), (List<int>{1, 3, 2, 4, 2})) << "the kept list keeps its order";
}

struct TaskActivity : GameTest {
    TaskActivity() {
        Enter<PlayerManager, ItemManager, DropManager, ActivityManager, CommonActivityManager>();
        TabPageHub::Init();
    }

    // Gives null when the window did not open, which is why callers assert on the page before they
    // use it.
    static Handle<CommonActivityPage> OpenDrive() {
        TabPageHub::Open("OpeningActivityWindow");
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<OpeningActivityWindow>();
        return window ? window->GetPage<CommonActivityPage>() : nullptr;
    }

    // The cells in sight, from the top down.
    static List<Handle<CommonActivityListItem>> Cells(const Handle<CommonActivityPage>&) {
        List<Handle<CommonActivityListItem>> cells =
            Scenes::FindComponents<CommonActivityListItem>().Where(
                [](const Handle<CommonActivityListItem>& cell) {
                    // Cells that are inactive or hold no task are left out; counting them would
                    // shift the indices the tests rely on.
                    return cell->node()->ActiveInHierarchy() && cell->data;
                });
        // Sorted by where they stand on the screen, since the order in which the search finds them
        // says nothing about rows. Height grows upwards, so the negated y puts the top row first.
        cells.SortBy(
            [](const Handle<CommonActivityListItem>& cell) { return -cell->node()->Position().y; });
        return cells;
    }
};

// Each go of the drives' tasks leads to a place that there is, its jump data one part a text. Every
// task unfinished shows its go, so a task without a jump would only log that it has none.
TEST_F(TaskActivity, EachGoOfTheTasksLeadsToAWindowOrASearchThatThereIs) {
    // Keeps the loop from passing on an empty or cut table.
    ASSERT_GE(TabtoyLoader::Config().Task.Count(), 5);
    for (const Ref<TaskDefine>& row : TabtoyLoader::Config().Task) {
        // JumpFault gives an empty text when the jump is sound, so a failure prints what is wrong
        // with it.
        EXPECT_EQ(JumpFault(row->quickOpen), "") << "task " << row->id;
    }
}

// The task to raise the barracks (21003) leads to a barracks' level-up, where it can be done: the
// camp training window, where the other tasks' soldiers are trained, raises no building.
TEST_F(TaskActivity, TheGoOfTheBarracksTaskOpensTheLevelUpOfABarracks) {
    // Entered again with the army and building managers, which the fixture leaves out and the
    // level-up of a building draws on.
    Enter<PlayerManager, ItemManager, SoldierManager, BuildingManager, FuncQueueManager,
          ScienceManager, SoldierCampManager>();
    const Ref<TaskDefine> row = TabtoyLoader::Config().Task.Find(
        [](const Ref<TaskDefine>& task) { return task->id == 21003; });
    ASSERT_TRUE(row);
    // Clears the screen first, so the window found below can only have come from the jump.
    UIManager::Instance().FinishAllWindow();
    Jumps::Open("QuestsQuickOpen", {.texts = row->quickOpen});
    Pilot::Wait(1);
    const Handle<BuildLevelUpWindow> window =
        UIManager::Instance().FindWindow<BuildLevelUpWindow>();
    ASSERT_TRUE(window) << Join(",", row->quickOpen);
    ASSERT_TRUE(window->cityBuilding);
    const int type = window->cityBuilding->buildingData->buildingType;
    // Any of the camp types will do, as the jump may pick whichever barracks the city has.
    EXPECT_TRUE(std::ranges::find(BuildingType::Camps, type) != std::end(BuildingType::Camps))
        << type;
}

TEST_F(TaskActivity, ThePageListsTheDrivesTasksAndAClaimMovesOneToTheClaimed) {
    const Handle<CommonActivityPage> page = OpenDrive();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->activityId, 2101);
    List<Handle<CommonActivityListItem>> cells = Cells(page);
    ASSERT_GE(cells.Count(), 3) << "the rows in view";
    EXPECT_EQ(cells[0]->ui.progress->Text(), "(<color=#00ff00>500</color> / 500)");
    // The two claimable tasks fill the first two rows, so the third is the first unfinished one:
    // its count is red and it offers the go in place of the claim.
    EXPECT_EQ(cells[2]->ui.progress->Text(), "(<color=#ff3b3b>1200</color> / 2000)");
    EXPECT_TRUE(cells[0]->ui.getState->ActiveSelf());
    EXPECT_TRUE(cells[2]->ui.gotoState->ActiveSelf());

    cells[0]->OnClick_GetReward();
    Settle();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_TaskActivityAward>().Last()->taskId, 21001);
    // The data keeps the server's order: the claimed task stays first and only its state turns to
    // 3. The fourth, still at 2, is the one the page now puts on top.
    EXPECT_EQ(States(page->data->infos), (List<int>{3, 1, 3, 2, 4}));
    // Collected again because the earlier list reflects the rows as they stood before the claim.
    cells = Cells(page);
    EXPECT_TRUE(cells[0]->ui.getState->ActiveSelf()) << "the other claimable one comes first";
    EXPECT_EQ(cells[0]->data->taskId, 21004);
}

TEST_F(TaskActivity, AClosedPageHearsNoLaterClaim) {
    const Handle<CommonActivityPage> page = OpenDrive();
    ASSERT_TRUE(page);
    const auto window = UIManager::Instance().FindWindow<OpeningActivityWindow>();
    window->OnClickClose();
    Pilot::Wait(1);
    // Closing may keep the page for reuse, so it is destroyed outright, and the step lets that
    // take effect. A handler still registered would then run on a page that is gone.
    Destroy(page->node());
    Pilot::Step();
    Tasks().OnTaskOne(Share(wire::SC_TaskOne{.info = Task(9001, 3)}));
    // The manager takes in the change with no page to show it.
    EXPECT_EQ(Tasks().taskData->infos[0]->state, 3);
}

TEST_F(TaskActivity, TheWindowOnTopAgainAsksForTheTasksOfItsPage) {
    ASSERT_TRUE(OpenDrive());
    // Opening the page has already asked, so the count is taken here and the return must add
    // exactly one.
    const int asked = Sent<wire::CS_TaskActivityInfo>().Count();
    UIManager::Instance().OpenWindow<ActivityCenterWindow>(PopUp);
    Pilot::Wait(1);
    UIManager::Instance().FinishWindow<ActivityCenterWindow>();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_TaskActivityInfo>().Count(), asked + 1);
}

// The stand-in's tasks are each lord's own: a new lord begins every task of the drive.
TEST_F(TaskActivity, ANewLordBeginsTheDrivesTasksWithNoneOfTheSampleLordsProgress) {
    // Replaces the sample lord the fixture entered with; the hub is then set up again for the new
    // session before the page is opened.
    Enter<PlayerManager, ItemManager, DropManager, ActivityManager, CommonActivityManager>(
        "new lord");
    TabPageHub::Init();
    const Handle<CommonActivityPage> page = OpenDrive();
    ASSERT_TRUE(page);
    // The last task is at 4 for a new lord too, so that state does not come from progress.
    EXPECT_EQ(States(page->data->infos), (List<int>{1, 1, 1, 1, 4}));
    EXPECT_EQ(
        page->data->infos.Select([](const Ref<wire::TaskOneInfo>& task) { return task->currVal; }),
        (List<int>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace r47
