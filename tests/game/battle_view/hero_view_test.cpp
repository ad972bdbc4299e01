/*
 * Checks three small static functions of the hero views with plain values, without opening a scene
 * or a window. Two turn an amount and its full measure into a share for a bar, and one names the
 * model state for an action.
 */
#include "game/battle/view/unit_views.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "tests/support/test.h"

namespace r47::battle {
namespace {

// The length is in milliseconds: 0.75 seconds of 1500 give 0.5. A length of zero or less counts as
// full.
TEST(BattleHeroView, AChargeFillsByItsLengthAndOneOfNoLengthIsFull) {
    for (const auto& [seconds, forwardroll, progress] : List<std::tuple<float, int, float>>{
             {0.75F, 1500, 0.5F}, {0, 1500, 0}, {0, 0, 1}, {2, 0, 1}, {1, -5, 1}}) {
        EXPECT_FLOAT_EQ(HeroView::ChargingProgress(seconds, forwardroll), progress)
            << seconds << " " << forwardroll;
    }
}

// The share is held between 0 and 1: 25 of 10 gives 1, -3 of 10 gives 0.
TEST(BattleHeroView, TheEnergyBarIsAShareOfTheSkillsCostAndFullForAFreeSkill) {
    for (const auto& [energy, cost, share] : List<std::tuple<float, float, float>>{
             {7, 10, 0.7F}, {25, 10, 1}, {-3, 10, 0}, {0, 0, 1}, {4, -1, 1}}) {
        EXPECT_FLOAT_EQ(HeroSkillIndicator::EnergyShare(energy, cost), share)
            << energy << " " << cost;
    }
}

TEST(BattleHeroView, ActionsPlayTheModelsStatesOfTheirNames) {
    for (const auto& [action, state] :
         List<std::pair<ActionEnum, std::string>>{{ActionEnum::Idle, "Idle"},
                                                  {ActionEnum::Attack, "Attack"},
                                                  {ActionEnum::Win, "Win"},
                                                  {ActionEnum::Hit, "Hit"},
                                                  {ActionEnum::Idle5, "Idle5"}}) {
        EXPECT_EQ(BaseViewCharacter::StateOf(action), state);
    }
}

}  // namespace
}  // namespace r47::battle
