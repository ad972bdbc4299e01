/*
 * Works the bounty window as a player would and checks what its rows, buttons, tips and requests
 * show. The window draws from the bounty manager, so a test either uses the page fetched on
 * opening or clears it, saves rows of its own and raises RewardDataRefresh to have them drawn.
 * Taps are made by invoking button events or calling the window's handlers, followed by a wait
 * that lets answers, tips and redraws happen. Refusals are checked from two sides: the tip is
 * shown and no request has been sent.
 */
#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/quests/bounty/offer_reward_window.h"
#include "tests/game/chat/shown_tips.h"
#include "tests/support/game/game_test.h"
#include "texts/quests.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct BountyWindows : GameTest {
    BountyWindows() { Enter<PlayerManager, ItemManager, OfferRewardManager>(); }

    // Page 0 keeps the page the window opens on, the list of bounties to accept; page 1 switches
    // to the targets for a post. The wait after each step gives the list time to arrive and its
    // rows time to be drawn, so callers can look them up at once.
    static Handle<OfferRewardWindow> Open(int page) {
        OfferRewardWindow::Open();
        Pilot::Wait(0.5F);
        const Handle<OfferRewardWindow> window =
            UIManager::Instance().FindWindow<OfferRewardWindow>();
        if (page != 0) {
            window->ShowData(page);
            Pilot::Wait(0.5F);
        }
        return window;
    }

    // Searches the rows on display by bounty id and gives null when none matches. A redraw can put
    // a bounty on another row, so tests look it up again after a change instead of relying on an
    // earlier handle.
    static Handle<OfferRewardAcceptListItem> Row(const Handle<OfferRewardWindow>& window,
                                                 std::int64_t xsId) {
        for (const Handle<ListRow>& row : window->Listview_Reward->ShownRows()) {
            const auto item = row->node()->GetComponentInChildren<OfferRewardAcceptListItem>();
            if (item && item->info && item->info->xsId == xsId) {
                return item;
            }
        }
        return nullptr;
    }

    // Writes the level straight into the client's player data, so the window's own level check
    // sees it at once, without a message from the server.
    static void SetLevel(int level) { Manager<PlayerManager>().mPlayerData()->playerLevel = level; }
};

// Posted or not, at the rate or above it, for a lord who holds that much or less; the extra is
// rounded to even, so 2.5 gives 2 and 3.5 gives 4.
TEST(BountyRewardCells, TheCountTextFollowsTheRateTheHoldingAndThePost) {
    // The holding matters only before the post. For 5 at rate 1.5 the full cost is 5 + 2 = 7:
    // holding 4 does not cover the base and turns the whole text red, 6 covers the base but not
    // the extra, so just the +2 is red, and 7 covers both, which makes the extra green. At rate
    // 1.0 there is no extra part.
    struct Case {
        int base;
        int held;
        double rate;
        bool posted;
        std::string text;
    };
    const Case cases[] = {
        {5, 0, 1.0, true, "5"},
        {5, 0, 1.5, true, "5 <color=#00ff18>+2</color>"},
        {7, 0, 1.5, true, "7 <color=#00ff18>+4</color>"},
        {5, 4, 1.0, false, "<color=#ff3333>5</color>"},
        {5, 5, 1.0, false, "5"},
        {5, 4, 1.5, false, "<color=#ff3333>5 +2</color>"},
        {5, 6, 1.5, false, "5 <color=#ff3333>+2</color>"},
        {5, 7, 1.5, false, "5 <color=#00ff18>+2</color>"},
    };
    for (const Case& c : cases) {
        // RateText works on its arguments alone, so this test needs neither a session nor a
        // window.
        EXPECT_EQ(ReleaseItemShow::RateText(c.base, c.held, c.rate, c.posted), c.text)
            << c.base << " held " << c.held << " at " << c.rate;
    }
}

TEST_F(BountyWindows, ARowShowsItsProgressTimeAndButtonByState) {
    const Handle<OfferRewardWindow> window = Open(0);
    ASSERT_TRUE(window->Middle_Accept->ActiveSelf());
    EXPECT_EQ(window->Text_Shengyu->Text(), Localized(Texts::BountyAcceptsLeft, "3"));
    // Bounty 501 is one the lord has accepted and not finished. Its progress of 1 out of 3 is
    // shown with the 1 in red, its time stands in the second label, and the button to give it up
    // takes the place of the accept button.
    const Handle<OfferRewardAcceptListItem> taken = Row(window, 501);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Text_Target->Text(), "(<color=#ff3333>1</color>/3)");
    EXPECT_TRUE(taken->Text_Time0->Text().empty());
    EXPECT_FALSE(taken->Text_Time1->Text().empty());
    EXPECT_TRUE(taken->Btn_Forgive->node()->ActiveSelf());
    EXPECT_FALSE(taken->Btn_Accept->node()->ActiveSelf());
    // Bounty 502 is still open, so it has no progress to show, and its time stands in the first
    // label instead.
    const Handle<OfferRewardAcceptListItem> open = Row(window, 502);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->Text_Target->Text().empty());
    EXPECT_FALSE(open->Text_Time0->Text().empty());
    EXPECT_TRUE(open->Btn_Accept->node()->ActiveSelf());
    EXPECT_FALSE(open->Btn_Award->node()->ActiveSelf());
}

TEST_F(BountyWindows, WithNoAcceptsLeftTheCountIsRedAndAnAcceptIsRefusedFirst) {
    const Handle<OfferRewardWindow> window = Open(0);
    // Opening the window has already fetched a page; it is cleared so that the list holds just the
    // row saved below.
    Manager<OfferRewardManager>().ClearAccept();
    const std::int64_t me = Manager<PlayerManager>().mPlayerData()->id;
    // The lord is the poster here, so two refusals apply at once: no accepts left and his own
    // posting. The row comes in mylist because the manager filters a lord's own postings out of
    // alllist.
    Manager<OfferRewardManager>().SaveAccept(wire::SC_XSTaskList{
        .num = 0,
        .mylist = {Share(wire::TaskOne{.xsId = 9,
                                       .playerId = me,
                                       .taskId = 1,
                                       .state = 0,
                                       .endTime = Time::UnixMilliseconds() + 60'000})},
        .end = 1});
    // Raised by hand so that the window draws the rows just saved.
    Manager<OfferRewardManager>().RewardDataRefresh.Invoke(true);
    Pilot::Wait(0.2F);
    EXPECT_EQ(window->Text_Shengyu->Text(),
              Localized(Texts::BountyAcceptsLeft, "<color=#ff3333>0</color>"));
    const Handle<OfferRewardAcceptListItem> own = Row(window, 9);
    ASSERT_TRUE(own);
    own->Btn_Accept->onClick.Invoke();
    Pilot::Wait(0.1F);
    // Just one tip appears, the one about the accepts, which shows that their number is checked
    // before the poster.
    EXPECT_TRUE(ShownTips().Contains(Localized(Texts::BountyNoAcceptsLeft)));
    EXPECT_FALSE(ShownTips().Contains(Localized(Texts::BountyOwnPosting)));
    EXPECT_TRUE(Sent<wire::CS_XSReceive>().IsEmpty());
}

// A drag that ends at the last row asks for the next page from where the last one ended, until the
// last page has come.
TEST_F(BountyWindows, ADragToTheLastRowAsksForTheNextPageUntilTheLast) {
    const Handle<OfferRewardWindow> window = Open(0);
    OfferRewardManager& offers = Manager<OfferRewardManager>();
    // The page fetched on opening was the last one, and while it is held no drag would ask for
    // more. Clearing it and saving a page without an end mark makes a next page possible.
    offers.ClearAccept();
    offers.SaveAccept(wire::SC_XSTaskList{
        .num = 3,
        .alllist = {Share(wire::TaskOne{.xsId = 9,
                                        .playerId = 20002,
                                        .taskId = 1,
                                        .endTime = Time::UnixMilliseconds() + 60'000})},
        .lastIdx = 17});
    offers.RewardDataRefresh.Invoke(true);
    Pilot::Wait(0.2F);
    // Opening the window has sent a request of its own, so the drags are measured against this
    // count.
    const int asked = Sent<wire::CS_XSPanelLB>().Count();
    window->Listview_Reward->onEndDrag.Invoke();
    Pilot::Wait(0.3F);
    ASSERT_EQ(Sent<wire::CS_XSPanelLB>().Count(), asked + 1);
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>().Last()->idx, 17);
    // The saved row 9 stays when the next page adds 502, as pages are added and do not replace
    // each other.
    EXPECT_TRUE(Row(window, 9));
    EXPECT_TRUE(Row(window, 502));
    window->Listview_Reward->onEndDrag.Invoke();
    Pilot::Wait(0.3F);
    EXPECT_EQ(Sent<wire::CS_XSPanelLB>().Count(), asked + 1) << "the last page has come";
}

TEST_F(BountyWindows, ALordBelowLevelEightIsRefusedAndADoubleTapAcceptsOnce) {
    const Handle<OfferRewardWindow> window = Open(0);
    // One level short of the 8 that is needed, so the tap gives a tip and sends nothing.
    SetLevel(7);
    Row(window, 502)->Btn_Accept->onClick.Invoke();
    Pilot::Wait(0.1F);
    EXPECT_TRUE(ShownTips().Contains(Localized(Texts::BountyLevelNeeded, 8)));
    EXPECT_TRUE(Sent<wire::CS_XSReceive>().IsEmpty());
    SetLevel(8);
    const Handle<OfferRewardAcceptListItem> row = Row(window, 502);
    // Both taps come before any wait, so the second meets an accept that has no answer yet and
    // must not send another.
    row->Btn_Accept->onClick.Invoke();
    row->Btn_Accept->onClick.Invoke();
    EXPECT_EQ(Sent<wire::CS_XSReceive>().Count(), 1);
    Pilot::Wait(0.5F);
    // Looked up afresh, because the accepted bounty has moved to the lord's own rows. The accepts
    // left fall from 3 to 2 at the same time.
    ASSERT_TRUE(Row(window, 502));
    EXPECT_TRUE(Row(window, 502)->Btn_Forgive->node()->ActiveSelf());
    EXPECT_EQ(window->Text_Shengyu->Text(), Localized(Texts::BountyAcceptsLeft, "2"));
}

TEST_F(BountyWindows, APostedTargetShowsItsKindAtItsRateAndOnlyWithdrawal) {
    const Handle<OfferRewardWindow> window = Open(1);
    ASSERT_TRUE(window->Middle_Release->ActiveSelf());
    EXPECT_EQ(window->Text_Name->Text(), "Sun Zhongmou");
    EXPECT_TRUE(window->Toggles[0]->IsOn());
    EXPECT_TRUE(window->Btn_Fabu->node()->ActiveSelf());
    EXPECT_FALSE(window->Btn_Chexiao->node()->ActiveSelf());
    // Targets that already have a bounty are sorted to the end, so the last row is the posted one.
    const int last = window->Listview_Release->Count() - 1;
    window->Listview_Release->ShownRow(last)
        ->node()
        ->GetComponentInChildren<OfferRewardReleaseListItem>()
        ->Btn_Item->onClick.Invoke();
    EXPECT_EQ(window->Text_Name->Text(), "Zhou Gongjin");
    EXPECT_EQ(window->awardRate, 150);
    EXPECT_TRUE(window->Toggles[0]->IsOn());
    // A posted bounty keeps its kind, so the other kinds can no longer be chosen.
    EXPECT_FALSE(window->Toggles[1]->Interactable());
    EXPECT_FALSE(window->Btn_Fabu->node()->ActiveSelf());
    EXPECT_TRUE(window->Btn_Chexiao->node()->ActiveSelf());
    ASSERT_EQ(window->currentShowItems.Count(), 2);
    // The bounty was posted at 150 percent, so a base of 10 shows an extra of 5. It is green
    // without regard to what the lord holds, since the post is already made.
    EXPECT_EQ(window->currentShowItems[1]->Text_Num->Text(), "10 <color=#00ff18>+5</color>");
}

// A bounty that can no longer be withdrawn offers neither a post nor a withdrawal.
TEST_F(BountyWindows, ABountyPastWithdrawalOffersNeitherButton) {
    const Handle<OfferRewardWindow> window = Open(1);
    const int last = window->Listview_Release->Count() - 1;
    const Handle<OfferRewardReleaseListItem> row =
        window->Listview_Release->ShownRow(last)
            ->node()
            ->GetComponentInChildren<OfferRewardReleaseListItem>();
    ASSERT_TRUE(row && row->itemInfo);
    // The row shares its info with the window, so changing isxs before the tap is enough for the
    // window to treat the target as past withdrawal. The kind stays locked and the reward keeps
    // its rate, as for a bounty that can be withdrawn.
    row->itemInfo->isxs = 2;
    row->Btn_Item->onClick.Invoke();
    EXPECT_EQ(window->Text_Name->Text(), "Zhou Gongjin");
    EXPECT_FALSE(window->Btn_Fabu->node()->ActiveSelf());
    EXPECT_FALSE(window->Btn_Chexiao->node()->ActiveSelf());
    EXPECT_FALSE(window->Toggles[1]->Interactable());
    ASSERT_EQ(window->currentShowItems.Count(), 2);
    EXPECT_EQ(window->currentShowItems[1]->Text_Num->Text(), "10 <color=#00ff18>+5</color>");
}

TEST_F(BountyWindows, AGoldRewardAsksFirstAndADoubleTapPostsOnce) {
    const Handle<OfferRewardWindow> window = Open(1);
    SetLevel(7);
    window->OnFabu();
    Pilot::Wait(0.1F);
    EXPECT_TRUE(ShownTips().Contains(Localized(Texts::BountyLevelNeeded, 8)));
    SetLevel(30);
    // The slider works in percent: 155 stands for 1.55 times the base reward.
    window->OnSliderValue(155);
    // The first call opens a question and the second comes while that question waits. Neither may
    // send the post before the answer.
    window->OnFabu();
    window->OnFabu();
    Pilot::Wait(0.5F);
    EXPECT_TRUE(Sent<wire::CS_XSRelease>().IsEmpty());
    const Handle<WindowBase> ask = UIManager::Instance().FindWindow("MsgWindow");
    ASSERT_TRUE(ask);
    EXPECT_TRUE(
        ask->node()->GetComponentsInChildren<Label>().Exists([](const Handle<Label>& label) {
            // The question names the exact amount, 10 gold at 155 percent being 15.5, neither
            // rounded nor truncated.
            return label->Text() == Localized(Texts::BountyGoldConfirm, "15.5", "Sun Zhongmou");
        }));
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Wait(0.5F);
    // Had the double tap opened a second question, one would still be open after this single
    // confirmation.
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    const List<Ref<wire::CS_XSRelease>> sent = Sent<wire::CS_XSRelease>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->tarPlayerId, 30102);
    EXPECT_EQ(sent[0]->taskId, 1);
    EXPECT_EQ(sent[0]->awardRate, 155);
    Pilot::Wait(0.5F);
    // With the post made, the window moves on to another target, which can be posted next.
    EXPECT_EQ(window->Text_Name->Text(), "Ma Mengqi");
}

// A claim shows each reward of the kind at the task's own rate, truncated as on its row: 10 gold at
// 175 percent is 17, where rounding would give 18.
TEST_F(BountyWindows, AClaimShowsTheRewardAtTheTasksRateTruncated) {
    const Handle<OfferRewardWindow> window = Open(0);
    Manager<OfferRewardManager>().ClearAccept();
    Manager<OfferRewardManager>().SaveAccept(wire::SC_XSTaskList{
        .num = 2,
        .mylist = {Share(wire::TaskOne{.xsId = 9,
                                       .playerId = 20002,
                                       .taskId = 1,
                                       .state = 2,
                                       .endTime = Time::UnixMilliseconds() + 60'000,
                                       .awardRate = 175,
                                       .plan = 3})},
        .end = 1});
    Manager<OfferRewardManager>().RewardDataRefresh.Invoke(true);
    Pilot::Wait(0.2F);
    const Handle<OfferRewardAcceptListItem> done = Row(window, 9);
    ASSERT_TRUE(done);
    ASSERT_TRUE(done->Btn_Award->node()->ActiveSelf());
    done->Btn_Award->onClick.Invoke();
    Pilot::Wait(0.3F);
    List<std::string> counts;
    // The claim shows a tip for each reward, so the counts are gathered from all of them and
    // searched, rather than expecting a single tip or a fixed order.
    for (const Handle<TipsItem>& tip :
         UICanvasRoot::Instance()->tipsItemMsg->node()->GetComponentsInChildren<TipsItem>()) {
        counts.Add(Trim(tip->num->Text()));
    }
    EXPECT_TRUE(counts.Contains("17")) << Join(" ", counts);
    EXPECT_FALSE(counts.Contains("18")) << Join(" ", counts);
}

}  // namespace
}  // namespace r47
