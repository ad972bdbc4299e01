// The tavern's recruitment against the sample account: what each roll button asks before it rolls,
// the free roll, the server's refusals, one roll of a panel at a time, and the reward window's roll
// again.
#include "game/heroes/windows/role_card_window.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/heroes/hero_and_item_reward.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_visit_reward.h"
#include "game/shop/item_market_manager.h"
#include "net/wire/heroes.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct Recruitment : GameTest {
    // A call instead of a constructor, so that a test can sign in as another account or enter a
    // further manager.
    static void Sign(const std::string& userId = "demo") {
        Enter<PlayerManager, HeroTrainManager, ItemManager, BarManager>(userId);
    }

    static Handle<RoleCardWindow> Open() {
        const Handle<RoleCardWindow> window = UIManager::Instance().OpenWindow<RoleCardWindow>();
        window->Show();
        Settle();
        Pilot::Step();
        return window;
    }

    // The server answers every roll with this.
    static void AnswerRolls(wire::SC_RollCard answer) {
        // The hook returns false to leave other messages to the server and true once it has
        // answered itself. It keeps its own copy of the answer, because the parameter is gone by
        // the time a roll is asked.
        Session().server->intercept = Unowned([answer](sandbox::Session& session, AnyMessage m) {
            if (!m.Is<wire::CS_RollCard>()) {
                return false;
            }
            session.Push(answer);
            return true;
        });
    }
};

TEST_F(Recruitment, BeforeTheTigerDrawIsOverTheTavernDoesNotRecruit) {
    Sign("newcomer");
    const Handle<RoleCardWindow> window = Open();
    Pilot::Step(2);
    EXPECT_FALSE(window && window->IsOnStack());
    EXPECT_TRUE(Sent<wire::CS_RollCardInfo>().IsEmpty());
    Pilot::Expect("RollTigerWindow");
}

TEST_F(Recruitment, TheScoreButtonOpensTheScoreMarketAlone) {
    // Entered by hand because this test also needs ItemMarketManager, which Sign leaves out.
    Enter<PlayerManager, HeroTrainManager, ItemManager, BarManager, ItemMarketManager>();
    Open();
    Pilot::Tap("RoleCardWindow/\"Score market\"");
    Pilot::Expect("ItemMarketWindow");
}

TEST_F(Recruitment, AnOpeningThatTheServerRefusesClosesWithItsTip) {
    Sign();
    const struct {
        wire::SC_RollCardInfo answer;
        std::string_view tip;
    } cases[] = {
        {{.result = 0}, "The tavern is closed for now."},
        {{.result = 1}, "The tavern turns visitors away for now."},
        {{.result = 2, .info = {Share(wire::RollTypeInfo{.type = 1})}},
         "The tavern has not told of every visit yet."},
    };
    // Results 0 and 1 are refusals. The last case carries 2 but tells of one roll type, while the
    // window has more than one panel to fill, so it is turned away as well.
    for (const auto& [answer, tip] : cases) {
        // A hook of its own, since AnswerRolls catches rolls and not the opening's
        // CS_RollCardInfo. Each case replaces the one before.
        Session().server->intercept = Unowned([answer](sandbox::Session& session, AnyMessage m) {
            if (!m.Is<wire::CS_RollCardInfo>()) {
                return false;
            }
            session.Push(answer);
            return true;
        });
        const Handle<RoleCardWindow> window = Open();
        Pilot::Expect(Format("~\"{0}\"", tip));
        Pilot::Step(2);
        EXPECT_FALSE(window->IsOnStack()) << tip;
    }
}

// A window kept from an earlier opening must follow its rolls as the first did: once the free roll
// is spent, the next roll asks for its price.
TEST_F(Recruitment, FromTheCacheTheFreeRollIsFollowedByThePriceOfTheNext) {
    Sign();
    Open()->FinishWindow();
    // Two frames let the close finish, so that the next Open takes the window from the cache.
    Pilot::Step(2);
    const Handle<RoleCardWindow> window = Open();
    // Taken before the roll, so the checks after it show that this same button gave up its free
    // state.
    const Handle<RoleCardButton> single = window->RoleCards[0]->Button1;
    Pilot::Expect("RoleCardWindow/single1/FreeText");

    Pilot::Tap("RoleCardWindow/single1/\"Visit once\"");
    Pilot::Expect("HeroVisitReward");
    const List<Ref<wire::CS_RollCard>> rolls = Sent<wire::CS_RollCard>();
    ASSERT_EQ(rolls.Count(), 1);
    // Type 1 is the panel at RoleCards[0]; a ten of 0 means a single roll and 1 a roll of ten.
    EXPECT_EQ(rolls[0]->type, 1);
    EXPECT_EQ(rolls[0]->ten, 0);
    EXPECT_FALSE(single->FreeText->ActiveSelf());
    EXPECT_EQ(single->askMes(), "Spend 20K Copper on this visit?");

    Pilot::Tap("HeroVisitReward/close");
    Pilot::ExpectGone("HeroVisitReward");
    Pilot::Tap("RoleCardWindow/single1/\"Visit once\"");
    Pilot::Expect("MsgWindow/~\"Spend 20K Copper\"");
    // Still one: the second tap has asked its question and sends nothing while that is unanswered.
    EXPECT_EQ(Sent<wire::CS_RollCard>().Count(), 1);
}

// The sample account holds no visiting cards.
TEST_F(Recruitment, EachButtonWithoutTokensAsksItsOwnQuestion) {
    Sign();
    const Handle<RoleCardWindow> window = Open();
    // The common visit's free roll is spent, so that copper prices it.
    Pilot::Await(window->RoleCards[0]->RequestRoleCard(0));
    const struct {
        std::string_view button;
        std::string_view answer;
        bool asks;
    } cases[] = {
        {"single1/\"Visit once\"", "MsgWindow/~\"Spend 20K Copper\"", true},
        {"ten1/\"Visit ten times\"", "~\"You lack the items for this.\"", false},
        {"ten2/\"Invite ten times\"", "MsgWindow/~\"Spend 1800 gold on 10 visit(s)?\"", true},
    };
    for (const auto& [button, answer, asks] : cases) {
        Pilot::Tap(Format("RoleCardWindow/{0}", button));
        Pilot::Expect(answer);
        if (asks) {
            Pilot::Tap("MsgWindow/\"Cancel\"");
            Pilot::ExpectGone("MsgWindow");
        }
    }
    // The one roll is the free one spent at the start; neither the cancelled questions nor the
    // refusal added to it.
    EXPECT_EQ(Sent<wire::CS_RollCard>().Count(), 1);
}

TEST_F(Recruitment, TheServersRefusalsShowTheirTipsAndNoRewards) {
    Sign();
    const Handle<RoleCardItem> panel = Open()->RoleCards[1];
    const struct {
        int result;
        std::string_view tip;
    } cases[] = {{0, "No one answered the visit."}, {1, "The visit did not take place."}};
    for (const auto& [result, tip] : cases) {
        AnswerRolls({.result = result});
        // A refused roll comes back as a null answer, so a caller need not know the result codes.
        EXPECT_FALSE(Pilot::Await(panel->RequestRoleCard(0)));
        Pilot::Expect(Format("~\"{0}\"", tip));
    }
    // Any other answer is a success, whose state replaces the panel's.
    AnswerRolls({.result = 7, .info = Share(wire::RollTypeInfo{.type = 2, .nextFreeTime = 600})});
    ASSERT_TRUE(Pilot::Await(panel->RequestRoleCard(0)));
    EXPECT_EQ(panel->Info->nextFreeTime, 600);
    // One second of grace, since the countdown may tick between the answer and the check.
    EXPECT_GE(panel->Button1->timeCountDown(), 599);
}

TEST_F(Recruitment, ASecondRollOfAPanelWaitsForNothingWhileTheFirstIsAsked) {
    Sign();
    const Handle<RoleCardItem> panel = Open()->RoleCards[1];
    // Left unawaited, so the panel is still busy when the second call comes.
    const Task<Ref<wire::SC_RollCard>> first = panel->RequestRoleCard(0);
    const Task<Ref<wire::SC_RollCard>> second = panel->RequestRoleCard(0);
    // Completion is asserted before Result is read: the second call has to give up at once with
    // null, not queue behind the first.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_TRUE(Pilot::Await(first));
    EXPECT_EQ(Sent<wire::CS_RollCard>().Count(), 1);
}

TEST_F(Recruitment, TheRewardsRollAgainOnlyOnceTheyAreAllShown) {
    Sign();
    const Handle<RoleCardItem> panel = Open()->RoleCards[1];
    const Ref<wire::SC_RollCard> roll = Pilot::Await(panel->RequestRoleCard(0));
    const Handle<HeroVisitReward> window = UIManager::Instance().OpenWindow<HeroVisitReward>(PopUp);
    // The arguments after the roll are its type, the panel to roll again and the ten flag. With a
    // panel, rect_surebtn stands at 228 beside the roll again; shown without one, as at the end of
    // this test, it sits at 0.
    window->Show(roll, 2, panel, 0);
    EXPECT_EQ(window->rect_surebtn->AnchoredPosition().x, 228);
    // The noble panel's own button invites; the label of the roll again suits a visit and an
    // invite alike.
    EXPECT_EQ(panel->Button1->NameText->Text(), "Invite once");
    EXPECT_EQ(window->Button->NameText->Text(), "Once more");

    // Called directly while the reveal still runs; the count after it shows that the click was
    // turned away.
    window->OnTenButtonClick();
    Pilot::Expect("~\"The rewards are still being revealed.\"");
    EXPECT_EQ(Sent<wire::CS_RollCard>().Count(), 1);

    // OnSkip ends the reveal, which unlocks the button; the roll again then asks for confirmation
    // before it sends.
    window->rewardView->OnSkip();
    Pilot::Step();
    Pilot::Tap("HeroVisitReward/again/\"Once more\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::WaitUntil([] { return Sent<wire::CS_RollCard>().Count() == 2; }, "the roll again");
    EXPECT_EQ(Sent<wire::CS_RollCard>().Last()->type, 2);

    window->Show(roll);
    EXPECT_EQ(window->rect_surebtn->AnchoredPosition().x, 0);
    EXPECT_FALSE(window->Button->node()->ActiveSelf());
}

// The reward window's one button serves single rolls and ten rolls in turn; a ten roll never takes
// on the free state of the single roll it served before.
TEST_F(Recruitment, ARollAgainButtonThatServedASingleRollPricesTheTenRollItServesNext) {
    Sign();
    // The common visit has a free roll ready.
    const Handle<RoleCardItem> panel = Open()->RoleCards[0];
    // Built by hand so that no roll is sent and the panel's free roll stays ready; otherwise there
    // would be no free state for the ten roll to pick up.
    const auto roll = Share(wire::SC_RollCard{.result = 2});
    const Handle<HeroVisitReward> window = UIManager::Instance().OpenWindow<HeroVisitReward>(PopUp);
    window->Show(roll, 1, panel, 0);
    EXPECT_TRUE(window->Button->FreeText->ActiveSelf());

    // Same panel, now with the ten flag: the single roll is still free, and that must not show on
    // this button, make it clickable or lend it the free question.
    window->Show(roll, 1, panel, 1);
    EXPECT_FALSE(window->Button->FreeText->ActiveSelf());
    EXPECT_FALSE(window->Button->CanClicke);
    EXPECT_NE(window->Button->askMes(), Localized(Texts::RollFreeAsk));
    window->rewardView->OnSkip();
    Pilot::Step();
    Pilot::Tap("HeroVisitReward/again/\"Ten more\"");
    Pilot::Expect("~\"You lack the items for this.\"");
    EXPECT_TRUE(Sent<wire::CS_RollCard>().IsEmpty());
}

TEST_F(Recruitment, TheHeroesOnOfferAreThoseOfTheRollTypesPoolsBestFirst) {
    Sign();
    const Handle<RoleCardWindow> window = Open();
    const std::optional<List<Ref<HeroDefine>>> heroes = window->RoleCards[1]->HeroPool();
    ASSERT_TRUE(heroes);
    EXPECT_EQ(heroes->Count(), 5);
    // Comparing neighbours is enough to prove the whole order; heroes of equal grade may stand
    // either way round.
    for (int i = 1; i < heroes->Count(); ++i) {
        EXPECT_GE((*heroes)[i - 1]->grade, (*heroes)[i]->grade);
    }
}

}  // namespace
}  // namespace r47
