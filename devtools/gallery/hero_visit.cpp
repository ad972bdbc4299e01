#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/hero_visit/windows/roll_tiger_window.h"
#include "game/hero_visit/windows/tigger_hero_rank_window.h"
#include "game/hero_visit/windows/tigger_hero_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

// The event window, opened from the city on the lord's stage: two of its four targets done.
Handle<TiggerHeroWindow> OpenVisit() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/visitBtn");
    Pilot::Expect("TiggerHeroWindow/\"Guan Yu rides in\"");
    return UIManager::Instance().FindWindow<TiggerHeroWindow>();
}

// The first tiger-hero draw on a panel of its own, before the first draw: the sample lord is past
// it.
Handle<RollTigerWindow> OpenDraw() {
    const Handle<RollTigerWindow> window = UIManager::Instance().OpenWindow<RollTigerWindow>(PopUp);
    window->Show(true);
    Pilot::Expect("RollTigerWindow/draw");
    return window;
}

}  // namespace

R47_GALLERY_IN(City, RollTigerWindow) { OpenDraw(); }

// A draw on the table, shown at once as an opening shows it: Guan Yu's stage is named.
R47_GALLERY_IN(City, RollTigerWindow_Drawn) {
    const Handle<RollTigerWindow> window = OpenDraw();
    List<Ref<wire::TiggerHeroShow>> shows;
    for (const int heroId : {1006, 1003, 1009, 1005, 1011}) {
        shows.Add(Share(wire::TiggerHeroShow{.pos = shows.Count(), .heroId = heroId}));
    }
    window->ShowState1(shows, true);
    Pilot::Expect("RollTigerWindow/take");
}

// The draw's question, its box ticked.
R47_GALLERY_IN(City, RollHeroAskWindow) {
    const Handle<RollHeroAskWindow> window =
        UIManager::Instance().OpenWindow<RollHeroAskWindow>(PopUp);
    window->Show();
    window->OnCheckClick();
    Pilot::Expect("RollHeroAskWindow/tick");
}

R47_GALLERY_IN(City, TiggerHeroWindow) { OpenVisit(); }

// A stage ahead of the lord: its targets from the table, marked as not reached.
R47_GALLERY_IN(City, TiggerHeroWindow_Ahead) {
    const Handle<TiggerHeroWindow> window = OpenVisit();
    window->toggles().Last().second->OnClick();
}

// The first stage's ranking, opened from the event window: the lord is sixth, with his reward still
// to claim.
R47_GALLERY_IN(City, TiggerHeroRankWindow) {
    OpenVisit();
    Pilot::Tap("TiggerHeroWindow/\"Liu Bei at the gate\"");
    Pilot::Tap("TiggerHeroWindow/\"Finish ranking\"");
    Pilot::Expect("TiggerHeroRankWindow/mine/\"Lord of Xinye\"");
}

}  // namespace r47
