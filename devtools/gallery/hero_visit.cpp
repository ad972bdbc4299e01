#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/hero_visit/windows/tigger_hero_rank_window.h"
#include "game/hero_visit/windows/tigger_hero_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

// The event window, opened from the city on the lord's stage: two of its four targets done.
Handle<TiggerHeroWindow> OpenVisit() {
    Gallery::EnterCity();
    Pilot::Tap("MainCityWindow/visitBtn");
    Pilot::Expect("TiggerHeroWindow/\"Guan Yu rides in\"");
    return UIManager::Instance().FindWindow<TiggerHeroWindow>();
}

}  // namespace

R47_GALLERY_IN(Started, TiggerHeroWindow) { OpenVisit(); }

// A stage ahead of the lord: its targets from the table, marked as not reached.
R47_GALLERY_IN(Started, TiggerHeroWindow_Ahead) {
    const Handle<TiggerHeroWindow> window = OpenVisit();
    window->toggles().Last().second->OnClick();
}

// The first stage's ranking: the lord is sixth, with his reward still to claim.
R47_GALLERY_IN(Started, TiggerHeroRankWindow) {
    Gallery::EnterCity();
    UIManager::Instance().OpenWindow<TiggerHeroRankWindow>(PopUp)->Show(1, 1);
    Pilot::Expect("TiggerHeroRankWindow/\"Lord of Xinye\"");
}

}  // namespace r47
