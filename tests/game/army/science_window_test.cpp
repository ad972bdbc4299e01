/*
 * Checks the academy's research screens, from the layout arithmetic of the tree up to a complete
 * purchase. Two tests call the path and condition code directly, with no window. The others start
 * from the sample academy, and many tap a cell of the tree and follow it into the research or
 * countdown window. ScienceManager holds the research state that the tests read back, so a tap is
 * judged by the data it changes as well as by what is on screen. Server news is either pushed by
 * the test itself or waited for.
 */
#include "game/army/windows/science_window.h"

#include "engine/canvas/image.h"
#include "game/army/army_city_buildings.h"
#include "game/army/windows/science_detail.h"
#include "game/common/army/science_block_manager.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/city/building_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/main_city/windows/speed_up_window.h"
#include "net/wire/army.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The sample academy stands at level 4. Sharpened Blades (1001) is at level 2 of 3, Drill Manuals
// (1002) and Tempered Armour (1003) at 1; Horse Breeding (1004) needs either at level 1, and War
// Drums (1005) needs Horse Breeding.
struct Academy : GameTest {
    Academy() { Enter<PlayerManager, BuffManager, ItemManager, BuildingManager, ScienceManager>(); }

    // Static, so that the lambdas given to WaitUntil can call it without capturing the fixture.
    static ScienceManager& Research() { return Manager<ScienceManager>(); }

    // ShowData is called by hand because the window is opened directly here, not through the
    // academy building as in the last test.
    static Handle<ScienceWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<ScienceWindow>();
        window->ShowData();
        return window;
    }

    // Goes from the id to the manager's data object and from that to the node, since the tree
    // finds its cells by data object. The tree must be filled first, so call it after Open.
    static Handle<Node> Cell(const Handle<ScienceWindow>& window, int id) {
        return window->blockManager->GetObjByData(Research().GetDataById(id));
    }
};

// A path includes both end cells. It runs along the first row to the middle column, changes rows
// there and finishes along the last row. From {0, 0} to {4, 2} the middle column is (0 + 4) / 2 =
// 2, so the path climbs through {2, 1} and {2, 2}.
TEST(ScienceTree, PathsRunAlongTheStartsRowTurnAtTheMiddleColumnAndEndOnTheEndsRow) {
    using Cells = List<Vector2>;
    const struct {
        Vector2 from, to;
        Cells cells;
    } cases[] = {
        {{0, 0}, {1, 0}, Cells{{0, 0}, {1, 0}}},
        {{0, 0}, {4, 2}, Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}}},
        {{3, 0}, {0, -2}, Cells{{3, 0}, {2, 0}, {1, 0}, {1, -1}, {1, -2}, {0, -2}}},
        // The middle column rounds toward zero.
        {{-3, 0}, {0, 2}, Cells{{-3, 0}, {-2, 0}, {-1, 0}, {-1, 1}, {-1, 2}, {0, 2}}},
        {{2, 3}, {2, 1}, Cells{{2, 3}, {2, 2}, {2, 1}}},
    };
    // Each case prints its end points on failure, as the loop would otherwise not tell which one
    // went wrong.
    for (const auto& [from, to, cells] : cases) {
        EXPECT_EQ(ScienceBlockManager::PathCells(from, to), cells)
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
    // The second cell is the one looked from and the first is the neighbour: {4, 2} lies to the
    // right of {3, 2}, and a larger y means up. The last check fixes the answer for a cell
    // compared with itself, which is Right.
    EXPECT_EQ(ScienceBlock::GetForward({4, 2}, {3, 2}), ScienceLineForward::Right);
    EXPECT_EQ(ScienceBlock::GetForward({3, 3}, {3, 2}), ScienceLineForward::Up);
    EXPECT_EQ(ScienceBlock::GetForward({3, 2}, {3, 2}), ScienceLineForward::Right);
}

TEST(ScienceTree, LevelConditionsSkipWhatNamesNoNodeAndLevel) {
    // Of the four entries just "101:3" counts. "x:2" has no numeric id, "0:5" has an id of zero
    // and "7" has no level, and each is passed over without an error.
    const BlockPreConditionLevel needs({"101:3", "x:2", "0:5", "7"});
    EXPECT_EQ(needs.dics.Count(), 1);
    EXPECT_EQ(needs.dics.GetOr(101), 3);
    // A node named twice is an error even though both entries are well formed, because one node
    // cannot have two required levels.
    EXPECT_THROW(BlockPreConditionLevel({"101:3", "101:4"}), Error);
    // The plain list of ids skips empty entries too and keeps the order of the rest.
    EXPECT_EQ(BlockPreCondition({"1001", "", "1002"}).lists, (List<int>{1001, 1002}));
}

// Counts the joints between the cells, looks at the arrow and colour of the lines, then empties
// and refills the tree to see that its joints are reused.
TEST_F(Academy, TheTreeJoinsEachTechnologyToWhatItNeedsAndReusesItsJoints) {
    const auto window = Open();
    ScienceBlockManager& tree = *window->blockManager;
    // Blades to Manuals and to Armour share their first joint; both lead on to Horse Breeding,
    // which leads to War Drums.
    const List<Handle<ScienceBlock>> joints = tree.ShownBlocks();
    // The joints are compared as sorted pairs, so the order in which the tree makes them does not
    // matter. A cell that two paths share appears once in the expected list; a joint made twice
    // would show up as a duplicate.
    List<std::pair<float, float>> cells = joints.Select([](const Handle<ScienceBlock>& joint) {
        return std::pair(joint->Pos().x, joint->Pos().y);
    });
    cells.Sort();
    EXPECT_EQ(cells, (List<std::pair<float, float>>{
                         {1, 0}, {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}, {5, 1}}));
    const Handle<ScienceBlock> beforeDrums = joints.Find(
        [](const Handle<ScienceBlock>& joint) { return joint->Pos() == Vector2{5, 1}; });
    ASSERT_TRUE(beforeDrums);
    const Handle<BlockLineBase> arrow =
        beforeDrums->node()->Find("Right")->GetComponent<BlockLineBase>();
    // The arrowhead belongs to the line that enters a technology. The joint before War Drums has
    // it on its right side, and its left side, checked below, has none.
    EXPECT_TRUE(arrow->arrowImg->node()->ActiveSelf());
    // Horse Breeding is not learned yet; Manuals and Armour are, and lead to it while it can be.
    EXPECT_TRUE(arrow->IsGray());
    const Handle<ScienceBlock> beforeHorses = joints.Find(
        [](const Handle<ScienceBlock>& joint) { return joint->Pos() == Vector2{3, 1}; });
    EXPECT_FALSE(beforeHorses->node()->Find("Right")->GetComponent<BlockLineBase>()->IsGray());
    EXPECT_FALSE(beforeDrums->node()
                     ->Find("Left")
                     ->GetComponent<BlockLineBase>()
                     ->arrowImg->node()
                     ->ActiveSelf());
    // The content is as wide as six columns plus a fixed margin. With no data the margin alone
    // remains, as the check after SetData shows.
    EXPECT_EQ(tree.content->Size().x,
              6.0F * static_cast<float>(tree.Width) + static_cast<float>(tree.offsetWidth));

    // Emptying the tree hides its joints but must keep them, because the tab tapped next has to
    // show the very same objects. The handles in joints, taken before the tree was emptied, are
    // what proves it.
    tree.SetData({});
    EXPECT_TRUE(tree.ShownBlocks().IsEmpty());
    EXPECT_EQ(tree.content->Size().x, static_cast<float>(tree.offsetWidth));
    Pilot::Tap(R"(ScienceWindow/"Support")");
    EXPECT_EQ(tree.ShownBlocks().Count(), joints.Count());
    EXPECT_TRUE(tree.ShownBlocks().All(
        [&](const Handle<ScienceBlock>& joint) { return joints.Contains(joint); }));
}

TEST_F(Academy, ACellOpensItsResearchAndAResearchOpensItsCountdown) {
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Tap(R"(ScienceResearhWindow/"Research")");
    Pilot::Expect(R"(ScienceResearhingWindow/"Researching")");
    // Starting the research replaces its window: the countdown opens and the research window must
    // be gone, not left underneath.
    EXPECT_FALSE(UIManager::Instance().FindWindow<ScienceResearhWindow>());
    EXPECT_TRUE(Research().GetDataById(1004)->learning);

    // While it runs, the research of another technology lists it as a requirement.
    Pilot::Tap(R"(ScienceResearhingWindow/"Cancel")");
    // Cancelling asks first, and the research stops only after the confirmation. The learning flag
    // is read once the countdown has closed.
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::ExpectGone("ScienceResearhingWindow");
    EXPECT_FALSE(Research().GetDataById(1004)->learning);
}

TEST_F(Academy, ResearchAtOnceFinishesItAndOpensTheNext) {
    const auto window = Open();
    // The node is fetched before the research and looked at again after it, so the open tree has
    // to unlock this same cell in place.
    const Handle<Node> drums = Cell(window, 1005);
    ASSERT_TRUE(drums);
    EXPECT_TRUE(drums->Find("lock")->ActiveSelf());

    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Tap(R"(ScienceResearhWindow/~"At once")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    // The level comes with the server's answer, some time after the tap, so it is waited for
    // instead of checked at once.
    Pilot::WaitUntil([] { return Research().GetDataById(1004)->level() == 1; }, "the new level");
    EXPECT_TRUE(Research().GetActivity(1005));
    Pilot::WaitUntil([&] { return !drums->Find("lock")->ActiveSelf(); }, "War Drums to open");
}

TEST_F(Academy, ResearchAtOnceBuysTheMissingResourcesAtTheirWorthAndDropsTheFraction) {
    using wire::ItemResType;
    // Reads the current amount at each call, so the same helper gives the stores before the
    // spending and the gold before and after the purchase.
    const auto held = [](ItemResType type) {
        return Manager<PlayerManager>().ResourceDataDic[type]->Num();
    };
    // Horse Breeding's first level needs 1200 grain, 800 timber and 50 iron, worth 1.2, 0.8 and
    // 0.4 gold.
    ASSERT_TRUE(sandbox::Spend(Session(), {{13, held(ItemResType::Food)},
                                           {14, held(ItemResType::Wood)},
                                           {16, held(ItemResType::Iron)}}));
    // The spending has to reach the client before the window opens, or the price would be figured
    // from full stores.
    Settle();
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    const auto window = UIManager::Instance().FindWindow<ScienceResearhWindow>();
    ASSERT_TRUE(window);
    const int seconds = ScienceResearhWindow::ResearchTime(window->nextLevelDefine);
    // The time costs 0.05 gold a second and the missing resources add 1.2 + 0.8 + 0.4 = 2.4. The
    // sum is rounded down once, at the end: 100 seconds would give 5 + 2.4 = 7.4, so 7 gold.
    const int price = FloorToInt(0.05F * static_cast<float>(seconds) + 2.4F);
    EXPECT_EQ(window->goldPrice, static_cast<float>(price));
    EXPECT_TRUE(window->needRes);

    const int gold = held(ItemResType::Gold);
    Pilot::Tap(R"(ScienceResearhWindow/~"At once")");
    Pilot::Expect(Format(R"(MsgWindow/"Spend {0} gold (with the missing resources) to research )"
                         R"(Horse Breeding at once?")",
                         price));
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return Research().GetDataById(1004)->level() == 1; }, "the new level");
    // The gold taken must equal the price that the window and the question named, with nothing
    // charged apart for the resources.
    EXPECT_EQ(held(ItemResType::Gold), gold - price);
}

TEST_F(Academy, AResearchWhoseTimeIsUpIsNeitherSpedUpNorCancelled) {
    // Half a second over: still researching until the result comes.
    Push(wire::SC_CollegeInfo{.scienceData = {Share(wire::ScienceData{
                                  .scienceId = 1004,
                                  .learning = 1,
                                  .needTime = UIUtils::ClientTimeMillisecond() - 500})}});
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Expect(R"(ScienceResearhingWindow/"Research complete")");
    // Both buttons answer with the same notice before opening anything, which is why neither the
    // speed-up window nor the confirmation may exist afterwards.
    for (const char* button :
         {R"(ScienceResearhingWindow/"Speed up")", R"(ScienceResearhingWindow/"Cancel")"}) {
        Pilot::Tap(button);
        Pilot::Expect(R"(~"This research is already complete.")");
    }
    EXPECT_FALSE(UIManager::Instance().FindWindow<SpeedUpWindow>());
    EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());

    // The result of any research closes it.
    Push(wire::SC_LearnScienceResult{.scienceData =
                                         Share(wire::ScienceData{.scienceId = 2001, .level = 2})});
    Pilot::ExpectGone("ScienceResearhingWindow");
}

// The speed-up of the academy's bar over the city opens the tree on the research that runs.
TEST_F(Academy, TheAcademysSpeedUpOpensTheTreeOnTheRunningResearch) {
    // needTime is the moment of completion in milliseconds, not a duration; here it lies a minute
    // ahead, so the research still runs.
    Push(wire::SC_CollegeInfo{.scienceData = {Share(wire::ScienceData{
                                  .scienceId = 1004,
                                  .learning = 1,
                                  .needTime = UIUtils::ClientTimeMillisecond() + 60000})}});
    TipProgressScience(nullptr).SpeedUpBtnClick();
    Pilot::Expect(R"(ScienceResearhingWindow/"Researching")");
    EXPECT_TRUE(UIManager::Instance().FindWindow<ScienceWindow>());
}

TEST_F(Academy, TheLastLevelShowsOnlyTheHeader) {
    Open();
    // Sharpened Blades goes from level 2 to 3, its last. The window stays open and, with no next
    // level to offer, loses its Research button.
    Pilot::Tap("ScienceWindow/1001/frame");
    Pilot::Tap(R"(ScienceResearhWindow/~"At once")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
    Pilot::ExpectGone(R"(ScienceResearhWindow/"Research")");
}

TEST_F(Academy, ALevelPastTheLastRowShowsTheTopViewAndIsNotPriced) {
    // Level 4 has no row in the technology's table, so there is no next level to read costs from.
    Push(wire::SC_CollegeInfo{
        .scienceData = {Share(wire::ScienceData{.scienceId = 1004, .level = 4})}});
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
    // A change in the stores reaches the open window, which must not try to price a level that
    // does not exist.
    sandbox::Grant(Session(), {{static_cast<int>(wire::ItemResType::Wood), 100}});
    Settle();
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
}

TEST_F(Academy, TheAcademyOpensTheWindow) {
    const Handle<Node> building = Node::Create("academy");
    // Pressing the building's button must also fill the tree, as no ShowData is called here; the
    // name of a technology on screen proves it.
    building->AddComponent<CityBuildScience>()->FunctionBtnClick_3();
    Pilot::Expect(R"(ScienceWindow/"Sharpened Blades")");
}

}  // namespace
}  // namespace r47
