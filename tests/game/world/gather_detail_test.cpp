#include "game/world/windows/gather_detail.h"

#include <limits>

#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Gathering = StageTest;

TEST_F(Gathering, CountsTheAmountOnWhileTheReservesRunDown) {
    const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp);
    ASSERT_TRUE(window);
    window->Init(Share(wire::SC_CheckGatherInfo{
        .modelId = 1, .store = 1000, .syTime = 10'000, .tarGather = 300, .currGather = 100}));
    Pilot::Wait(5);
    const int shown = std::stoi(window->ui.currentCount->Text());
    EXPECT_NEAR(shown, 200, 4);
    EXPECT_EQ(std::stoi(window->ui.reserves->Text()), 1000 + 100 - shown);
    // A second gathering shown in the open window stops the first's count.
    window->Init(Share(wire::SC_CheckGatherInfo{
        .modelId = 1, .store = 50, .syTime = 60'000, .tarGather = 20, .currGather = 20}));
    Pilot::Wait(2);
    EXPECT_EQ(window->ui.currentCount->Text(), "20");
    EXPECT_EQ(window->ui.reserves->Text(), "50");
}

TEST_F(Gathering, ListsEachTroopGroupsSoldiersInPlainDigits) {
    const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp);
    ASSERT_TRUE(window);
    window->Init(Share(wire::SC_CheckGatherInfo{
        .modelId = 1,
        .syTime = 60'000,
        .sold = {Share(wire::GroupInfo{.heroId = 1003, .soldId = 101, .soldNum = 1500}), nullptr,
                 Share(wire::GroupInfo{.heroId = 1004, .soldId = 4242, .soldNum = 7})}}));
    const List<Handle<Node>>& rows = window->ui.armyInfo->ItemUsed;
    ASSERT_EQ(rows.Count(), 2);
    const Handle<MonsterListItem> first = rows[0]->GetComponent<MonsterListItem>();
    EXPECT_EQ(first->ui.soldierNum->Text(), "1500");
    EXPECT_FALSE(first->ui.name->Text().empty());
    EXPECT_EQ(first->data.heroId, 1003);
    // A soldier that no table knows shows its count and no name.
    const Handle<MonsterListItem> second = rows[1]->GetComponent<MonsterListItem>();
    EXPECT_EQ(second->ui.soldierNum->Text(), "7");
    EXPECT_EQ(second->ui.name->Text(), "");
}

// The count runs over the whole seconds of the time left, 2 of 2999 ms, while the window stays
// until the last millisecond.
TEST_F(Gathering, TheCountRunsOverTheWholeSecondsLeftAndTheWindowToTheLastMillisecond) {
    const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp);
    window->Init(Share(wire::SC_CheckGatherInfo{
        .modelId = 1, .store = 1000, .syTime = 2999, .tarGather = 200, .currGather = 0}));
    Pilot::Wait(1);
    EXPECT_NEAR(std::stoi(window->ui.currentCount->Text()), 100, 4);
    Pilot::Wait(1.1F);
    EXPECT_EQ(window->ui.currentCount->Text(), "200");
    EXPECT_EQ(window->ui.reserves->Text(), "800");
    EXPECT_TRUE(UIManager::Instance().FindWindow<GatherDetail>());
    Pilot::ExpectGone("GatherDetail");
}

TEST_F(Gathering, ClosesWhenTheTimeRunsOut) {
    const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp);
    window->Init(Share(wire::SC_CheckGatherInfo{.modelId = 1, .syTime = 0}));
    Pilot::ExpectGone("GatherDetail");
}

// A gathering that the server says lasts to the end of time, with amounts at the integers' edges:
// the count-down's end and the running count stay within the integers, and the window stays.
TEST_F(Gathering, ATimeAtTheIntegersEdgeKeepsTheWindowOpen) {
    const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp);
    window->Init(Share(wire::SC_CheckGatherInfo{.modelId = 1,
                                                .store = std::numeric_limits<int>::max(),
                                                .syTime = std::numeric_limits<std::int64_t>::max(),
                                                .tarGather = std::numeric_limits<int>::max(),
                                                .currGather = std::numeric_limits<int>::min()}));
    Pilot::Wait(2);
    EXPECT_TRUE(UIManager::Instance().FindWindow<GatherDetail>());
}

}  // namespace
}  // namespace r47
