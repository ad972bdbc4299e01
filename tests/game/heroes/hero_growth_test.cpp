#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "game/heroes/windows/hero_up_star.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The sample lord is at level 22, so heroes may reach 27. Ma Chao (1006) is at level 18 with a
// star, and a level of his holds 460 + 80 × level experience; a small journal gives 500.
struct HeroGrowth : GameTest {
    HeroGrowth() { Enter<PlayerManager, ItemManager, HeroTrainManager>(); }

    static Ref<Hero> HeroOf(int id) { return Manager<HeroTrainManager>().GetHeroById(id); }

    static Handle<HeroUpGradeLevel> LevelUp(int id) {
        const auto panel = UIManager::Instance().OpenWindow<HeroUpGradeLevel>(PopUp);
        panel->Show(HeroOf(id));
        return panel;
    }
};

TEST_F(HeroGrowth, JournalsRaiseAHeroAndThePanelPreviewsWhereTo) {
    const auto panel = LevelUp(1006);
    EXPECT_EQ(panel->currSelectItem, panel->heroUpLevelProps[0]);
    Pilot::Type("HeroUpGradeLevel/NumInput", "4");
    EXPECT_EQ(panel->_pendingAddExp, 2000);
    EXPECT_EQ(panel->_nextLevel, 19);
    Pilot::Expect(R"(HeroUpGradeLevel/"Lv.20")");
    Pilot::Tap(R"(HeroUpGradeLevel/"Use")");
    Pilot::WaitUntil([] { return HeroOf(1006)->dynamicData()->level == 19; }, "the new level");
    EXPECT_FALSE(panel->node()->ActiveSelf());
    EXPECT_EQ(Manager<ItemManager>().GetItemNumByConfigId(4511), 26);
    EXPECT_EQ(Manager<HeroTrainManager>().startLvupHeroId(), -1);
}

TEST_F(HeroGrowth, TheChooserStopsAtWhatTheCapNeeds) {
    // From level 26 with nothing earned, the cap of 27 takes 460 + 80 × 26 = 2540: six journals.
    const Ref<Hero> hero = HeroOf(1006);
    hero->Set(Share(wire::HeroInfoOne{.heroId = 1006, .level = 26, .star = 1}));
    const auto panel = LevelUp(1006);
    EXPECT_EQ(panel->NumInputSlider->Max(), 6);
}

TEST_F(HeroGrowth, AHeroAtTheCapCannotBeTrained) {
    LevelUp(1003);
    Pilot::Expect(R"(~"cannot rise further")");
    // It closes, off the window stack too.
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroUpGradeLevel>());
}

TEST_F(HeroGrowth, OneKeyLeavesTheChoiceToTheServer) {
    LevelUp(1006);
    Pilot::Tap(R"(HeroUpGradeLevel/"Use the best")");
    Pilot::WaitUntil([] { return HeroOf(1006)->dynamicData()->level == 27; }, "the cap");
}

TEST_F(HeroGrowth, AStarRisesForItsStonesAndCopper) {
    const Handle<HeroUpStar> panel = Build("<HeroUpStar/>")->GetComponent<HeroUpStar>();
    panel->Show(HeroOf(1006));
    ASSERT_TRUE(panel->node()->ActiveSelf());
    EXPECT_TRUE(panel->uIItems[0]->enaugh);
    Pilot::Tap(R"("Raise star")");
    Pilot::WaitUntil([] { return HeroOf(1006)->dynamicData()->star == 2; }, "the new star");
    // The second slot opens at the third star.
    EXPECT_FALSE(HeroOf(1006)->skillList[2].unlock);
}

TEST_F(HeroGrowth, StarGainsCountAnAttributeMissingFromARowAsNothing) {
    // Ma Chao's star rows grant strength 4, intellect 3 and leadership 4 for each star.
    EXPECT_EQ(HeroUpStar::StarGains(1006, 1), List<IntPair>({{1, 4}, {2, 3}, {5, 4}}));
    EXPECT_EQ(HeroUpStar::StarGains(1006, 0), List<IntPair>({{1, 4}, {2, 3}, {5, 4}}));
}

TEST_F(HeroGrowth, TheRequestsOfLoyaltySkillsAndBooksNameTheHeroAndWhatTheySpend) {
    EXPECT_TRUE(Pilot::Await(HeroTrainManager::UseLoyaltyItem(1006, 0, 3)));
    const List<Ref<wire::CS_UseLoyalItem>> loyalty = Sent<wire::CS_UseLoyalItem>();
    ASSERT_EQ(loyalty.Count(), 1);
    EXPECT_EQ(loyalty[0]->heroId, 1006);
    EXPECT_EQ(loyalty[0]->num, 3);

    Pilot::Await(HeroTrainManager::UpSkills(1006, true));
    EXPECT_EQ(Sent<wire::CS_SkillUpLevel>().Count(), 0);
    const List<Ref<wire::CS_SkillUpLevelOneKey>> skills = Sent<wire::CS_SkillUpLevelOneKey>();
    ASSERT_EQ(skills.Count(), 1);
    EXPECT_EQ(skills[0]->heroId, 1006);

    // No book in the bag has those ids: the server makes nothing.
    EXPECT_FALSE(Pilot::Await(HeroTrainManager::MergeSkills(11, 12)));
    const List<Ref<wire::CS_HeroSkillUp>> books = Sent<wire::CS_HeroSkillUp>();
    ASSERT_EQ(books.Count(), 1);
    EXPECT_EQ(books[0]->itemId1, 11);
    EXPECT_EQ(books[0]->itemId2, 12);
}

}  // namespace
}  // namespace r47
