/*
 * These tests drive the county town's army window from the server's answer to the orders it sends
 * back. An answer given to CountyManager::Re_CityDefInfo opens or refreshes WorldCountyWindow,
 * whose rows come from BuildArmyData: own armies first, then stationed ones, then free places.
 * Clicks on the window are called as methods, and what they send is read back by message type
 * through Sent. The first two tests need no managers, while the rest use the County fixture, which
 * enters them before a town is answered.
 */
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/soldier.h"
#include "game/world/county/county_manager.h"
#include "game/world/county/world_county_window.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using DataType = CountyArmyData::DataType;

// Only the hero is required. With the defaults a slot has 0 of 0 soldiers, which is enough for
// tests that look only at which places are taken.
Ref<wire::SysArmyGroupInfo> Slot(int heroId, int soldNum = 0, int soldNumMax = 0, int soldId = 0) {
    return Share(wire::SysArmyGroupInfo{
        .heroId = heroId, .soldId = soldId, .soldNum = soldNum, .soldNumMax = soldNumMax});
}

// armyId is the number of the place the army stands under, so it also decides which numbers are
// left free.
Ref<wire::DispatchArmyInfo> Dispatched(int armyId, List<Ref<wire::SysArmyGroupInfo>> slots) {
    return Share(wire::DispatchArmyInfo{.armyId = armyId, .power = 100, .sold = std::move(slots)});
}

List<int> Ids(const List<Ref<CountyArmyData>>& rows) {
    return rows.Select([](const Ref<CountyArmyData>& row) { return row->armyId; });
}

// The 3 given to BuildArmyData is the number of stationing places. Own armies keep their ids 7 and
// 8 and use up no place; the army under 1 takes one, so 2 and 3 follow as free rows of the Player
// type.
TEST(CountyArmyList, ListsOwnArmiesThenStationedOnesThenFreePlacesUnderUnusedNumbers) {
    const wire::SC_SysArmyDef town{
        .cityid = 3001,
        .armyRobot = {Share(wire::SysArmyInfo{.armyId = 7, .sold = {Slot(1003)}}),
                      Share(wire::SysArmyInfo{.armyId = 8})},
        .armyDispatch = {Dispatched(1, {Slot(1008), Slot(1010), Slot(1004)})}};
    const List<Ref<CountyArmyData>> rows = WorldCountyWindow::BuildArmyData(town, 3);
    EXPECT_EQ(Ids(rows), (List<int>{7, 8, 1, 2, 3}));
    EXPECT_EQ(rows.Select([](const auto& row) { return row->dataType; }),
              (List<DataType>{DataType::Robot, DataType::Robot, DataType::Player, DataType::Player,
                              DataType::Player}));
    // A stationed army fills up to five places; an own army's slots stay as they came.
    EXPECT_EQ(rows[2]->soldierInfo.Count(), 5);
    // Three slots came, so indexes 3 and 4 are null padding. Code that walks a stationed army's
    // slots has to expect nulls.
    EXPECT_EQ(rows[2]->soldierInfo[3], nullptr);
    EXPECT_EQ(rows[0]->soldierInfo.Count(), 1);
    EXPECT_TRUE(rows[3]->soldierInfo.IsEmpty());
    EXPECT_FALSE(rows[3]->HoldsArmy());

    // With the first place recalled and the others held, the free place is the first, not a
    // number that an army stands under.
    for (const auto& [held, expected] : List<std::pair<List<int>, List<int>>>{
             {{2, 3}, {2, 3, 1}}, {{3}, {3, 1, 2}}, {{}, {1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}}) {
        // Held places come first in the order of the answer and unused numbers follow in ascending
        // order: with only 3 held, the rows are 3, 1, 2. Numbering free rows by position instead
        // would give 2 and 3 here, and 3 would stand twice.
        wire::SC_SysArmyDef answer{.cityid = 3001};
        for (const int slot : held) {
            answer.armyDispatch.Add(Dispatched(slot, {Slot(1003)}));
        }
        EXPECT_EQ(Ids(WorldCountyWindow::BuildArmyData(answer, 3)), expected);
    }
}

// HoldsArmy goes by the first slot alone: a hero in the second slot does not count until index 0
// is filled too.
TEST(CountyArmyList, AnArmyWhoseFirstSlotIsEmptyIsAFreePlace) {
    CountyArmyData row{.soldierInfo = {nullptr, Slot(1003)}};
    EXPECT_FALSE(row.HoldsArmy());
    row.soldierInfo[0] = Slot(1004);
    EXPECT_TRUE(row.HoldsArmy());
}

struct County : GameTest {
    County() { Enter<PlayerManager, HeroTrainManager, SoldierManager, CountyManager>(); }

    // One own army and one stationed army, both with armyId 1, so an id alone does not tell the
    // rows apart. In the window's armyDatas, index 0 is the own army, index 1 the stationed one,
    // and the free places start at index 2. A new object is built on each call, so a test may
    // change its town freely.
    static Ref<wire::SC_SysArmyDef> Town(int cityId = 3001) {
        return Share(wire::SC_SysArmyDef{
            .cityid = cityId,
            .armyRobot = {Share(wire::SysArmyInfo{
                .armyId = 1,
                .xiaohao = {Share(wire::Xiaohao{.itemId = 13, .itemNum = 800}),
                            Share(wire::Xiaohao{.itemId = 14, .itemNum = 600})},
                .sold = {Slot(1003, 1000, 1000, 101), Slot(1004, 500, 500, 201)}})},
            .armyDispatch = {Dispatched(1, {Slot(1008, 300, 600, 101)})}});
    }

    // The handle tests false when no such window is open, which is how a refused opening is
    // checked.
    static Handle<WorldCountyWindow> Shown() {
        return UIManager::Instance().FindWindow<WorldCountyWindow>();
    }
};

TEST_F(County, OpensOnlyForCountyTownsAndOrdersGoToTheTownShown) {
    CountyManager& county = Manager<CountyManager>();
    county.OpenCityDef(4001);
    const List<Ref<wire::CS_SysArmyDef>> asked = Sent<wire::CS_SysArmyDef>();
    ASSERT_EQ(asked.Count(), 1);
    EXPECT_EQ(asked[0]->cityId, 4001);
    // A small city's answer opens nothing.
    county.Re_CityDefInfo(Town(4001));
    EXPECT_FALSE(Shown());

    // The town shown comes from the answer and not from the request: 4001 was asked for, yet the
    // answer for 3002 opens the window and sets cityId.
    county.Re_CityDefInfo(Town(3002));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(county.cityId, 3002);
    Shown()->OnClick_PowerUP();
    const List<Ref<wire::CS_SysArmyMake>> orders = Sent<wire::CS_SysArmyMake>();
    ASSERT_EQ(orders.Count(), 1);
    EXPECT_EQ(orders[0]->cityid, 3002);
    // Strengthening is oper 2. Army 1 is the first row, which a newly opened window has selected
    // without a click.
    EXPECT_EQ(orders[0]->oper, 2);
    EXPECT_EQ(orders[0]->armyId, 1);
}

TEST_F(County, ADispatchSendsThePresentSlotsInOrderAndNoneRecalls) {
    CountyManager& county = Manager<CountyManager>();
    // Dispatches carry the manager's cityId, so setting it directly is enough here and no window
    // has to be open.
    county.cityId = 3001;
    county.Send_Dispatch(2, {Slot(1003, 5), nullptr, Slot(1004, 6), nullptr, nullptr});
    county.Send_Dispatch(3);
    const List<Ref<wire::CS_DispatchArmyMake>> sent = Sent<wire::CS_DispatchArmyMake>();
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent[0]->armyId, 2);
    EXPECT_EQ(sent[0]->cityid, 3001);
    // The nulls at indexes 1, 3 and 4 are dropped and the two heroes keep their order, so the
    // message holds no gaps.
    EXPECT_EQ(sent[0]->armyDispatch.Select([](const auto& slot) { return slot->heroId; }),
              (List<int>{1003, 1004}));
    // A dispatch without slots is still sent, and its empty list is what recalls army 3.
    EXPECT_TRUE(sent[1]->armyDispatch.IsEmpty());
}

TEST_F(County, ShowsTheOwnArmysCostsByResourceAndRefusesARecruitmentOfFullRanks) {
    Manager<CountyManager>().Re_CityDefInfo(Town());
    const Handle<WorldCountyWindow> window = Shown();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->ui.infoPanel->ActiveSelf());
    // Each label is picked by item id: 14 fills wood with 600 and 13 fills food with 800, though
    // 13 comes first in the answer. A resource the army does not cost reads 0 and not blank.
    EXPECT_EQ(window->infoPanel.wood->Text(), "600");
    EXPECT_EQ(window->infoPanel.food->Text(), "800");
    EXPECT_EQ(window->infoPanel.iron->Text(), "0");
    EXPECT_EQ(window->infoPanel.stone->Text(), "0");
    // Both slots are full, 1000 of 1000 and 500 of 500, so each kind of recruitment stops at a
    // message and sends nothing.
    window->OnClick_Recruit();
    window->OnClcik_GoldRecruit();
    EXPECT_TRUE(Sent<wire::CS_SysArmyMake>().IsEmpty());
    Pilot::Expect("\"Every general of this army already leads all the soldiers he can.\"");

    // One slot short of its ranks lets both recruitments go.
    window->curArmyData->soldierInfo[1]->soldNum = 499;
    window->OnClick_Recruit();
    window->OnClcik_GoldRecruit();
    // Plain recruitment is oper 0 and recruitment for gold is oper 1, in the order of the clicks.
    EXPECT_EQ(Sent<wire::CS_SysArmyMake>().Select([](const auto& order) { return order->oper; }),
              (List<int>{0, 1}));
}

// A town whose armies name a hero or a soldier that no table knows says each once, as the server's
// error, and opens with their places shown without them.
TEST_F(County, WhatNoTableKnowsOfTheTownsArmiesIsSaidOnceAndLeftOut) {
    // The answer below provokes errors on purpose, so they must be allowed before it is handed
    // over.
    TestLog::AllowErrors();
    const Ref<wire::SC_SysArmyDef> town = Town();
    // Hero -3 appears three times across both armies and soldier 7777 twice, which shows that each
    // unknown id is reported once and not once per slot.
    town->armyRobot[0]->sold = {Slot(-3, 10, 10, 7777), Slot(1004, 500, 500, 201),
                                Slot(-3, 10, 10, 7777)};
    town->armyDispatch[0]->sold.Add(Slot(-3, 10, 20, 101));
    Manager<CountyManager>().Re_CityDefInfo(town);
    EXPECT_EQ(TestLog::Lines(LogLevel::Error),
              (List<std::string>{"The server sent a hero that no table knows: -3",
                                 "The server sent a soldier that no table knows: 7777"}));
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
    const Handle<WorldCountyWindow> window = Shown();
    ASSERT_TRUE(window);
    Pilot::Step(2);
    const List<std::string> names =
        window->infoPanel.listView->node()->GetComponentsInChildren<CountyPowerListItem>().Select(
            [](const Handle<CountyPowerListItem>& row) { return std::string(row->name->Text()); });
    ASSERT_EQ(names.Count(), 3);
    // The unknown hero's slot still takes a row, with an empty name, so the known hero 1004 stays
    // second instead of moving up.
    EXPECT_EQ(names[0], "");
    EXPECT_THAT(names[1], testing::HasSubstr("Zhang Fei"));
    window->SelectArmyData(window->armyDatas[1]);
    Pilot::Step(2);
    EXPECT_TRUE(window->ui.btnPanel->ActiveSelf());
    // The stationed army also names hero -3. Selecting it must work and must not report the id
    // again, so the count stays at 2.
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 2);
}

TEST_F(County, KeepsTheArmyShownAcrossAnswersUntilTheWindowCloses) {
    CountyManager& county = Manager<CountyManager>();
    county.Re_CityDefInfo(Town());
    const Handle<WorldCountyWindow> window = Shown();
    window->SelectArmyData(window->armyDatas[2]);
    EXPECT_TRUE(window->ui.btnPanel->ActiveSelf());
    county.Re_CityDefInfo(Town());
    // The second answer builds new rows, so the selection has to be moved to the new row in the
    // same place. A kept reference to the old row would fail this comparison.
    EXPECT_EQ(window->curArmyData, window->armyDatas[2]);
    EXPECT_TRUE(window->curArmyData->selected);
    EXPECT_FALSE(window->armyDatas[0]->selected);
    window->OnClick_Close();
    // The closed window needs these steps to go away before the next answer; the window that
    // answer opens starts at the first row again.
    Pilot::Step(2);
    county.Re_CityDefInfo(Town());
    EXPECT_EQ(Shown()->curArmyData, Shown()->armyDatas[0]);
}

TEST_F(County, SoldiersAreCountedOutOfTheStockAndEveryHeroMustLeadSome) {
    Manager<CountyManager>().Re_CityDefInfo(Town());
    const Handle<WorldCountyWindow> window = Shown();
    // A free place: no hero, and the soldier panel is not reached without one.
    window->SelectArmyData(window->armyDatas[2]);
    window->SwitchPanel(WorldCountyWindow::HeroPanelId);
    // With no hero chosen, Next leaves the hero panel up.
    window->OnClick_Next();
    EXPECT_TRUE(window->ui.heroPanel->ActiveSelf());

    HeroTrainManager& heroes = Manager<HeroTrainManager>();
    // The hero must be idle to be chosen for a new army, so the test looks for one instead of
    // naming an id.
    const Ref<Hero> first = heroes.heroList.Find(
        [](const Ref<Hero>& hero) { return hero->dynamicData()->state == wire::HeroState::Idle; });
    ASSERT_TRUE(first);
    window->SelectHero(first);
    EXPECT_TRUE(window->IsJoin(first));
    window->OnClick_Next();
    ASSERT_TRUE(window->ui.soldierPanel->ActiveSelf());
    ASSERT_TRUE(window->curArmyInfoItem);

    // The slider ends at the smaller of the stock and what the hero can lead. A stock of 1 gives a
    // range up to 1 starting at 0, and a stock 100 above the hero's limit is cut to that limit and
    // starts at 1. The empty stock comes last on purpose: it leaves the slot with 0 soldiers for
    // the refusal below.
    const int troop = window->curArmyInfoItem->soldNumMax;
    for (const auto& [stock, most, start] :
         List<std::tuple<int, int, float>>{{1, 1, 0}, {troop + 100, troop, 1}, {0, 0, 0}}) {
        window->SelectSoldier(New<Soldier>(101, stock));
        EXPECT_EQ(window->soldierPanel.sliderPro->MaxValue(), most) << stock;
        EXPECT_EQ(window->soldierPanel.sliderPro->Value(), start) << stock;
        EXPECT_EQ(window->curArmyInfoItem->soldNum, static_cast<int>(start)) << stock;
    }
    window->OnClick_Confirm();
    Pilot::Expect("\"Give every chosen hero at least one soldier.\"");
    EXPECT_TRUE(Sent<wire::CS_DispatchArmyMake>().IsEmpty());
    window->SelectSoldier(New<Soldier>(101, 50));
    // The slider's value is cut to a whole number, not rounded: 42.7 sends 42 soldiers.
    window->OnChange_SoldierNum(42.7F);
    window->OnClick_Confirm();
    const List<Ref<wire::CS_DispatchArmyMake>> sent = Sent<wire::CS_DispatchArmyMake>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->armyId, window->curArmyData->armyId);
    ASSERT_EQ(sent[0]->armyDispatch.Count(), 1);
    EXPECT_EQ(sent[0]->armyDispatch[0]->soldNum, 42);
    EXPECT_EQ(sent[0]->armyDispatch[0]->soldId, 101);
}

TEST_F(County, ASecondSlotSeesTheStockLessWhatTheFirstWasGiven) {
    Manager<CountyManager>().Re_CityDefInfo(Town());
    const Handle<WorldCountyWindow> window = Shown();
    window->SelectArmyData(window->armyDatas[3]);
    window->SwitchPanel(WorldCountyWindow::HeroPanelId);
    const List<Ref<Hero>> idle = Manager<HeroTrainManager>().heroList.Where(
        [](const Ref<Hero>& hero) { return hero->dynamicData()->state == wire::HeroState::Idle; });
    ASSERT_GE(idle.Count(), 2);
    window->SelectHero(idle[0]);
    window->SelectHero(idle[1]);
    window->OnClick_Next();
    Pilot::Step(2);
    const Ref<Soldier> offered = window->curSoldier;
    ASSERT_TRUE(offered);
    const int stock = offered->num;
    // The minimum keeps the value in range when the hero or the stock allows fewer than 3. What
    // was really given is then read back from the slot.
    window->soldierPanel.sliderPro->SetValue(
        std::min(3.0F, window->soldierPanel.sliderPro->MaxValue()));
    const int given = window->curArmyInfoItem->soldNum;
    window->SelectArmyInfoItem(window->tempArmyInfoList[1]);
    ASSERT_TRUE(window->curSoldier);
    EXPECT_EQ(window->curSoldier->soldierId, offered->soldierId);
    // Soldiers given to the first slot are taken off the offer to the second before any order is
    // sent: with 100 in stock and 3 given, the second slot sees 97.
    EXPECT_EQ(window->curSoldier->num, stock - given);
}

}  // namespace
}  // namespace r47
