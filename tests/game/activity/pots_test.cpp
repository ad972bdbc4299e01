/*
 * Drives the treasure bowl's page through filling, collecting and being closed. The fixture opens
 * the page through the tab hub, and the tests then press its button with OnBtnClick. After a
 * press, Settle lets the exchange with the server finish before the page is read, and where labels
 * or the spark are checked, a few frames are stepped too. Panels pushed by hand give states that
 * the buttons don't lead to, such as a bowl without an end or with a VIP requirement.
 */
#include "engine/canvas/label.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/pots_view.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

struct TreasureBowl : GameTest {
    TreasureBowl() {
        Enter<PlayerManager, ItemManager, ActivityManager>();
        TabPageHub::Init();
        TabPageHub::Open(2006);
        Pilot::Wait(1);
        page = UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<PotsView>();
    }

    Handle<PotsView> page;
};

TEST_F(TreasureBowl, AFilledBowlIsCollectedWithOneSparkThatLandsOnTheCounter) {
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ButtonName->Text(), "Fill");
    page->OnBtnClick();
    Settle();
    Pilot::Step(2);
    EXPECT_EQ(page->ButtonName->Text(), "Collect");
    EXPECT_EQ(page->CanGainNumTxt->Text(), "150");
    EXPECT_FALSE(page->IsSparkFlying());

    page->OnBtnClick();
    Settle();
    Pilot::Step(2);
    EXPECT_TRUE(page->IsSparkFlying());
    // A press while the spark is in flight is answered with a tip.
    page->OnBtnClick();
    Pilot::Expect("\"Wait until the experience is counted.\"");
    Pilot::Wait(1);
    EXPECT_FALSE(page->IsSparkFlying());
    // The counter's target is compared, not its text, because the number may still be running
    // towards it.
    EXPECT_EQ(page->GoldResVirew->Target(), UIUtils::GetItemNumByConfigId(10)) << "it counts up";

    // The spark belongs to the collecting, so a panel that arrives on its own must not start one.
    // An endTime of -1 means no end, and the whole time row is hidden.
    Push(wire::SC_GemBoxPanel{.isGemBox = 1, .endTime = -1});
    Pilot::Step(2);
    EXPECT_FALSE(page->IsSparkFlying()) << "a later panel plays no spark";
    EXPECT_FALSE(page->TimeTxt->node()->Parent()->ActiveSelf()) << "no end: no time";
}

TEST_F(TreasureBowl, AClosedBowlWithAVipRequirementGreysItsButton) {
    Push(wire::SC_GemBoxPanel{.isGemBox = 0, .limtVip = 3, .endTime = -1});
    Pilot::Step(2);
    EXPECT_EQ(page->ButtonName->Text(), "Fill");
    EXPECT_EQ(page->VipText->Text(), "Requires VIP 3");
    EXPECT_TRUE(page->ActiveNotOpenObjs[0]->ActiveSelf());
    page->OnBtnClick();
    Settle();
    EXPECT_TRUE(Sent<wire::CS_GemBoxOne>().IsEmpty());
}

// The bowl is filled with exactly its price in gold held; a gold less is a word, and nothing goes.
TEST_F(TreasureBowl, FillingTakesExactlyThePriceHeld) {
    ASSERT_TRUE(page && page->mes);
    const int price = page->mes->baseGold;
    ASSERT_GT(price, 0);
    const int gold = UIUtils::GetItemNumByConfigId(10);
    // Leaves one gold less than the price: with 500 held and a price of 200, 301 are spent and 199
    // remain.
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - price + 1}}));
    Settle();
    page->OnBtnClick();
    Pilot::Expect(R"("Not enough gold to fill the bowl.")");
    EXPECT_TRUE(Sent<wire::CS_GemBoxOne>().IsEmpty());
    // One gold more makes the sum equal to the price, which must be enough.
    sandbox::Grant(Session(), {{10, 1}});
    Settle();
    page->OnBtnClick();
    const List<Ref<wire::CS_GemBoxOne>> sent = Sent<wire::CS_GemBoxOne>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->type, 0);
}

}  // namespace
}  // namespace r47
