// The lord's treasure materials window and the rows of his treasure list, against the sandbox:
// what each shows for the bag and the treasure's state, and what it sends.
#include "config/tables/equipment.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/forge/treasure_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/treasure_bag.h"
#include "game/forge/windows/treasure_forging.h"
#include "game/forge/windows/treasure_main.h"
#include "net/wire/equipment.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

constexpr int Shard = 4701;     // green; three make a fragment
constexpr int Fragment = 4702;  // blue; breaks into two shards

TreasureManager& Treasures() { return Manager<TreasureManager>(); }
// Reads the client's own bag, not the server's, so a change made through the sandbox shows here
// only once it has reached the client.
int Held(int itemId) { return Manager<ItemManager>().GetItemNumByConfigId(itemId); }

// Enters the game with an empty stock of treasure materials. Each test grants what it needs, opens
// a window through a helper and compares the widgets, the requests sent and the bag. The later
// fixtures build on this one and rely on the same empty start.
struct TreasureWindows : GameTest {
    // Without the sample's materials, which each test gives as it needs.
    TreasureWindows() {
        Enter<PlayerManager, ItemManager, TreasureManager>();
        // Exact counts further down depend on starting from zero: seven shards granted and six
        // spent must leave one, with no remainder from the sample.
        EXPECT_TRUE(sandbox::Spend(Session(), {{Shard, 10}, {Fragment, 4}}));
        Settle();
        // Awaited so that the reply is in before a test body runs; the tests read treasureDic and
        // posDic straight away without asking again.
        Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    }

    // Settling after the grant lets the client take in the new items; a window opened at once
    // could otherwise still count the old bag.
    static void Give(int itemId, int count) {
        sandbox::Grant(Session(), {{itemId, count}});
        Settle();
    }

    // Opens the materials window for one grade and mode. The toggle is set before ShowUI, so the
    // list and the slider are made for the wanted mode at once. Setting one toggle is enough, as
    // turning one on turns the other off. The step gives the window a frame before it is read.
    static Handle<TreasureBag> Bag(int grade, bool compose) {
        const Handle<TreasureBag> bag = UIManager::Instance().OpenWindow<TreasureBag>(PopUp);
        (compose ? bag->ui.toggle_hecheng : bag->ui.toggle_fenjie)->SetOn(true);
        bag->ShowUI(grade);
        Pilot::Step();
        return bag;
    }

    // Plays the server's part: pushes a treasure of this id and grade as owned, then returns the
    // manager's entry for it. Tests that alter the result alter what the manager holds.
    static Ref<TreasureClientData> Treasure(int id, int grade) {
        Push(wire::SC_PlayerTreasure{.treasure =
                                         Share(wire::PlayerTreasure{.id = id, .grade = grade})});
        return Treasures().treasureDic.GetOr(id);
    }

    // True when the slider and its button can be used. The panel being visible is not enough,
    // since the notice that says why nothing can be done may be up in it.
    static bool Operating(const Handle<TreasureBag>& bag) {
        return bag->ui.obj_RightBottom->ActiveSelf() && !bag->ui.obj_empty->ActiveSelf();
    }
};

TEST_F(TreasureWindows, AGradeWithoutMaterialsSaysSoForTheChosenMode) {
    for (const auto& [compose, notice] : List<std::pair<bool, std::string>>{
             {true, "You hold no material of this grade to compose."},
             {false, "You hold no material of this grade to break down."}}) {
        const Handle<TreasureBag> bag = Bag(3, compose);
        EXPECT_TRUE(bag->ui.obj_listEmpty->ActiveSelf());
        EXPECT_FALSE(bag->Selected());
        EXPECT_FALSE(bag->ui.obj_RBSelect->ActiveSelf());
        EXPECT_FALSE(bag->ui.obj_RBLine->ActiveSelf());
        EXPECT_FALSE(Operating(bag));
        EXPECT_EQ(bag->ui.text_notic->Text(), notice) << compose;
        // Closed so that the next mode starts from a newly opened window and not from the state
        // this pass left.
        bag->FinishWindow();
    }
}

// Traces one composition from start to end: 7 / 3 gives 2 with 1 over, so the slider starts at its
// most, 2, and spends 6. Sending that leaves 7 - 6 = 1 shard and adds 2 fragments.
TEST_F(TreasureWindows, ComposingOffersWholeCompositionsAndCountsTheMaterialsNeeded) {
    Give(Shard, 7);
    const Handle<TreasureBag> bag = Bag(3, true);
    ASSERT_TRUE(bag->Selected());
    EXPECT_EQ(bag->Selected()->data->ItemDefine()->id, Shard);
    EXPECT_FALSE(bag->ui.obj_listEmpty->ActiveSelf());
    ASSERT_TRUE(Operating(bag));
    EXPECT_EQ(bag->ui.text_name->Text(), "Tally shard");
    // Seven held, three to one: two at most, and two are offered.
    EXPECT_EQ(bag->ui.slier->Min(), 1);
    EXPECT_EQ(bag->ui.slier->Max(), 2);
    EXPECT_EQ(bag->ui.slier->Num.Value(), 2);
    EXPECT_EQ(bag->ui.slier->NumInput->Text(), "2");
    // Before the slash stands the slider's count times three, after it the number held. So moving
    // the slider turns 6/7 into 3/7 while the 7 stays.
    EXPECT_EQ(bag->ui.tbi_current.text_tip->Text(), "<color=#67d940>6</color>/7");
    EXPECT_EQ(bag->ui.tbi_next.text_tip->Text(), "2");
    EXPECT_EQ(bag->ui.text_odds->Text(), "Chance 100%");
    EXPECT_EQ(bag->ui.text_RBtip->Text(), "3 Green make one Blue.");
    EXPECT_TRUE(bag->ui.btn_hecheng->ActiveSelf());
    EXPECT_FALSE(bag->ui.btn_fenjie->ActiveSelf());
    // Minus goes no lower than one, plus no higher than the most.
    bag->ui.slier->OnLeftButtonClick();
    // The first press went from 2 to 1; this one would reach 0 and has to be stopped by the
    // minimum.
    bag->ui.slier->OnLeftButtonClick();
    EXPECT_EQ(bag->ui.slier->Num.Value(), 1);
    EXPECT_EQ(bag->ui.tbi_current.text_tip->Text(), "<color=#67d940>3</color>/7");
    EXPECT_EQ(bag->ui.tbi_next.text_tip->Text(), "1");
    bag->ui.slier->OnRightButtonClick();
    bag->ui.slier->OnRightButtonClick();
    EXPECT_EQ(bag->ui.slier->Num.Value(), 2);
    // The count goes out with the kind of operation; the list is made again from the bag.
    Pilot::Await(bag->OnClick_Hecheng());
    // A single request in the list also shows that moving the slider sent nothing by itself.
    const List<Ref<wire::CS_PlayerTreasureMake>> sent = Sent<wire::CS_PlayerTreasureMake>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->itemId, Shard);
    EXPECT_EQ(sent[0]->num, 2);
    // Composing goes out as type 0 and breaking down as type 1, in the same message.
    EXPECT_EQ(sent[0]->type, 0);
    EXPECT_EQ(Held(Shard), 1);
    EXPECT_EQ(Held(Fragment), 2);
    // One left is short of a composition: nothing to send.
    EXPECT_EQ(bag->Selected()->data->ItemNumer(), 1);
    EXPECT_FALSE(Operating(bag));
    EXPECT_EQ(bag->ui.text_notic->Text(), "You hold too few to compose one.");
}

// Follows the numbers the other way: 4 fragments yield 4 * 2 = 8 shards. With the slider at 3 the
// yield is 6, so the shards go from 4 to 10 and one fragment remains, which makes the new maximum
// 1.
TEST_F(TreasureWindows, BreakingDownShowsTheYieldAndStopsAtTheLowestGrade) {
    Give(Shard, 4);
    Give(Fragment, 4);
    const Handle<TreasureBag> bag = Bag(5, false);
    ASSERT_TRUE(Operating(bag));
    EXPECT_EQ(bag->ui.slier->Max(), 4);
    // The two cells swap their parts in this mode: the lower grade shows the yield alone, and the
    // higher grade shows how many are used out of those held.
    EXPECT_EQ(bag->ui.tbi_current.text_tip->Text(), "8");
    EXPECT_EQ(bag->ui.tbi_next.text_tip->Text(), "<color=#67d940>4</color>/4");
    EXPECT_EQ(bag->ui.text_RBtip->Text(), "One Blue breaks into 2 Green.");
    EXPECT_FALSE(bag->ui.btn_hecheng->ActiveSelf());
    EXPECT_TRUE(bag->ui.btn_fenjie->ActiveSelf());
    bag->ui.slier->OnLeftButtonClick();
    EXPECT_EQ(bag->ui.tbi_current.text_tip->Text(), "6");
    Pilot::Await(bag->OnClick_Fenjie());
    const List<Ref<wire::CS_PlayerTreasureMake>> sent = Sent<wire::CS_PlayerTreasureMake>();
    ASSERT_EQ(sent.Count(), 1);
    // The number sent counts the fragments to break, not the shards gained from them.
    EXPECT_EQ(sent[0]->num, 3);
    EXPECT_EQ(sent[0]->type, 1);
    EXPECT_EQ(Held(Shard), 10);
    EXPECT_EQ(bag->ui.slier->Max(), 1);
    // Switched to composing, the one fragment left is short of a composition.
    bag->ui.toggle_hecheng->SetOn(true);
    EXPECT_FALSE(bag->ui.toggle_fenjie->IsOn());
    EXPECT_FALSE(Operating(bag));
    EXPECT_EQ(bag->ui.text_notic->Text(), "You hold too few to compose one.");
    // The shards, of the lowest grade shown, break no further.
    bag->ui.toggle_fenjie->SetOn(true);
    // Moves the open window to another grade and keeps the mode. Ten shards are held by now, so
    // the notice can only come from the grade and not from a shortage.
    bag->ChangeGrade(3);
    EXPECT_EQ(bag->Selected()->data->ItemDefine()->id, Shard);
    EXPECT_FALSE(Operating(bag));
    EXPECT_EQ(bag->ui.text_notic->Text(), "Materials of the lowest grade break down no further.");
}

// Each case has a selected material but no possible operation. Two shards are one short of three,
// shards have no grade below them, and the material granted at grade 7 has none above it.
TEST_F(TreasureWindows, WhereNothingCanBeDoneTheNoticeSaysWhy) {
    Give(Shard, 2);
    Give(4703, 1);
    for (const auto& [grade, compose, notice] : List<std::tuple<int, bool, std::string>>{
             {3, true, "You hold too few to compose one."},
             {3, false, "Materials of the lowest grade break down no further."},
             {7, true, "Materials of the highest grade compose no further."}}) {
        const Handle<TreasureBag> bag = Bag(grade, compose);
        // Unlike a grade without materials, there is something to select here, so the selection
        // part stays up and only the operation gives way to the notice.
        EXPECT_TRUE(bag->Selected()) << grade;
        EXPECT_TRUE(bag->ui.obj_RBSelect->ActiveSelf());
        EXPECT_FALSE(Operating(bag));
        EXPECT_EQ(bag->ui.text_notic->Text(), notice) << grade << compose;
        bag->FinishWindow();
    }
    // A single composition is offered, and the field shows it.
    Give(Shard, 1);
    const Handle<TreasureBag> bag = Bag(3, true);
    EXPECT_TRUE(Operating(bag));
    EXPECT_EQ(bag->ui.slier->Max(), 1);
    EXPECT_EQ(bag->ui.slier->NumInput->Text(), "1");
}

// Six shards offer two compositions, but the server has one left when the click arrives. The
// window must keep its count and its figures instead of showing a result that did not happen.
TEST_F(TreasureWindows, ARefusedOperationLeavesTheWindowAsItWas) {
    Give(Shard, 6);
    const Handle<TreasureBag> bag = Bag(3, true);
    // Spent behind the window's back: the server finds too few.
    EXPECT_TRUE(sandbox::Spend(Session(), {{Shard, 5}}));
    Pilot::Await(bag->OnClick_Hecheng());
    // One request went out, so the refusal came from the server and not from a check in the
    // window.
    EXPECT_EQ(Sent<wire::CS_PlayerTreasureMake>().Count(), 1);
    EXPECT_EQ(bag->ui.slier->Num.Value(), 2);
    // Still the figures from the opening: 2 * 3 = 6 of the 6 held then.
    EXPECT_EQ(bag->ui.tbi_current.text_tip->Text(), "<color=#67d940>6</color>/6");
}

// --- the rows of the treasure list ------------------------------------------------------------

struct TreasureRows : TreasureWindows {
    // Gives a real row of the treasure window, filled with the wanted treasure. It borrows the
    // first row the list has made, so the list needs at least one entry; without one the result is
    // null, and callers assert on it before use.
    static Handle<TreasureItem> Row(const Ref<TreasureClientData>& data,
                                    const List<int>& filter = {}) {
        const Handle<TreasureMain> window = UIManager::Instance().OpenWindow<TreasureMain>();
        window->ShowUI(0);
        Pilot::Step();
        const List<Handle<TreasureItem>> rows =
            window->ui.listView->node()->GetComponentsInChildren<TreasureItem>();
        // EXPECT with a return, since ASSERT can only be used in functions that return void.
        EXPECT_FALSE(rows.IsEmpty());
        if (rows.IsEmpty()) {
            return nullptr;
        }
        // Overwrites whatever the list had put in this row, so a test need not care how the list
        // is sorted.
        rows[0]->SetItemData(data, 0, filter);
        return rows[0];
    }

    // Which of take off, wear, advance and forge show.
    static std::string Buttons(const Handle<TreasureItem>& row) {
        std::string shown;
        // The names are joined in a fixed order, each with a space after it. Comparing the whole
        // string therefore also fails when a button shows that should not.
        for (const auto& [button, name] :
             List<std::pair<Handle<Node>, std::string>>{{row->btn_xiexia, "off "},
                                                        {row->btn_chuandai, "wear "},
                                                        {row->btn_jinjie, "advance "},
                                                        {row->btn_duanzao, "forge "}}) {
            if (button->ActiveSelf()) {
                shown += name;
            }
        }
        return shown;
    }
};

// Takes one row through the states by setting it again with other treasures, so whatever an
// earlier state showed must be hidden by the next.
TEST_F(TreasureRows, TheButtonsAndStateFollowTheTreasuresState) {
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    const Ref<TreasureClientData> seal = Treasures().treasureDic.GetOr(2);
    const Handle<TreasureItem> row = Row(tally);
    ASSERT_TRUE(row);
    // Worn, with a grade above it.
    EXPECT_EQ(Buttons(row), "off advance ");
    EXPECT_EQ(row->text_state->Text(), "Worn");
    EXPECT_EQ(row->text_name->Text(), "<color=#67d940>Tiger tally</color>");
    EXPECT_EQ(row->text_lv->Text(), "<color=#7795bc>Wear at Lv.1</color>");
    // Not forged and short of shards; then with them.
    row->SetItemData(seal, 1, {});
    // The forge button shows with or without the shards. What they change is the state text, from
    // empty to "Can be forged".
    EXPECT_EQ(Buttons(row), "forge ");
    EXPECT_EQ(row->text_state->Text(), "");
    Give(Shard, 4);
    row->SetItemData(seal, 1, {});
    EXPECT_EQ(Buttons(row), "forge ");
    EXPECT_EQ(row->text_state->Text(), "Can be forged");
    // Owned and not worn.
    row->SetItemData(Treasure(3, 5), 2, {});
    EXPECT_EQ(Buttons(row), "wear advance ");
    EXPECT_EQ(row->text_state->Text(), "<color=#17ecff>Permanent</color>");
    // Worn at the top: only taken off.
    TestLog::ExpectError("找不到对应的配置3 13 -1");
    const Ref<TreasureClientData> top = Treasure(3, 13);
    ASSERT_EQ(top->NextGrade, -1);
    // With the tally's definition and id this entry passes for the treasure worn, which state()
    // confirms before the row is set. NextGrade stays -1, so the advance button goes and only
    // taking off is left.
    top->define = Treasures().treasureDic.GetOr(1)->define;
    top->treasure.id = 1;
    EXPECT_EQ(top->state(), 1);
    row->SetItemData(top, 2, {});
    EXPECT_EQ(Buttons(row), "off ");
}

TEST_F(TreasureRows, ALevelAboveTheLordsIsRedAndCannotBeWorn) {
    const Ref<TreasureClientData> mirror = Treasure(3, 5);
    // A copy of the definition, so the level of 99 reaches this one entry and not the row of the
    // loaded table. Owned and not worn, the mirror would otherwise show "wear advance ".
    auto row = Share(*mirror->define);
    row->dressLv = 99;
    mirror->define = row;
    const Handle<TreasureItem> cell = Row(mirror);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text_lv->Text(), "<color=#de4646>Wear at Lv.99</color>");
    EXPECT_EQ(Buttons(cell), "advance ");
}

TEST_F(TreasureRows, AGradeWithoutAGlowRemovesTheOneBefore) {
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    const Handle<TreasureItem> row = Row(tally);
    ASSERT_TRUE(row);
    Pilot::Step();
    // The count with the glow in place, taken after a step so that the row is complete. It must
    // fall by exactly one for the plain grade and come back to the same number, so no glow is left
    // over or added twice.
    const int glowing = row->img_iconbg->node()->ChildCount();
    // A grade of no quality row: no frame either.
    TestLog::ExpectError("找不到品质为2图标的背景图片");
    // Expected twice, as setting the row once with this grade logs the same error two times.
    TestLog::ExpectError("找不到品质为2图标的背景图片");
    auto plain = Share(*tally->define);
    plain->grade = 2;
    // A separate entry around the same treasure. The tally's own entry keeps its definition and
    // can be shown again below to bring the glow back.
    const auto shown = New<TreasureClientData>(tally->treasure);
    shown->define = plain;
    row->SetItemData(shown, 0, {});
    Pilot::Step();
    EXPECT_EQ(row->img_iconbg->node()->ChildCount(), glowing - 1);
    row->SetItemData(tally, 0, {});
    Pilot::Step();
    EXPECT_EQ(row->img_iconbg->node()->ChildCount(), glowing);
}

TEST_F(TreasureRows, OnlyTheAdditionsFilteredOnAreGreen) {
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    // The three lists run in parallel, one index for each addition. Both additions use the same
    // description, so their titles differ only by the colour, and with the filter {2} just the
    // second, of type 2, gets it.
    tally->addTypeList = {1, 2};
    tally->addDescIdList = {tally->addDescIdList[0], tally->addDescIdList[0]};
    tally->addValueList = {"5.00%", "30"};
    const Handle<TreasureItem> row = Row(tally, {2});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->addArray[0].text_title->Text(), "Attack of all troops");
    EXPECT_EQ(row->addArray[1].text_title->Text(), "<color=#67D940>Attack of all troops</color>");
    EXPECT_EQ(row->addArray[1].text_value->Text(), "+30");
    row->SetItemData(Treasures().treasureDic.GetOr(2), 1, {2});
    // The seal has one addition, so the second line that the tally filled has to be hidden and not
    // keep its old text.
    EXPECT_TRUE(row->addArray[0].obj_->ActiveSelf());
    EXPECT_FALSE(row->addArray[1].obj_->ActiveSelf());
}

TEST_F(TreasureRows, WearingAndTakingOffAskTheServerAndAdvancingOpensTheNextGrade) {
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    const Handle<TreasureItem> row = Row(tally);
    ASSERT_TRUE(row);
    List<bool> told;
    // Registered with the row as its owner. The flag tells the direction: false for taking off,
    // true for wearing, in the order of the clicks.
    Treasures().action_UpdateTreasureList.Add(
        row, [&](Ref<TreasureClientData>, bool add) { told.Add(add); });
    Pilot::Await(row->OnClick_Xiexia());
    EXPECT_EQ(Sent<wire::CS_PlayerTreasureDress>().Last()->id, 1);
    // An id of 0 in posDic stands for a slot with nothing worn.
    EXPECT_EQ(Treasures().posDic.GetOr(1).id, 0);
    Pilot::Await(row->OnClick_Chuandai());
    EXPECT_EQ(Treasures().posDic.GetOr(1).id, 1);
    EXPECT_EQ(told, (List<bool>{false, true}));
    // The seal is not owned: refused, and nobody is told.
    row->SetItemData(Treasures().treasureDic.GetOr(2), 1, {});
    Pilot::Await(row->OnClick_Chuandai());
    EXPECT_EQ(told.Count(), 2);
    // The buttons act on the treasure last set, so the tally must be back in the row before
    // advancing.
    row->SetItemData(tally, 0, {});
    row->OnClick_Jinjie();
    const Handle<TreasureForging> forging = UIManager::Instance().FindWindow<TreasureForging>();
    ASSERT_TRUE(forging);
    // The forging window opens at the grade to be reached, not at the one the tally has.
    EXPECT_EQ(forging->mGrade, 5);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// --- the treasure window's slots and list --------------------------------------------------------

struct TreasureSlots : TreasureWindows {
    static Handle<TreasureMain> Open() {
        const Handle<TreasureMain> window = UIManager::Instance().OpenWindow<TreasureMain>();
        window->ShowUI(0);
        Pilot::Step();
        return window;
    }

    // The ids in the order of the window's own list, after its filter and sorting, so both can be
    // checked without reading the rows.
    static List<int> Listed(const Handle<TreasureMain>& window) {
        return window->currentList.Select(
            [](const Ref<TreasureClientData>& treasure) { return treasure->treasure.id; });
    }
};

TEST_F(TreasureSlots, ALockedSlotSaysWhatItWaitsFor) {
    // The array counts from 0 and the slots from 1, so index 2 is slot 3.
    const Handle<TEquipSelect> slot = Open()->ui.equipArray[2];
    const Ref<PlayerTreasurePosDefine> row =
        TabtoyLoaderExtension::ToPlayerTreasurePosDefine.Find(3);
    ASSERT_TRUE(row);
    // A copy by value, written back after the loop, because the loop edits the loaded table's own
    // row. The loop uses EXPECT only: an ASSERT would leave the test early and the edited row
    // would stay for later tests.
    const PlayerTreasurePosDefine kept = *row;
    // The requirements of a slot, in the order they are checked; only the first one not met is
    // named. Level 30 against 22 hides the palace and VIP demands behind it, then 15 against no
    // palace, then VIP 9 against 4. With all of them met and the slot still closed, it "Opens
    // soon".
    struct Case {
        int lock, playerLv, hallLv, vipLv;
        std::string tip;
    };
    // The lord is at level 22 and VIP 4; no palace is known here.
    for (const Case& c : List<Case>{{1, 0, 0, 0, "This slot does not open."},
                                    {0, 30, 15, 9, "Opens at lord level 30"},
                                    {0, 1, 15, 9, "Opens at palace level 15"},
                                    {0, 1, 0, 9, "Opens at VIP 9"},
                                    {0, 1, 0, 0, "Opens soon"}}) {
        row->lock = c.lock;
        row->playerLv = c.playerLv;
        row->hallLv = c.hallLv;
        row->vipLv = c.vipLv;
        slot->SetData(wire::PlayerTreasurePos{.pos = 3, .state = 0});
        EXPECT_TRUE(slot->img_lock->ActiveSelf());
        EXPECT_EQ(slot->text_tip->Text(), c.tip);
    }
    *row = kept;
    // No record at all: never.
    slot->SetData(std::nullopt);
    EXPECT_EQ(slot->text_tip->Text(), "This slot does not open.");
    // Open, and a treasure of the slot is owned and not worn: marked.
    Treasure(3, 5);
    // The same widget now stands for slot 1, where the mirror belongs. UIPos is changed before
    // SetData so that both name the same slot when the mark is worked out.
    slot->UIPos = 1;
    slot->SetData(wire::PlayerTreasurePos{.pos = 1, .state = 1});
    EXPECT_FALSE(slot->img_lock->ActiveSelf());
    EXPECT_TRUE(slot->img_redpoint->ActiveSelf());
}

TEST_F(TreasureSlots, EachOrderPutsItsKindOfTreasureFirst) {
    // Slot 1: the worn tally, and the mirror, not owned but with its shards held.
    Give(Shard, 2);
    const Handle<TreasureMain> window = Open();
    // State 2 is a treasure not owned whose shards are held, which is what the next order puts
    // first.
    ASSERT_EQ(Treasures().treasureDic.GetOr(3)->state(), 2);
    EXPECT_EQ(Listed(window), (List<int>{1, 3}));
    window->ui.toggle_create->SetOn(true);
    EXPECT_EQ(Listed(window), (List<int>{3, 1}));
    // Owned and wearable: first when wearable treasures go first.
    Treasure(3, 5);
    // Turned off before the other goes on, so each order is seen alone. With both off, the worn
    // tally leads again.
    window->ui.toggle_create->SetOn(false);
    window->ui.toggle_dress->SetOn(true);
    EXPECT_EQ(Listed(window), (List<int>{3, 1}));
    window->ui.toggle_dress->SetOn(false);
    EXPECT_EQ(Listed(window), (List<int>{1, 3}));
}

TEST_F(TreasureSlots, TheFilterHoldsOneKindAtMostAndClosingLetsAllBack) {
    const Handle<TreasureMain> window = Open();
    window->OnClick_Shaixuan();
    const Handle<TM_ShaixuanPanel> filter = window->ui.panel_shaixuan;
    ASSERT_TRUE(filter->node()->ActiveSelf());
    EXPECT_EQ(filter->currentList, (List<int>{1, 2}));
    // Looks the cell up anew at each call and gives null when no cell has that kind, hence the
    // assertion on both before they are used.
    const auto option = [&](int kind) {
        return filter->node()->GetComponentsInChildren<TM_SPItem>().Find(
            [&](const Handle<TM_SPItem>& cell) { return cell->addid == kind; });
    };
    ASSERT_TRUE(option(1) && option(2));
    EXPECT_EQ(option(2)->text_label->Text(), "Defence of the city ");
    // The tally and the mirror of slot 1 add attack only.
    option(2)->toggle->SetOn(true);
    EXPECT_TRUE(Listed(window).IsEmpty());
    // The second kind is still on here; choosing the first has to replace it and not join it, so
    // the list returns to two treasures.
    option(1)->toggle->SetOn(true);
    EXPECT_EQ(filter->templist, List<int>{1});
    EXPECT_FALSE(option(2)->toggle->IsOn());
    EXPECT_EQ(Listed(window).Count(), 2);
    option(1)->toggle->SetOn(false);
    EXPECT_TRUE(filter->templist.IsEmpty());
    // Chosen again so that closing has a filter to clear. With nothing chosen, the checks below
    // would hold without the close doing anything.
    option(2)->toggle->SetOn(true);
    filter->OnClick_Close();
    EXPECT_FALSE(filter->node()->ActiveSelf());
    EXPECT_TRUE(window->buffTypeList.IsEmpty());
    EXPECT_EQ(Listed(window).Count(), 2);
}

}  // namespace
}  // namespace r47
