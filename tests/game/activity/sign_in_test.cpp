/*
 * Tests the daily sign-in at two levels: the manager's state, built from a reply and changed by
 * pushes, and then the page that shows it. The first fixture enters the managers and can add a
 * configuration row or hand a reply straight to the manager; the second builds on it, opens the
 * window and keeps handles to window and page. Sign-ins and claims go to the server, so their
 * effects are read after a Settle, and on the page mostly after a short wait as well.
 */
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/slider.h"
#include "game/activity/sign_in_manager.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/sign_in_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

SignInManager& SignIns() { return Manager<SignInManager>(); }

Ref<wire::EachDayRwData> Day(int day, int state) {
    return Share(wire::EachDayRwData{.day = day, .state = state});
}

struct SignInState : GameTest {
    SignInState() { Enter<PlayerManager, ItemManager, ActivityManager, SignInManager>(); }

    static void Row(LoginRewardDefine row) {
        TabtoyLoader::Config().LoginReward.Add(Share(std::move(row)));
        // Baking comes after the row is added, so that what is derived from the tables takes the
        // new row in.
        TabtoyLoaderExtension::Bake();
    }

    // Goes round the network, so the state can be read at once, without a Settle.
    static void Reply(wire::SC_GetLoginRwInfo reply) { SignIns().Rebuild(Share(std::move(reply))); }

    static List<int> Days() { return SignIns().signInDic.Keys(); }

    // The counts of the item tips in sight.
    static List<std::string> Tips() {
        List<std::string> shown;
        for (const Handle<TipsItem>& tip : Scenes::FindComponents<TipsItem>()) {
            // Tips that are in the scene but switched off are left out, so the list empties when
            // the shown ones go away.
            if (tip->node()->ActiveInHierarchy()) {
                shown.Add(tip->num->Text());
            }
        }
        return shown;
    }
};

TEST_F(SignInState, TheCurrentDayIsTheOneToSignElseTheFirstToMakeUpElseTheLastSigned) {
    EXPECT_EQ(SignIns().GetCurrentDay(), 0) << "no reply yet";
    const auto current = [](std::initializer_list<Ref<wire::EachDayRwData>> days) {
        Reply({.id = 1, .rw = days});
        return SignIns().GetCurrentDay();
    };
    // State 1 wins wherever it stands: day 3 is chosen although day 2, in state 3, comes before
    // it.
    EXPECT_EQ(current({Day(1, 2), Day(2, 3), Day(3, 1), Day(4, 0)}), 3);
    // With no state 1, the first day in state 3 is taken, so 2 and not 3.
    EXPECT_EQ(current({Day(1, 2), Day(2, 3), Day(3, 3), Day(4, 0)}), 2);
    // With neither 1 nor 3, it is the highest day in state 2. Day 3 wins over day 1 although the
    // reply names it first.
    EXPECT_EQ(current({Day(3, 2), Day(1, 2), Day(2, 4)}), 3);
    // States 0 and 4 give no current day, and the answer is 0, as it is before the first reply.
    EXPECT_EQ(current({Day(1, 0), Day(2, 4)}), 0);
}

TEST_F(SignInState, MalformedEntriesOfTheRowAreLoggedAndTheRestStillCounts) {
    TestLog::ExpectError("签到数据分析失败");
    TestLog::ExpectError("VIP数据分析失败");
    TestLog::ExpectError("累积奖励数据分析失败");
    TestLog::ExpectError("重复的签到天数");
    // Each list mixes good and broken entries: a reward without a count, a second entry for day 3,
    // an entry with no numbers, a bonus for day 9, which the row lacks, a bonus with one part
    // missing, and a box without its group.
    Row({.id = 77,
         .reward = "1:10#50,2:11,3:12#7,3:10#1,junk",
         .betterReward = "9:3:2,1:3,3:5:3",
         .totalReward = "3:1,5"});
    Reply({.id = 77, .rw = {Day(3, 1), Day(8, 1)}, .trw = {}, .signTime = 2});
    // The entry "junk" ends up under key 0, after the real days. Day 8 of the reply is not in the
    // row and adds no key.
    EXPECT_EQ(Days(), (List<int>{1, 2, 3, 0}));
    const auto& days = SignIns().signInDic;
    EXPECT_EQ(days[2]->itemId, 11);
    // A missing count reads as 0 while the item id before it is kept.
    EXPECT_EQ(days[2]->itemCount, 0);
    EXPECT_EQ(days[3]->itemCount, 7) << "the first of two entries of a day stays";
    EXPECT_EQ(days[3]->vipNum, 3) << "a bonus after a malformed one still counts";
    // The bonus "1:3" lacks its last part, but the level in front of it is still taken.
    EXPECT_EQ(days[1]->vipLv, 3);
    EXPECT_EQ(days[3]->dyData->state, 1);
    EXPECT_EQ(SignIns().signInBoxDic.Keys(), (List<int>{3, 5}));
    EXPECT_EQ(SignIns().signInBoxDic[5]->itemGroupId, 0);
}

TEST_F(SignInState, APushChangesOneDayOrBoxAndTheCountersAndIsAnnounced) {
    List<std::string> heard;
    SignIns().push_callback1.Add(Unowned([&](const auto&) { heard.Add("reply"); }));
    SignIns().push_callback2.Add(Unowned([&](const auto&) { heard.Add("days"); }));
    SignIns().push_callback3.Add(Unowned([&](const auto&) { heard.Add("boxes"); }));
    // The push is dropped whole: with no reply to change, none of the three callbacks runs.
    Push(wire::SC_RefreshRw{.rw = Day(4, 2), .signTime = 3});
    EXPECT_TRUE(heard.IsEmpty()) << "a push before the first reply waits for it";

    Reply({.id = 1,
           .rw = {Day(4, 1)},
           .trw = {Share(wire::TotalDayRwInfo{.needDay = 3})},
           .addTime = 1,
           .signTime = 2});
    Push(wire::SC_RefreshRw{.rw = Day(4, 2), .addTime = 1, .signTime = 3});
    EXPECT_EQ(SignIns().signInDic[4]->dyData->state, 2);
    EXPECT_EQ(SignIns().Data()->signTime, 3);
    // The push gives the day's entry in the dictionary a new state and leaves the record inside
    // the reply alone, so the two differ from here on.
    EXPECT_EQ(SignIns().Data()->rw[0]->state, 1) << "the reply's own days stay as they came";

    Push(wire::SC_RefreshRw{.trw = Share(wire::TotalDayRwInfo{.needDay = 3, .state = 1})});
    Push(wire::SC_RefreshRw{.trw = Share(wire::TotalDayRwInfo{.needDay = 9, .state = 1})});
    // A push for a day as far out as 42 is still announced, and its counters are taken.
    Push(wire::SC_RefreshRw{.rw = Day(42, 2), .signTime = 4});
    EXPECT_EQ(SignIns().signInBoxDic[3]->dyData->state, 1);
    EXPECT_EQ(SignIns().Data()->trw.Count(), 2) << "a box the reply lacked is added once";
    // The first push after the reply carried an addTime of 1; the later ones left it out, and its
    // 0 overwrites the 1.
    EXPECT_EQ(SignIns().Data()->addTime, 0) << "counters are taken as the push has them";
    // The reply and the four pushes after it call three callbacks each: 5 * 3 = 15. The push
    // before the reply adds nothing.
    EXPECT_EQ(heard.Count(), 15);
    EXPECT_EQ(heard.GetRange(12, 3), (List<std::string>{"reply", "days", "boxes"}));
}

TEST_F(SignInState, SigningTodayShowsItsRewardEvenWhileTheTipsArePaused) {
    // Paused before the sign-in, so a tip seen below must have been shown in spite of the pause.
    UIUtils::PauseItemTips(true);
    SignIns().Send_GetInfo();
    Settle();
    ASSERT_EQ(SignIns().GetCurrentDay(), 4);
    SignIns().Send_SignIn();
    Settle();
    EXPECT_EQ(SignIns().signInDic[4]->dyData->state, 2);
    EXPECT_EQ(SignIns().Data()->signTime, 3);
    EXPECT_EQ(SignIns().signInBoxDic[3]->dyData->state, 1) << "the third sign-in opens a box";
    EXPECT_EQ(Tips(), (List<std::string>{" 5000"}));

    SignIns().Send_SignIn();
    Settle();
    // Gives the tip of the first sign-in time to run out; until then the list could not be empty.
    Pilot::Wait(3);
    EXPECT_TRUE(Tips().IsEmpty()) << "a refusal shows nothing";
}

TEST_F(SignInState, TheSliderSitsOnABoxAtEachCountReachedAndHalfWayPastIt) {
    List<Ref<SignInBoxItemData>> boxes;
    for (const char* entry : {"5:1", "10:2", "20:3"}) {
        boxes.Add(New<SignInBoxItemData>(entry));
    }
    // The boxes stand at 5, 10 and 20. Each box reached counts 2, and a count between two stops
    // adds 1: 7 gives 2 + 1 = 3, and 15 gives 4 + 1 = 5. After the last box there is no further
    // half step, so 25 stays at 6.
    const List<std::pair<int, int>> cases{{0, 0},  {3, 1},  {5, 2}, {7, 3},
                                          {15, 5}, {20, 6}, {25, 6}};
    for (const auto& [signTime, progress] : cases) {
        EXPECT_EQ(SignInWindow::Progress(boxes, signTime), progress) << signTime << " sign-ins";
    }
}

TEST_F(SignInState, TheCellsOfAPageWhoseRowHasNotComeTakeNoTap) {
    // The page is made straight from its asset, without the window and without a reply, so its
    // cells have no data when they are clicked. The clicks must do nothing instead of reading what
    // is not there.
    const Handle<Node> page =
        AC_UI::GetAssetFromUI<Node>("SignInWindow", UICanvasRoot::Instance()->StaticUI);
    page->GetComponentInChildren<SignInListItem>()->OnClick_SignIn();
    page->GetComponentInChildren<SignInBoxItem>()->OnClick_OpenBox();
    page->GetComponentInChildren<SignInBoxItem>()->OnClick_PreviewBox();
    Pilot::Step();
    EXPECT_TRUE(Select("RewardView").IsEmpty());
}

struct SignInPage : SignInState {
    SignInPage() {
        TabPageHub::Init();
        // Opened by the window's name and not by a page code; the sign-in page, 2001, is then the
        // one in front.
        TabPageHub::Open("DailyActivityWindow");
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        page = window->GetPage<SignInWindow>();
    }

    // Days count from 1 and the list from 0, so day 4 is list[3].
    Handle<Node> Cell(int day) const { return page->ui.signInList->ui.list[day - 1]->node(); }

    Handle<DailyActivityWindow> window;
    Handle<SignInWindow> page;
};

TEST_F(SignInPage, ShowsTheWeekAndSignsTodayMakesUpADayAndOpensABox) {
    ASSERT_TRUE(page);
    EXPECT_EQ(window->CurrentPageCode(), 2001);
    EXPECT_EQ(page->ui.signInCount->Text(), "2");
    EXPECT_EQ(page->GetCurrentDayItem(), Cell(4));
    // Two sign-ins fall short of the first box, which opens at three, so the slider stands at the
    // half step 1.
    EXPECT_EQ(page->ui.slider->slider->Value(), 1);

    Pilot::Tap("d4/\"Sign in\"");
    Settle();
    Pilot::Wait(0.5F);
    EXPECT_EQ(page->ui.signInCount->Text(), "3");
    const Handle<SignInListItem> today = page->ui.signInList->ui.list[3].As<SignInListItem>();
    EXPECT_TRUE(today->ui.signInState->ActiveSelf());
    EXPECT_FALSE(today->ui.buttonObj->ActiveSelf());

    // Making up a day costs gold, so a question comes first and the request goes out after
    // "Confirm".
    Pilot::Tap("d2/\"Make up\"");
    Pilot::Expect("\"Make up this missed day for 20 gold?\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Settle();
    Pilot::Wait(0.5F);
    EXPECT_EQ(Sent<wire::CS_LoginRwSignInAdd>().Last()->day, 2);
    EXPECT_EQ(page->ui.signInCount->Text(), "4");

    page->ui.awardBoxs->ui.list[0].As<SignInBoxItem>()->OnClick_OpenBox();
    Pilot::Expect("RewardView");
    Pilot::Tap("RewardView/\"Receive\"");
    Settle();
    // The request names the box by the number of sign-ins it needs, 3, and not by a calendar day.
    EXPECT_EQ(Sent<wire::CS_GetTotalLoginRw>().Last()->day, 3);
    Pilot::Wait(0.5F);
    EXPECT_TRUE(page->ui.awardBoxs->ui.list[0].As<SignInBoxItem>()->ui.nullBox->ActiveSelf());
}

// The thirty-first make-up sign is still offered, at the price of its own row; a thirty-second is
// not.
TEST_F(SignInPage, AMakeUpIsOfferedAfterThirtyAndNotAfterThirtyOne) {
    // Written into the live data without a Rebuild, which is enough because the price is worked
    // out when the button is tapped.
    SignIns().Data()->addTime = 30;
    Pilot::Tap("d2/\"Make up\"");
    Pilot::Expect("\"Make up this missed day for 410 gold?\"");
    Pilot::Tap("MsgWindow/\"Cancel\"");
    Pilot::Wait(0.5F);
    SignIns().Data()->addTime = 31;
    Pilot::Tap("d2/\"Make up\"");
    Pilot::Wait(0.5F);
    // The box cancelled above may still be found although it is closed, so being on the stack is
    // what counts as open.
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow") &&
                 UIManager::Instance().FindWindow("MsgWindow")->IsOnStack());
    EXPECT_TRUE(Sent<wire::CS_LoginRwSignInAdd>().IsEmpty());
}

// The row of days does not scroll: coming back to the page, after another tab, leaves it where
// the page's layout puts it, clear of the column of tabs and of the page's title.
TEST_F(SignInPage, TheDaysStayInTheirPlaceWhenThePageIsShownAgain) {
    const auto worldRect = [](const Handle<Node>& node) {
        // Corners 0 and 2 lie opposite each other, which is enough to span the rectangle.
        const std::array<Vector3, 4> corners = node->WorldCorners();
        return Rect::FromCorners({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
    };
    const Handle<Node> row = page->ui.signInList->node();
    Pilot::Wait(0.5F);
    const Vector3 laidOut = row->LocalPosition();
    const Rect tabs = worldRect(window->TabPageRoot->ButtonNode);
    // The page's title, with today's date.
    const Rect heading = worldRect(page->ui.data->node()->Parent());
    // An empty rectangle overlaps nothing, and the checks in the loop would then pass without
    // proving a thing.
    ASSERT_FALSE(tabs.IsEmpty());
    ASSERT_FALSE(heading.IsEmpty());

    // The visit rewards, a page beside it that needs no more of the game.
    const int other = 2003;
    // Two rounds, so that a shift that adds up with each showing is caught as well as a single
    // one.
    for (int round = 0; round < 2; ++round) {
        window->ShowPage(other);
        Pilot::Wait(1);
        window->ShowPage(2001);
        Pilot::Wait(1);
        ASSERT_EQ(window->CurrentPageCode(), 2001);
        // The same data again makes the page redraw as it would for a fresh reply, which is when
        // the row could be moved.
        SignIns().Rebuild(SignIns().Data());
        Pilot::Wait(0.5F);
        EXPECT_EQ(row->LocalPosition(), laidOut) << "round " << round;
        for (int day = 1; day <= 7; ++day) {
            EXPECT_FALSE(worldRect(Cell(day)).Overlaps(tabs)) << "day " << day;
            EXPECT_FALSE(worldRect(Cell(day)).Overlaps(heading)) << "day " << day;
        }
    }
}

TEST_F(SignInPage, TheTipsOfTheGameWaitWhileThePageIsShownAndGoOnWhenItIsLeft) {
    const Handle<TipsItemMsg> tips = UICanvasRoot::Instance()->tipsItemMsg;
    EXPECT_TRUE(tips->IsPaused());
    // Being hidden counts as leaving the page: the tips go on although the window still exists,
    // and stop again when it is restored.
    window->HideWindow();
    Pilot::Step();
    EXPECT_FALSE(tips->IsPaused()) << "hidden under another window";
    window->RestoreWindow();
    Pilot::Step();
    EXPECT_TRUE(tips->IsPaused());
    window->OnClickClose();
    Pilot::Wait(1);
    EXPECT_FALSE(tips->IsPaused());
}

}  // namespace
}  // namespace r47
