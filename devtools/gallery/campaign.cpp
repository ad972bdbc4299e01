// The scenarios from the city: their cards, a scenario's difficulties with the rewards of its
// tiers and the preview of an event, the armies that it starts with, and the rankings.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"

namespace r47 {
namespace {

void OpenScenarios() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/scenarioBtn");
    Pilot::Expect("ScenarioBattleWindow/row/card[2]");
    Pilot::Wait(1);
}

// The first scenario's difficulties, on its easy level.
void OpenFirstScenario() {
    OpenScenarios();
    Pilot::Tap("ScenarioBattleWindow/row/card[0]");
    Pilot::Expect("ScenarioBattleDifficultWindow/markers");
    Pilot::Wait(0.5F);
}

}  // namespace

// The two open scenarios and the locked one, the second in the middle.
R47_GALLERY_IN(City, ScenarioBattleWindow) { OpenScenarios(); }

// The first scenario at its easy level, won with three stars, and its events on the overview.
R47_GALLERY_IN(City, ScenarioBattleDifficultWindow) { OpenFirstScenario(); }

R47_GALLERY_IN(City, PlotRewardOverviewWindow) {
    OpenFirstScenario();
    Pilot::Tap("ScenarioBattleDifficultWindow/\"Rewards\"");
    Pilot::Expect("PlotRewardOverviewWindow/tier5");
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, PlotOverviewEventWindow) {
    OpenFirstScenario();
    Pilot::Tap("ScenarioBattleDifficultWindow/markers/marker[1]");
    Pilot::Expect("PlotOverviewEventWindow");
    Pilot::Wait(0.5F);
}

// Five places empty, then filled by the strongest five with the soldiers that suit them.
R47_GALLERY_IN(City, ScenarioBattleSelectArmyWindow) {
    OpenFirstScenario();
    Pilot::Tap("ScenarioBattleDifficultWindow/\"Start\"");
    Pilot::Expect("ScenarioBattleSelectArmyWindow/places");
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, ScenarioBattleSelectArmyWindow_Filled) {
    OpenFirstScenario();
    Pilot::Tap("ScenarioBattleDifficultWindow/\"Start\"");
    Pilot::Tap("ScenarioBattleSelectArmyWindow/\"Strongest five\"");
    Pilot::Wait(0.5F);
}

// The first scenario opened out, its easy level's ranking asked and shown.
R47_GALLERY_IN(City, ScenarioBattleRank) {
    OpenScenarios();
    Pilot::Tap("ScenarioBattleWindow/\"Scenario rankings\"");
    Pilot::Expect("ScenarioBattleRank/listview_rank");
    Pilot::Wait(1);
}

}  // namespace r47
