// The compact attribute panel of an owned hero: its stars, loyalty out of 100, one cell for each
// skill slot, and the tips of the loyalty button.
#include "game/heroes/windows/hero_attribute_panel.h"

#include "catalog/ac_ui.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/dimension_props_panel.h"
#include "game/heroes/windows/skill_operation_window.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct AttributePanel : GameTest {
    AttributePanel() { Enter<PlayerManager, HeroTrainManager, ItemManager>(); }
};

TEST_F(AttributePanel, ShowsStarsLoyaltyAndASkillCellForEachSlot) {
    const Handle<Node> host = UICanvasRoot::Instance()->StaticUI;
    const Handle<HeroAttributePanel> panel =
        AC_UI::Container()->GetAsset<HeroAttributePanel>("HeroAttributePanel", host);
    ASSERT_TRUE(panel);
    Pilot::Step();
    // Guan Yu: three stars, loyalty 92.
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1003);
    panel->Set(hero);
    int stars = 0;
    for (int i = 0; i < panel->starsParent->ChildCount(); ++i) {
        stars += panel->starsParent->Child(i)->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(panel->zhongcheng->Text(), "92/100");
    EXPECT_NEAR(panel->mSlider_zhongcheng->Value(), 0.92F, 1e-4);
    EXPECT_EQ(panel->skillUIItems().Count(), hero->skillList.Count());
    // The radar prints his base strength and, in green, what he has gained on it.
    const std::string strength = panel->dimensionPropsPanel->propVal[0]->Text();
    EXPECT_EQ(strength.substr(0, strength.find('<')),
              std::to_string(hero->GetBaseAttrVal(wire::propKey::Strength)));
    EXPECT_NE(strength.find("<color=#67D940FF> +"), std::string::npos);
    // A hero of full loyalty takes no more.
    Ref<wire::HeroInfoOne> loyal = Share(*hero->dynamicData());
    loyal->props = {
        Share(wire::Propertys{.key = static_cast<int>(wire::propKey::Loyalty), .value = 100})};
    panel->Set(New<Hero>(loyal));
    EXPECT_EQ(panel->zhongcheng->Text(), "100/100");
    panel->OpenLoyalPanel();
    Pilot::Expect("~\"already full\"");
    panel->OpenSkillOperationPanel();
    EXPECT_TRUE(UIManager::Instance().FindWindow<SkillOperationWindow>());
}

}  // namespace
}  // namespace r47
