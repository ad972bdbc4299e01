/*
 * Plays the staged reveal of won items and checks its pace, its skip and its restart. The fixture
 * opens one window, and each test hands it a list of rewards, steps time forward and reads the
 * cells' scales. The isShowing flag of its rewardView tells whether the reveal still runs.
 */
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/items/windows/hero_and_item_reward_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

Ref<wire::RollReward> Reward(int id, int count, int type = 0) {
    return Share(wire::RollReward{.rwId = id, .rwNum = count, .type = type});
}

struct Reveal : GameTest {
    Reveal() {
        Enter<PlayerManager, ItemManager, DropManager>("newcomer");
        window = UIManager::Instance().OpenWindow<HeroAndItemRewardWindow>();
    }

    List<float> Scales() const {
        return Select("reveal/ItemShowMod").Select([](const Handle<Node>& cell) {
            return cell->LocalScale().x;
        });
    }

    Handle<HeroAndItemRewardWindow> window;
};

TEST_F(Reveal, CellsPopInOneAfterAnotherAndTheButtonsComeLast) {
    window->Show({Reward(2013, 5), Reward(2101, 2), Reward(3014, 1)}, nullptr, "Again");
    Pilot::Step(2);
    EXPECT_TRUE(window->rewardView->isShowing);
    // Confirming during the reveal is refused with a message.
    window->rewardView->OnConfirm();
    Pilot::Expect("~\"still being revealed\"");
    // The first has popped in and the second is on its way; the third waits at nothing.
    Pilot::Wait(0.6F);
    EXPECT_EQ(Select("reveal/ItemShowMod").Count(), 2);
    Pilot::WaitUntil([&] { return !window->rewardView->isShowing; }, "the end of the reveal");
    EXPECT_EQ(Scales(), (List<float>{1, 1, 1}));
    Pilot::Expect("buttons/\"Again\"");
}

TEST_F(Reveal, ASkipShowsEveryCellAtOnceAndANewRevealStartsAfresh) {
    window->Show({Reward(2013, 5), Reward(1001, 1, 1), Reward(3014, 1)}, nullptr, "Again");
    Pilot::Step(3);
    Pilot::Tap("skip");
    // The skip ends the reveal at once; the steps after it must not start it again.
    EXPECT_FALSE(window->rewardView->isShowing);
    Pilot::Step(2);
    EXPECT_EQ(Scales(), (List<float>{1, 1, 1}));
    Pilot::ExpectGone("figureHolder");

    // The same window is used again with one reward, so the single scale at the end shows that the
    // three earlier cells are gone.
    window->Show({Reward(2014, 1)}, nullptr, "Again");
    Pilot::Step(2);
    EXPECT_TRUE(window->rewardView->isShowing);
    Pilot::WaitUntil([&] { return !window->rewardView->isShowing; }, "the end of the reveal");
    EXPECT_EQ(Scales(), (List<float>{1}));
}

}  // namespace
}  // namespace r47
