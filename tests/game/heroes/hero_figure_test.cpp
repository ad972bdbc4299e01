// Which hero's figure the hero window and the handbook's hero load next.
#include "game/heroes/windows/hero_figure.h"

#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using HeroFigures = GameTest;

TEST_F(HeroFigures, AWantedHeroIsLoadedOnceAndNotWhileAnotherLoads) {
    // NextModel updates this value in place and each call below starts from what the last one
    // left, so their order matters.
    std::optional<int> shown;
    EXPECT_EQ(HeroFigure::NextModel(shown, false, 0), std::nullopt) << "nobody wanted yet";
    EXPECT_EQ(shown, 0);
    // The 0 must survive this call: were 1012 recorded now, the next call would take it as already
    // shown and load nothing.
    EXPECT_EQ(HeroFigure::NextModel(shown, true, 1012), std::nullopt) << "a load under way";
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(HeroFigure::NextModel(shown, false, 1012), "zhoucang");
    EXPECT_EQ(shown, 1012);
    EXPECT_EQ(HeroFigure::NextModel(shown, false, 1012), std::nullopt) << "already shown";
}

TEST_F(HeroFigures, AHeroWithoutARowIsTakenAsShownWithNothingToLoad) {
    // Starting from 1012 proves that 999 is recorded even though no model name comes back.
    std::optional<int> shown = 1012;
    EXPECT_EQ(HeroFigure::NextModel(shown, false, 999), std::nullopt);
    EXPECT_EQ(shown, 999);
}

}  // namespace
}  // namespace r47
