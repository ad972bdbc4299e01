// The spring festival's window of event views and its ten-day sign-in, against the sample account:
// the sign-in is on its fourth day, the three days before signed.
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/spring/spring_active_manager.h"
#include "game/spring/spring_openers.h"
#include "game/spring/windows/sgin_ten_day_view.h"
#include "game/spring/windows/spring_active_main_window.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The activity of the ten-day sign-in, whose view is SginTenDayView.
constexpr int SignIn = 1903;
// The id of the title text, which the window shows as "Spring Festival".
constexpr int Title = 238001;

struct SpringWindow : GameTest {
    SpringWindow() { Enter<PlayerManager, ItemManager, ActivityManager, SpringActiveManager>(); }

    // With checkOpen set, activities that are not running are left out; without it they get a tab
    // as long as they have a row in the tables.
    static Handle<SpringActiveMainWindow> Open(const List<int>& activities, bool checkOpen = true) {
        const Handle<SpringActiveMainWindow> window =
            UIManager::Instance().OpenWindow<SpringActiveMainWindow>();
        window->ShowUI(Title, activities, checkOpen);
        Settle();
        Pilot::Step();
        return window;
    }

    // Null when the window shows no view, as when every activity was left out.
    static Handle<SginTenDayView> SignInView(const Handle<SpringActiveMainWindow>& window) {
        const Handle<SpringViewBase> view = window->ShownView();
        return view ? view.As<SginTenDayView>() : nullptr;
    }

    // The state texts in the order of the cards, so index 3 is the fourth day.
    static List<std::string> States(const Handle<SginTenDayView>& view) {
        return view->itemlist.Select(
            [](const Handle<STDItem>& day) { return day->text_state->Text(); });
    }

    // Numbers the days from 1 in the order given: Panel({2, 0}) is day 1 in state 2 and day 2 in
    // state 0.
    static Ref<wire::SC_SpringSignPanel> Panel(const List<int>& states) {
        auto panel = New<wire::SC_SpringSignPanel>();
        for (int i = 0; i < states.Count(); ++i) {
            panel->day.Add(Share(wire::SpringSignData{.day = i + 1, .state = states[i]}));
        }
        return panel;
    }
};

TEST_F(SpringWindow, ATabForEachActivityThatRunsAndTheFirstShownAtOnce) {
    // 34 is not listed.
    const Handle<SpringActiveMainWindow> window = Open({34, SignIn});
    // The activity left out is logged as a warning, not an error, and the next one in the list
    // becomes the first tab.
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "活动34未开启"));
    ASSERT_EQ(window->tablist.Count(), 1);
    EXPECT_EQ(window->tablist[0]->label->Text(), "Ten-Day Sign-in");
    EXPECT_EQ(window->ui.text_title->Text(), "Spring Festival");
    EXPECT_EQ(window->activeId, SignIn);
    ASSERT_TRUE(SignInView(window));
    EXPECT_EQ(Sent<wire::CS_SpringSignPanel>().Count(), 1);

    // Choosing the tab shown asks for nothing again.
    window->tablist[0]->toggle->SetOn(true);
    window->JumpToActive(SignIn);
    // 1904 has no tab in this window, so the jump changes nothing and the sign-in stays.
    window->JumpToActive(1904);
    Settle();
    EXPECT_EQ(Sent<wire::CS_SpringSignPanel>().Count(), 1);

    TestLog::ExpectError("为找到对应的活动配置77");
    // The check for running activities is off here, so it is the missing row that keeps 77 out.
    // The window is filled again while open, and its old tab is replaced, not added to.
    window->ShowUI(Title, {77, SignIn}, false);
    EXPECT_EQ(window->tablist.Count(), 1) << "an activity without a row has no tab";
}

TEST_F(SpringWindow, WithEveryActivityClosedOnlyTheTitleShows) {
    const Handle<SpringActiveMainWindow> window = Open({34});
    EXPECT_TRUE(window->tablist.IsEmpty());
    // 0 stands for no activity chosen.
    EXPECT_EQ(window->activeId, 0);
    EXPECT_FALSE(window->ShownView());
    // Closing normally goes through the view shown, so the window needs a way of its own when
    // there is none.
    window->OnClose();
    Pilot::Step(2);
    EXPECT_FALSE(window->IsOnStack()) << "with no view the close button closes at once";
}

TEST_F(SpringWindow, TheOpenersOwnListsMustMatch) {
    const Handle<SpringActiveMainWindow> window = Open({SignIn});
    TestLog::ExpectError("传入数据错误");
    // This form takes parallel lists, one entry for each tab. The lengths here are 3, 3 and 2,
    // then 2, 1 and 2, and both calls are refused before the title or the tabs are touched.
    window->ShowUI(19855, {19857, 20002, 20003}, {1, 2, 3},
                   {AC_UI::Items::SginTenDayView, AC_UI::Items::SginTenDayView});
    window->ShowUI(19855, {19857, 20002}, {1},
                   {AC_UI::Items::SginTenDayView, AC_UI::Items::SginTenDayView});
    EXPECT_EQ(window->tablist.Count(), 1) << "the window keeps what it showed";
    EXPECT_EQ(window->ui.text_title->Text(), "Spring Festival");
}

TEST_F(SpringWindow, TheCounterShowsACountOrNothing) {
    const Handle<SpringActiveMainWindow> window = Open({SignIn});
    // The counter is the parent of the image, so hiding it takes the image and the number away
    // together.
    const Handle<Node> counter = window->ui.img_item->node()->Parent();
    EXPECT_FALSE(counter->ActiveSelf()) << "the sign-in shows no counter";
    window->SetItemShow(5, "");
    EXPECT_TRUE(counter->ActiveSelf());
    EXPECT_EQ(window->ui.text_itemnum->Text(), "x5");
    // The image's own sprite is shown as long as no other has been named.
    EXPECT_EQ(window->ui.img_item->ShownSprite(), window->ui.img_item->sprite());
    window->SetItemShow(7, "item_gold");
    EXPECT_EQ(window->ui.img_item->ShownSprite()->name, "item_gold");
    // A negative count hides the counter again.
    window->SetItemShow(-1, "");
    EXPECT_FALSE(counter->ActiveSelf());
}

TEST_F(SpringWindow, AWindowShownAgainAsksForItsFirstViewAfresh) {
    Handle<SpringActiveMainWindow> window = Open({SignIn});
    // Closed by the back key, it goes through the view, which closes it with its views.
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_FALSE(window->IsOnStack());
    EXPECT_TRUE(window->viewDic.IsEmpty());
    window = Open({SignIn});
    EXPECT_EQ(Sent<wire::CS_SpringSignPanel>().Count(), 2);

    // Closed some other way, its views stay, and are asked again all the same.
    window->FinishWindow();
    Pilot::Step(2);
    window = Open({SignIn});
    EXPECT_EQ(Sent<wire::CS_SpringSignPanel>().Count(), 3);
    EXPECT_EQ(window->activeId, SignIn);
}

TEST_F(SpringWindow, TheDaysShowWhatTheServerSays) {
    const Handle<SginTenDayView> view = SignInView(Open({SignIn}));
    ASSERT_TRUE(view);
    EXPECT_EQ(States(view),
              (List<std::string>{"Received", "Received", "Received", "Receive", "Not open",
                                 "Not open", "Not open", "Not open", "Not open", "Not open"}));
    // Day 4 is the one that may be signed: it has its own background, number colour and effect,
    // while the days already signed carry a mask.
    const Handle<STDItem> fourth = view->itemlist[3];
    EXPECT_EQ(fourth->img_bg->sprite()->name, "qiandaopai_di2");
    EXPECT_EQ(fourth->img_num->color(), Color::FromBytes(171, 45, 27, 255));
    EXPECT_TRUE(fourth->eff && fourth->eff->ActiveSelf());
    EXPECT_TRUE(view->itemlist[0]->img_mask->ActiveSelf());
    EXPECT_FALSE(fourth->img_mask->ActiveSelf());
    // The picture of the number is chosen by the day, here 10.
    EXPECT_EQ(view->itemlist[9]->img_num->sprite()->name, "qiandao_tianshu_10");
    EXPECT_EQ(fourth->item->ItemConfigID, 10);
    EXPECT_EQ(fourth->item->text_num->Text(), "150");

    // A state that is none of the three leaves the look; twelve days make two more cards, and
    // eight leave the last two as they were.
    Push(*Panel({2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // State 0 reads "Receive" and 1 "Received". Day 1 gets 2, which matches no look, and so keeps
    // the "Received" it had. Cards are added under the parent of the template mItem.
    ASSERT_EQ(view->itemlist.Count(), 12);
    EXPECT_EQ(States(view)[0], "Received");
    EXPECT_EQ(States(view)[1], "Receive");
    EXPECT_EQ(view->itemlist[11]->node()->Parent(), view->mItem->node()->Parent());
    Push(*Panel({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(States(view)[7], "Receive");
    // Cards beyond the panel's days are not removed or reset: the ninth still shows the state 1 of
    // the twelve-day panel.
    EXPECT_EQ(States(view)[8], "Received");
}

TEST_F(SpringWindow, OnlyADayThatMayBeSignedSendsAndThePanelThatFollowsRedrawsIt) {
    const Handle<SginTenDayView> view = SignInView(Open({SignIn}));
    ASSERT_TRUE(view);
    // Index 0 is a day already received and index 4 one not open yet; neither may reach the
    // server.
    for (const int index : {0, 4}) {
        view->itemlist[index]->OnItemClick();
    }
    EXPECT_TRUE(Sent<wire::CS_SpringSign>().IsEmpty());
    Pilot::Await(view->itemlist[3]->OnItemClick());
    ASSERT_EQ(Sent<wire::CS_SpringSign>().Count(), 1);
    // The request carries the day, which is the index plus one.
    EXPECT_EQ(Sent<wire::CS_SpringSign>()[0]->day, 4);
    // The text changes through the panel the server sends after the signing, so the call is
    // awaited before it is read.
    EXPECT_EQ(States(view)[3], "Received");
}

TEST_F(SpringWindow, WithoutAPanelTheViewHidesItself) {
    // Set before the window opens, because opening it sends the request at once. The server then
    // leaves it unanswered.
    Session().server->withheld.Add(wire::CS_SpringSignPanel::Type.msgId);
    TestLog::ExpectError("获取数据失败");
    const Handle<SpringActiveMainWindow> window = Open({SignIn});
    // The view hides once it has given up on the answer, so the test waits for that. The window
    // has one view, which makes First() the sign-in's.
    Pilot::WaitUntil([&] { return !window->viewDic.Values().First()->ActiveSelf(); },
                     "the view to hide", 60);
    EXPECT_TRUE(window->IsOnStack());
}

TEST_F(SpringWindow, TheCountdownRunsToTheActivitysEnd) {
    const Handle<SginTenDayView> view = SignInView(Open({SignIn}));
    ASSERT_TRUE(view);
    EXPECT_THAT(view->text_time->Text(), testing::StartsWith("Ends in "));
    const std::string before = view->text_time->Text();
    // Long enough for the countdown to tick, so the text must have moved on.
    Pilot::Wait(2);
    EXPECT_NE(view->text_time->Text(), before);
}

TEST_F(SpringWindow, AnActivityThatIsNotListedCountsDownFromNothingAndStops) {
    // An empty list takes the sign-in's end time away from the client.
    Push(wire::SC_ActivityList{});
    const Handle<SpringActiveMainWindow> window =
        UIManager::Instance().OpenWindow<SpringActiveMainWindow>();
    // The check has to be off, or the unlisted activity would get no tab and there would be no
    // view to look at.
    window->ShowUI(Title, {SignIn}, false);
    Settle();
    Pilot::Step(2);
    const Handle<SginTenDayView> view = SignInView(window);
    ASSERT_TRUE(view);
    const std::string shown = view->text_time->Text();
    EXPECT_THAT(shown, testing::StartsWith("Ends in "));
    // Lasts past the first tick, which finds no time left, stops the timer and leaves the text as
    // it was.
    Pilot::Wait(1.5F);
    EXPECT_FALSE(TimerExtension::IsRunning(view->timer)) << "its first tick stops it";
    EXPECT_EQ(view->text_time->Text(), shown);
}

TEST_F(SpringWindow, AConfigurationTextNamesTheTitleTheIdsAndTheViews) {
    // Semicolons part the title, the ids and the optional views, and commas part the entries. The
    // empty entry and the x are skipped, which leaves 1 and 2.
    const std::optional<SpringWindowSetUp> plain = ParseSpringSetUp("100;1,,x,2");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->titleId, 100);
    EXPECT_EQ(plain->ids, (List<int>{1, 2}));
    EXPECT_FALSE(plain->views);
    const std::optional<SpringWindowSetUp> named = ParseSpringSetUp("5;7,8;Giftbag_DayView,");
    ASSERT_TRUE(named && named->views);
    // The trailing comma adds no view. One view for two ids is accepted here, as the parser does
    // not compare the counts.
    EXPECT_EQ(*named->views, (List<AC_UI::Items>{AC_UI::Items::Giftbag_DayView}));
    // A title that is not a number fails the whole text, unlike a bad id, and so does a fourth
    // part.
    EXPECT_FALSE(ParseSpringSetUp("x;1"));
    EXPECT_FALSE(ParseSpringSetUp("1;2;SginTenDayView;4"));
    TestLog::ExpectError("配置有错，无法解析");
    // The ids are required, so a title alone gives no result and logs an error.
    EXPECT_FALSE(ParseSpringSetUp("100"));
    // A view name that does not exist throws instead of returning nothing, and the message names
    // it.
    EXPECT_THAT([] { ParseSpringSetUp("1;2;NoSuchView"); }, Fails("NoSuchView"));
}

}  // namespace
}  // namespace r47
