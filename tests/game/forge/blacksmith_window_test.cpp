// The blacksmith's window against the sandbox's sample account.
#include "game/forge/windows/blacksmith_window.h"

#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_one_key_window.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {
namespace {

ItemManager& Items() { return Manager<ItemManager>(); }
BlackSmithManager& Smith() { return Manager<BlackSmithManager>(); }

struct Smithy : GameTest {
    Smithy() { Enter<PlayerManager, HeroTrainManager, ItemManager, BlackSmithManager>(); }

    // Steps once after opening, so that tests look at the window after a step and not straight
    // after the call that opened it.
    static Handle<BlackSmithWindow> Open() {
        const Handle<BlackSmithWindow> window =
            UIManager::Instance().OpenWindow<BlackSmithWindow>();
        Pilot::Step();
        return window;
    }
};

TEST_F(Smithy, MakingAtOnceAddsOneToTheDroppedFraction) {
    const float perGold = TabtoyLoader::GlobalConfig()->timeToWorth /
                          UIUtils::GetValueByID(static_cast<int>(wire::ItemResType::Gold));
    // 20 seconds a gold in the sample: 600 s cost 30 and one more, 590 s 29.5 dropped and one.
    ASSERT_FLOAT_EQ(perGold, 0.05F);
    // This differs from rounding up as GoldForSeconds does: 600 × 0.05 is exactly 30, which
    // rounding up would leave at 30, while here it becomes 31. For 590 seconds, 29.5 gives 30
    // either way.
    EXPECT_EQ(BlackSmithWindow::MakeGoldPrice(600), 31);
    EXPECT_EQ(BlackSmithWindow::MakeGoldPrice(590), 30);
}

TEST_F(Smithy, TheTabsFollowTheLordsLevelAndTheFirstIsChosen) {
    const Handle<BlackSmithWindow> window = Open();
    ASSERT_EQ(window->Toggles().Count(), 5);
    EXPECT_EQ(window->SelectedBlackSmithType(), BlackSmithType::Make);
    EXPECT_EQ(window->LeftData().Count(), 3);
    EXPECT_EQ(window->SelectedEquipIndex(), 0);
    // Scrap and copper for the first recipe, what is held against what is needed.
    ASSERT_EQ(window->ItemRow().Count(), 2);
    EXPECT_EQ(window->ItemRow()[0].NeedNum, 20);
    EXPECT_EQ(window->ItemRow()[0].Num, Items().GetItemNumByConfigId(3007));
    // The window is closed before the level changes and opened again after it, so the second count
    // is taken from tabs set up for level 4.
    window->FinishWindow();

    Push(wire::SC_PlayerBaseInfo{.playerData = Share(wire::PlayerData{.id = 1, .playerLevel = 4})});
    const Handle<BlackSmithWindow> again = Open();
    EXPECT_EQ(again->Toggles().Count(), 2);
}

TEST_F(Smithy, TheSelectionKeepsItsPlaceAndClampsWhenTheListShrinks) {
    const Handle<BlackSmithWindow> window = Open();
    window->SetSelectedBlackSmithType(BlackSmithType::TakeOpart);
    const int count = window->LeftData().Count();
    // At least three entries are needed for the check to mean something: the place after the
    // deletion is then 1 or more and cannot be mistaken for a selection that was reset to 0.
    ASSERT_GE(count, 3);
    window->SetSelectedEquipIndex(count - 1);
    // The id is taken now because the entry is gone from the list once the deletion has been
    // handled.
    const std::int64_t last = window->GetSelectedEquip()->Item->id;
    // The selected place was the last one, count - 1, which lies past the end of the shortened
    // list. It moves to the new last entry: with three entries, from 2 to 1.
    Push(wire::SC_ItemDelete{.itemId = last});
    EXPECT_EQ(window->LeftData().Count(), count - 1);
    EXPECT_EQ(window->SelectedEquipIndex(), count - 2);
    // The same tab again keeps the place; another tab starts from the top.
    window->SetSelectedBlackSmithType(BlackSmithType::TakeOpart);
    EXPECT_EQ(window->SelectedEquipIndex(), count - 2);
    window->SetSelectedBlackSmithType(BlackSmithType::Reciycling);
    EXPECT_EQ(window->SelectedEquipIndex(), 0);
}

TEST_F(Smithy, ASocketsLockTurnsWhileItsOpeningCostIsHeld) {
    const Handle<BlackSmithWindow> window = Open();
    // Chooses the gem tab again on every call, so the sockets are shown anew from what is held
    // now. Inactive socket views are left out, and the result has one answer for each active one.
    const auto turning = [&] {
        window->SetSelectedBlackSmithType(BlackSmithType::Gem);
        Pilot::Step();
        return window->View.HoleParent->node()
            ->GetComponentsInChildren<EquipHoleView>()
            .Where([](const Handle<EquipHoleView>& hole) { return hole->node()->ActiveSelf(); })
            .Select([](const Handle<EquipHoleView>& hole) {
                return hole->LockRotateView->AnimationEnabled();
            });
    };
    // Drills and copper for both sockets of the first piece; then no drill at all.
    EXPECT_EQ(turning(), (List<bool>{true, true}));
    // Takes every drill and leaves the copper alone, so the missing drills are what stops both
    // locks.
    EXPECT_TRUE(sandbox::Spend(Session(), {{4403, Items().GetItemNumByConfigId(4403)}}));
    Settle();
    EXPECT_EQ(turning(), (List<bool>{false, false}));
}

TEST_F(Smithy, TakingApartGivesTheWorthOfTheAttributes) {
    // Built by hand with three attributes so that each share of the sum can be checked: 5.5 from
    // key 1, 10 from key 6 and 0 from key 502.
    const auto piece = New<ItemBase>(
        9, Share(wire::SC_ItemAddUpdate{
               .id = 9,
               .modelId = 40105,
               .count = 1,
               .equip = Share(
                   wire::EquipInfo{.props = {Share(wire::Propertys{.key = 1, .value = 11}),
                                             Share(wire::Propertys{.key = 6, .value = 100}),
                                             Share(wire::Propertys{.key = 502, .value = 900})}})}));
    // 11 × 0.5 + 100 × 0.1, and power is worth nothing.
    EXPECT_FLOAT_EQ(BlackSmithWindow::TakeApartWorth(piece), 15.5F);
    const Handle<BlackSmithWindow> window = Open();
    window->SetSelectedBlackSmithType(BlackSmithType::TakeOpart);
    const Ref<ItemBase> shown = window->GetSelectedEquip()->Item;
    ASSERT_EQ(window->ItemRow().Count(), 1);
    EXPECT_EQ(window->ItemRow()[0].ItemDefine->id, TabtoyLoader::GlobalConfig()->equipCutGet);
    // The row shows whole units: the fraction is dropped, so a worth of 15.5 would be shown as 15.
    EXPECT_EQ(window->ItemRow()[0].Num, static_cast<int>(BlackSmithWindow::TakeApartWorth(shown)));
}

TEST_F(Smithy, ComposingNeedsMoreThanTheResourceItUses) {
    const Handle<BlackSmithWindow> window = Open();
    const int copper = Items().GetItemNumByConfigId(12);
    Pilot::Await(window->ComposeItem(4101, 2, 2000, 1000, true, 12));
    Pilot::Expect("~\"You need more Copper\"");
    // The shortage is answered by the window itself before a request goes out. It also means that
    // the last request read below can only come from the second call.
    EXPECT_TRUE(Sent<wire::CS_ItemMake>().IsEmpty());
    Pilot::Await(window->ComposeItem(4101, 1, copper, 1000, false, 12));
    EXPECT_EQ(Sent<wire::CS_ItemMake>().Last()->mode, 1);
    // Twelve fragments, ten to a sword: one iron sword more.
    EXPECT_EQ(Items().GetItemNumByConfigId(4101), 2);
}

TEST_F(Smithy, AJobCountsDownOnTheDeviceAndASecondIsRefused) {
    // Set before the job starts, so that its start and the two readings of the time left compared
    // below share one time.
    Time::UseManualClock(1'719'835'200'000);
    const Handle<BlackSmithWindow> window = Open();
    EXPECT_TRUE(Pilot::Await(Smith().MakeEquip(1, false)));
    Pilot::Step();
    const Handle<BlackSmithInMakingItem> making = window->View.BlackSmithInMakingItem;
    ASSERT_TRUE(making->node()->ActiveSelf());
    EXPECT_EQ(making->State(), BlackSmithInMakingItem::InMakeingState::InTiming);
    // Two seconds more than the job has left.
    EXPECT_EQ(making->NeedTime(),
              BlackSmithManager::GetNeedTimeSecond(*Smith().GetInMakeItemMakeData()) + 2);
    // With the two extra seconds taken off, the job itself has at least 29 seconds left.
    EXPECT_GE(making->NeedTime(), 31);
    // The first job is still running, since the clock has not been moved; that is why a second
    // recipe is turned down.
    EXPECT_FALSE(Pilot::Await(Smith().MakeEquip(2, false)));
    Pilot::Expect("\"That did not work.\"");
}

// Finishing a making for gold asks its price first; on the yes it is sent with exactly that gold
// held and refused with a word for a gold less.
TEST_F(Smithy, FinishingAMakingForGoldAsksAndWantsTheGold) {
    // With the clock held still the price cannot fall between working it out here and the question
    // shown in each of the three attempts.
    Time::UseManualClock(1'719'835'200'000);
    Open();
    ASSERT_TRUE(Pilot::Await(Smith().MakeEquip(1, false)));
    // A copy, not a look into the queue: it is passed to all three attempts, and its id is still
    // needed after the job has been finished.
    const ItemMakeEntity making = *Smith().GetInMakeItemMakeData();
    const int price =
        *BlackSmithManager::GoldForSeconds(BlackSmithManager::GetNeedTimeSecond(making));
    // The first attempt holds one gold less than the price, so a price of zero would ask for a
    // negative amount.
    ASSERT_GT(price, 0);
    // Spends or grants the difference so that exactly the wanted gold is held, then lets the
    // change settle before the next attempt.
    const auto holdGold = [&](int gold) {
        const int held = UIUtils::GetItemNumByConfigId(10);
        if (held > gold) {
            ASSERT_TRUE(sandbox::Spend(Session(), {{10, held - gold}}));
        } else if (held < gold) {
            sandbox::Grant(Session(), {{10, gold - held}});
        }
        Settle();
    };
    // Collects what the callback reports. It stays empty through the refusal and the cancel, so a
    // caller hears nothing in those cases, not even false.
    List<bool> ended;
    // Runs one whole attempt: the request, the question with its price, the tapped answer, and the
    // settling that lets its effects show.
    const auto speedUp = [&](std::string_view answer) {
        Smith().SpeedUp(making, Unowned([&](bool done) { ended.Add(done); }));
        Pilot::Expect(Format(R"(MsgWindow/"Spend {0} gold?")", price));
        Pilot::Tap(Format(R"(MsgWindow/"{0}")", answer));
        Settle();
    };
    // The question comes first even when the gold is short; the refusal appears only after the
    // yes.
    holdGold(price - 1);
    speedUp("Confirm");
    Pilot::Expect(R"("Not enough gold.")");
    holdGold(price);
    // The full price is held by now, so it is the cancel and not a lack of gold that keeps the
    // request back.
    speedUp("Cancel");
    // Covers both attempts so far: neither the refused yes nor the cancel has sent anything.
    EXPECT_TRUE(Sent<wire::CS_ItemMakeSpeed>().IsEmpty());
    EXPECT_TRUE(ended.IsEmpty());

    speedUp("Confirm");
    // The callback answers later than the tap, so the test waits for it before looking at what was
    // sent and reported.
    Pilot::WaitUntil([&] { return !ended.IsEmpty(); }, "the making to be finished");
    const List<Ref<wire::CS_ItemMakeSpeed>> sent = Sent<wire::CS_ItemMakeSpeed>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->generateId, making.ItemMakeData->generateId);
    EXPECT_EQ(ended, List<bool>{true});
}

TEST_F(Smithy, OnlyGreenGearThatWasWorkedOnIsWorthRecycling) {
    // Builds a loose piece that the item manager does not hold. A gem of 0 adds no socket entry at
    // all; any other value sits in position 1.
    const auto piece = [](int modelId, int level, int qhLevel, int gem) {
        auto equip = Share(wire::EquipInfo{.level = level, .qhLevel = qhLevel});
        if (gem) {
            equip->gems.Add(Share(wire::EquipCellBean{.pos = 1, .valId = gem}));
        }
        return New<ItemBase>(1, Share(wire::SC_ItemAddUpdate{
                                    .id = 1, .modelId = modelId, .count = 1, .equip = equip}));
    };
    // The first row is an untouched piece of model 40103, which is not worth it. A gem, a level of
    // 2 or a strengthening of 2 is each enough alone; a strengthening of 1 counts as untouched.
    // Model 40105 is worth it without any of these.
    const struct {
        int modelId, level, qhLevel, gem;
        bool worth;
    } cases[] = {{40103, 1, 1, 0, false},
                 {40103, 1, 1, 4211, true},
                 {40103, 2, 0, 0, true},
                 {40103, 1, 2, 0, true},
                 {40105, 1, 0, 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(EquipOneKeyItem::CanRecycle(piece(c.modelId, c.level, c.qhLevel, c.gem)), c.worth)
            << c.modelId << " " << c.level << " " << c.qhLevel << " " << c.gem;
    }
}

TEST_F(Smithy, TheOneKeyWindowSendsTheTickedGradesInRowOrderAndHoldsTheSmithyBack) {
    const Handle<BlackSmithWindow> smithy = Open();
    const Handle<EquipOneKeyWindow> window =
        UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp);
    // The first argument chooses hero fragments over equipment. The smithy passed last has its
    // refreshing blocked while this window is open; the second window further down passes null and
    // holds nothing back.
    window->Show(false, true, smithy);
    EXPECT_TRUE(smithy->refreshBlock);
    ASSERT_EQ(window->Rows().Count(), 4);
    // Row 3 is ticked before row 1, yet the grades go out as 3 and 7: the list is gathered by
    // walking the rows, not in the order of the clicks.
    window->Rows()[3]->OnClick();
    window->Rows()[1]->OnClick();
    // The task is kept instead of awaited at once because it waits for the message box. Awaiting
    // it here would hold the test before the tap that answers the box.
    const Task<> confirm = window->OnCofirmClick();
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Await(confirm);
    EXPECT_EQ(Sent<wire::CS_ItemCut>().Last()->grade, (List<int>{3, 7}));
    EXPECT_EQ(Sent<wire::CS_ItemCut>().Last()->type, 1) << "equipment";
    window->FinishWindow();
    // The block is lifted as the window goes, which the test gives two steps before it looks.
    Pilot::Step(2);
    EXPECT_FALSE(smithy->refreshBlock);
    // Of hero fragments the lord has none that are white: that row cannot be ticked.
    const Handle<EquipOneKeyWindow> heroes =
        UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp);
    heroes->Show(true, true, nullptr);
    EXPECT_EQ(heroes->Rows()[0]->Count(), 0);
    heroes->Rows()[0]->OnClick();
    EXPECT_FALSE(heroes->Rows()[0]->IsSelect);
    // The row counts the pieces held of both models together, not the number of different models.
    EXPECT_EQ(heroes->Rows()[3]->Count(), Manager<ItemManager>().GetItemNumByConfigId(5001) +
                                              Manager<ItemManager>().GetItemNumByConfigId(5002));
    // Hero fragments go as their own kind, 0.
    heroes->Rows()[3]->OnClick();
    const Task<> cut = heroes->OnCofirmClick();
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Await(cut);
    EXPECT_EQ(Sent<wire::CS_ItemCut>().Last()->type, 0) << "hero fragments";
    // One grade alone is sent, which also shows that the click on the empty row added nothing.
    EXPECT_EQ(Sent<wire::CS_ItemCut>().Last()->grade, (List<int>{heroes->Rows()[3]->Grade}));
}

}  // namespace
}  // namespace r47
