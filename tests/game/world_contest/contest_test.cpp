#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/world/contest/city_bet_side_windows.h"
#include "game/world/contest/city_bet_window.h"
#include "net/wire/map_operations.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The functions under test here are called on their classes with plain numbers, so these tests
// need neither a login nor an open window.
struct CityContestRows : StageTest {};

TEST_F(CityContestRows, LabelTheRankBandsByTheirFirstRanks) {
    // Bands that start at ranks 1, 2, 4 and 11.
    EXPECT_EQ(CityBetListItem::BandLabel(2, 1, false), "Rank 1");
    // The first argument is where the next band starts and the second where this one does, so a
    // band ends one rank before the next: 4 and 2 give 2 to 3. Where both ends are the same rank,
    // as with 2 and 1, a single rank is named.
    EXPECT_EQ(CityBetListItem::BandLabel(4, 2, false), "Ranks 2 to 3");
    EXPECT_EQ(CityBetListItem::BandLabel(11, 4, false), "Ranks 4 to 10");
    // The last band has no next one to end it: the flag, not the 0, makes it open downwards.
    EXPECT_EQ(CityBetListItem::BandLabel(0, 11, true), "Rank 11 and below");
}

TEST_F(CityContestRows, MarkACityByItsBidAndRankAndTheScoresByTheirPlace) {
    // While isVie is 1, ranks 1 and 5 are their own states, and 0 and 7, outside the ranks that
    // have one, share state 6. With isVie 0 or 2 the rank no longer decides: rank 3 gives 7 and
    // rank 1 gives 8.
    for (const auto& [isVie, rank, state] : List<std::tuple<int, int, int>>{
             {1, 1, 1}, {1, 5, 5}, {1, 0, 6}, {1, 7, 6}, {0, 3, 7}, {2, 1, 8}}) {
        EXPECT_EQ(CityBetSelectItem::StateOf({.isVie = isVie, .rank = rank}), state)
            << isVie << " " << rank;
    }
    // The marks are single bits, 1, 2 and 4 for the first three places; indices 3 and 4 share the
    // 8 of the places after them.
    EXPECT_EQ(List<int>({0, 1, 2, 3, 4}).Select([](int index) {
        return CityBetScoreListItem::MarkOf(index);
    }),
              (List<int>{1, 2, 4, 8, 8}));
}

TEST_F(CityContestRows, WriteBidsAndPropertiesAsTheListShowsThem) {
    EXPECT_EQ(CityBetWindow::GoldText(0), "0");
    // A bid of 0 is still written, while -1 leaves the text empty, so the two can be told apart in
    // the list.
    EXPECT_EQ(CityBetWindow::GoldText(-1), "");
    EXPECT_EQ(CityBetWindow::GoldText(18'000), "18K");
    // The second argument divides the first, 500 / 100 giving 5%; a divisor of 0 leaves the value
    // as it is instead of dividing by it.
    EXPECT_EQ(CityBetWindow::EffectValue(500, 100), "5%");
    EXPECT_EQ(CityBetWindow::EffectValue(7, 0), "7%");
}

struct Contest : GameTest {
    Contest() { Enter<PlayerManager, GangManager, CityBetManager>(); }

    // Returns only once the contest's data is in, so a test may read cityData at once. It suits
    // only cities whose contest is open, since the wait is for that data.
    static Handle<CityBetWindow> Open(int cityId) {
        const Handle<CityBetWindow> window = UIManager::Instance().OpenWindow<CityBetWindow>();
        window->SetDataById(cityId);
        Pilot::WaitUntil([window] { return window->cityData != nullptr; }, "the contest");
        Pilot::Step(2);
        return window;
    }

    // Gives the rows in use at the time of the call, so a test takes them again after ShowData has
    // filled the grid anew.
    static List<Handle<CityBetGangItem>> Rows(const Handle<CityBetWindow>& window) {
        return window->data.gangGrid->ItemUsed.Select(
            [](const Handle<Node>& copy) { return copy->GetComponent<CityBetGangItem>(); });
    }

    // A battle of two guilds and the garrison, whose gangId is -1. The side is the guild that the
    // player supports, 0 for none. Each call builds a message of its own, which a test may change
    // before showing it.
    static Ref<wire::SC_CityVieInfo> Battle(std::int64_t side) {
        return Share(wire::SC_CityVieInfo{
            .type = 1,
            .cityId = 1001,
            .gangs = {Share(wire::GangVieInfo{.gangName = "A", .gold = 3, .gangId = 601}),
                      Share(wire::GangVieInfo{.gangName = "B", .gold = 2, .gangId = 602}),
                      Share(wire::GangVieInfo{.gangName = "Garrison", .gangId = -1})},
            .gangId = side,
            .callBattle = 1,
            .openState = 1,
            .cityIds = {2001, 2002, 1001}});
    }
};

TEST_F(Contest, InBiddingNoGuildCanBeChosenAndBidsRefuseInBattle) {
    const Handle<CityBetWindow> window = Open(2001);
    EXPECT_EQ(window->data.title->Text(), "Guilds bidding for the city");
    const List<Handle<CityBetGangItem>> rows = Rows(window);
    ASSERT_FALSE(rows.IsEmpty());
    for (const Handle<CityBetGangItem>& row : rows) {
        EXPECT_FALSE(row->data.toggle->IsOn());
        EXPECT_FALSE(row->data.toggle->Interactable());
        EXPECT_EQ(row->data.title->Text(), "Bid");
    }
    // With no row chosen, the supported guild is the player's own; the group has to allow
    // switching off, or one toggle would have to stay on.
    EXPECT_EQ(window->suportGangId, Manager<PlayerManager>().mPlayerData()->gangId);
    EXPECT_TRUE(window->data.toggleGroup->allowSwitchOff);

    const Ref<wire::SC_CityVieInfo> battle = Battle(0);
    // Battle names city 1001, so the id is changed to that of the city the window was opened on.
    battle->cityId = 2001;
    window->ShowData(battle);
    window->ShowBetWindow();
    Pilot::Expect("\"The bidding is over: the battle for the city has begun.\"");
    EXPECT_TRUE(Sent<wire::CS_CityVieReady>().IsEmpty());
}

TEST_F(Contest, WithoutASideTheFirstGuildIsChosenAndWithOneOnlyItCanBe) {
    const Handle<CityBetWindow> window = Open(1001);
    window->ShowData(Battle(0));
    List<Handle<CityBetGangItem>> rows = Rows(window);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_TRUE(rows[0]->data.toggle->IsOn());
    EXPECT_FALSE(rows[1]->data.toggle->IsOn());
    EXPECT_TRUE(rows[1]->data.toggle->Interactable());
    EXPECT_EQ(window->suportGangId, 601);
    EXPECT_EQ(rows[2]->data.title->Text(), "The city's garrison");
    EXPECT_EQ(rows[0]->data.title->Text(), "In the battle");
    EXPECT_TRUE(window->data.supportBtn->ActiveSelf());
    EXPECT_FALSE(window->data.joinBtn->ActiveSelf());
    EXPECT_FALSE(window->data.massBtn->ActiveSelf());
    EXPECT_EQ(window->data.myRank->Text(), "Unranked");

    const Ref<wire::SC_CityVieInfo> sided = Battle(602);
    // The time shows while callBattle is 1. Below, callBattle alone goes to 0 and hides both the
    // time and the mass button, though callInsTime still holds 30,000.
    sided->callInsTime = 30'000;
    sided->myScore = 12;
    sided->myRank = 3;
    window->ShowData(sided);
    rows = Rows(window);
    EXPECT_FALSE(rows[0]->data.toggle->Interactable());
    EXPECT_TRUE(rows[1]->data.toggle->IsOn());
    EXPECT_TRUE(rows[1]->data.surportImg->ActiveSelf());
    EXPECT_FALSE(rows[0]->data.surportImg->ActiveSelf());
    EXPECT_EQ(window->suportGangId, 602);
    EXPECT_TRUE(window->data.joinBtn->ActiveSelf());
    EXPECT_TRUE(window->data.massBtn->ActiveSelf());
    EXPECT_FALSE(window->data.supportBtn->ActiveSelf());
    EXPECT_TRUE(window->data.timeObj->ActiveSelf());
    EXPECT_EQ(window->data.myRank->Text(), "3");
    sided->callBattle = 0;
    window->ShowData(sided);
    EXPECT_FALSE(window->data.massBtn->ActiveSelf());
    EXPECT_FALSE(window->data.timeObj->ActiveSelf());
}

TEST_F(Contest, NewsOfAnotherCityLeavesTheCityShownAndItsOrders) {
    const Handle<CityBetWindow> window = Open(2001);
    // The message is about 1001, though its cityIds list 2001 too: it is cityId that decides
    // whether the news concerns the window.
    Push(*Battle(0));
    EXPECT_EQ(window->cityData->cityId, 2001);
    EXPECT_EQ(window->define->id, 2001);
    EXPECT_EQ(window->data.title->Text(), "Guilds bidding for the city");
    window->ShowRecordWindow();
    const List<Ref<wire::CS_CityVieJL>> asked = Sent<wire::CS_CityVieJL>();
    ASSERT_EQ(asked.Count(), 1);
    EXPECT_EQ(asked[0]->cityId, 2001);
}

TEST_F(Contest, ABiddingTimeThatHasPassedReadsNoughtAndAsksForNothing) {
    const Handle<CityBetWindow> window = Open(2001);
    // A copy, so that setting the end a second into the past does not alter the data that the
    // window holds.
    const Ref<wire::SC_CityVieInfo> over = Share(wire::SC_CityVieInfo(*window->cityData));
    over->endTime = UIUtils::ClientTimeMillisecond() - 1000;
    window->ShowData(over);
    EXPECT_THAT(window->data.countDownTime->Text(), testing::HasSubstr("00:00:00"));
    // Counted after the passed time is shown, so that requests made before then do not matter;
    // three seconds leave room for a countdown that would ask again at nought.
    const int asked = Sent<wire::CS_CityVieInfo>().Count();
    Pilot::Wait(3);
    EXPECT_EQ(Sent<wire::CS_CityVieInfo>().Count(), asked);
}

TEST_F(Contest, AContestThatIsClosedClosesTheWindow) {
    // Opened without the helper, which would wait for contest data; here the wait is for the
    // window to go.
    const Handle<CityBetWindow> window = UIManager::Instance().OpenWindow<CityBetWindow>();
    window->SetDataById(3001);
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<CityBetWindow>(); },
                     "the window to close");
}

TEST_F(Contest, AnActivityOpensItsFirstCityAndOneWithoutCitiesClosesTheWindow) {
    Handle<CityBetWindow> window = UIManager::Instance().OpenWindow<CityBetWindow>();
    // The order in the text decides, not the ids: 2002 comes before 2001 and is the city shown.
    window->DynamicCall({"7|0:2002:2001"});
    Pilot::WaitUntil([window] { return window->cityData != nullptr; }, "the contest");
    EXPECT_EQ(window->cityData->cityId, 2002);

    window->DynamicCall({"7"});
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "城市活动没有城市ID"));
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<CityBetWindow>(); },
                     "the window to close");
}

struct BidDialog : Contest {
    // Hands the dialog its message directly: lastVie is the guild's bid so far, haveVie the gold
    // that can be bid and minVie the least first bid.
    Handle<CityBetViewWindow> Show(int lastVie, int haveVie, int minVie) {
        const Handle<CityBetViewWindow> dialog =
            UIManager::Instance().OpenWindow<CityBetViewWindow>(Unmasked);
        dialog->ShowData(Share(wire::SC_CityVieReady{
            .cityId = 2001, .lastVie = lastVie, .haveVie = haveVie, .minVie = minVie}));
        return dialog;
    }
};

TEST_F(BidDialog, WithNoGoldTheSliderRestsFullAndNothingCanBeBid) {
    const Handle<CityBetViewWindow> dialog = Show(0, 0, 100);
    // With haveVie 0 the amount's share of the gold would be 0 / 0, so the slider has a fixed
    // place, the full end, and is locked there.
    EXPECT_EQ(dialog->data.slider->NormalizedValue(), 1);
    EXPECT_FALSE(dialog->data.slider->Interactable());
    EXPECT_EQ(dialog->count, 0);
    dialog->AddValue();
    EXPECT_EQ(dialog->count, 0);
    dialog->Submit();
    // The refusal is for bidding nothing, not for missing the least bid of 100, so the amount of 0
    // is caught first.
    Pilot::Expect("~\"Bid at least 1 gold.\"");
    EXPECT_TRUE(Sent<wire::CS_CityVie>().IsEmpty());
}

TEST_F(BidDialog, AFirstBidMustReachTheLeastAndALaterOneBeatTheGuildsOwn) {
    Handle<CityBetViewWindow> dialog = Show(0, 300, 500);
    EXPECT_EQ(dialog->count, 300);
    EXPECT_EQ(dialog->data.current->Text(), "300");
    dialog->Submit();
    Pilot::Expect("~\"must be at least\"");

    dialog = Show(500, 2000, 100);
    // A quarter of 2,000 is 500, which is above the least of 100 but only equals the guild's bid,
    // so it is refused. One step more, 501, is accepted, and it is the only bid sent in the whole
    // test.
    dialog->data.slider->SetNormalizedValue(0.25F);
    EXPECT_EQ(dialog->count, 500);
    dialog->Submit();
    Pilot::Expect("~\"must be higher than the guild's bid\"");
    EXPECT_TRUE(Sent<wire::CS_CityVie>().IsEmpty());
    dialog->AddValue();
    dialog->Submit();
    const List<Ref<wire::CS_CityVie>> bids = Sent<wire::CS_CityVie>();
    ASSERT_EQ(bids.Count(), 1);
    EXPECT_EQ(bids[0]->gold, 501);
    EXPECT_EQ(bids[0]->cityId, 2001);
}

TEST_F(BidDialog, TheSliderReachesAllTheGoldAndTheButtonsStopAtTheEnds) {
    const Handle<CityBetViewWindow> dialog = Show(0, 777, 100);
    dialog->data.slider->SetNormalizedValue(1);
    EXPECT_EQ(dialog->count, 777);
    dialog->AddValue();
    EXPECT_EQ(dialog->count, 777);
    dialog->data.slider->SetNormalizedValue(0);
    EXPECT_EQ(dialog->count, 0);
    dialog->ReduceValue();
    EXPECT_EQ(dialog->count, 0);
    // The buttons move the slider without the slider moving the amount back.
    dialog->AddValue();
    EXPECT_EQ(dialog->count, 1);
    // One of 777 is a share of about 0.001287, which a float holds only nearly, hence the
    // tolerance.
    EXPECT_NEAR(dialog->data.slider->NormalizedValue(), 1.0F / 777, 1e-6);
}

TEST_F(Contest, ACallToArmsAsksToGoToTheCityNamedWithItsCell) {
    CityBetManager& bets = Manager<CityBetManager>();
    int raised = 0;
    bets.OnMassBattleStart.Add(Unowned([&](const Ref<wire::SC_CityCallBattle>&) { ++raised; }));
    // City 7777 yields a logged error and no question to the player, yet OnMassBattleStart is
    // still raised, so its listeners hear of both calls.
    TestLog::ExpectError("7777");
    Push(wire::SC_CityCallBattle{.cityId = 7777, .x = 1, .y = 2});
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    Push(wire::SC_CityCallBattle{.cityId = 2001, .x = 128, .y = 129});
    EXPECT_EQ(raised, 2);
    Pilot::Expect("MsgWindow/~\"called to arms at Ye (128,129)\"");
}

}  // namespace
}  // namespace r47
