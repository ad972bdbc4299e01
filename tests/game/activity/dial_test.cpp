/*
 * Plays the prize wheel through its page and checks buttons, spins, history and faulty data. A
 * panel pushed by the server sets the prizes and the draws left; a draw sends one request, the
 * page spins through the answer while IsBusy holds, and the prizes end up in a history that is
 * also saved to a local file. Tests push their own panels, or step in for the server, to reach
 * cases the sample data lacks.
 */
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/dial_page.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/protobuf_local_doc.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

// Reads whether the button's graphic takes pointer hits, which is how the page turns a button off.
bool Clickable(const Handle<ButtonEffect>& button) {
    return button->node()->GetComponent<Graphic>()->raycastTarget;
}

Ref<wire::DialAward> Prize(int idx, int itemNum = 5) {
    return Share(wire::DialAward{.idx = idx, .itemId = 12, .itemNum = itemNum});
}

// The amounts rise with the index, 100 for the first to 800 for the eighth; another count than 8
// makes a wheel the page must refuse.
wire::SC_DialPanel Panel(int num, int freeNum, int awards = 8) {
    wire::SC_DialPanel panel{.bonusPool = 100, .num = num, .freeNum = freeNum};
    for (int i = 1; i <= awards; ++i) {
        panel.awards.Add(Prize(i, 100 * i));
    }
    return panel;
}

struct Dial : GameTest {
    Dial() {
        // Saved empty before the page opens, so that draws of an earlier test do not count in the
        // history.
        ProtobufLocalDoc::Save(wire::Local_DialAward_History{});
        Enter<PlayerManager, ItemManager, ActivityManager>();
        TabPageHub::Init();
        TabPageHub::Open(BusinessActivity::DialCode);
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        page = window->GetPage<DialPage>();
    }

    // Plays a draw to its end.
    void DrawOnce() {
        page->OnClickDialOne();
        Pilot::WaitUntil([this] { return !page->IsBusy; }, "the spin");
    }

    Handle<DailyActivityWindow> window;
    Handle<DialPage> page;
};

TEST_F(Dial, TheButtonsFollowTheDrawsLeftPaidAndFree) {
    ASSERT_TRUE(page);
    // Paid and free draws add up: 9 + 0 falls short of ten, 8 + 2 just reaches it, and a single
    // free draw is enough for one.
    for (const auto& [num, freeNum, one, ten] : List<std::tuple<int, int, bool, bool>>{
             {9, 0, true, false}, {8, 2, true, true}, {0, 0, false, false}, {0, 1, true, false}}) {
        Push(Panel(num, freeNum));
        EXPECT_EQ(Clickable(page->DialOneButton), one) << num << "+" << freeNum;
        EXPECT_EQ(page->redpointOne->ActiveSelf(), one) << num << "+" << freeNum;
        EXPECT_EQ(Clickable(page->DialTenButton), ten) << num << "+" << freeNum;
        EXPECT_EQ(page->redpointTen->ActiveSelf(), ten) << num << "+" << freeNum;
    }
    EXPECT_EQ(page->RemianFreeTxt->Text(), "1");
}

TEST_F(Dial, ADrawTurnsThePrizesSlotUnderThePointerAndTheNextStartsThere) {
    // Eight slots share the circle: 360 / 8 = 45 degrees.
    ASSERT_FLOAT_EQ(page->Angle(), 45);
    // Without the random part the wheel stops at the exact angle of its slot, so the angles can be
    // compared closely.
    page->AngleRandomRatio = 0;
    // The sample server's first prizes fall on slots 2 and 5.
    for (const int slot : {2, 5}) {
        DrawOnce();
        // Slot 2 stands at 90 degrees and slot 5 at 225. The second draw starts from 90 and must
        // still end at 225, not at the sum of both.
        EXPECT_NEAR(page->CurrentAngle(), 45.0F * slot, 0.02F) << slot;
        EXPECT_NEAR(page->RotatorParent->LocalEulerAngles().z, 45.0F * slot, 0.05F);
        for (int i = 0; i < page->SelectedSymbol.Count(); ++i) {
            EXPECT_EQ(page->SelectedSymbol[i]->ActiveSelf(), i == slot);
        }
        // Slots count from 0 and the prizes' idx from 1.
        EXPECT_EQ(page->_historyAwards->Last()->idx, slot + 1);
    }
}

TEST_F(Dial, OnlyTheFirstPrizeOfASingleDrawIsPlayedAndOneWithoutASlotIsStillGranted) {
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_DialDraw>()) {
            // Other requests are left to the sample server; true marks the draw as answered here.
            return false;
        }
        session.Push(wire::SC_DialDraw{.idx = {Prize(99, 7), Prize(3)}});
        return true;
    });
    DrawOnce();
    // Two prizes came back for a single draw, yet one is recorded, and it is the first although
    // the wheel has no slot 99.
    ASSERT_EQ(page->_historyAwards->Count(), 1);
    EXPECT_EQ(page->_historyAwards->Last()->idx, 99);
    for (const Handle<Node>& mark : page->SelectedSymbol) {
        EXPECT_FALSE(mark->ActiveSelf()) << "no slot of its own";
    }
}

TEST_F(Dial, ASecondTapDuringASpinSendsNothingAndAPanelWaitsForTheSpin) {
    page->OnClickDialTen();
    Settle();
    ASSERT_TRUE(page->IsBusy);
    EXPECT_FALSE(page->AllowExit());
    page->OnClickDialOne();
    Pilot::Expect("\"Finish what you are doing on this page first.\"");
    Push(Panel(40, 0));
    EXPECT_NE(page->RemianTxt->Text(), "40") << "shown after the spin";
    Pilot::WaitUntil([this] { return !page->IsBusy; }, "ten spins");
    Settle();
    EXPECT_EQ(page->RemianTxt->Text(), "40");
    // One request covers all ten spins, and the refused tap added none.
    EXPECT_EQ(Sent<wire::CS_DialDraw>().Count(), 1);
    EXPECT_EQ(page->_historyAwards->Count(), 10);
}

TEST_F(Dial, TenDrawsCutShortByTheWindowsClosingStillRecordEveryPrize) {
    page->OnClickDialTen();
    Settle();
    Pilot::Wait(5);
    ASSERT_TRUE(page->IsBusy);
    const int shown = page->_historyAwards->Count();
    // Makes sure the window closes in the middle of the series; with all ten shown there would be
    // nothing left to catch up on.
    ASSERT_LT(shown, 10);
    // As a change of scene closes it, without asking.
    window->FinishWindow();
    Pilot::Wait(1);
    EXPECT_FALSE(page->IsBusy);
    EXPECT_EQ(page->_historyAwards->Count(), 10);
    EXPECT_EQ(ProtobufLocalDoc::Load<wire::Local_DialAward_History>()->awards.Count(), 10);
    // The item tips must be on again after the cut, or later gains elsewhere would go unannounced.
    EXPECT_TRUE(Manager<ItemManager>().showItemTips);
}

TEST_F(Dial, AWheelOfTheWrongSizeKeepsItsPrizes) {
    const List<Ref<wire::DialAward>> before = page->Awards;
    TestLog::ExpectError("DialWindow::奖品数量必须为8 当前为7");
    Push(Panel(3, 0, 7));
    EXPECT_EQ(page->Awards, before);
    // Only the prizes are refused; the draws left are still taken from the same panel.
    EXPECT_EQ(page->RemianTxt->Text(), "3");
}

TEST_F(Dial, APrizeThatNoTableKnowsKeepsItsPlaceOnTheWheel) {
    wire::SC_DialPanel panel = Panel(3, 0);
    panel.awards[4]->itemId = 987654;
    TestLog::ExpectError("The dial's prize 987654 is not in the item table");
    Push(panel);
    ASSERT_EQ(page->Awards.Count(), 8) << "the wheel is whole";
    EXPECT_EQ(page->Awards[4]->itemId, 987654);
    // Dropping the unknown prize would move the later ones up a slot, so the last must still be
    // number 8 in the eighth place.
    EXPECT_EQ(page->Awards[7]->idx, 8);
}

TEST_F(Dial, TheFileKeepsTheNewestPrizesOldestFirst) {
    page->MaxHistoryRecordCount = 10;
    page->_historyAwards.emplace();
    for (int i = 1; i <= 12; ++i) {
        // The item number counts 1 to 12 and so marks the age, while i % 8 + 1 keeps idx within
        // the wheel's 1 to 8.
        page->_historyAwards->Add(Prize(i % 8 + 1, i));
    }
    page->SaveHistory();
    const Ref<wire::Local_DialAward_History> saved =
        ProtobufLocalDoc::Load<wire::Local_DialAward_History>();
    ASSERT_EQ(saved->awards.Count(), 10);
    // Of twelve prizes with room for ten, numbers 1 and 2 are dropped from the front.
    EXPECT_EQ(saved->awards[0]->itemNum, 3);
    EXPECT_EQ(saved->awards.Last()->itemNum, 12);
    page->LoadHistory();
    // Loading replaces what the page holds: ten, not the saved ten on top of those in memory.
    EXPECT_EQ(page->_historyAwards->Count(), 10);
}

}  // namespace
}  // namespace r47
