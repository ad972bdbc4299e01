/*
 * Checks whom a lord may target with strategies, which of them a post opens, and how the window
 * and its notices present time in force, prices and gifts. The fixture puts the lord at post 8;
 * tests then change his shared record, and the code under test reads it back. Window tests go
 * through the jump with a made-up city, and two of them put a panel reply of their own in the
 * window before acting on it.
 */
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/court/official_manager.h"
#include "game/court/windows/show_give_window.h"
#include "game/court/windows/strategy_window.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct Strategies : GameTest {
    Strategies() {
        Enter<PlayerManager, OfficialManager>();
        Lord()->guanzhi = 8;
    }

    // Carries the target's post in the city record. A refusal is not reported here, so the caller
    // asks Window() whether one opened.
    static void OpenAgainst(int targetPost) {
        auto city = Share(wire::SC_ViewMoveOne{.sceneType = 10, .id = 50101, .name = "Sun Ce"});
        city->player = Share(wire::ViewPlayer{.govId = targetPost});
        Jumps::Open("OpenStategyWindow", {.texts = {"50101", "Sun Ce"}, .record = city});
        Pilot::Step(3);
    }

    static Handle<StrategyWindow> Window() {
        return UIManager::Instance().FindWindow<StrategyWindow>();
    }

    static Ref<wire::PlayerData> Lord() { return Manager<PlayerManager>().mPlayerData(); }
};

TEST_F(Strategies, OnlyALordOfALowerPostThanTheKingsOrTheUsersMayBeTargeted) {
    // The lord stands at 8: the King's 32, his own 8 and the next post up are refused, while 7
    // passes below.
    for (const int post : {32, 8, 9}) {
        OpenAgainst(post);
        EXPECT_FALSE(Window()) << post;
    }
    Pilot::Expect("~\"lower post than yours\"");
    OpenAgainst(7);
    ASSERT_TRUE(Window());
    // One request in total, so the three refused targets sent none.
    EXPECT_EQ(Sent<wire::CS_CeLuePanel>().Count(), 1);
}

TEST_F(Strategies, ThePostOpensItsOwnStrategiesAndTheKingAll) {
    EXPECT_TRUE(StrategyWindow::IsStrategyOpen(1));
    EXPECT_FALSE(StrategyWindow::IsStrategyOpen(2));
    Lord()->trueGuanzhi = 11;
    // Strategy 5 opens through trueGuanzhi, as guanzhi is still 8.
    EXPECT_TRUE(StrategyWindow::IsStrategyOpen(5));
    EXPECT_FALSE(StrategyWindow::IsStrategyOpen(4));
    // trueGuanzhi stays at 11, so it is guanzhi that makes him King here.
    Lord()->guanzhi = 32;
    for (const int id : {1, 2, 3, 4, 5}) {
        EXPECT_TRUE(StrategyWindow::IsStrategyOpen(id)) << id;
    }
    // Only the King's post lists the decree, and a strategy that no post lists is the King's too.
    EXPECT_EQ(StrategyItem::UnlockingPost(4), 32);
    EXPECT_EQ(StrategyItem::UnlockingPost(4242), 32);
    EXPECT_EQ(StrategyItem::UnlockingPost(2), 9);
}

TEST_F(Strategies, TheStrategyInForceCountsDownOnItsRowUntilItEnds) {
    OpenAgainst(0);
    const Handle<StrategyWindow> window = Window();
    ASSERT_TRUE(window);
    // Rows hang under the same parent as the item template. Inactive ones and those with no def
    // are passed over, and a missing row gives "no row", so it can't be taken for an empty timer.
    const auto timerOf = [&](int id) {
        const Handle<Node> holder = window->itemMod->node()->Parent();
        for (int i = 0; i < holder->ChildCount(); ++i) {
            const auto item = holder->Child(i)->GetComponent<StrategyItem>();
            if (item && item->node()->ActiveSelf() && item->def && item->def->id == id) {
                return item->timeTxt->Text();
            }
        }
        return std::string("no row");
    };
    // An end 65,000 ms ahead is 60 s + 5 s, hence 1m 5s below.
    window->mes = Share(wire::SC_CeLuePanel{
        .result = 1, .buffCelue = 2, .buffEndTime = UIUtils::ClientTimeMillisecond() + 65'000});
    window->Refresh();
    Pilot::Step(2);
    EXPECT_EQ(timerOf(2), "In force: 1m 5s");
    EXPECT_EQ(timerOf(1), "");
    // No Refresh follows: stepping alone must notice the past end time and empty the text.
    window->mes->buffEndTime = UIUtils::ClientTimeMillisecond() - 1000;
    Pilot::Step(2);
    EXPECT_EQ(timerOf(2), "");
}

TEST_F(Strategies, APurchaseIsPricedByItsOrdinalAndNoneIsSentPastTheLastRow) {
    OpenAgainst(0);
    const Handle<StrategyWindow> window = Window();
    ASSERT_TRUE(window);
    window->mes = Share(wire::SC_CeLuePanel{
        .result = 1, .celueData = {Share(wire::CelueData{.id = 1, .use = 0, .buyTime = 2})}});
    window->OnSelect(1);
    EXPECT_FALSE(window->useBtn->node()->ActiveSelf());
    // Two purchases are made, so the one on offer is the third, at 200.
    window->OnBuyBuyTime();
    Pilot::Expect("MsgWindow/~\"200\"");
    // Closed without confirming, so the final check that no purchase was sent covers this offer
    // too.
    UIManager::Instance().FindWindow("MsgWindow")->FinishWindow();
    Pilot::Step(2);
    // With three made, the fourth has no price row, and a text appears instead of an offer.
    window->mes->celueData[0]->buyTime = 3;
    window->OnBuyBuyTime();
    Pilot::Expect("~\"No more uses\"");
    EXPECT_TRUE(Sent<wire::CS_BuyCelueTime>().IsEmpty());
}

TEST_F(Strategies, EachKindTellsTheUserAndTheTargetInTheirOwnWords) {
    const wire::SC_ShowGivePanel reward{
        .giveType = 2, .itemNum = 800, .fromGuanzhiId = 32, .fromPlayerName = "Cao"};
    EXPECT_EQ(ShowGiveWindow::BestowedAmount(), 50000);
    // The treasury's part is the difference: 50000 - 800 = 49200.
    EXPECT_EQ(GiveNoticeOf(reward, false).text,
              "King Cao bestowed 50000 copper upon you: the treasury kept 49200, and 800 reached "
              "your city.");
    // With true the words are the user's own, and fromPlayerName then names the receiver.
    EXPECT_EQ(GiveNoticeOf(reward, true).text, "You have bestowed 50000 copper upon Cao.");
    EXPECT_EQ(
        GiveNoticeOf({.giveType = 1, .fromGuanzhiId = 8, .fromPlayerName = "Cao"}, false).sprite,
        "guanzhi_chengfa");
    EXPECT_EQ(GiveNoticeOf({.giveType = 3, .fromPlayerName = "Cao"}, true).text,
              "You have called on Cao to yield before the court.");
    EXPECT_EQ(GiveNoticeOf({.giveType = 4, .fromPlayerName = "Cao"}, false).text, "");
}

}  // namespace
}  // namespace r47
