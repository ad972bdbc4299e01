/*
 * Checks the main page of the guild window: its texts, the buttons each duty is given, the
 * notice's dialog, the rise in level and the start of the castle's tutorial. The fixture enters
 * the guild, which opens the window, and finds it afterwards. Most tests change the manager's main
 * record in place and call ShowData() to redraw from it; the others press a button's method and
 * count the messages sent. A duty also reaches the game through a pushed active info, so tests
 * that vary the duty for the page send that as well.
 */
#include "game/guild/windows/gang_window.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/player/windows/change_name_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

struct GuildPanel : GameTest {
    GuildPanel() {
        Enter<PlayerManager, GangManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<GangWindow>();
    }

    // The page's labels and buttons, read afresh from the view at each call.
    const GangMainView::TransformData& Page() const { return window->mainView->data; }

    Handle<GangWindow> window;
};

TEST_F(GuildPanel, TheLeaderSeesHisGuildWithEveryRightOfHisDuty) {
    ASSERT_TRUE(window);
    EXPECT_EQ(Page().nameTxt->Text(), "Peach Garden");
    EXPECT_EQ(Page().simpleName->Text(), "[P]");
    EXPECT_EQ(Page().memberTxt->Text(), "12/30");
    // The bar is capped: 12600 of 12000 would be 1.05.
    EXPECT_EQ(Page().expProgress->FillAmount(), 1.0F) << "12600 of 12000 fills the bar";
    for (const Handle<Node>& button :
         {Page().levelUpBtn, Page().flagEditBtn, Page().contentEditBtn, Page().changeNameBtn}) {
        EXPECT_TRUE(button->ActiveSelf()) << button->name;
    }
}

// Duty 1 has every button, 3 and 8 have none, and 99, which is no known duty, is given nothing
// instead of failing. Duty 2 may edit the notice and the flag but not the name, and at level 5
// there is no further level to rise to.
TEST_F(GuildPanel, DutiesRightsAndTheTopLevelDecideTheButtons) {
    ASSERT_TRUE(window);
    const Ref<wire::SC_GangMain> main = Manager<GangManager>().mainData;
    struct Case {
        int duty;
        int level;
        bool levelUp;
        bool notice;
    };
    for (const Case& each : List<Case>{{1, 3, true, true},
                                       {3, 3, false, false},
                                       {8, 3, false, false},
                                       {99, 3, false, false},
                                       {2, 5, false, true}}) {
        main->duty = each.duty;
        main->gang->level = each.level;
        // The duty stands in the main record and in the active info, so both are set before the
        // page is drawn.
        Push(wire::SC_GangActiveInfo{.gangId = 501, .duty = each.duty});
        window->mainView->ShowData(main);
        EXPECT_EQ(Page().levelUpBtn->ActiveSelf(), each.levelUp) << each.duty << " " << each.level;
        EXPECT_EQ(Page().contentEditBtn->ActiveSelf(), each.notice) << each.duty;
        EXPECT_EQ(Page().flagEditBtn->ActiveSelf(), each.notice) << each.duty;
        EXPECT_EQ(Page().changeNameBtn->ActiveSelf(), each.duty == 1) << each.duty;
    }
    // These two lines read the page as the last row left it, at level 5, so that row has to stay
    // last.
    EXPECT_EQ(Page().expTxt->Text(), "Highest level");
    EXPECT_EQ(Page().expProgress->FillAmount(), 1.0F);
    // Experience below zero is shown as 0, here against the 5000 that level 2 asks.
    main->currExp = -5;
    main->gang->level = 2;
    window->mainView->ShowData(main);
    EXPECT_EQ(Page().expTxt->Text(), "0/5000");
}

// The castle's tutorial starts for a duty that may build the castle, while the guild has none.
TEST_F(GuildPanel, TheCastlesTutorialStartsForABuilderOfAGuildWithoutOne) {
    ASSERT_TRUE(window);
    List<int> started;
    // The request to start a tutorial is answered here by a recorder that completes at once, so no
    // tutorial really runs and the test sees only the numbers asked for.
    facts::startGuide.Answer(Unowned([&](int type) {
        started.Add(type);
        return Tasks::Completed();
    }));
    const Ref<wire::SC_GangMain> main = Manager<GangManager>().mainData;
    // A castle level of -1 means that none is built. The second row has the right duty but a
    // castle already, the third has no castle but a duty that may not build.
    for (const auto& [duty, castle, starts] :
         List<std::tuple<int, int, bool>>{{1, -1, true}, {1, 2, false}, {8, -1, false}}) {
        // Emptied for each row, so that a start seen in the first cannot count for the next.
        started.Clear();
        main->castleLv = castle;
        Push(wire::SC_GangActiveInfo{.gangId = 501, .duty = duty});
        window->mainView->ShowData(main);
        EXPECT_EQ(started, starts ? List<int>{903} : List<int>{}) << duty << " " << castle;
    }
}

// Members write the name and the notice themselves, so tags in them have to stay visible as text;
// rich text is therefore off on both labels. An empty notice gives way to a standing sentence in a
// colour of its own.
TEST_F(GuildPanel, ANoticeIsShownAsWrittenAndAnEmptyOneInOrange) {
    ASSERT_TRUE(window);
    const Ref<wire::SC_GangMain> main = Manager<GangManager>().mainData;
    main->gang->notice = "<color=red>Obey</color>";
    main->gang->name = "<b>Wei</b>";
    window->mainView->ShowData(main);
    EXPECT_EQ(Page().contentTxt->Text(), "<color=red>Obey</color>");
    EXPECT_FALSE(Page().contentTxt->RichText());
    EXPECT_FALSE(Page().nameTxt->RichText());
    EXPECT_EQ(Page().contentTxt->color(), Color::FromBytes(255, 255, 255));
    main->gang->notice.clear();
    window->mainView->ShowData(main);
    EXPECT_EQ(Page().contentTxt->Text(), "The leader has not written a notice yet.");
    EXPECT_EQ(Page().contentTxt->color(), Color::FromBytes(251, 151, 54));
}

// The notice's dialog counts 16-bit units, as the server does, where its pattern counts characters:
// an emoji is two, so that 49 letters and one emoji are one unit too many, and 48 and one are not.
TEST_F(GuildPanel, TheNoticesDialogRefusesMoreThanFiftyUnitsAnEmojiBeingTwo) {
    ASSERT_TRUE(window);
    Pilot::Tap("GangWindow/data.contentEditBtn");
    Pilot::Expect("ChangeNameWindow/Input");
    const Handle<ChangeNameWindow> dialog = UIManager::Instance().FindWindow<ChangeNameWindow>();
    ASSERT_TRUE(dialog);
    // This is 50 characters but 51 units, so only the count of units can refuse it.
    const std::string tooLong = std::string(49, 'a') + "🐎";
    Pilot::Type("ChangeNameWindow/Input", tooLong);
    EXPECT_FALSE(dialog->IsTextOk());
    EXPECT_TRUE(dialog->NotOkObj->ActiveSelf());
    // The refused confirm gives a tip and leaves the dialog open, which is why the next text can
    // be typed into the same input.
    Pilot::Tap("ChangeNameWindow/ConfimButton");
    Pilot::Expect(R"("That text is not allowed.")");
    EXPECT_TRUE(Sent<wire::CS_GangModifyNotice>().IsEmpty());

    const std::string longest = std::string(48, 'a') + "🐎";
    Pilot::Type("ChangeNameWindow/Input", longest);
    EXPECT_TRUE(dialog->IsTextOk());
    EXPECT_TRUE(dialog->OkObj->ActiveSelf());
    Pilot::Tap("ChangeNameWindow/ConfimButton");
    Settle();
    const List<Ref<wire::CS_GangModifyNotice>> sent = Sent<wire::CS_GangModifyNotice>();
    ASSERT_EQ(sent.Count(), 1);
    // The emoji has to arrive whole, so the sent text is compared in full and not just by its
    // length.
    EXPECT_EQ(sent[0]->notice, longest);
    Pilot::Wait(1);
    EXPECT_EQ(Page().contentTxt->Text(), longest);
    EXPECT_FALSE(UIManager::Instance().FindWindow<ChangeNameWindow>());
}

// LevelUP() is the step behind the question and sends at once. The second call finds the first
// unanswered and is dropped; the answer raises the level and lifts the block, so the third call is
// sent.
TEST_F(GuildPanel, ALevelUpConfirmedTwiceIsSentOnce) {
    ASSERT_TRUE(window);
    window->mainView->LevelUP();
    window->mainView->LevelUP();
    Settle();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GangLvUp>().Count(), 1);
    EXPECT_EQ(Page().levelTxt->Text(), "4");
    window->mainView->LevelUP();
    EXPECT_EQ(Sent<wire::CS_GangLvUp>().Count(), 2) << "once answered, it may be asked again";
}

// The guild rises only with the experience its level asks, exactly that much too: a point short is
// a word, and enough is a question first.
TEST_F(GuildPanel, TheGuildRisesWithExactlyTheExperienceItsLevelAsks) {
    ASSERT_TRUE(window);
    GangMainView& view = *window->mainView;
    ASSERT_TRUE(view.gangData && view.gd);
    // The amount is taken from the row the view itself uses, so the cases stay at the border if
    // the table changes.
    const int needed = view.gd->upExp;
    for (const auto& [experience, asked] :
         List<std::pair<int, bool>>{{needed - 1, false}, {needed, true}, {needed + 5, true}}) {
        // LevelUpBtn() is called without a redraw, so it has to judge by the experience held at
        // the moment of the tap.
        view.gangData->currExp = experience;
        view.LevelUpBtn();
        Settle();
        const auto question = UIManager::Instance().FindWindow("MsgWindow");
        EXPECT_EQ(static_cast<bool>(question), asked) << experience << " of " << needed;
        if (question) {
            Pilot::Expect(R"(MsgWindow/~"Raise the guild for ")");
            // The question is closed without an answer, so nothing is sent and the next row cannot
            // find this one still open.
            question->FinishWindow();
            Settle();
        } else {
            Pilot::Expect(R"("The guild needs more experience to rise.")");
        }
    }
    EXPECT_TRUE(Sent<wire::CS_GangLvUp>().IsEmpty());
}

}  // namespace
}  // namespace r47
