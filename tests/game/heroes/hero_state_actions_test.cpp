// The actions that a hero's state offers in the generals' window: the buttons that each state
// shows, rescue and revenge through the army picker, and the state tip.
#include "game/heroes/windows/hero_state_actions.h"

#include "engine/canvas/label.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/drill_ground_manager.h"
#include "game/army/soldier_manager.h"
#include "game/city/building_manager.h"
#include "game/city/func_queue_manager.h"
#include "game/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/items/item_manager.h"
#include "game/player/player_manager.h"
#include "net/wire/heroes.h"
#include "net/wire/officials.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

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
    picker->Close();
    Pilot::Step(2);
    EXPECT_TRUE(
        Pilot::Await(UIUtils::NormalRequest(wire::CS_Revenge{.heroId = 1012, .armyId = 1})));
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
    HeroStateActions::AskRansom(Manager<HeroTrainManager>().GetHeroById(1012), window);
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Settle();
    ASSERT_EQ(Session().server->Received<wire::CS_PayRansom>().Count(), 1);
    EXPECT_EQ(Manager<HeroTrainManager>().GetHeroById(1012)->dynamicData()->state,
              wire::HeroState::Idle);
    Pilot::ExpectGone("Hero2Window/rescueBtn");
}

TEST_F(HeroStates, AnIdleHeroOffersTheResetAndNoArmy) {
    OpenOn(1003);
    Pilot::Expect("Hero2Window/resetBtn");
    Pilot::ExpectGone("Hero2Window/rescueBtn");
    Pilot::ExpectGone("Hero2Window/revengeBtn");
}

}  // namespace
}  // namespace r47
