/*
 * Drives the guild's member window through the methods its buttons and columns lead to, then
 * checks the rows, the buttons and the messages that were sent. The fixture in members_window.h
 * enters the managers, opens the window at its list and waits, so a test begins with the window
 * already drawn. Messages go through the test's server side: after a wait the manager's data has
 * changed, and the tests read it there.
 */
#include "engine/widgets/button.h"
#include "tests/game/guild/members_window.h"

namespace r47 {
namespace {

// Names() reads the rows' data in the order the view holds them, not the labels on screen.
struct MembersWindow : MembersWindowTest {
    List<std::string> Names() const {
        return window->mainView->dataLists.Select([](const auto& member) { return member->name; });
    }
};

// Each column turns its own direction. Column 4 goes up, then down, and after a visit to column 1
// it goes up again; one direction shared by both columns would put the strongest first there.
TEST_F(MembersWindow, AColumnSortsOneWayAndThenTheOther) {
    ASSERT_TRUE(window);
    window->mainView->OnSelect("4");
    EXPECT_EQ(Names()[0], "Wei Wenchang") << "the weakest first";
    window->mainView->OnSelect("4");
    EXPECT_EQ(Names()[0], "Zhao Zilong");
    window->mainView->OnSelect("1");
    EXPECT_EQ(Names()[0], "Fa Xiaozhi");
    window->mainView->OnSelect("4");
    EXPECT_EQ(Names()[0], "Wei Wenchang") << "the power column goes on from where it was left";
    window->mainView->ShowData();
    EXPECT_EQ(Names()[0], "Lord of Xinye") << "the manager's order again";
}

TEST_F(MembersWindow, TheDetailOffersWhatTheDutiesAllow) {
    ASSERT_TRUE(window);
    struct Case {
        std::int64_t id;
        bool duty;
        bool kick;
        bool leader;
        bool mail;
    };
    // The lord's own record, 10001, offers none of the four buttons, while the two other members
    // offer them all.
    for (const Case& each : List<Case>{{10001, false, false, false, false},
                                       {9105, true, true, true, true},
                                       {9122, true, true, true, true}}) {
        // Find() gives a pointer to the list's entry, so it is checked before the detail view is
        // opened with it.
        const Ref<wire::GangUnitMsg>* member = Manager<GangManager>().memberList.Find(each.id);
        ASSERT_TRUE(member) << each.id;
        window->ShowMemberInfo(*member);
        Pilot::Wait(1);
        const GangMemberInfoView::TransformData& info = window->infoView->data;
        EXPECT_EQ(info.dutyBtn->node()->ActiveSelf(), each.duty) << each.id;
        EXPECT_EQ(info.kickBtn->node()->ActiveSelf(), each.kick) << each.id;
        EXPECT_EQ(info.leaderBtn->node()->ActiveSelf(), each.leader) << each.id;
        EXPECT_EQ(info.sendBtn->node()->ActiveSelf(), each.mail) << each.id;
    }
}

TEST_F(MembersWindow, ALeaderWithMembersMayNotQuitAndAnExpulsionIsSentOnce) {
    ASSERT_TRUE(window);
    window->mainView->QuitGang();
    EXPECT_TRUE(Sent<wire::CS_GangQuit>().IsEmpty());
    window->ShowMemberInfo(*Manager<GangManager>().memberList.Find(9122));
    Pilot::Wait(1);
    window->infoView->Kick();
    // The second call comes before the first is answered and must add no message.
    window->infoView->Kick();
    EXPECT_EQ(Sent<wire::CS_GangKick>().Count(), 1);
    Pilot::Wait(1);
    EXPECT_FALSE(Manager<GangManager>().memberList.ContainsKey(9122));
    EXPECT_FALSE(window->infoView->node()->ActiveSelf());
}

// Leaving asks first, the last member with the word that the guild goes with him; a leader may not
// leave while one other member remains.
TEST_F(MembersWindow, LeavingAsksByWhoIsLeftAndKeepsTheLeaderWhileOthersRemain) {
    ASSERT_TRUE(window);
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    ASSERT_TRUE(main && main->gang);
    // The count includes the player himself, so 1 means nobody else is left; the last row shows
    // that this question does not depend on the duty.
    for (const auto& [duty, members, shown] : List<std::tuple<int, int, std::string>>{
             {1, 2, "A leader cannot leave while other members remain. Hand the lead over first."},
             {1, 1, "MsgWindow/~\"You are the last member\""},
             {3, 2, "MsgWindow/\"Do you want to leave the guild?\""},
             {3, 1, "MsgWindow/~\"You are the last member\""}}) {
        // QuitGang() is run on the manager's own record, changed in place for each row.
        main->duty = duty;
        main->gang->unitCurr = members;
        window->mainView->QuitGang();
        // An entry that begins with MsgWindow is the path of a question to cancel; the others are
        // the plain words of a tip, beside which no question may stand.
        if (shown.starts_with("MsgWindow")) {
            Pilot::Expect(shown);
            Pilot::Tap(R"(MsgWindow/"Cancel")");
        } else {
            Pilot::Expect(Format("\"{0}\"", shown));
            EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow")) << duty << ", " << members;
        }
        Settle();
    }
    EXPECT_TRUE(Sent<wire::CS_GangQuit>().IsEmpty());
}

}  // namespace
}  // namespace r47
