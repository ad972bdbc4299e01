/*
 * Checks what the world map offers for a selected cell or march and what its windows show and
 * send. Plain rules, such as the layout of buttons or the clock text, are called directly; the
 * rest run in a game session entered with the managers they need. There a test selects a cell on
 * WorldMapControl, taps a window or pushes a wire message, then reads the widgets or the requests
 * that Sent lists. Windows and answers take frames to arrive, so Pilot steps or waits stand
 * between such a cause and its check.
 */
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_item_ui.h"
#include "game/world/ops/army_speed_up_menu.h"
#include "game/world/ops/map_menu_operation.h"
#include "game/world/ops/windows/bossgard_info_window.h"
#include "game/world/ops/windows/world_deployment_window.h"
#include "game/world/ops/windows/world_map_favorite_window.h"
#include "game/world/ops/windows/world_map_menu_ui.h"
#include "game/world/ops/windows/world_map_player_info_window.h"
#include "game/world/ops/windows/world_map_search_window.h"
#include "game/world/ops/windows/world_map_small_windows.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "game/world/world_map_pushes.h"
#include "net/wire/city.h"
#include "net/wire/map_operations.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

using wire::TroopType;

TEST(WorldMapMenuUI, LaysItsButtonsOnAShallowVWithDipsForThreeAndFive) {
    // A single button sits at the middle, on the base height of -75 that the other layouts are
    // measured from.
    EXPECT_EQ(WorldMapMenuUI::Layout(1, 100), (List<Vector2>{{0, -75}}));
    EXPECT_TRUE(WorldMapMenuUI::Layout(0, 100).IsEmpty());
    // The spacing shrinks by 5% for each button: with three, 100 * 0.95^3 is about 85.74. The
    // outer two rise by that over 3.2, about 26.79, and dip by 10, so they stand near -58.21 while
    // the middle stays at -75.
    const float three = 100 * std::pow(0.95F, 3.0F);
    const List<Vector2> threeButtons = WorldMapMenuUI::Layout(3, 100);
    ASSERT_EQ(threeButtons.Count(), 3);
    EXPECT_NEAR(threeButtons[0].x, -three, 1e-3);
    EXPECT_NEAR(threeButtons[0].y, three / 3.2F - 10 - 75, 1e-3);
    EXPECT_NEAR(threeButtons[1].y, -75, 1e-3);
    const List<Vector2> five = WorldMapMenuUI::Layout(5, 100);
    // With five the step is about 77.38. Only the inner pair takes the dip of 10, standing near
    // -60.82; the outermost lie two steps out and rise by two steps over 3.2, to about -26.64.
    const float step = 100 * std::pow(0.95F, 5.0F);
    EXPECT_NEAR(five[1].y, step / 3.2F - 10 - 75, 1e-3);
    EXPECT_NEAR(five[0].y, 2 * step / 3.2F - 75, 1e-3);
    EXPECT_NEAR(five[4].x, 2 * step, 1e-3);
}

struct MapOperations : GameTest {
    MapOperations() { Enter<PlayerManager, FuncQueueManager, GangManager>(); }

    // The tests write to this record to set the lord's guild before they ask for a menu, so it has
    // to be the one that the manager itself holds.
    static Ref<wire::PlayerData> Lord() { return Manager<PlayerManager>().mPlayerData(); }

    // A drawn cell holding an object, selected on the map.
    Ref<WorldMapItem> Select(wire::SC_ViewMoveOne object) {
        auto cell = New<MapItemData>();
        // The cell takes its index from the object's own place, so the position that the menu
        // prints and the object agree.
        cell->SetIndex({object.x, object.y});
        cell->SetDynamicData(Share(object));
        auto item = New<WorldMapItem>();
        item->data = cell;
        items.Add(item);
        // Selecting goes through the control, as a tap does, so an existing menu has already
        // reacted when this returns.
        WorldMapControl::Instance().SetOldSelectItem(item);
        return item;
    }

    // Holds each selected item for the whole test, so that none depends on the map control to stay
    // alive.
    List<Ref<WorldMapItem>> items;
};

TEST_F(MapOperations, EveryOperationNumberIsBoundAndMenusKeepTheTablesOrder) {
    WorldMapMenuOperation& operations = WorldMapMenuOperation::Instance();
    // The numbers are checked one by one from 0 to 34, so a gap in the bindings is named in the
    // failure; 35 is the first number past them.
    for (int number = 0; number <= 34; ++number) {
        EXPECT_TRUE(operations.Operation(number)) << number;
    }
    EXPECT_FALSE(operations.Operation(35));
    const List<WorldMapMenuOperation::MenuData>* enemy =
        WorldMapMenuOperation::GetMenuOperationById(10011);
    ASSERT_TRUE(enemy);
    // 230012 stands before 230011 here, so a menu sorted by button id would fail.
    EXPECT_EQ(enemy->Select([](const auto& button) { return button.buttonNameId; }),
              (List<int>{230012, 230011, 230015, 230016, 216723}));
    // An unknown menu gives a null pointer, so callers have to test the result before they use it.
    EXPECT_FALSE(WorldMapMenuOperation::GetMenuOperationById(4242));
}

TEST_F(MapOperations, AMarchsMenuFollowsItsOwnerStateAndPurpose) {
    const std::int64_t own = Lord()->id;
    // Guild mates are told by the guild's name: a march of "Wei" is a mate's, one of "Wu" or of no
    // guild is a stranger's.
    Lord()->gangName = "Wei";
    struct Case {
        std::int64_t owner;
        std::string guild;
        int state;
        TroopType troop;
        int menu;
    };
    // At state 1 the purpose and the owner decide together: an escort gives 14 when it is a
    // stranger's but 1 when it is the lord's own, and a system car gives 12101 for either. At
    // state 2 the lord's gathering march gives 11 and a stranger's 1. State 8 gives 1 even for the
    // lord's march on a monster, which has menu 10 at state 1.
    const Case cases[] = {
        {own, "", 2, TroopType::ToGather, 11},
        {9, "", 2, TroopType::ToGather, 1},
        {own, "", 1, TroopType::ToMonster, 10},
        {9, "Wei", 1, TroopType::ToPlayer, 1},
        {9, "", 1, TroopType::ToEscort, 14},
        {own, "", 1, TroopType::ToEscort, 1},
        {9, "Wei", 1, TroopType::ToRobgangescort, 1},
        {9, "Wu", 1, TroopType::ToGangescort, 15},
        {own, "", 1, TroopType::GangSystemCar, 12101},
        {9, "", 1, TroopType::GangSystemCar, 12101},
        {own, "", 1, TroopType::ToYiji, 1},
        {own, "", 8, TroopType::ToMonster, 1},
    };
    for (const Case& c : cases) {
        const wire::SC_PushArmyOne march{.roleId = c.owner,
                                         .state = c.state,
                                         .roleGangName = c.guild,
                                         .troopType = static_cast<int>(c.troop)};
        EXPECT_EQ(WorldMapMenu::GetArmyMenuOrder(march), c.menu)
            << c.owner << " " << c.state << " " << static_cast<int>(c.troop);
    }
}

TEST_F(MapOperations, ASelectionShowsTheMenuOfItsKindAndOneBlinkingFrame) {
    const Handle<Node> map = Node::Create("WorldMap");
    // The frame has to exist before the first selection, because it is the selection's change that
    // opens the menu.
    const Handle<WorldMapMenu> frame = WorldMapMenu::Create(map);
    ASSERT_TRUE(frame && frame->menu);
    Select({.sceneType = 10, .id = 777, .x = 30, .y = 40, .name = "Sun Ce"});
    ASSERT_TRUE(frame->GetMenuState());
    EXPECT_EQ(frame->menu->_position->Text(), " ( 30,40 ) ");
    int shown = 0;
    for (const Handle<WorldMapMenuItem>& item : frame->menu->menuItems) {
        // The menu keeps its item nodes and switches them on as needed, so the active ones are
        // counted and not the length of the list.
        shown += item->node()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(frame->menu->_menuBg->ActiveSelf());
    EXPECT_FALSE(frame->menu->_resource->ActiveSelf());
    // A tap on another cell while the menu is shown cancels; the next one selects again.
    const wire::SC_ViewMoveOne gathering{.sceneType = 13,
                                         .id = 5,
                                         .modelId = 1,
                                         .x = 31,
                                         .y = 41,
                                         .gather = Share(wire::ViewGather{.resSurplus = 4200})};
    Select(gathering);
    // This first selection of the gathering spot only closes the city's menu; the same call below,
    // made with nothing shown, opens the spot's own.
    EXPECT_FALSE(frame->GetMenuState());
    EXPECT_FALSE(frame->IsBlinking());
    Select(gathering);
    EXPECT_TRUE(frame->IsBlinking());
    EXPECT_TRUE(frame->menu->_resource->ActiveSelf());
    // The amount is the spot's resSurplus, and its panel was hidden for the city above, so the
    // menu switches it by the kind of object.
    EXPECT_EQ(frame->menu->_resValue->Text(), "4200");
    // Selecting nothing is the other way to close: both the menu and the blinking frame go at
    // once.
    WorldMapControl::Instance().SetOldSelectItem(nullptr);
    EXPECT_FALSE(frame->GetMenuState());
    EXPECT_FALSE(frame->IsBlinking());
    // Ends the frame made by Create, so that it does not answer the selections of a later test.
    WorldMapMenu::Destroy();
}

TEST_F(MapOperations, ChecksStopAShieldedTargetAndLockedCountyTowns) {
    using Target = WorldMapMenuOperation::Target;
    const auto target = [](int sceneType, int sub, int shield) {
        return Target{.object = Share(wire::SC_ViewMoveOne{
                          .sceneType = sceneType, .sceneTypeSub = sub, .proState = shield})};
    };
    // The two checks answer in opposite senses. True from EnemyShieldCheck means that the target
    // is shielded, which stops the action; true from AtkCityUnlockCheck means that the attack is
    // open. A caller that treats them alike would let through what it should stop.
    EXPECT_TRUE(WorldMapMenuOperation::EnemyShieldCheck(target(10, 0, 1)));
    EXPECT_FALSE(WorldMapMenuOperation::EnemyShieldCheck(target(10, 0, 0)));
    // The sample lord has not yet opened the county towns' attack.
    EXPECT_FALSE(WorldMapMenuOperation::AtkCityUnlockCheck(target(11, 11003, 0)));
    EXPECT_TRUE(WorldMapMenuOperation::AtkCityUnlockCheck(target(11, 11001, 0)));
    // The subkind 11003 counts only on an object of scene type 11: the same number on type 10
    // passes, although the county towns are still locked.
    EXPECT_TRUE(WorldMapMenuOperation::AtkCityUnlockCheck(target(10, 11003, 0)));
}

// A guild's castle opens the guild's panels, which the map reaches by their jumps: the panel of
// the castle that it names, and the choice of its defenders, whose march the map sends.
TEST_F(MapOperations, ACastleOpensItsGuildsPanelAndTheChoiceOfItsDefenders) {
    // An id set only on the selected castle, so the request below can carry it only if it was read
    // from the selection.
    constexpr std::int64_t OtherGuild = 777;
    Select({.sceneType = 6,
            .id = 8,
            .x = 12,
            .y = 14,
            .castle = Share(wire::ViewGangCastle{.gangId = OtherGuild})});
    WorldMapMenuOperation::Instance().OnClick_GangCastleInfo();
    const List<Ref<wire::CS_GangCastlePanel>> asked = Sent<wire::CS_GangCastlePanel>();
    ASSERT_EQ(asked.Count(), 1);
    EXPECT_EQ(asked[0]->gangId, OtherGuild);
    // The first panel has to show before the second operation is tapped, so each panel is tied to
    // its own tap.
    Pilot::Expect("GangFlagWindow");
    WorldMapMenuOperation::Instance().OnClick_DefenceGangCastle();
    Pilot::Expect("GangFlagTeamWindow");
}

TEST_F(MapOperations, RecallFromASpotSendsTheGatheringArmyAndClearsTheSelection) {
    // The spot's id is 5 and the army's is 3, which shows which of the two the recall sends. The
    // gatherer is the lord, so the army is one that he may recall.
    Select({.sceneType = 13,
            .id = 5,
            .modelId = 1,
            .x = 31,
            .y = 41,
            .gather = Share(wire::ViewGather{.playerId = Lord()->id, .armyId = 3})});
    WorldMapMenuOperation::Instance().OnClick_Recall();
    const List<Ref<wire::CS_ArmyRecall>> sent = Sent<wire::CS_ArmyRecall>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->armyId, 3);
    // Nothing is awaited after the tap, so the selection is cleared with the sending and not with
    // the server's answer.
    EXPECT_FALSE(WorldMapControl::Instance().OldSelectItem());
}

struct SpotOperations : GameTest {
    SpotOperations() {
        Enter<PlayerManager, SoldierManager, BuildingManager, HeroTrainManager, DrillGroundManager,
              FuncQueueManager>();
    }
};

// A spot that only a higher post may gather names the post in its colour and sends no team; from
// that post on, the team is chosen.
TEST_F(SpotOperations, AGatheringSpotAboveTheLordsPostNamesThePostAndChoosesNoTeam) {
    // Resource row 1 is the one that the cell's modelId names, and post 8 is the one that its
    // condition will ask for.
    const Ref<ResourcesModelDefine> row = TabtoyLoaderExtension::ToResourceDefine.Find(1);
    const Ref<GuanZhiDefine> post = TabtoyLoaderExtension::ToGuanZhiDefine.Find(8);
    ASSERT_TRUE(row && post);
    // These rows belong to the shared tables, so their values are kept here and put back at the
    // end; other tests would otherwise read the changed ones. Condition 8 refuses a lord of post 2
    // and admits one of post 8.
    const int keptCondition = std::exchange(row->condition, 8);
    // The grade of the post picks its colour in the tip, so it is pinned to 5 for the colour code
    // checked below to hold whatever the table says.
    const int keptGrade = std::exchange(post->grade, 5);
    auto cell = New<MapItemData>();
    cell->SetIndex({31, 41});
    cell->SetDynamicData(Share(wire::SC_ViewMoveOne{.sceneType = 13, .id = 5, .modelId = 1}));
    auto item = New<WorldMapItem>();
    item->data = cell;
    WorldMapControl::Instance().SetOldSelectItem(item);
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    lord->guanzhi = 2;
    WorldMapMenuOperation::Instance().OnClick_Gather();
    const Handle<Node> tip = Pilot::Expect("~\"Chancellor or higher may gather here.\"");
    // The text is lowered first, so the colour matches however its hex letters are written.
    EXPECT_TRUE(Contains(ToLower(tip->GetComponent<Label>()->Text()), "5a9be6"))
        << tip->GetComponent<Label>()->Text();
    EXPECT_FALSE(UIManager::Instance().FindWindow<DrillGroundWindow>());
    // Post 8 equals the condition exactly: the bound is inclusive, as the tip's "or higher" says.
    lord->guanzhi = 8;
    WorldMapMenuOperation::Instance().OnClick_Gather();
    Pilot::Expect("DrillGroundWindow");
    row->condition = keptCondition;
    post->grade = keptGrade;
}

// Times are in milliseconds, and percent is the time already gone, not a share of a hundred. The
// army is always 2, the one that the queue pushed below speaks of.
Ref<wire::SC_PushArmyOne> March(int state, int percent, int allTime, int from = 10, int to = 13) {
    return Share(wire::SC_PushArmyOne{.armyId = 2,
                                      .startType = from,
                                      .endType = to,
                                      .percent = percent,
                                      .allTime = allTime,
                                      .state = state});
}

TEST_F(MapOperations, AMarchsSpeedUpCountsItsOwnCopyAndTakesTheServersNewTimes) {
    const Ref<wire::SC_PushArmyOne> march = March(1, 500, 65'500);
    const auto menu = New<ArmySpeedUpMenu>(*march);
    // Whole seconds are cut, not rounded: 65'500 ms is 65 in total, and 65'500 - 500 = 65'000 ms
    // leaves 65 as well.
    EXPECT_EQ(menu->TotalTime(), 65);
    EXPECT_EQ(menu->RemainingTime(), 65);
    // Changing the march after the menu was made must not reach it: if it shared the object, only
    // about 5 seconds would remain.
    march->percent = 60'000;
    EXPECT_EQ(menu->RemainingTime(), 65);
    Pilot::Wait(1.5F);
    // 65 seconds less the 1.5 waited leave about 63.5, shown as 63, so the menu counts by itself
    // without news from the server.
    EXPECT_EQ(menu->RemainingTime(), 63);
    EXPECT_EQ(menu->ProductName(), "Marching");
    EXPECT_EQ(ArmySpeedUpMenu(*March(2, 0, 1000)).ProductName(), "Returning");

    // The queue brings new times for army 2, 0 gone of 20'000 ms, and after the speed-up the menu
    // counts from these: 20 seconds, not the 63 of its old copy.
    Push(wire::SC_Queues{
        .queues = {Share(wire::Queue{.state = wire::QueueState::QsMarch,
                                     .typeId = 2,
                                     .type = wire::QueueType::QtArmy,
                                     .armyQueueData = Share(wire::ArmyQueueData{
                                         .armyId = 2, .percent = 0, .allTime = 20'000})})},
        .info = {Share(wire::QueueInfo{.id = 5})}});
    EXPECT_TRUE(Pilot::Await(menu->SpeedUp(2101, 1)));
    EXPECT_EQ(menu->RemainingTime(), 20);
    EXPECT_EQ(Sent<wire::CS_ArmySpeedUp>().Count(), 1);

    // Less than ten seconds left: nothing is asked.
    const auto late = New<ArmySpeedUpMenu>(*March(1, 56'000, 65'500));
    // 65'500 - 56'000 leaves 9'500 ms, just under the limit. The refusal comes before any request,
    // so the count of sent ones stays at 1.
    EXPECT_FALSE(Pilot::Await(late->SpeedUp(2101, 1)));
    EXPECT_EQ(Sent<wire::CS_ArmySpeedUp>().Count(), 1);
}

TEST(ArmySpeedUpMenu, ChoosesTheMonsterMarchesItemsOnlyBetweenACityAndAMonster) {
    const auto function = [](int from, int to) {
        return ArmySpeedUpMenu(*March(1, 0, 1000, from, to)).FuncitonID();
    };
    // Both ends count and the direction does not: 10 to 12003 and the way back give 23.
    EXPECT_EQ(function(10, 12003), 23);
    EXPECT_EQ(function(12003, 10), 23);
    // Not every 12-thousand kind qualifies: 12060 falls back to 18, as the city kind 11003 does.
    // The last case has 12003 at one end but 13 at the other, and one fitting end is not enough.
    EXPECT_EQ(function(10, 12060), 18);
    EXPECT_EQ(function(10, 11003), 18);
    EXPECT_EQ(function(13, 12003), 18);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST(WorldMapScoutWindow, WritesItsTimeAsAClockAndColoursWhatIsShort) {
    // 3725 is 3600 + 2 * 60 + 5. From a full day on, the days stand before a dot: 90000 is 86400 +
    // 3600, hence "1.01:00:00". Below a day that part is left out, while empty hours and minutes
    // are still written as 00.
    EXPECT_EQ(WorldMapScoutWindow::Duration(3725), "01:02:05");
    EXPECT_EQ(WorldMapScoutWindow::Duration(90000), "1.01:00:00");
    EXPECT_EQ(WorldMapScoutWindow::Duration(59), "00:00:59");
    EXPECT_EQ(WorldMapScoutWindow::CostLine(600, 500), "<color=#FF5050>600/500</color>");
    // Having exactly the cost is enough, so equality takes the green colour; only less than the
    // cost is red.
    EXPECT_EQ(WorldMapScoutWindow::CostLine(600, 600), "<color=#50FF50>600/600</color>");
    // The window is made bare, without a node, as Cost reads only its data.
    WorldMapScoutWindow window;
    window.data = Share(wire::SC_SpyOn{.xiaohao = {Share(wire::Xiaohao{.itemNum = 40})}});
    EXPECT_EQ(window.Cost(0), 40);
    // A place past the end of the cost list counts as 0, so a message with fewer costs than the
    // window has lines is no error.
    EXPECT_EQ(window.Cost(1), 0);
}

TEST(WorldMapGotoWindow, KeepsEachFieldToACellOfTheMap) {
    // The map's cells run from 0 to 511 on each axis. A larger number is held at 511 and a
    // negative one at 0, and text that is no number, a lone minus or an empty field gives 0 as
    // well.
    for (const auto& [typed, cell] : {std::pair<std::string, int>("600", 511),
                                      {"511", 511},
                                      {"42", 42},
                                      {"-", 0},
                                      {"-5", 0},
                                      {"a", 0},
                                      {"", 0}}) {
        EXPECT_EQ(WorldMapGotoWindow::Confine(typed), cell) << typed;
    }
}

using FavouriteTabs = StageTest;

TEST_F(FavouriteTabs, ListATabsKindAndOpenLandWithTheOthers) {
    const auto entry = [](int type) { return Share(wire::MapFavoriteItem{.type = type}); };
    const List<Ref<wire::MapFavoriteItem>> all = {entry(12), entry(0), entry(10), entry(14),
                                                  entry(12)};
    const auto types = [&](int tab) {
        return WorldMapFavoriteWindow::OfTab(all, tab).Select(
            [](const Ref<wire::MapFavoriteItem>& item) { return item->type; });
    };
    // Tab 0 takes the whole list in its given order, repeats included. The other tabs filter by
    // type, except that 14 also takes the entries of type 0, which have no tab of their own: from
    // 12, 0, 10, 14, 12 it keeps 0 and 14.
    EXPECT_EQ(types(0), (List<int>{12, 0, 10, 14, 12}));
    EXPECT_EQ(types(12), (List<int>{12, 12}));
    EXPECT_EQ(types(14), (List<int>{0, 14}));
    EXPECT_TRUE(types(13).IsEmpty());
    EXPECT_EQ(WorldMapFavoriteWindow::GetShowType(14), "NPC");
    // A type without a name of its own borrows that of type 0, so an unknown entry still has a
    // text.
    EXPECT_EQ(WorldMapFavoriteWindow::GetShowType(99), WorldMapFavoriteWindow::GetShowType(0));
}

struct MapSearch : GameTest {
    MapSearch() { Enter<PlayerManager>(); }
};

TEST_F(MapSearch, SendsTheMonsterSwitchOnlyForMonsterKindsAndNoLevelWithoutOne) {
    const auto window = UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp);
    // The window fills its tab and its search data in the frames after opening, so these are read
    // only after two steps.
    Pilot::Step(2);
    EXPECT_EQ(window->curIndex, 1);
    ASSERT_TRUE(window->searchData);
    // The level starts at the least one of the chosen kind, so a search sent without touching the
    // slider is within its range.
    EXPECT_EQ(window->searchLv, window->searchData->min);
    window->OnClick_SwitchTag(2);
    ASSERT_TRUE(window->searchData);
    EXPECT_EQ(window->searchData->type, 12001);
    EXPECT_TRUE(window->ui.monsterMode->ActiveSelf());
    window->OnClick_SelectMonsterType(2);
    window->SetLv(3.7F);
    wire::CS_Search request = window->SearchRequest();
    EXPECT_EQ(request.sceneType, 12001);
    EXPECT_EQ(request.typeSub, 2);
    // 3.7 is cut to 3; rounding would ask for level 4.
    EXPECT_EQ(request.level, 3);
    // The slider between two levels shows and sends the lower.
    for (const auto& [position, level] :
         List<std::pair<float, int>>{{2.7F, 2}, {3.5F, 3}, {4.0F, 4}, {1.2F, 1}}) {
        // The slider itself is moved here, not SetLv called, so its change handler is tested too.
        // 2.7 has to give 2 both in the number shown and in the request, or the player would
        // search for another level than the one he reads.
        window->ui.slider->Slider->SetValue(position);
        EXPECT_EQ(window->ui.slider->NumInput->Text(), std::to_string(level)) << position;
        EXPECT_EQ(window->SearchRequest().level, level) << position;
    }
    // Back on resources the switch's side is not sent.
    window->OnClick_SwitchTag(1);
    request = window->SearchRequest();
    // The 2 chosen among the monsters must not linger: the request takes the side from the present
    // kind, not from the last choice.
    EXPECT_EQ(request.typeSub, 0);
    EXPECT_FALSE(window->ui.monsterMode->ActiveSelf());
    // A kind without levels hides the slider and sends none.
    window->RefreshData(Share(MapSearchDefine{.bigType = 3, .type = 11003}));
    // This row sets no level bounds, which is what marks a kind without levels.
    EXPECT_FALSE(window->ui.sliderObj->ActiveSelf());
    EXPECT_EQ(window->SearchRequest().level, 0);
}

// Each kind's sign shows at its picture's own size; a monster's, drawn large, at 0.45 of it and
// raised by 20 above the name.
TEST_F(MapSearch, KindsShowTheirSignsAtTheirOwnSizeAndMonstersSmallerAndHigher) {
    const auto window = UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp);
    Pilot::Step(2);
    for (const int tab : {1, 2}) {
        window->OnClick_SwitchTag(tab);
        Pilot::Step();
        // The list may keep unused items inactive, and those have no current kind to measure, so
        // only active ones are looked at.
        const auto kinds = window->node()->GetComponentsInChildren<SearchTypeItem>().Where(
            [](const Handle<SearchTypeItem>& kind) { return kind->node()->ActiveSelf(); });
        ASSERT_FALSE(kinds.IsEmpty()) << tab;
        for (const Handle<SearchTypeItem>& kind : kinds) {
            const Handle<Node> icon = kind->ui.icon->node();
            // The node keeps the picture's full size on both tabs. A monster is made smaller by
            // scale alone, so a size set to 0.45 of the picture would fail here.
            EXPECT_EQ(icon->Size(), kind->ui.icon->NativeSize()) << kind->GetData()->icon;
            const float scale = tab == 2 ? 0.45F : 1;
            EXPECT_EQ(icon->LocalScale(), Vector3(scale, scale, 1)) << kind->GetData()->icon;
            EXPECT_EQ(icon->LocalPosition().y, tab == 2 ? 20 : 0) << kind->GetData()->icon;
        }
    }
}

TEST_F(MapSearch, ACitySearchListsTheCitiesOfTheKindAndARowGoesThere) {
    const auto window = UIManager::Instance().OpenWindow<WorldMapSearchWindow>(PopUp);
    Pilot::Step(2);
    window->OnClick_SwitchTag(3);
    window->OnClick_SendSearch();
    // The city list opens only when the search has been answered, a number of frames that is not
    // fixed, so the test waits for the window and not for a count of steps.
    Pilot::WaitUntil(
        [] {
            return static_cast<bool>(UIManager::Instance().FindWindow<WorldMapSearchCityWindow>());
        },
        "the city list");
    const auto list = UIManager::Instance().FindWindow<WorldMapSearchCityWindow>();
    Pilot::Step(2);
    const auto rows = list->node()->GetComponentsInChildren<SearchCityItem>();
    ASSERT_FALSE(rows.IsEmpty());
    for (const Handle<SearchCityItem>& row : rows) {
        // A row without info holds no city and is passed over; each filled one has to be of the
        // kind that was searched for.
        if (row->info) {
            EXPECT_EQ(row->info->cityType, window->searchData->type);
        }
    }
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct RecallWindow : GameTest {
    RecallWindow() { Enter<PlayerManager, ItemManager>(); }
};

// The recall's confirm takes taps only while the lord holds a recall order, and says how many.
TEST_F(RecallWindow, ConfirmsOnlyWithARecallOrderHeld) {
    constexpr int RecallOrder = 3002;
    const int start = UIUtils::GetItemNumByConfigId(RecallOrder);
    // The session may start with orders in hand. They are spent first, so the counts below begin
    // at 0; with none held there is nothing to spend.
    if (start > 0) {
        ASSERT_TRUE(sandbox::Spend(Session(), {{RecallOrder, start}}));
    }
    // Grants add up from round to round: 0, then 1, then 2 more make the 3 of the last line.
    for (const auto& [granted, held, taken] : List<std::tuple<int, std::string, bool>>{
             {0, "Held: 0", false}, {1, "Held: 1", true}, {2, "Held: 3", true}}) {
        if (granted > 0) {
            sandbox::Grant(Session(), {{RecallOrder, granted}});
        }
        // The grant has to reach the lord's items before the window opens, since the window's
        // count is read right after Show.
        Settle();
        const auto window = UIManager::Instance().OpenWindow<WorldMapRecallWindow>(PopUp);
        window->Show(7);
        EXPECT_EQ(window->ui.itemNum->Text(), held);
        // Whether the button takes taps lies in its graphic's raycastTarget, so this is checked
        // and not its look.
        EXPECT_EQ(window->ui.confirm->graphic->raycastTarget, taken) << held;
        // Each round closes its window, so the next one opens anew and shows nothing left over
        // from an earlier count.
        window->FinishWindow();
        Settle();
    }
}

struct LordsCard : GameTest {
    LordsCard() { Enter<PlayerManager, WorldMapPushManager>(); }
};

TEST_F(LordsCard, OpensForTheServersCardWithItsRelations) {
    // No window is opened by hand: the push alone has to bring up the card. Relation 3 shows
    // obj_delete, and as 1 and 2 are absent the buttons offer "Add friend" and "Blacklist".
    Push(wire::SC_CheckPlayerInfo{.name = "Ma Teng", .id = 77, .friendType = {3}});
    Pilot::Step(2);
    const auto card = UIManager::Instance().FindWindow<WorldMapPlayerInfoWindow>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ui.name->Text(), "Ma Teng");
    // The push names no guild, and the card writes "None" where an empty text would leave a gap.
    EXPECT_EQ(card->ui.gang->Text(), "None");
    EXPECT_TRUE(card->ui.obj_delete->ActiveSelf());
    EXPECT_TRUE(card->ui.img_friend->ActiveSelf());
    EXPECT_EQ(card->ui.text_friend->Text(), "Add friend");
    EXPECT_EQ(card->ui.text_back->Text(), "Blacklist");
    // The same card is filled a second time, so what the first lord switched on has to be switched
    // off again: without relation 3 obj_delete hides, and 1 and 2 turn the two buttons to
    // "Unfriend" and "Unblock".
    card->Show(Share(wire::SC_CheckPlayerInfo{.gang = "Xiliang", .friendType = {1, 2}}));
    EXPECT_EQ(card->ui.gang->Text(), "Xiliang");
    EXPECT_FALSE(card->ui.obj_delete->ActiveSelf());
    EXPECT_TRUE(card->ui.img_friendcancel->ActiveSelf());
    EXPECT_EQ(card->ui.text_friend->Text(), "Unfriend");
    EXPECT_EQ(card->ui.text_back->Text(), "Unblock");
}

// The figures are plain decimal, and a server's figure below zero, which no lord has, shows as 0.
TEST_F(LordsCard, ShowsItsFiguresInPlainDecimalAndNoneBelowZero) {
    // The least int has no positive counterpart, so code that dropped the sign by negating it
    // would overflow.
    constexpr int Least = std::numeric_limits<int>::min();
    Push(wire::SC_CheckPlayerInfo{.vip = 7,
                                  .power = 1234567,
                                  .cityLv = Least,
                                  .level = Least,
                                  .one = 12,
                                  .two = Least,
                                  .three = std::numeric_limits<std::int64_t>::max(),
                                  .four = -1});
    Pilot::Step(2);
    const auto card = UIManager::Instance().FindWindow<WorldMapPlayerInfoWindow>();
    ASSERT_TRUE(card);
    const auto& ui = card->ui;
    // The largest 64-bit figure has to come out digit for digit, which a pass through int or a
    // floating type would spoil. Among the figures below zero, -1 is the nearest to it and Least
    // the farthest.
    for (const auto& [label, shown] :
         List<std::pair<Handle<Label>, std::string>>{{ui.lv, "0"},
                                                     {ui.power, "1234567"},
                                                     {ui.vip, "7"},
                                                     {ui.city, "0"},
                                                     {ui.data1, "12"},
                                                     {ui.data2, "0"},
                                                     {ui.data3, "9223372036854775807"},
                                                     {ui.data4, "0"}}) {
        EXPECT_EQ(label->Text(), shown) << label->node()->name;
    }
}

// The largest figures, in plain decimal, and a long name and guild, as given, stay inside their
// boxes: the texts shrink, and the names wrap, where they ran across the card and past it.
TEST_F(LordsCard, TheLargestFiguresAndALongNameStayInsideTheirBoxes) {
    constexpr int Most = std::numeric_limits<int>::max();
    // W and G are broad letters in a proportional font, so these strings are far wider than common
    // names of the same length.
    const std::string name(80, 'W');
    const std::string guild(120, 'G');
    Push(wire::SC_CheckPlayerInfo{.name = name,
                                  .vip = Most,
                                  .power = Most,
                                  .gang = guild,
                                  .cityLv = Most,
                                  .level = Most,
                                  .one = std::numeric_limits<std::int64_t>::max(),
                                  .two = std::numeric_limits<std::int64_t>::max(),
                                  .three = std::numeric_limits<std::int64_t>::max(),
                                  .four = std::numeric_limits<std::int64_t>::max()});
    Pilot::Step(2);
    const auto card = UIManager::Instance().FindWindow<WorldMapPlayerInfoWindow>();
    ASSERT_TRUE(card);
    const auto& ui = card->ui;
    // The full texts are checked before the fit, so a label that fits by cutting its text does not
    // pass.
    EXPECT_EQ(ui.name->Text(), name);
    EXPECT_EQ(ui.gang->Text(), guild);
    EXPECT_EQ(ui.vip->Text(), "2147483647");
    for (const Handle<Label>& label : {ui.name, ui.lv, ui.gang, ui.power, ui.vip, ui.city, ui.data1,
                                       ui.data2, ui.data3, ui.data4}) {
        // The fit depends on the shrinking and wrapping of each label, which is why it is asked
        // only after the card has had its two frames.
        EXPECT_FALSE(label->Overflows()) << label->node()->name << ": " << label->Text();
    }
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct MapLabels : GameTest {
    MapLabels() { Enter<PlayerManager>(); }
};

TEST_F(MapLabels, DeriveTheirNamesHealthBadgesAndBannersFromTheObject) {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    // Guild 5 is the lord's in the gathering cases below, where 5 makes a mate and 6 a stranger.
    lord->gangId = 5;
    using Data = WorldMapItemUI::Data;
    // An object with the lord's own id is his city, and its given name "x" gives way to a fixed
    // one.
    const Data own = WorldMapItemUI::InitData({.sceneType = 10, .id = lord->id, .name = "x"});
    EXPECT_EQ(own.name, "My city");
    EXPECT_EQ(own.color, "#F0B450");
    const Data hurt = WorldMapItemUI::InitData(
        {.sceneType = 12, .monster = Share(wire::ViewMonster{.currHp = 500, .maxHp = 1000})});
    EXPECT_FLOAT_EQ(hurt.percent, 0.5F);
    // The share is a fraction from 0 to 1, and only the text turns it into percent with two
    // decimals: 0.5 becomes "50.00%".
    EXPECT_EQ(WorldMapItemUI::Percent(hurt.percent), "50.00%");
    EXPECT_EQ(WorldMapItemUI::Percent(0.756F), "75.60%");
    const Data none = WorldMapItemUI::InitData(
        {.sceneType = 12, .monster = Share(wire::ViewMonster{.currHp = 5, .maxHp = 0})});
    // A maximum of 0 gives a share of 0, where the plain quotient 5 / 0 would be no usable number.
    EXPECT_EQ(none.percent, 0);
    const Data mate = WorldMapItemUI::InitData(
        {.sceneType = 13, .gather = Share(wire::ViewGather{.playerId = 9, .gangId = 5})});
    EXPECT_TRUE(mate.occupation);
    // The gatherer is 9, not the lord, yet isSelf is true because the guild is his: it marks the
    // own side, not the own army.
    EXPECT_TRUE(mate.isSelf);
    const Data stranger = WorldMapItemUI::InitData(
        {.sceneType = 13, .gather = Share(wire::ViewGather{.playerId = 9, .gangId = 6})});
    EXPECT_TRUE(stranger.occupation);
    EXPECT_FALSE(stranger.isSelf);
    // A spot whose gather data names no player counts as free, so the presence of that data alone
    // does not mark it as occupied.
    EXPECT_FALSE(WorldMapItemUI::InitData({.sceneType = 13, .gather = Share(wire::ViewGather{})})
                     .occupation);
    const Data lordCity = WorldMapItemUI::InitData(
        {.sceneType = 10,
         .id = 9,
         .player = Share(wire::ViewPlayer{.gangName = "Wu", .govId = 3, .chenghao = 2})});
    EXPECT_EQ(lordCity.gangName, "Wu");
    EXPECT_EQ(lordCity.govId, 3);
    EXPECT_EQ(lordCity.titleId, 2);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct CityArmy : GameTest {
    CityArmy() { Enter<PlayerManager, ItemManager, WorldDeploymentManager>(); }
};

TEST_F(CityArmy, TakesItsCostsByPlaceAndRecruitsThroughTheServer) {
    const auto window = UIManager::Instance().OpenWindow<WorldDeploymentWindow>();
    // The error is announced before the call that logs it. A message without any army is refused
    // and leaves data unset.
    TestLog::ExpectError("收到的ArmyRobot消息错误，刷新界面失败");
    window->Init(Share(wire::SC_SysArmyDef{.cityid = 1001}));
    EXPECT_FALSE(window->data);
    window->Init(
        Share(wire::SC_SysArmyDef{.cityid = 1001,
                                  .armyRobot = {Share(wire::SysArmyInfo{
                                      .armyId = 1,
                                      .xiaohao = {Share(wire::Xiaohao{.itemId = 16, .itemNum = 7}),
                                                  Share(wire::Xiaohao{.itemId = 13, .itemNum = 9})},
                                      .sold = {Share(wire::SysArmyGroupInfo{.heroId = 1003})}})}}));
    // Costs are assigned by their place in the list, not by item id: the first, 7, goes to iron
    // and the second, 9, to food. The third and fourth are missing and read 0.
    EXPECT_EQ(window->ui.ironValue->Text(), "7");
    EXPECT_EQ(window->ui.foodValue->Text(), "9");
    EXPECT_EQ(window->ui.woodValue->Text(), "0");
    EXPECT_EQ(window->ui.stoneValue->Text(), "0");
    // No recruitment is running yet, so the time is hidden; it appears at the end of the test,
    // once the server has answered.
    EXPECT_FALSE(window->ui.needTime->node()->ActiveSelf());
    Pilot::Step(2);
    const auto slots = window->node()->GetComponentsInChildren<DeploymentArmyItem>();
    ASSERT_FALSE(slots.IsEmpty());
    // The group names hero 1003 but no soldiers, so the slot says so in words and leaves the count
    // empty, where a 0 might be expected.
    EXPECT_EQ(slots[0]->ui.soldierName->Text(), "No soldiers");
    EXPECT_EQ(slots[0]->ui.soldierCount->Text(), "");
    // The sample lord has the resources: a recruitment goes at once and its answer redraws.
    window->OnClick_Recruit(0);
    const List<Ref<wire::CS_SysArmyMake>> sent = Sent<wire::CS_SysArmyMake>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->oper, 0);
    // The city comes from the message that Init was given, so the request is for the city on show.
    EXPECT_EQ(sent[0]->cityid, 1001);
    Pilot::Step(3);
    EXPECT_TRUE(window->ui.needTime->node()->ActiveSelf());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST(BossgardInfoWindow, ShowsTheBossesHealthInPercentAndNoneWithoutAMaximum) {
    // 1234 / 5000 is 0.2468, hence 24.68; the comparison leaves room for float rounding.
    EXPECT_NEAR(BossgardInfoWindow::HealthPercent(1234, 5000), 24.68F, 1e-4);
    EXPECT_EQ(BossgardInfoWindow::HealthPercent(5000, 5000), 100);
    // Without a maximum the result is 0, so the division by zero is never reached.
    EXPECT_EQ(BossgardInfoWindow::HealthPercent(10, 0), 0);
}

}  // namespace
}  // namespace r47
