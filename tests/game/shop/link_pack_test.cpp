/*
 * Drives a chain of five linked packs through its window, which shows two neighbouring packs and
 * the last one. The tests push the panel message, whose id is the last pack bought and 0 for none,
 * and read the cells straight after it. The first test walks every state by hand up to the end of
 * the chain. The second buys through the confirmation window and lets the server's own answer move
 * the cells.
 */
#include "engine/canvas/label.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/link_pack_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

LinkPackManager& Packs() { return Manager<LinkPackManager>(); }

struct LinkPacks : GameTest {
    LinkPacks() { Enter<PlayerManager, ItemManager, DropManager, LinkPackManager>(); }
};

TEST_F(LinkPacks, TheCellsFollowTheChainToItsLastPack) {
    const Handle<LinkPackWindow> window = UIManager::Instance().OpenWindow<LinkPackWindow>(PopUp);
    struct Case {
        int bought;
        int first, second;
        bool firstBuys, secondBuys, lastBuys;
        float arrowX;
    };
    // The two leading cells slide along until they hold packs 3 and 4, then stay, because pack 5
    // has a cell of its own. After 3 the buy button moves to the second cell, and after 4 to the
    // last one, where the arrow moves too.
    for (const Case& c : List<Case>{{0, 1, 2, true, false, false, -152},
                                    {1, 2, 3, true, false, false, -152},
                                    {2, 3, 4, true, false, false, -152},
                                    {3, 3, 4, false, true, false, -152},
                                    {4, 3, 4, false, false, true, 120}}) {
        Push(wire::SC_LinkPackPanel{.id = c.bought});
        const LinkPackWindow::TransformData& cells = window->tData;
        EXPECT_EQ(cells.itemFirst->currentdata->Id, c.first) << c.bought;
        EXPECT_EQ(cells.itemSecond->currentdata->Id, c.second) << c.bought;
        EXPECT_EQ(cells.itemLast->currentdata->Id, 5);
        EXPECT_EQ(cells.itemFirst->btn_Buy->ActiveSelf(), c.firstBuys) << c.bought;
        EXPECT_EQ(cells.itemSecond->btn_Buy->ActiveSelf(), c.secondBuys) << c.bought;
        EXPECT_EQ(cells.itemLast->btn_Buy->ActiveSelf(), c.lastBuys) << c.bought;
        EXPECT_EQ(cells.img_Jiantou->LocalPosition().x, c.arrowX) << c.bought;
        EXPECT_FALSE(Packs().allBuy);
    }
    // A locked pack names the one before it and hides its former price.
    Push(wire::SC_LinkPackPanel{.id = 0});
    EXPECT_EQ(window->tData.itemSecond->text_lock->Text(), "Buy Recruit's pack first");
    EXPECT_FALSE(window->tData.itemSecond->text_Parent->ActiveSelf());
    EXPECT_TRUE(window->tData.itemFirst->text_Parent->ActiveSelf());
    EXPECT_EQ(window->tData.itemLast->text_lock->Text(), "Buy Marshal's pack first");

    // The leading cells do not slide past pack 3, so with 3 bought the first cell holds a pack
    // that is already paid for and has to say so.
    Push(wire::SC_LinkPackPanel{.id = 3});
    EXPECT_EQ(window->tData.itemFirst->text_Yigoumai->Text(), "-Bought-");
    Push(wire::SC_LinkPackPanel{.id = 5});
    EXPECT_TRUE(Packs().allBuy);
    // The window closes by itself after the last purchase, so it is given time to go before it is
    // looked up.
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<LinkPackWindow>()) << "the chain has ended";
}

TEST_F(LinkPacks, APurchaseIsConfirmedAndTheServersPanelMovesTheChain) {
    const Handle<LinkPackWindow> window = UIManager::Instance().OpenWindow<LinkPackWindow>(PopUp);
    window->ShowUI();
    Settle();
    ASSERT_EQ(window->tData.itemFirst->currentdata->Id, 1);
    window->tData.itemFirst->OnBuy();
    Pilot::Expect("MsgWindow/\"Spend 60 gold on Recruit's pack?\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    EXPECT_EQ(Sent<wire::CS_LinkPackReward>().Last()->id, 1);
    // No panel is pushed here: the wait ends when the server's answer to the request has put pack
    // 2 in the first cell.
    Pilot::WaitUntil([&] { return window->tData.itemFirst->currentdata->Id == 2; }, "the chain");
}

}  // namespace
}  // namespace r47
