// A jump opens what the feature that registered its target opens, and a target that none has
// registered opens nothing and says so once.
#include "game/common/jumps.h"

#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// What the opener of the test's own target was handed.
List<JumpArgs>& Handed() {
    // Made on first use and kept from test to test, which is why the tests clear it before they
    // jump.
    static List<JumpArgs> handed;
    return handed;
}

// Registered at namespace scope, so the target exists before a test runs and needs no setup. It
// also gives the test of a second opener something to collide with.
R47_JUMP("JumpsTestTarget", [](const JumpArgs& args) { Handed().Add(args); });

// The lines that the log had while `work` ran.
List<std::string> Logged(FunctionRef<void()> work) {
    List<std::string> lines;
    // Takes over the log and keeps the former handler. The new one writes into a local list, so it
    // must be gone before the function returns.
    const Log::Handler before =
        Log::SetHandler([&](LogLevel, std::string_view text) { lines.Add(std::string(text)); });
    work();
    Log::SetHandler(before);
    return lines;
}

TEST(JumpRegistry, AJumpHandsItsTextsAndRecordToTheOpenerOfItsTarget) {
    Handed().Clear();
    const Ref<wire::PlayerData> record = Share(wire::PlayerData{});
    EXPECT_TRUE(Jumps::Open("JumpsTestTarget", {.texts = {"7", "x", " 12 "}, .record = record}));
    ASSERT_EQ(Handed().Count(), 1);
    // Reading past the end is allowed: a missing text is empty and a missing number is nullopt,
    // the same answer that "x" gives. Blanks around a number are ignored, so " 12 " reads as 12.
    const JumpArgs& args = Handed()[0];
    EXPECT_EQ(args.Text(1), "x");
    EXPECT_EQ(args.Text(3), "");
    EXPECT_EQ(args.Int(0), 7);
    EXPECT_EQ(args.Int(1), std::nullopt);
    EXPECT_EQ(args.Long(2), 12);
    EXPECT_EQ(args.Int(5), std::nullopt);
    // The record is handed on as the same object and is asked for by its exact type.
    EXPECT_EQ(args.record.AsOr<Ref<wire::PlayerData>>(), record);
}

TEST(JumpRegistry, ASecondOpenerForATargetIsRefused) {
    // A target that is taken and an empty name are both refused by throwing.
    EXPECT_THROW(Jumps::Register("JumpsTestTarget", [](const JumpArgs&) {}), Error);
    EXPECT_THROW(Jumps::Register("", [](const JumpArgs&) {}), Error);
    Handed().Clear();
    Jumps::Open("JumpsTestTarget");
    // The refused opener has neither replaced nor joined the first one: one jump still adds one
    // entry.
    EXPECT_EQ(Handed().Count(), 1);
}

// Enters the managers of the features whose windows these tests open, with the player's and the
// item store among them.
struct TodaysJumps : GameTest {
    TodaysJumps() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager,
              ItemManager, MassManager, TeamManager>();
    }
};

// The features that exist register their targets, and each opens its window.
TEST_F(TodaysJumps, EachTargetOpensItsFeaturesWindow) {
    // The second row gives a word where a type number is expected, and the third has ids that name
    // no held item; in both cases the bag still opens. ChatLink turns the name of a chat link into
    // the target to jump to.
    const struct {
        std::string target;
        List<std::string> texts;
        std::string window;
    } cases[] = {
        {"OpenBackPackByType", {"2"}, "BackPackWindow"},
        {"OpenBackPackByType", {"two"}, "BackPackWindow"},
        {"GoItemWindow", {"0|x", "1", "ItemUseWindow"}, "BackPackWindow"},
        {"OpenGangBattleWindow", {}, "GangBattleWindow"},
        {"OpenMassWindow", {"101", "5", "3", "1", "10", "20", "none"}, "MassWindow"},
        {Jumps::ChatLink("joinTeam"), {"9001:Dragon"}, "TeamInfoWindow"},
        {"GoBuildLevelUpWindow", {}, "BuildLevelUpWindow"},
    };
    for (const auto& jump : cases) {
        // Closed before each jump, because the first three rows expect the same window and one
        // left over would pass for a newly opened one.
        UIManager::Instance().FinishAllWindow();
        EXPECT_TRUE(Jumps::Open(jump.target, {.texts = jump.texts})) << jump.target;
        // A jump returns before its window can be relied on to be there, so the test waits before
        // it looks.
        Pilot::Wait(1);
        EXPECT_TRUE(UIManager::Instance().FindWindow(jump.window)) << jump.target;
    }
}

// The item window goes to the first id that the bag holds, with the count; when it holds none,
// the bag opens on the first one's tab and says where it is.
TEST_F(TodaysJumps, TheItemWindowTakesTheFirstHeldIdElseTheBagNamesTheFirst) {
    ItemManager& items = Manager<ItemManager>();
    // The ids are picked from the live stock and tables instead of being written down, so the test
    // holds for whatever the sample bag contains.
    const Ref<ItemBase> held = items.GetItemsInBag().Find(
        [](const Ref<ItemBase>& item) { return item->ItemDefine() != nullptr; });
    ASSERT_TRUE(held);
    // A row that has a big kind, since the bag must have a tab to open on, and of which nothing is
    // held.
    const Ref<ItemDefine> missing =
        TabtoyLoader::Config().Item.Find([&](const Ref<ItemDefine>& row) {
            return row->bigKind > 0 && items.GetItemNumByConfigId(row->id) == 0;
        });
    ASSERT_TRUE(missing);
    const std::string heldId = std::to_string(held->ModelID());
    const std::string missingId = std::to_string(missing->id);

    UIManager::Instance().FinishAllWindow();
    // The missing id stands first, so the window can open only if the search goes on to the second
    // id.
    Jumps::Open("GoItemWindow", {.texts = {missingId + "|" + heldId, "3", "ItemUseDialogWindow",
                                           "BackPackWindow"}});
    Pilot::Wait(1);
    const Handle<ItemUseDialogWindow> use = UIManager::Instance().FindWindow<ItemUseDialogWindow>();
    ASSERT_TRUE(use);
    // The bag stays closed although its name is the last of the texts.
    EXPECT_FALSE(UIManager::Instance().FindWindow("BackPackWindow"));

    UIManager::Instance().FinishAllWindow();
    // The same jump without a held id: the item window named in the texts does not open and the
    // bag takes its place.
    Jumps::Open("GoItemWindow", {.texts = {missingId, "3", "ItemUseDialogWindow"}});
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<ItemUseDialogWindow>());
    EXPECT_TRUE(UIManager::Instance().FindWindow("BackPackWindow"));
    Pilot::Expect("~\"is in your bag\"");
}

TEST_F(TodaysJumps, ATargetThatNoFeatureRegisteredOpensNothingAndIsLoggedOnce) {
    UIManager::Instance().FinishAllWindow();
    // Confirms that no feature has claimed the name. It must also be one that nothing has jumped
    // to before, or its single line might already have been logged.
    EXPECT_FALSE(Jumps::IsRegistered("JumpsTestNobodysTarget"));
    const List<std::string> first = Logged([] {
        EXPECT_FALSE(Jumps::Open("JumpsTestNobodysTarget", {.texts = {"6", "BackPackWindow"}}));
    });
    // Logged gathers lines of every level, so a count of 1 also shows that nothing else was said.
    ASSERT_EQ(first.Count(), 1);
    EXPECT_NE(first[0].find("JumpsTestNobodysTarget"), std::string::npos);
    // The second jump still answers false; it is just silent. Its arguments differ from the first,
    // so the target's name is what is remembered.
    const List<std::string> again =
        Logged([] { EXPECT_FALSE(Jumps::Open("JumpsTestNobodysTarget")); });
    EXPECT_TRUE(again.IsEmpty());
    // Gives a window opened late the time to appear, so that a count of 0 means something.
    Pilot::Wait(1);
    EXPECT_EQ(UIManager::Instance().WindowCount(), 0);
}

}  // namespace
}  // namespace r47
