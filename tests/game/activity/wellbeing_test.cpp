/*
 * Tests the welfare page: the mask, count and condition text of its rows, and what a claim
 * changes. The fixture enters as the given user, opens the page with code 2004 and reads the rows
 * through the grid's used items, in the order the grid holds them. Comparing the masks as one list
 * therefore checks the order of the rows too.
 */
#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "game/activity/wellbeing_manager.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/well_being_view.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

struct Welfare : GameTest {
    explicit Welfare(const std::string& userId = "demo") {
        Enter<PlayerManager, ItemManager, ActivityManager, WellbeingManager>(userId);
        TabPageHub::Init();
        TabPageHub::Open(2004);
        Pilot::Wait(1);
        page = UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<WellBeingView>();
    }

    List<Handle<WellBeingListItem>> Rows() const {
        return page->gridCount->ItemUsed.Select(
            [](const Handle<Node>& row) { return row->GetComponent<WellBeingListItem>(); });
    }

    // The mask each row shows.
    List<int> Masks() const {
        return Rows().Select(
            [](const Handle<WellBeingListItem>& row) { return row->data.select->index; });
    }

    Handle<WellBeingView> page;
};

TEST_F(Welfare, RowsShowTheirStateAndAClaimMarksItsRowAtOnce) {
    ASSERT_TRUE(page);
    // Mask 4 is a row already claimed, 1 one that can be claimed now, and 2 one that is not ready.
    EXPECT_EQ(Masks(), (List<int>{4, 1, 2, 2})) << "the fourth row has no entry: not yet";
    EXPECT_EQ(Rows()[3]->data.num->Text(), "4/10");
    Rows()[1]->WellBeingBtn();
    Settle();
    Pilot::Step(3);
    EXPECT_EQ(Masks(), (List<int>{4, 4, 2, 2}));
    // The one request is from opening the page; the row went from 1 to 4 without asking again.
    EXPECT_EQ(Sent<wire::CS_GetWellbeingPanel>().Count(), 1) << "no new panel is asked for";
}

TEST_F(Welfare, TheConditionsListOnlyWhatARowAsksFor) {
    const std::string plain = Rows()[0]->data.content->Text();
    // The two empty arguments are conditions this row does not have, so they must leave no text
    // behind.
    EXPECT_EQ(plain, Format(Localized(10921), "", "", Rows()[0]->GetColorWithHeroState("1", 2)));
    const std::string vip = Rows()[1]->data.content->Text();
    EXPECT_THAT(vip, testing::HasSubstr(Localized(10797)));
    EXPECT_THAT(vip, testing::HasSubstr(Rows()[1]->GetColorWithHeroState("3", 2)));
    EXPECT_THAT(vip, testing::Not(testing::HasSubstr(Localized(10920))));
}

// The stand-in's rows are each lord's own: a new lord has bought nothing, and no row is his to
// claim.
struct NewLordWelfare : Welfare {
    NewLordWelfare() : Welfare("new lord") {}
};

TEST_F(NewLordWelfare, HasBoughtNothingAndNoRowToClaim) {
    ASSERT_TRUE(page);
    EXPECT_EQ(Masks(), (List<int>{2, 2, 2, 2}));
    EXPECT_EQ(Rows()[3]->data.num->Text(), "0/10");
}

}  // namespace
}  // namespace r47
