// The war's bag, its rules and the end of a match, against the stand-in's sample match: the cells
// that the bag fills and what it selects, the pages' arrows and slides, and what the end banner
// offers and when it takes the player home.
#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/season/vantor_bag_window.h"
#include "game/vantor/season/vantor_desc_window.h"
#include "game/vantor/season/vantor_game_end_window.h"
#include "game/vantor/vantor_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// The constructor waits until the war scene has been entered, so each test starts inside a match.
// Bag and End then hand their window its data, let it open for a moment and return it by lookup;
// the tests check that handle before they use it.
struct VantorMatchWindows : GameTest {
    VantorMatchWindows() {
        Enter<PlayerManager, BuildingManager, VantorManager>();
        Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    }

    static Handle<VantorBagWindow> Bag(List<Ref<wire::KeyValue>> inside,
                                       List<Ref<wire::KeyValue>> outside) {
        // OpenWindow takes no arguments: the window draws on the bag held by the manager, so the
        // bag must be in place before the window opens.
        Manager<VantorManager>().Vn_WarBag =
            Share(wire::KC_HeroesWarBag{.inside = inside, .outside = outside});
        VantorBagWindow::OpenWindow();
        Pilot::Wait(0.1F);
        return UIManager::Instance().FindWindow<VantorBagWindow>();
    }

    static List<Ref<wire::KeyValue>> Items(int count) {
        List<Ref<wire::KeyValue>> items;
        for (int i = 0; i < count; ++i) {
            // The items share one key and differ only in their count, which starts at 1 because an
            // item of count 0 would take no cell.
            items.Add(Share(wire::KeyValue{.key = 45, .vue = i + 1}));
        }
        return items;
    }

    static Handle<VantorGameEndWindow> End(int isWin, int isView, int time) {
        VantorGameEndWindow::OpenWindow(
            1, Share(wire::KC_HeroesWarEndPanel{.isWin = isWin, .isView = isView, .time = time}));
        Pilot::Wait(0.3F);
        return UIManager::Instance().FindWindow<VantorGameEndWindow>();
    }
};

TEST(VantorBagCells, FillTwentyAndThenWholeRowsOfFive) {
    // Each pair is a number of items and the cells expected for it. Up to 20 items the count stays
    // at 20; beyond that it rounds up to a multiple of five, so 21 gives 25 and 26 gives 30.
    for (const IntPair test : List<IntPair>{{0, 20}, {20, 20}, {21, 25}, {25, 25}, {26, 30}}) {
        EXPECT_EQ(VantorBagWindow::CellCount(test.x), test.y) << test.x;
    }
}

TEST_F(VantorMatchWindows, AnEmptyBagTabShowsEmptyCellsWithNoChoiceNorUse) {
    // The tab is empty although its list is not: it holds one item whose count is 0.
    const Handle<VantorBagWindow> window = Bag({Share(wire::KeyValue{.key = 45, .vue = 0})}, {});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->dataCelllist.Count(), 20);
    EXPECT_TRUE(window->dataCelllist.All([](const VantorBagCellData& cell) {
        return cell.isEmpty;
    })) << "an item of count 0 takes no cell";
    // An index of -1 stands for no selection, and with it both the use button and the item's
    // details are hidden.
    EXPECT_EQ(window->selectedIndex, -1);
    EXPECT_FALSE(window->useBtn->ActiveSelf());
    EXPECT_FALSE(window->rightItem->node()->ActiveSelf());
}

TEST_F(VantorMatchWindows, SwitchingTheBagsTabChoosesTheFirstItemOfTheOther) {
    const Handle<VantorBagWindow> window = Bag(Items(3), Items(21));
    ASSERT_TRUE(window);
    // The choice is moved off the first cell, so that the 0 expected after the switch has to come
    // from the switch.
    window->SelectIndex(2);
    window->toggle->Select(1);
    EXPECT_EQ(window->selectedType, 1);
    EXPECT_EQ(window->selectedIndex, 0);
    EXPECT_EQ(window->dataCelllist.Count(), 25);
    EXPECT_TRUE(window->useBtn->ActiveSelf());
    // The 21 items fill cells 0 to 20, so cell 24, the last of the 25, is one of the four that pad
    // the row.
    window->SelectIndex(24);
    EXPECT_FALSE(window->useBtn->ActiveSelf()) << "an empty cell offers nothing to use";
    EXPECT_FALSE(window->rightItem->node()->ActiveSelf());
}

TEST_F(VantorMatchWindows, TheRulesArrowsHideAtTheEndsAndASlideHoldsTheNextClick) {
    VantorDescWindow::OpenWindow();
    const Handle<VantorDescWindow> window = UIManager::Instance().FindWindow<VantorDescWindow>();
    ASSERT_TRUE(window);
    // With a single page there would be nowhere to slide, and the checks of the right arrow would
    // mean nothing.
    ASSERT_GT(window->pages.Count(), 1);
    EXPECT_FALSE(window->obj_LeftBtn->ActiveSelf());
    EXPECT_TRUE(window->obj_RightBtn->ActiveSelf());
    // The two clicks follow each other without a frame between them, so the second one meets the
    // slide that the first has started.
    window->OnClick_Right();
    window->OnClick_Right();
    EXPECT_EQ(window->currendIn, 1) << "the second click came while the page slid";
    Pilot::Wait(0.5F);
    EXPECT_FALSE(window->moving);
    EXPECT_TRUE(window->obj_LeftBtn->ActiveSelf());
    // The window already stands on page 1, so this makes one click more than is needed. With 4
    // pages the three clicks lead to 2, 3 and 3 again: a click on the last page changes nothing.
    for (int i = 1; i < window->pages.Count(); ++i) {
        window->OnClick_Right();
        Pilot::Wait(0.5F);
    }
    EXPECT_EQ(window->currendIn, window->pages.Count() - 1);
    EXPECT_FALSE(window->obj_RightBtn->ActiveSelf());
    window->OnClick_Left();
    Pilot::Wait(0.5F);
    EXPECT_EQ(window->currendIn, window->pages.Count() - 2);
}

TEST_F(VantorMatchWindows, TheEndBannerPlaysTheCampsWinOrLossInThePlayersLanguage) {
    const int language = GameSettingManager::GetInstance().Languange();
    // Only 1 counts as a win. The 2 is there to show that any other value is not taken for one.
    for (const int isWin : {1, 0, 2}) {
        const Handle<VantorGameEndWindow> window = End(isWin, 1, 30);
        ASSERT_TRUE(window);
        const std::string loop = Format("shu_{0}_{1}", isWin == 1 ? "win" : "lose", language);
        EXPECT_EQ(window->win->ActiveSelf(), isWin == 1);
        EXPECT_EQ(window->lose->ActiveSelf(), isWin != 1);
        EXPECT_TRUE(window->banner->node()->ActiveSelf());
        EXPECT_EQ(window->banner->CurrentAnimation(0), "pre_" + loop);
        // Five seconds outlast the intro yet stay well within the 30 of the count, so the window
        // is still open for the check.
        Pilot::Wait(5);
        EXPECT_EQ(window->banner->CurrentAnimation(0), loop) << "the loop follows the intro";
        window->OnWatchClick();
        Pilot::Wait(0.1F);
    }
    // The check covers all three rounds, since each of them ended with a click on watch.
    EXPECT_TRUE(Sent<wire::CS_HeroesWarQuit>().IsEmpty()) << "watching stays on the map";
}

TEST_F(VantorMatchWindows, AnEndWithoutWatchingTakesThePlayerOutOnceItsCountPassesZero) {
    const Handle<VantorGameEndWindow> window = End(0, 0, 3);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->watchBtn->ActiveSelf());
    // End has already waited 0.3 s, and the text still shows the full 3.
    EXPECT_EQ(window->exitTime->Text(), "Leaving the war map in 3 s");
    // With the wait in End this makes 3.5 s, when the count stands at 0 but has not passed it. The
    // next wait brings it to 5 s, by which time the window has closed.
    Pilot::Wait(3.2F);
    EXPECT_TRUE(window) << "0 seconds left still shows";
    EXPECT_TRUE(Sent<wire::CS_HeroesWarQuit>().IsEmpty());
    Pilot::Wait(1.5F);
    EXPECT_FALSE(window);
    // Exactly one quit is sent, and only once the count is over, as the check before found none.
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 1);
}

}  // namespace
}  // namespace r47
