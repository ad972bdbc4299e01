// The mirror of the lord's treasures: the panel, the pushes and the queries of the treasure
// windows.
#include "game/common/forge/treasure_manager.h"

#include "config/tables/equipment.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/treasure_combined.h"
#include "game/forge/windows/treasure_forging.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

TreasureManager& Treasures() { return Manager<TreasureManager>(); }

// Grade 0 stands for a treasure not owned yet, and a time other than 0 for one being forged.
Ref<wire::PlayerTreasure> Treasure(int id, int grade, std::int64_t time = 0) {
    return Share(wire::PlayerTreasure{.id = id, .grade = grade, .time = time});
}

struct LordTreasures : GameTest {
    // Without the sample's treasure materials, which the tests give as they need.
    LordTreasures() {
        Enter<PlayerManager, ItemManager, TreasureManager>();
        // Takes the materials away on the server, and the Settle after it brings the client's item
        // counts in line before a test starts.
        EXPECT_TRUE(sandbox::Spend(Session(), {{4701, 10}, {4702, 4}}));
        Settle();
    }

    // On the server's side, which pushes the change.
    static void Give(int itemId, int count) {
        sandbox::Grant(Session(), {{itemId, count}});
        // Lets the push arrive before returning, so callers can read the new state on the next
        // line.
        Settle();
    }
};

TEST_F(LordTreasures, ThePanelIsAskedForUntilOneHasComeEvenAfterAPush) {
    // A treasure pushed first is no panel: the slots are still unknown.
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(2, 3)});
    EXPECT_TRUE(Treasures().posDic.IsEmpty());
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel()));
    // The pushed treasure had already filled one record, yet the request went out: having some
    // records does not count as having the panel.
    EXPECT_EQ(Sent<wire::CS_PlayerTreasurePanel>().Count(), 1);
    ASSERT_EQ(Treasures().posDic.Count(), 4);
    EXPECT_EQ(Treasures().posDic.GetOr(1).id, 1);
    EXPECT_EQ(Treasures().posDic.GetOr(4).state, 0);
    // The panel's record replaced the pushed one.
    EXPECT_EQ(Treasures().treasureDic.GetOr(2)->treasure.grade, 0);
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel()));
    // The second call says yes from what is already there, so the count of sent requests stays at
    // 1.
    EXPECT_EQ(Sent<wire::CS_PlayerTreasurePanel>().Count(), 1);
}

TEST_F(LordTreasures, StatesFollowSlotsGradesAndMaterials) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    // Held across the changes below: state() has to answer from the present materials, not from
    // those at the time of the lookup.
    const Ref<TreasureClientData> seal = Treasures().treasureDic.GetOr(2);
    EXPECT_EQ(tally->state(), 1);
    EXPECT_EQ(tally->NextGrade, 5);
    EXPECT_TRUE(tally->Showjinjie());
    // Not owned: the row of the grade after the lowest, and short of shards.
    EXPECT_EQ(seal->NextGrade, 3);
    EXPECT_EQ(seal->define->grade, 3);
    EXPECT_EQ(seal->state(), 4);
    EXPECT_FALSE(Treasures().CanGetNew());
    Give(4701, 4);
    // Four shards are enough for grade 3, which moves the seal from 4, short of material, to 2.
    EXPECT_EQ(seal->state(), 2);
    EXPECT_TRUE(Treasures().CanGetNew());
    EXPECT_EQ(Treasures().GetForgingState(2, 3), 0);
    // Grade 5 is out of reach while the seal has not passed 3, whatever the materials.
    EXPECT_EQ(Treasures().GetForgingState(2, 5), 3);
    // The tally stands at grade 3 and goes to 5 next, so the four calls cover a grade already
    // passed, the present one, the next one and one too far ahead.
    EXPECT_EQ(Treasures().GetForgingState(1, 1), 4);
    EXPECT_EQ(Treasures().GetForgingState(1, 3), 2);
    EXPECT_EQ(Treasures().GetForgingState(1, 5), 5);
    EXPECT_EQ(Treasures().GetForgingState(1, 7), 3);
    // The time alone marks the forge as running: the grade stays 0, but the state of grade 3 turns
    // to 1 and the treasure becomes the one GetForgingData returns.
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(2, 0, 1'000)});
    EXPECT_EQ(Treasures().GetForgingState(2, 3), 1);
    EXPECT_EQ(Treasures().GetForgingData()->treasure.id, 2);
    // The highest grade goes no further; the sample has no row for it.
    TestLog::ExpectError("找不到对应的配置3 13 -1");
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(3, 13)});
    // -1 means that no grade follows, and callers must not take it for a grade to look up.
    EXPECT_EQ(Treasures().treasureDic.GetOr(3)->NextGrade, -1);
    EXPECT_FALSE(Treasures().treasureDic.GetOr(3)->NextCanGet());
}

TEST_F(LordTreasures, ABetterUnwornTreasureOfASlotIsWorthWearing) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    EXPECT_FALSE(Treasures().CanDressHight());
    // The mirror of slot 1, owned at blue beside the blue tally that is worn: no better.
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(3, 3)});
    EXPECT_FALSE(Treasures().CanDressHight());
    // Grade 5 beats the worn treasure's 3 in the same slot, which makes the difference to the push
    // before.
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(3, 5)});
    EXPECT_TRUE(Treasures().CanDressHight());
    EXPECT_EQ(Treasures().GetTreasuresByPos(1).Count(), 2);
    EXPECT_EQ(Treasures().GetTreasureNumById(3, 5), 1);
    // The second push replaced the record of treasure 3 instead of adding one, and the count asks
    // for the exact grade.
    EXPECT_EQ(Treasures().GetTreasureNumById(3, 3), 0);
}

TEST_F(LordTreasures, BuffsAreOneATypeAndThoseNotNamedAreLocked) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    // Keyed by type, not by buff, so several buffs of a type share one entry.
    ASSERT_EQ(Treasures().buffDic.Count(), 2);
    ASSERT_TRUE(Treasures().buffDic.Find(1));
    EXPECT_FALSE(Treasures().buffDic.Find(1)->locked);
    const List<TreasureBuffClientData> list = Treasures().bufflist();
    EXPECT_EQ(list[0].id, 1);
    EXPECT_TRUE(list[1].locked);
    EXPECT_EQ(list[1].id, 3);
    EXPECT_EQ(list[0].per, (List<IntPair>{{1, 500}}));
    Push(wire::SC_PlayerTreasureBuff{
        .buff = {Share(wire::PlayerTreasureBuff{.id = 1, .use = 1, .time = 9'000}),
                 Share(wire::PlayerTreasureBuff{.id = 2, .time = 0})},
        .addValue = {Share(wire::TreasureAddValue{.addType = 1, .perValue = 500})}});
    // Buffs 1 and 2 are of the same type, and the later one in the push takes the entry. The 9000
    // of the first therefore no longer shows in the time below.
    EXPECT_EQ(Treasures().buffDic.Find(1)->id, 2);
    EXPECT_EQ(Treasures().GetBuffTime(), 0);
    EXPECT_EQ(Treasures().addDic.GetOr(1).perValue, 500);
    // The push is the full list, not a change to it: an empty one locks each type and clears the
    // added values.
    Push(wire::SC_PlayerTreasureBuff{});
    EXPECT_TRUE(
        Treasures().bufflist().All([](const TreasureBuffClientData& buff) { return buff.locked; }));
    EXPECT_TRUE(Treasures().addDic.IsEmpty());
}

TEST_F(LordTreasures, AdditionsShowScaledOrPlainValues) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    const Ref<TreasureClientData> tally = Treasures().treasureDic.GetOr(1);
    EXPECT_EQ(tally->addValueList, List<std::string>{"5.00%"});
    EXPECT_EQ(tally->addTypeList, List<int>{1});
    EXPECT_EQ(Treasures().treasureDic.GetOr(2)->addValueList, List<std::string>{"100"});
    // The numbers are the treasure, its grade and the grade looked up: treasure 7 at grade 0 would
    // go to 3, for which there is no row.
    TestLog::ExpectError("找不到对应的配置7 0 3");
    Push(wire::SC_PlayerTreasure{.treasure = Treasure(7, 0)});
    // The record is kept even without a row, so whoever reads define has to allow for null.
    EXPECT_FALSE(Treasures().treasureDic.GetOr(7)->define);
}

TEST_F(LordTreasures, TheRequestsAnswerTheServersYesAndItsPushesFollow) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    // Treasure 1 is already worn, so the same request takes it off and leaves slot 1 with id 0.
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasureDress(1)));
    EXPECT_EQ(Treasures().posDic.GetOr(1).id, 0);
    // Not owned, so not worn: refused with a code of the server's own.
    EXPECT_FALSE(Pilot::Await(Treasures().Send_CS_PlayerTreasureDress(2)));
    Give(4701, 4);
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasureUp(2, 0)));
    EXPECT_GT(Treasures().treasureDic.GetOr(2)->treasure.time, 0);
    // Sent again while the forge runs, the request calls it off, and the time goes back to 0.
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasureUp(2, 0)));
    EXPECT_EQ(Treasures().treasureDic.GetOr(2)->treasure.time, 0);
    EXPECT_FALSE(Pilot::Await(Treasures().Send_CS_PlayerTreasureMake(4703, 1, 0)));
    Give(4702, 3);
    // The request names the material that is used up, not the item that is made: 4702 goes in and
    // one 4703 comes out.
    EXPECT_TRUE(Pilot::Await(Treasures().Send_CS_PlayerTreasureMake(4702, 1, 0)));
    EXPECT_EQ(Manager<ItemManager>().GetItemNumByConfigId(4703), 1);
}

TEST_F(LordTreasures, TheForgingCountdownStopsWhenTheForgeIsCalledOff) {
    // A gold for 20 seconds, the fraction rounded up.
    EXPECT_EQ(TreasureForging::GoldFor(600), 30);
    EXPECT_EQ(TreasureForging::GoldFor(601), 31);
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    // Without the shards the forging button would have nothing to start.
    Give(4701, 4);
    const Handle<TreasureForging> window = UIManager::Instance().OpenWindow<TreasureForging>(PopUp);
    window->ShowUI(2, 3);
    EXPECT_TRUE(window->ui.btn_duanzao->node()->ActiveSelf());
    EXPECT_FALSE(window->CountingDown());
    Pilot::Await(window->OnClick_Forging());
    EXPECT_TRUE(window->ui.obj_progress->ActiveSelf());
    EXPECT_TRUE(window->CountingDown());
    // Called off from elsewhere: the next tick finds no forge and stops, without the effect.
    Pilot::Await(Treasures().Send_CS_PlayerTreasureUp(2, 0));
    // Long enough for the countdown to tick once and notice that the forge is gone.
    Pilot::Wait(1.5F);
    EXPECT_FALSE(window->CountingDown());
    EXPECT_FALSE(window->ui.obj_progress->ActiveSelf());
    EXPECT_FALSE(window->ui.obj_eff->ActiveSelf());
    // Another grade shows what stands before it.
    window->ChangeGrade(7);
    // The seal is back at grade 0 with 3 as its next, so 7 has grades before it that are still
    // missing.
    EXPECT_EQ(window->ui.text_notic->Text(), "Forge the grades before this one first.");
}

TEST_F(LordTreasures, AGuardPutInForceShowsItsTimeAtOnce) {
    Pilot::Await(Treasures().Send_CS_PlayerTreasurePanel());
    // The buff is named, so it is unlocked, but use is left out, so it is not yet in force. Its
    // added value is 250 of the 500 needed.
    Push(wire::SC_PlayerTreasureBuff{
        .buff = {Share(wire::PlayerTreasureBuff{.id = 1})},
        .addValue = {Share(wire::TreasureAddValue{.addType = 1, .perValue = 250})}});
    const Handle<TreasureCombined> window = UIManager::Instance().OpenWindow<TreasureCombined>();
    window->ShowUI();
    Pilot::Step();
    const TreasureCombined::TCAddInfo& need = window->ui.addArray[0];
    EXPECT_EQ(need.text_desc->Text(), "Attack of all troops 5.00%");
    // Values of this kind are ten-thousandths: 250 reads as 2.50% and 500 as 5.00%. As the need is
    // not met, the mark below stays hidden.
    EXPECT_EQ(need.text_value->Text(), "(2.50%<color=#C1C3C3>/5.00%</color>)");
    EXPECT_FALSE(need.img_gou->ActiveSelf());
    // The buff has a single addition, so the second row of the window is not used.
    EXPECT_FALSE(window->ui.addArray[1].obj->ActiveSelf());
    EXPECT_TRUE(window->ui.btn_SHCC->ActiveSelf());
    EXPECT_FALSE(window->ui.obj_time->ActiveSelf());
    // The list is made anew after the yes, and the detail with it.
    Pilot::Await(window->OnClick_Shouhu());
    Pilot::Step();
    // The time and the button change places: once the guard is in force, there is nothing left to
    // press.
    EXPECT_TRUE(window->ui.obj_time->ActiveSelf());
    EXPECT_FALSE(window->ui.btn_SHCC->ActiveSelf());
    EXPECT_NE(window->ui.text_time->Text(), "");
}

}  // namespace
}  // namespace r47
