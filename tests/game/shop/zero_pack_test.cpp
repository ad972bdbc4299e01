/*
 * Checks the zero pack window against the sample tables: the arithmetic of the gold given back,
 * then the window's tabs, slots and colours. The fixture enters the managers before a test opens
 * the window, and Slot builds the reward entries of a panel. The window tests open the window, let
 * it settle and then either switch toggles or push a server panel. They read the outcome from the
 * window's currentData and tData.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/zero_pack_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct ZeroPacks : GameTest {
    ZeroPacks() { Enter<PlayerManager, ItemManager, DropManager, ZeroPackManager>(); }
};

Ref<wire::ZeroPackRewardData> Slot(int pos, int state) {
    return Share(wire::ZeroPackRewardData{.pos = pos, .state = state});
}

TEST_F(ZeroPacks, TheGoldBackIsThirtyAndSeventyInHundredsOfThePriceRoundedToEven) {
    // The products are rounded to the nearest whole number, and halves go to the even neighbour:
    // 15 gives 4.5 and 10.5, so 4 and 10, while 25 gives 7.5 and 17.5, so 8 and 18. The two parts
    // are rounded separately and need not add up to the price.
    for (const auto& [price, second, third] : List<std::tuple<int, int, int>>{
             {99, 30, 69}, {98, 29, 69}, {15, 4, 10}, {5, 2, 4}, {25, 8, 18}, {1000, 300, 700}}) {
        EXPECT_EQ(ZeroPackItemAfter::GoldOf(price, 2), second) << price;
        EXPECT_EQ(ZeroPackItemAfter::GoldOf(price, 3), third) << price;
    }
}

TEST_F(ZeroPacks, APanelKeepsTheChosenTabAfterAPurchaseAndSkipsWhatItsRowCannotDraw) {
    const Handle<ZeroPackWindow> window = UIManager::Instance().OpenWindow<ZeroPackWindow>(PopUp);
    window->ShowUI();
    Settle();
    EXPECT_TRUE(window->tData.toggles[0]->IsOn());
    EXPECT_EQ(window->tData.text_Toggles[1]->Text(), "198 gold");
    window->tData.toggles[2]->SetOn(true);
    EXPECT_EQ(window->currentData->id, 3);

    // After a purchase the server's panel keeps the tab; a pack that no row knows and a slot
    // beyond its row's pairs are left out.
    Manager<ZeroPackManager>().setToggle = false;
    Push(wire::SC_ZeroPackPanel{
        .dt = {Share(wire::ZeroPackData{.id = 1, .rd = {Slot(1, 0)}}),
               Share(wire::ZeroPackData{.id = 77, .rd = {Slot(1, 1), Slot(2, 1)}}),
               Share(wire::ZeroPackData{
                   .id = 3, .buy = 1, .rd = {Slot(1, 1), Slot(3, 1), Slot(4, 1)}})}});
    EXPECT_EQ(window->currentData->id, 3);
    // Slots count from 1 and the items from 0, so pos 3 lands in item2 and pos 4 has no item to go
    // to.
    ASSERT_TRUE(window->tData.item2->currentData) << "the last slot of the row's three";
    EXPECT_EQ(window->tData.item2->currentData->pos, 3);
    EXPECT_TRUE(window->tData.item0->btn_Award->ActiveSelf());
    EXPECT_FALSE(window->tData.btn_Buy->ActiveSelf());
    window->tData.toggles[1]->SetOn(true);
    EXPECT_EQ(window->currentData->id, 77);
    EXPECT_TRUE(window->tData.btn_Buy->ActiveSelf());
}

TEST_F(ZeroPacks, TheChosenTabsPriceIsDarkOnItsGoldAndTheOthersLight) {
    const Handle<ZeroPackWindow> window = UIManager::Instance().OpenWindow<ZeroPackWindow>(PopUp);
    window->ShowUI();
    Settle();
    const Color dark = Color::FromBytes(28, 20, 17);
    const Color light = Color::FromBytes(246, 236, 210);
    EXPECT_EQ(window->tData.text_Toggles[0]->color(), dark) << "the tab chosen on opening";
    EXPECT_EQ(window->tData.text_Toggles[1]->color(), light);
    window->tData.toggles[2]->SetOn(true);
    EXPECT_EQ(window->tData.text_Toggles[0]->color(), light) << "the tab left";
    EXPECT_EQ(window->tData.text_Toggles[2]->color(), dark);
}

}  // namespace
}  // namespace r47
