/*
 * Opens hero windows through free functions, so that a caller needs none of the window headers
 * included here; a hero is handed over only after its window or panel has been found.
 */
#include "game/common/faces/heroes.h"
#include "game/heroes/windows/hero_dispatch_window.h"
#include "game/heroes/windows/hero_loyal_panel.h"
#include "game/heroes/windows/hero_party_window.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "ui/framework/ui_manager.h"

namespace r47::UIUtils {

void OpenHeroDispatchWindow() { UIManager::Instance().OpenWindow<HeroDispatchWindow>(); }

void OpenHeroPartyWindow() { UIManager::Instance().OpenWindow<HeroPartyWindow>(); }

void OpenHeroUpGradeLevelWindow(const Ref<Hero>& hero) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroUpGradeLevel>(PopUp)) {
        window->Show(hero);
    }
}

// Does nothing when the panel is null or has no HeroLoyalPanel on it.
void ShowHeroLoyalPanel(const Handle<Node>& panel, const Ref<Hero>& hero) {
    if (const Handle<HeroLoyalPanel> loyalty =
            panel ? panel->GetComponent<HeroLoyalPanel>() : nullptr) {
        loyalty->Show(hero);
    }
}

}  // namespace r47::UIUtils
