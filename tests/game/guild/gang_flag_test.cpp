/*
 * Checks what the guild castle panel shows and offers for a given castle. The rule for the level
 * bars is tested as a plain function; the rest opens the real window and hands it panel data
 * directly through Show, so a castle of any owner, level and place can be tried without a server
 * that holds it. The window reads the lord's guild and duty from the guild manager, which is why
 * the fixture enters the guild before opening it.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_flag_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The arguments are the bar's level, the castle's level, the bar's maximum and the present value.
// With a castle at level 2 and value 400, bar 1 is full at 1000, bar 2 shows 400 and bar 3 shows
// 0.
TEST(GangCastleBars, APassedLevelIsFullTheOwnShowsItsValueAndAHigherNone) {
    EXPECT_EQ(GangCastleBarValue(1, 2, 1000, 400), 1000);
    EXPECT_EQ(GangCastleBarValue(2, 2, 3000, 400), 400);
    EXPECT_EQ(GangCastleBarValue(3, 2, 5000, 400), 0);
}

struct CastleWindow : GameTest {
    CastleWindow() {
        Enter<PlayerManager, GangManager>();
        // The guild's data must have arrived before the castle window opens, hence the wait
        // between the two.
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        window = UIManager::Instance().OpenWindow<GangFlagWindow>();
    }

    void Show(Ref<wire::GangCantleBase> base) {
        window->ShowData(Share(wire::SC_GangCastlePanel{.base = std::move(base)}));
    }

    const GangFlagWindow::TransformData& Page() const { return window->data; }

    Handle<GangFlagWindow> window;
};

TEST_F(CastleWindow, WhatThePanelOffersFollowsWhoseCastleItIsAndWhereItStands) {
    ASSERT_TRUE(window);
    struct Case {
        std::int64_t gangId;
        int level;
        int x;
        bool create;
        bool move;
        bool arrows;
        bool shield;
        std::string title;
    };
    // Guild 501 is the lord's own. Without a level it can only create; with a level but at
    // position 0 it can still be moved; once placed the move button goes. Guild 777 is a
    // stranger's castle and offers nothing. In the last row a level of 9 is shown as level 3.
    for (const Case& each : List<Case>{{501, 0, 0, true, false, false, false, "No castle yet"},
                                       {501, 2, 130, false, false, true, true, "Castle, level 2"},
                                       {501, 1, 0, false, true, true, true, "Castle, level 1"},
                                       {777, 2, 90, false, false, false, false, "Castle, level 2"},
                                       {0, 9, 90, false, false, true, false, "Castle, level 3"}}) {
        Show(Share(wire::GangCantleBase{
            .level = each.level, .gangId = each.gangId, .posX = each.x, .posY = each.x}));
        EXPECT_EQ(Page().createBtn->node()->ActiveSelf(), each.create) << each.gangId << each.level;
        EXPECT_EQ(Page().moveBtn->node()->ActiveSelf(), each.move) << each.level;
        // Either arrow is enough here; which side can be turned to is left open.
        EXPECT_EQ(Page().leftBtn->node()->ActiveSelf() || Page().rightBtn->node()->ActiveSelf(),
                  each.arrows)
            << each.gangId << " " << each.level;
        EXPECT_EQ(Page().openBtn->node()->ActiveSelf(), each.shield) << each.gangId << each.level;
        EXPECT_EQ(Page().TitleTxt->Text(), each.title) << each.level;
    }
    window->ShowData(Share(wire::SC_GangCastlePanel{}));
    EXPECT_EQ(Page().TitleTxt->Text(), "No castle yet") << "a panel without its castle";
}

TEST_F(CastleWindow, AMemberWithoutTheRightSendsNoShield) {
    ASSERT_TRUE(window);
    // The push lowers the lord to duty 3 in his own guild, so the castle is his and only the right
    // is lacking.
    Push(wire::SC_GangActiveInfo{.gangId = 501, .duty = 3});
    Show(Share(wire::GangCantleBase{.level = 1, .gangId = 501, .posX = 130, .posY = 126}));
    window->OpenShield();
    window->CreateCastle();
    Pilot::Wait(1);
    // No question may open either: both calls have to stop before they ask for a confirmation.
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    EXPECT_TRUE(Sent<wire::CS_GangCastleOpenShield>().IsEmpty());
}

}  // namespace
}  // namespace r47
