// The radar chart of a hero: the text of each property and the corner that its value gives, for an
// owned hero and for a hero of the table.
#include "game/heroes/windows/dimension_props_panel.h"

#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/draw_polygon.h"
#include "game/heroes/windows/hero_attribute_panel.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

// Loyalty, which no rank places on the chart, is given one here; rank 9 has no property, and its
// slot is left as it was.
constexpr int LoyaltyRank = 6;

struct HeroRadar : GameTest {
    HeroRadar() {
        Enter<PlayerManager, HeroTrainManager>();
        const Handle<HeroAttributePanel> host = AC_UI::Container()->GetAsset<HeroAttributePanel>(
            "HeroAttributePanel", UICanvasRoot::Instance()->StaticUI);
        Pilot::Step();
        radar = host->dimensionPropsPanel;
        radar->PropertyDefineList.Add(
            Share(PropertyDefine{.id = static_cast<int>(wire::propKey::Loyalty),
                                 .nameId = 74251,
                                 .rank = LoyaltyRank,
                                 .heroMax = 100}));
        radar->propClientID = {1, 2, LoyaltyRank, 9, 5};
    }

    // The texts of the slots that a property fills.
    List<std::string> Shown() const {
        List<std::string> texts;
        for (const int slot : {0, 1, 2, 4}) {
            texts.Add(radar->propVal[slot]->Text());
        }
        return texts;
    }

    // The polygon's corners, each within a float's rounding of what is expected.
    void ExpectCorners(const List<float>& expected) const {
        const List<float>& corners = radar->drawPolygon->abilityvalue();
        ASSERT_EQ(corners.Count(), expected.Count());
        for (int i = 0; i < corners.Count(); ++i) {
            EXPECT_FLOAT_EQ(corners[i], expected[i]) << "corner " << i;
        }
    }

    static Ref<wire::Propertys> Prop(wire::propKey key, float value) {
        return Share(wire::Propertys{.key = static_cast<int>(key), .value = value});
    }

    Handle<DimensionPropsPanel> radar;
};

TEST_F(HeroRadar, AnOwnedHeroShowsItsBaseWithItsGainInGreenAndACornerAtItsCurrentValue) {
    // Guan Yu's table gives him strength 92, intellect 71 and leadership 94.
    Hero hero(Share(wire::HeroInfoOne{
        .heroId = 1003,
        .props = {Prop(wire::propKey::Strength, 120.7F), Prop(wire::propKey::Intellect, 71),
                  Prop(wire::propKey::Loyalty, 92)}}));
    radar->Show(hero);
    EXPECT_EQ(Shown(),
              (List<std::string>{"92<color=#67D940FF> +28</color>", "71", "92/100", "94"}));
    ExpectCorners({120.0F / 150, 71.0F / 150, 0.92F, 0, 0});
}

TEST_F(HeroRadar, AHeroOfTheTableShowsItsBaseAloneAndACornerAtIt) {
    const Ref<HeroDefine> define =
        Share(HeroDefine{.id = 1003, .nameId = 74003, .props = "1:92.5,2:71,501:80"});
    radar->Show(define);
    EXPECT_EQ(Shown(), (List<std::string>{"92", "71", "80/100", "0"}));
    ExpectCorners({92.0F / 150, 71.0F / 150, 0.8F, 0, 0});
}

}  // namespace
}  // namespace r47
