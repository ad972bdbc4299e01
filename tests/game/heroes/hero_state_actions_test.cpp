// The actions that a hero's state offers in the generals' window: the buttons that each state
// shows, rescue and revenge through the army picker, and the state tip.
#include "game/heroes/windows/hero_state_actions.h"

#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_rebirth_window.h"
#include "net/wire/heroes.h"
#include "net/wire/officials.h"
#include "net/wire/player.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct HeroStates : GameTest {
    HeroStates() {
        Enter<PlayerManager, SoldierManager, BuildingManager, HeroTrainManager, ItemManager,
              DrillGroundManager, FuncQueueManager>();
    }

    // The generals' window in detail on one of the sample heroes.
    static Handle<Hero2Window> OpenOn(int heroId) {
        const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
        window->Show(true);
        window->DynamicCall({"0"});
        // The selection comes last, after Show and DynamicCall, so that neither can replace it;
        // the frame that follows lets the buttons take up the hero's state.
        window->SetSelectedId(heroId);
        Pilot::Step();
        return window;
    }
};

TEST_F(HeroStates, ACapturedHeroIsRescuedByAnArmyAndTheStateTipExplains) {
    // Zhou Cang is held by an enemy.
    const Handle<Hero2Window> window = OpenOn(1012);
    Pilot::Expect("Hero2Window/rescueBtn");
    Pilot::ExpectGone("Hero2Window/revengeBtn");
    Pilot::ExpectGone("Hero2Window/resetBtn");
    Pilot::Tap("Hero2Window/rescueBtn");
    const Handle<DrillGroundWindow> picker = UIManager::Instance().FindWindow<DrillGroundWindow>();
    ASSERT_TRUE(picker);
    Pilot::Wait(0.5F);
    EXPECT_EQ(picker->confirmLabel->Text(), "Send to rescue");
    // Closed with no army chosen, so the two requests counted below come from the two calls that
    // follow and not from the picker.
    picker->Close();
    Pilot::Step(2);
    // The rescue travels as a CS_Revenge message. Sent plainly first, it shows that the server
    // accepts hero 1012 with army 1.
    EXPECT_TRUE(
        Pilot::Await(UIUtils::NormalRequest(wire::CS_Revenge{.heroId = 1012, .armyId = 1})));
    // Attak takes the army first and the hero second; the fields of sent[1] would show them
    // swapped.
    Pilot::Await(HeroStateActions::Attak(1, 1012));
    Settle();
    const List<Ref<wire::CS_Revenge>> sent = Session().server->Received<wire::CS_Revenge>();
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent[1]->heroId, 1012);
    EXPECT_EQ(sent[1]->armyId, 1);

    window->TipMsgShow(94520);
    EXPECT_TRUE(window->tipMsgPanel->ActiveSelf());
    EXPECT_EQ(window->tipMsgPanelTitleText->Text(), "A hero's state");
}

// The ransom is paid from the confirmation, and the hero comes home idle.
TEST_F(HeroStates, APaidRansomBringsTheCapturedHeroBack) {
    const Handle<Hero2Window> window = OpenOn(1012);
    // The ransom is asked for directly, not through a button of the window, and waits on the
    // MsgWindow it opens.
    HeroStateActions::AskRansom(Manager<HeroTrainManager>().GetHeroById(1012), window);
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Settle();
    ASSERT_EQ(Session().server->Received<wire::CS_PayRansom>().Count(), 1);
    // The hero is fetched anew after the server's answer, so the state read is the manager's
    // current one.
    EXPECT_EQ(Manager<HeroTrainManager>().GetHeroById(1012)->dynamicData()->state,
              wire::HeroState::Idle);
    // The window was not reopened: it has to follow the new state by itself and drop the button.
    Pilot::ExpectGone("Hero2Window/rescueBtn");
}

TEST_F(HeroStates, AnIdleHeroOffersTheResetAndNoArmy) {
    // The mirror of the captured hero: the reset shows here and the two army buttons do not.
    OpenOn(1003);
    Pilot::Expect("Hero2Window/resetBtn");
    Pilot::ExpectGone("Hero2Window/rescueBtn");
    Pilot::ExpectGone("Hero2Window/revengeBtn");
}

// Jian Yong is in exile: the save button brings him back at once for the items of his grade.
TEST_F(HeroStates, AnExiledHeroIsBroughtBackForTheItemsOfHisGrade) {
    OpenOn(1011);
    Pilot::Expect("Hero2Window/saveBtn");
    Pilot::Expect("Hero2Window/revengeBtn");
    // Exile and beheading open the same HeroReBirthWindow through different buttons, saveBtn here
    // and rebirthBtn for the beheaded, so the other one must stay hidden.
    Pilot::ExpectGone("Hero2Window/rebirthBtn");
    Pilot::Tap("Hero2Window/saveBtn");
    const Handle<HeroReBirthWindow> window = UIManager::Instance().FindWindow<HeroReBirthWindow>();
    ASSERT_TRUE(window);
    Pilot::Step();
    EXPECT_EQ(window->Tittle->Text(), "Exiled");
    EXPECT_EQ(window->ButtonText->Text(), "Bring back now");
    // Grade 5 pays the quality row's second column, 5000 of item 12.
    ASSERT_EQ(window->costs().Count(), 1);
    EXPECT_EQ(window->costs().First()->Item->ItemConfigID, 12);
    EXPECT_EQ(window->costs().First()->Item->itemNeedNum, 5000);
    EXPECT_TRUE(window->isItemEnouph());
    EXPECT_TRUE(window->StarList[0]->ActiveSelf());
    EXPECT_FALSE(window->StarList[1]->ActiveSelf());
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1011);
    // The wait ends at LastRefreshTime plus GetMesTime, in seconds. A hero refreshed 100 seconds
    // ago with a wait of 3600 has 3500 left. The value is worked out here because it depends on
    // the clock at the time of the run.
    const int left = static_cast<int>(hero->LastRefreshTime + window->GetMesTime() -
                                      DateTimeUtils::NowDateTimestampInSec());
    EXPECT_EQ(window->Time->Text(), UIUtils::ToTimespanFormatStrInShort(left, false));

    Pilot::Tap("HeroReBirthWindow/bringBack");
    Settle();
    ASSERT_EQ(Session().server->Received<wire::CS_HeroBack>().Count(), 1);
    EXPECT_EQ(Session().server->Received<wire::CS_HeroBack>().First()->heroId, 1011);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroReBirthWindow>());
    EXPECT_EQ(Manager<HeroTrainManager>().GetHeroById(1011)->dynamicData()->state,
              wire::HeroState::Idle);
    Pilot::ExpectGone("Hero2Window/saveBtn");
}

TEST_F(HeroStates, ABeheadedHeroShortOfItemsIsToldSoAndAHeroInNeitherStateClosesTheWindow) {
    OpenOn(1011);
    // Moves the hero from exile to beheaded while the window is open, so its button must change
    // from saveBtn to rebirthBtn. A backTime of 0 leaves no wait to run.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Share(wire::HeroInfoOne{
                                  .heroId = 1011,
                                  .level = 14,
                                  .state = wire::HeroState::Cuthead,
                                  .enemyData = Share(wire::HeroEnemyData{.backTime = 0})})});
    // An empty Currency takes away what the cost of 100 would be paid from; it is pushed before
    // the tap so that the window opens on the shortage.
    Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{})});
    Pilot::Tap("Hero2Window/rebirthBtn");
    const Handle<HeroReBirthWindow> window = UIManager::Instance().FindWindow<HeroReBirthWindow>();
    ASSERT_TRUE(window);
    Pilot::Step(3);
    EXPECT_EQ(window->Tittle->Text(), "Beheaded");
    EXPECT_EQ(window->ButtonText->Text(), "Bring back");
    ASSERT_EQ(window->costs().Count(), 1);
    EXPECT_EQ(window->costs().First()->Item->ItemConfigID, 10);
    EXPECT_EQ(window->costs().First()->Item->itemNeedNum, 100);
    // The wait is over: the time shows nothing left, and the button still works.
    EXPECT_EQ(window->Time->Text(), UIUtils::ToTimespanFormatStrInShort(0, false));
    EXPECT_FALSE(window->isItemEnouph());
    // The button answers the tap, but the shortage stops it before a request goes out.
    Pilot::Tap("HeroReBirthWindow/bringBack");
    Pilot::Expect("\"You lack the items for this.\"");
    EXPECT_TRUE(Sent<wire::CS_HeroBack>().IsEmpty());

    // Being idle, 1003 is neither exiled nor beheaded, so the window left open by the refusal has
    // nothing to offer and closes within two frames.
    window->Show(Manager<HeroTrainManager>().GetHeroById(1003), 1);
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroReBirthWindow>());
}

}  // namespace
}  // namespace r47
