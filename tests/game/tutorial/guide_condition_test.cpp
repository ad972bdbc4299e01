/*
 * Evaluates single guide conditions by their type number, and the guide groups that combine them.
 * Holds builds a one-off condition from a type, a text parameter and a number, and asks it once,
 * so each expectation sees the managers and facts as they are at that moment. In the war tests the
 * facts are answered by functions that read local variables, which the test then changes. The
 * group tests use one condition known to hold and one known not to, and look only at how the group
 * joins them.
 */
#include "game/tutorial/guide_condition.h"

#include "game/common/army/science_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/guide_group.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

Ref<GuideConditionDefine> Row(int type, std::string param = "", int paramNum = 0) {
    return Share(GuideConditionDefine{
        .id = 1, .type = type, .param = std::move(param), .paramNum = paramNum});
}

bool Holds(int type, std::string param = "", int paramNum = 0) {
    return GuideCondition(Row(type, std::move(param), paramNum)).IsActive();
}

struct GuideConditions : GameTest {
    GuideConditions() {
        Enter<PlayerManager, BuildingManager, FuncQueueManager, HeroTrainManager,
              DrillGroundManager, ScienceManager, ItemManager, GuideManager>();
    }
};

TEST_F(GuideConditions, TheProgressConditionHoldsOnlyForAGroupBelowTheSavedOne) {
    // The parameter must be a group id strictly below this one: 20109 holds, 20110 itself does
    // not. "0" is smaller too but names no group, and text that is no number gives false here
    // instead of an error.
    Manager<GuideManager>().mustId = 20110;
    EXPECT_FALSE(Holds(19, "20110"));
    EXPECT_TRUE(Holds(19, "20109"));
    EXPECT_FALSE(Holds(19, "0"));
    EXPECT_FALSE(Holds(19, "soon"));
}

TEST_F(GuideConditions, AStrictNumberThatIsNoneFailsTheEvaluation) {
    // These types read the parameter as a number and let the error out, in contrast to type 19
    // above, which quietly answers false.
    for (const int type : {1, 4, 5, 6, 8, 28}) {
        EXPECT_THAT([&] { Holds(type, "palace", 1); }, Fails<FormatError>()) << type;
    }
}

TEST_F(GuideConditions, TypesThatTheTableDoesNotNameHoldAndAMissingRowNever) {
    // An unknown type falls through to true, so such a row does not hold anything back. The group
    // tests below rely on this for type 10.
    for (const int type : {-1, 0, 10, 14, 17, 50}) {
        EXPECT_TRUE(Holds(type)) << type;
    }
    EXPECT_FALSE(GuideCondition(nullptr).IsActive());
}

TEST_F(GuideConditions, TheHeroLevelBoundsMeetAtTheHighestLevel) {
    // Type 22 asks that the highest level is at most the number, type 23 that it is above it. With
    // a highest level of 10, type 22 holds for 10 but not for 9, and type 23 the other way round,
    // so exactly one of them is true at each bound.
    const int highest = GuideCondition::GetMaxHeroLv();
    ASSERT_GT(highest, 0);
    EXPECT_TRUE(Holds(22, "", highest));
    EXPECT_FALSE(Holds(22, "", highest - 1));
    EXPECT_FALSE(Holds(23, "", highest));
    EXPECT_TRUE(Holds(23, "", highest - 1));
}

TEST_F(GuideConditions, TheSenseSelectorTurnsAValueOnlyForOne) {
    // Id 0 is done whatever the server says.
    EXPECT_TRUE(Holds(38, "0", 1));
    // Only 1 takes the value as it is. Both 0 and 2 turn it round, so a quest that is done gives
    // false for each.
    EXPECT_FALSE(Holds(38, "0", 0));
    EXPECT_FALSE(Holds(38, "0", 2));
}

TEST_F(GuideConditions, TheWindowListNeverHoldsForAnEmptyName) {
    EXPECT_FALSE(Holds(26, ""));
    // The trailing "|" leaves an empty second name, which must not count as an open window.
    EXPECT_FALSE(Holds(26, "NoSuchWindow|"));
}

TEST_F(GuideConditions, TheWarsFormationAndArmyConditionsNeedTheirWindowAndArmies) {
    // While no war answers the facts, all three types are false for each number, including those
    // that would otherwise ask for an absence.
    for (const int paramNum : {0, 1, 2}) {
        for (const int type : {47, 48, 49}) {
            EXPECT_FALSE(Holds(type, "", paramNum)) << type << " without the war, " << paramNum;
        }
    }
    // Captured by reference in the functions below, so a later assignment is seen by the next
    // evaluation without answering the fact again.
    std::optional<int> soldiers;
    List<int> armies;
    facts::vantorFormationOpen.Answer(Unowned([] { return true; }));
    facts::vantorFormationHeroPlaced.Answer(Unowned([] { return true; }));
    facts::vantorFormationSoldiers.Answer(Unowned([&] { return soldiers; }));
    facts::vantorArmyIds.Answer(Unowned([&] { return armies; }));
    EXPECT_TRUE(Holds(47, "", 1));
    EXPECT_FALSE(Holds(47, "", 0));
    struct Case {
        std::optional<int> soldiers;
        int paramNum;
        bool holds;
    };
    // Each state of the soldiers matches one number only: no count at all matches 0, a count of
    // zero matches 1, and a positive count such as 400 matches 2.
    for (const Case& test : List<Case>{{std::nullopt, 0, true},
                                       {std::nullopt, 2, false},
                                       {std::nullopt, 1, false},
                                       {0, 0, false},
                                       {0, 2, false},
                                       {0, 1, true},
                                       {400, 2, true},
                                       {400, 1, false}}) {
        soldiers = test.soldiers;
        EXPECT_EQ(Holds(48, "", test.paramNum), test.holds)
            << soldiers.value_or(-1) << ", " << test.paramNum;
    }
    // With an empty list even the negative sense is false. A list holding just the id 0 is
    // different: 0 is not an army, so sense 1 fails and sense 0 holds. One real id, as in {0, 2},
    // is enough for sense 1.
    EXPECT_FALSE(Holds(49, "", 0)) << "no army at all";
    armies = {0};
    EXPECT_FALSE(Holds(49, "", 1));
    EXPECT_TRUE(Holds(49, "", 0));
    armies = {0, 2};
    EXPECT_TRUE(Holds(49, "", 1));
}

struct GuideGroups : GuideConditions {};

// An inactive and an active condition of the progress.
GuideCondition Inactive() { return GuideCondition(Row(19, "0")); }
// Type 10 is one that the conditions do not name, so it holds whatever the state; its counterpart
// fails because "0" names no group.
GuideCondition Active() { return GuideCondition(Row(10)); }

TEST_F(GuideGroups, AGroupWithoutInvalidConditionsIsInvalidAndOneWithAnInactiveOrConditionIsNot) {
    // Ids of 0 in the row stand for no condition, so the list stays empty. With nothing listed on
    // either side the group counts as invalid, and a group meant to run needs at least one
    // condition that does not hold.
    GuideGroup group(Share(GuideGroupDefine{.id = 7, .type = 1, .andInvalid = {0, 0}}));
    EXPECT_TRUE(group.invalidAndCon.IsEmpty());
    EXPECT_TRUE(group.IsInvalidConTrue());
    group.invalidOrCon = {Inactive()};
    EXPECT_FALSE(group.IsInvalidConTrue());
    // One active entry is enough in the "or" list, even with the inactive one still in it.
    group.invalidOrCon.Add(Active());
    EXPECT_TRUE(group.IsInvalidConTrue());
}

TEST_F(GuideGroups, AStopConditionStopsAGroupOfAnotherTypeButNeverAMandatoryOne) {
    GuideGroup optional(Share(GuideGroupDefine{.id = 8, .type = 2}));
    optional.stopAndCon = {Active()};
    EXPECT_TRUE(optional.IsStop());
    optional.stopAndCon = {Inactive()};
    EXPECT_FALSE(optional.IsStop());

    // Type 1 is the mandatory kind. Its stop conditions are still evaluated and may be true, but
    // IsStop passes over them and follows only the stop flag.
    GuideGroup mandatory(Share(GuideGroupDefine{.id = 9, .type = 1}));
    mandatory.stopAndCon = {Active()};
    EXPECT_TRUE(mandatory.IsStopConTrue());
    EXPECT_FALSE(mandatory.IsStop());
    mandatory.stop = true;
    EXPECT_TRUE(mandatory.IsStop());
}

}  // namespace
}  // namespace r47
