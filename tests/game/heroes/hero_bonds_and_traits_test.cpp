// The bonds tab and the trait window against the sample tables: which bonds a hero shows, whom
// their cards show and grey, the bracket that joins them, their bonus texts; and the trait
// window's order of heroes and its level descriptions.
#include "config/hero_relation.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/material.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/hero_trait_window.h"
#include "game/heroes/windows/hero2_jiban_view.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Of the bond table: 901 binds Guan Yu (1003) and Zhang Fei (1004); 903 sets Guan Yu against Wei
// Yan (1008).
float Saturation(const Handle<Image>& image) {
    return image->material()
               ? image->material()->GetFloat(UISpecialEffectProperties::Consts::ImageSaturation)
               : 1;
}

struct Bonds : GameTest {
    // The newcomer owns Liao Hua (1010) alone.
    Bonds() { Enter<PlayerManager, HeroTrainManager, ItemManager>("newcomer"); }

    static Handle<Hero2JibanView> Tab(int heroId) {
        const Handle<Hero2JibanView> tab =
            Build("<Hero2JibanView size=\"900 620\"/>")->GetComponent<Hero2JibanView>();
        tab->Show(New<Hero>(Share(wire::HeroInfoOne{.heroId = heroId, .level = 10})));
        Pilot::Step(3);
        return tab;
    }
};

TEST_F(Bonds, AnOwnSideBondShowsTheOtherHeroesGreyWhenNotOwnedAndJoinsThem) {
    const Handle<Hero2JibanView> tab = Tab(1003);
    EXPECT_TRUE(tab->HaveJibanObg->ActiveSelf());
    ASSERT_EQ(tab->Toggles->Items.Count(), 2);
    EXPECT_EQ(tab->selectedJiban()->define->iD, 901);
    EXPECT_TRUE(tab->ThisHeroLable->ActiveSelf());
    EXPECT_FALSE(tab->EnemyHeroLable->ActiveSelf());
    const List<Handle<HeroShowView>> cards =
        tab->TopLayOut->GetComponentsInChildren<HeroShowView>();
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_NE(cards[0]->Name->Text().find("Zhang Fei"), std::string::npos);
    EXPECT_EQ(Saturation(cards[0]->Head), 0);
    EXPECT_EQ(Saturation(cards[0]->Bg), 0);
    EXPECT_EQ(tab->BonusTexts(),
              (List<std::string>{"Attack +40", "Defence +20", "Hit points +5%"}));
    // The stroke above the middle, the bar, and one stroke down to the card.
    EXPECT_EQ(tab->linesShown(), 3);
    EXPECT_EQ(tab->_lines[0]->color(), tab->ThisColor);
}

TEST_F(Bonds, ABondAgainstHeroesShowsThemInFullColourUnderItsOwnCaption) {
    const Handle<Hero2JibanView> tab = Tab(1003);
    tab->Toggles->ItemOnClick(tab->Toggles->Items[1]);
    Pilot::Step(3);
    EXPECT_EQ(tab->selectedJiban()->define->iD, 903);
    EXPECT_TRUE(tab->EnemyHeroLable->ActiveSelf());
    EXPECT_FALSE(tab->ThisHeroLable->ActiveSelf());
    const List<Handle<HeroShowView>> cards =
        tab->TopLayOut->GetComponentsInChildren<HeroShowView>();
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_NE(cards[0]->Name->Text().find("Wei Yan"), std::string::npos);
    EXPECT_EQ(Saturation(cards[0]->Head), 1);
    EXPECT_EQ(tab->BonusTexts(), (List<std::string>{"Attack +10%"}));
    EXPECT_EQ(tab->_lines[0]->color(), tab->EnemyColor);
    // The toggles stay as they were.
    EXPECT_EQ(tab->Toggles->Items.Count(), 2);
}

// The bracket is drawn from where the row has placed the cards: a bar from the first card's middle
// to the last one's, and a stroke down to each.
TEST_F(Bonds, TheBracketJoinsEachOfSeveralCardsWhereTheRowPlacedIt) {
    const Handle<Hero2JibanView> tab = Tab(1003);
    const auto toggle = New<Hero2JibanView::ToggleData>();
    toggle->heroRelation = New<HeroRelation>(Share(HeroJiBanDefine{
        .iD = 990, .nameId = 74160, .hero = "1:1003,1:1004,1:1006,1:1008", .desId = 74161}));
    toggle->view = tab;
    toggle->Selected();
    Pilot::Step(3);

    List<float> middles;
    for (const Handle<HeroShowView>& card :
         tab->TopLayOut->GetComponentsInChildren<HeroShowView>()) {
        const Vector2 middle = card->node()->Size() * (Vector2(0.5F) - card->node()->Pivot());
        middles.Add(card->node()->TransformPoint({middle.x, middle.y, 0}).x);
    }
    ASSERT_EQ(middles.Count(), 3);
    ASSERT_EQ(tab->linesShown(), 5);
    const float bar = (middles[2] - middles[0]) / tab->uiScale;
    EXPECT_GT(bar, 100);
    EXPECT_NEAR(tab->_lines[1]->node()->SizeDelta().x, bar, 0.5F);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tab->_lines[2 + i]->node()->Position().x, middles[i], 0.01F) << i;
    }
}

TEST_F(Bonds, AHeroWithoutBondsShowsTheEmptyState) {
    // Pang Tong's row lists no bond.
    const Handle<Hero2JibanView> tab = Tab(1007);
    EXPECT_TRUE(tab->NoJibanObg->ActiveSelf());
    EXPECT_FALSE(tab->HaveJibanObg->ActiveSelf());
}

// Wei Yan stands in 903 only on the other side, so he has no bond of his own: the tab of Guan Yu
// shown before leaves him no toggle of Guan Yu's bonds to tap.
TEST_F(Bonds, AHeroWithoutBondsKeepsNoToggleOfTheHeroShownBefore) {
    const Handle<Hero2JibanView> tab = Tab(1003);
    ASSERT_EQ(tab->Toggles->Items.Count(), 2);
    tab->Show(New<Hero>(Share(wire::HeroInfoOne{.heroId = 1008, .level = 10})));
    Pilot::Step(3);
    EXPECT_TRUE(tab->NoJibanObg->ActiveSelf());
    EXPECT_FALSE(tab->HaveJibanObg->ActiveSelf());
    EXPECT_TRUE(tab->Toggles->Items.IsEmpty());
}

TEST(BondTexts, FlatValuesStandAsTheyAreAndPercentagesAreCutTowardZero) {
    const struct {
        float value;
        std::string flat;
        std::string percent;
    } cases[] = {
        {50, "+50", "+0%"},   {2.5F, "+2.5", "+0%"}, {-3, "-3", "0%"},
        {500, "+500", "+5%"}, {199, "+199", "+1%"},  {-250, "-250", "-2%"},
    };
    for (const auto& [value, flat, percent] : cases) {
        EXPECT_EQ(Hero2JibanView::FlatText(value), flat);
        EXPECT_EQ(Hero2JibanView::PercentText(value), percent);
    }
}

TEST_F(Bonds, TheTraitWindowListsOwnedHeroesFirstAndEachLevel) {
    // The strategists: of Shu Zhuge Liang (9), Pang Tong (9), Fa Zheng (7) and Jian Yong (5), and
    // six of the other countries, Cao Cao, Sima Yi and Zhou Yu (11) the highest; the newcomer owns
    // none of them, so give him Jian Yong, the lowest.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Share(wire::HeroInfoOne{.heroId = 1011, .level = 3})});
    const Handle<HeroTraitWindow> window = UIManager::Instance().OpenWindow<HeroTraitWindow>(PopUp);
    window->ShowHeros(3);
    Pilot::Step();
    const List<int> order =
        window->heros().Select([](const SelectVisitHeroListData& row) { return row.Hero->id; });
    ASSERT_EQ(order.Count(), 10);
    EXPECT_EQ(order[0], 1011);
    EXPECT_EQ(order[1], 1013);
    EXPECT_EQ(order.Last(), 1009);
    EXPECT_EQ(window->Tittle->Text(), "Strategist");
    Pilot::Expect("HeroTraitWindow/~\"2 heroes with Strategist: All troops:\"");
    Pilot::Expect("HeroTraitWindow/~\"3 heroes with Strategist\"");

    // A type without levels has nothing to name the window after.
    window->ShowHeros(99);
    EXPECT_EQ(window->Tittle->Text(), "");
    EXPECT_TRUE(window->heros().IsEmpty());
}

}  // namespace
}  // namespace r47
