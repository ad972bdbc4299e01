/*
 * Checks the window from which a lord sends out a convoy, against the sandbox server. Opening it
 * asks for the list of carts, then for the destination of the chosen one; a start needs that
 * destination, an army and no convoy already out. Some tests go through the server's answers and
 * so wait for them, others push a message or call the window directly to reach states the sample
 * does not have. Carts are told apart by the index the server gives them, never by their place in
 * the list.
 */
#include "game/escort/windows/escort_window.h"

#include "app/language_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/escort/escort_manager.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "tests/game/escort/panel_fit.h"
#include "tests/support/game/game_test.h"
#include "texts/heroes.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

using wire::PersonCarGrade;
using wire::PersonCarType;

struct Convoy : GameTest {
    Convoy() {
        Enter<PlayerManager, ItemManager, BuffManager, HeroTrainManager, DrillGroundManager,
              EscortManager>();
    }

    // The second waited lets the carts and the first destination arrive, so tests begin with a
    // filled window. One that needs the state before the answers has to open it itself.
    static Handle<EscortWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<EscortWindow>();
        Pilot::Wait(1);
        return window;
    }

    static Ref<wire::EscortCarInfo> Cart(PersonCarType type, PersonCarGrade grade, int index,
                                         int state = 0) {
        return Share(
            wire::EscortCarInfo{.type = type, .grade = grade, .state = state, .index = index});
    }

    // The cart whose toggle is on.
    static Ref<wire::EscortCarInfo> Chosen(const Handle<EscortWindow>& window) {
        // The grid's list may hold cells that are not in use, so a hidden cell does not count even
        // if its toggle is on.
        for (const Handle<EasyGridItem>& cell : window->carList->ui.list) {
            const Handle<EscortCarItem> item = cell.As<EscortCarItem>();
            if (item && item->node()->ActiveSelf() && item->toggle->IsOn()) {
                return item->data;
            }
        }
        return nullptr;
    }
};

TEST_F(Convoy, ACartWithItsDestinationAndAnArmySetsOutAndTheWindowCloses) {
    const Handle<EscortWindow> window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(Sent<wire::CS_EscortCar>().Count(), 1);
    ASSERT_EQ(Sent<wire::CS_SelectOneCar>().Count(), 1) << "the first cart asks for its target";
    EXPECT_EQ(Sent<wire::CS_SelectOneCar>()[0]->index, 0);
    EXPECT_EQ(window->targetName->Text(), "Wancheng");
    EXPECT_EQ(window->targetCost->Text(), "4000 Grain");
    EXPECT_EQ(window->targetReward->Text(), "20000 Grain");
    EXPECT_EQ(window->useCount->Text(), "0/5");
    EXPECT_FALSE(window->StartAllowed()) << "no army is chosen";
    // Called directly, past whatever the button allows: the window itself must refuse to send
    // without an army.
    window->OnClick_Start();
    EXPECT_TRUE(Sent<wire::CS_StartPersonEscort>().IsEmpty());

    window->OnArmyChosen(1);
    EXPECT_TRUE(window->StartAllowed());
    window->OnClick_Start();
    Pilot::Wait(1);
    const List<Ref<wire::CS_StartPersonEscort>> sent = Sent<wire::CS_StartPersonEscort>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->index, 0);
    EXPECT_EQ(sent[0]->cityId, 7102);
    EXPECT_EQ(sent[0]->armyId, 1);
    // The window closes on the server's consent, and the tip confirms the start.
    EXPECT_FALSE(UIManager::Instance().FindWindow<EscortWindow>());
    Pilot::Expect("\"Your convoy has set out.\"");

    // Shown again while the convoy is out: shaded, the cart that is out chosen, nothing to start.
    const Handle<EscortWindow> again = Open();
    EXPECT_TRUE(again->shadeObj->ActiveSelf());
    EXPECT_TRUE(again->escortingObj->ActiveSelf());
    EXPECT_FALSE(again->addArmyObj->ActiveSelf());
    EXPECT_EQ(again->useCount->Text(), "1/5");
    EXPECT_EQ(again->curCarId, 0);
    // With a convoy out, even a chosen army must not open the start.
    again->OnArmyChosen(1);
    EXPECT_FALSE(again->StartAllowed());
}

TEST_F(Convoy, TheButtonsKeepToTheirPanel) {
    const Handle<EscortWindow> window = Open();
    for (const Ref<Node>& button : window->startBtn->node()->Parent()->Children()) {
        EXPECT_TRUE(KeepsToItsPanel(button)) << button->Path();
    }
}

TEST_F(Convoy, ARefusedStartLeavesTheWindowAsItWas) {
    const Handle<EscortWindow> window = Open();
    window->OnArmyChosen(7);
    // The window cannot tell that there is no such army, so the request goes out. It is the server
    // that refuses, and the window stays open.
    window->OnClick_Start();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_StartPersonEscort>().Count(), 1);
    EXPECT_TRUE(UIManager::Instance().FindWindow<EscortWindow>()) << "the lord has no army 7";
}

// The server numbers its carts; a list in another order, or a cart out of the list, must not make
// the window choose, price or send another cart.
TEST_F(Convoy, TheCartsAreFoundByTheirIndexWhereverTheListHoldsThem) {
    TestLog::ExpectError("a cart's grade that no table knows");
    const Handle<EscortWindow> window = Open();
    // Opening has already asked for a destination, so the requests are counted from here.
    const int asked = Sent<wire::CS_SelectOneCar>().Count();
    // The cart that is out has index 5 but stands second, and the cart with index 0 stands last. A
    // window that took an index for a position would pick the wrong one.
    Push(wire::SC_EscortCar{.info = {Cart(PersonCarType::WoodCar, PersonCarGrade::Min, 2),
                                     Cart(PersonCarType::StoneCar, PersonCarGrade::Guan, 5, 1),
                                     Cart(PersonCarType::IronCar, PersonCarGrade::PcgNull, 0)},
                            .state = 1});
    Pilot::Wait(1);
    ASSERT_EQ(Sent<wire::CS_SelectOneCar>().Count(), asked + 1);
    EXPECT_EQ(Sent<wire::CS_SelectOneCar>().Last()->index, 5);
    EXPECT_EQ(window->curCarId, 5);
    ASSERT_TRUE(Chosen(window));
    EXPECT_EQ(Chosen(window)->index, 5) << "the cell of the cart that is out";
    window->RefreshCost();
    EXPECT_EQ(window->targetCost->Text(), "4000 Stone");

    // A grade of none, or one past the deposit's entries, costs nothing that can be shown.
    window->OnClick_SelectCar(0);
    window->RefreshCost();
    // The cart with index 0 is the iron one without a grade, last in the list.
    EXPECT_EQ(window->targetCost->Text(), "--");
    Push(wire::SC_EscortCar{
        .info = {Cart(PersonCarType::FoodCar, static_cast<PersonCarGrade>(9), 3)}});
    Pilot::Wait(1);
    EXPECT_EQ(window->curCarId, 3) << "a chosen index that no cart has falls to the first";
    EXPECT_EQ(window->targetCost->Text(), "--");
    // A grade that no table knows is the server's error, said as such.
    EXPECT_TRUE(
        TestLog::Has(LogLevel::Error, "The server sent a cart's grade that no table knows"));
    // The unknown grade has to be caught before any table is searched for it, or the dictionary's
    // missing-key warning would appear.
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
}

TEST_F(Convoy, NothingSetsOutWithTheDestinationOfAnotherCart) {
    const Handle<EscortWindow> window = Open();
    window->OnArmyChosen(1);
    ASSERT_TRUE(window->StartAllowed());
    window->OnClick_SelectCar(2);
    // The first cart's destination is dropped as soon as another cart is selected. If it stayed, a
    // start now would send the second cart to the first one's city.
    EXPECT_FALSE(window->StartAllowed()) << "until the second cart's destination comes";
    Pilot::Wait(1);
    EXPECT_TRUE(window->StartAllowed());
    EXPECT_EQ(window->targetName->Text(), "Chengdu");

    window->OnClick_Refresh();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_RefreshEscortCar>().Count(), 1);
    EXPECT_EQ(window->curCarId, 0) << "the first of the new carts is chosen";
    EXPECT_EQ(Sent<wire::CS_SelectOneCar>().Last()->index, 0);

    window->FinishWindow();
    // Not through Open, whose wait would let the destination arrive before the empty state is
    // seen.
    const auto reopened = UIManager::Instance().OpenWindow<EscortWindow>();
    EXPECT_EQ(reopened->targetId, 0) << "a new showing knows no destination yet";
    EXPECT_EQ(reopened->curArmyId, 0);
    EXPECT_FALSE(reopened->StartAllowed());
}

TEST_F(Convoy, ADestinationWithoutRewardsShowsNoAmount) {
    const Handle<EscortWindow> window = Open();
    // Handed straight to the window, as this answer lacks the rewards that the sample's have. The
    // result of 0 further down carries no destination and clears the one shown.
    window->RefreshTarget(Share(wire::SC_SelectOneCar{
        .info = Share(wire::LandShowInfo{.name = "Ye", .time = 60, .id = 9})}));
    EXPECT_EQ(window->targetName->Text(), "Ye");
    EXPECT_EQ(window->targetReward->Text(), "");
    EXPECT_EQ(window->targetId, 9);
    window->RefreshTarget(Share(wire::SC_SelectOneCar{.result = 0}));
    EXPECT_EQ(window->targetId, 0);
    EXPECT_EQ(window->targetName->Text(), "");
}

TEST_F(Convoy, TheBestCartIsTheFirstOfTheHighestGrade) {
    const Handle<EscortWindow> window = Open();
    Push(wire::SC_EscortCar{.info = {Cart(PersonCarType::FoodCar, PersonCarGrade::Shang, 0),
                                     Cart(PersonCarType::WoodCar, PersonCarGrade::Huang, 1),
                                     Cart(PersonCarType::IronCar, PersonCarGrade::Huang, 2),
                                     Cart(PersonCarType::StoneCar, PersonCarGrade::Min, 3)}});
    const Handle<Node> best = window->GetBestItem();
    ASSERT_TRUE(best);
    // Two carts share the highest grade, Huang, and the earlier one wins.
    EXPECT_EQ(best->GetComponent<EscortCarItem>()->data->index, 1);
    const Handle<EscortCarItem> third = window->carList->ui.list[2].As<EscortCarItem>();
    // The marks are counted from 0 and the grades from 1, so the mark of grade 4 is at index 3.
    for (int grade = 0; grade < third->effect.Count(); ++grade) {
        EXPECT_EQ(third->effect[grade]->ActiveSelf(), grade == 3) << "the mark of grade 4 alone";
    }
}

// A button is dead when its graphic takes no pointer hits, so that is read instead of a flag on
// the button.
bool Clickable(const Handle<ButtonEffect>& button) {
    return button->node()->GetComponent<Graphic>()->raycastTarget;
}

TEST_F(Convoy, TheRefreshIsOpenAtHomeAndDeadWhileTheConvoyIsOut) {
    const Handle<EscortWindow> window = Open();
    // Back to 0 at the end, to show that the lock is lifted again and not only set.
    for (const auto& [state, open] : List<std::pair<int, bool>>{{0, true}, {1, false}, {0, true}}) {
        window->RefreshState(state);
        EXPECT_EQ(Clickable(window->refreshBtn), open) << "state " << state;
        EXPECT_EQ(window->shadeObj->ActiveSelf(), !open) << "state " << state;
    }
}

// The refresh item of the global table, 3013: none held offers the first hint, any the second.
TEST_F(Convoy, TheRefreshHintSaysWhetherTheLordHoldsARefreshItem) {
    constexpr int item = 3013;
    // Whatever the sample lord holds is spent first, so that the loop starts from none.
    ASSERT_TRUE(sandbox::Spend(Session(), {{item, sandbox::Held(Session(), item)}}));
    Settle();
    for (const int held : {0, 1, 2}) {
        if (held > 0) {
            // One is added in each round after the first and none is spent, so the holding grows
            // to 1 and then 2.
            sandbox::Grant(Session(), {{item, 1}});
            Settle();
        }
        const Handle<EscortWindow> window = Open();
        ASSERT_EQ(UIUtils::GetItemNumByConfigId(item), held);
        EXPECT_EQ(window->refreshHint1->ActiveSelf(), held == 0) << held;
        EXPECT_EQ(window->refreshHint2->ActiveSelf(), held > 0) << held;
        // Closed each time, so that the next round's hints come from a new showing.
        window->FinishWindow();
        Settle();
    }
}

// A group of level 0 shows its hero's own level; any other its own.
TEST_F(Convoy, AGeneralGroupOfLevelZeroShowsItsHerosOwnLevel) {
    const Handle<EscortWindow> window = Open();
    ASSERT_TRUE(window);
    const List<Ref<Hero>>& heroes = Manager<HeroTrainManager>().heroList;
    // A level above 1 is wanted, so that the hero's own level cannot be mistaken for a bare
    // default.
    const Ref<Hero> hero = heroes.Find(
        [](const Ref<Hero>& one) { return one->dynamicData() && one->dynamicData()->level > 1; });
    ASSERT_TRUE(hero);
    const int own = hero->dynamicData()->level;
    const Handle<EscortGenItem> cell = window->genList->ui.list[0].As<EscortGenItem>();
    ASSERT_TRUE(cell);
    // The second level is the hero's plus 3, so it differs from the hero's own and shows which of
    // the two was taken.
    for (const auto& [level, shown] : List<std::pair<int, int>>{{0, own}, {own + 3, own + 3}}) {
        cell->SetData(Any(Share(wire::GroupInfo{
            .heroId = hero->dynamicData()->heroId, .soldId = 101, .soldNum = 50, .level = level})));
        EXPECT_EQ(cell->lv->Text(), Localized(Texts::HeroLevelLine, shown)) << level;
    }
}

}  // namespace
}  // namespace r47
