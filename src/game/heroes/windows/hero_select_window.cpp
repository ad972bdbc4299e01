/*
 * Fills a titled hero list and keeps the player's choice marked, handing the list to the view
 * again after each change.
 */
#include "game/heroes/windows/hero_select_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "texts/heroes.h"
#include "ui/lists/list_view.h"

namespace r47 {

R47_COMPONENT(HeroSelectWindow, WindowBase, Fields(heroListView, Tittle), Methods(OnClose));

void HeroSelectWindow::ShowHeros(const List<Ref<HeroDefine>>& heros, const std::string& tittle) {
    _heros.Clear();
    for (const Ref<HeroDefine>& hero : heros) {
        // IsEmpty is read before the entry is added, so it is true for the first one alone.
        _heros.Add({.IsSelected = _heros.IsEmpty(), .Hero = hero, .contoler = this});
    }
    heroListView->UpdateList(_heros);
    Tittle->SetText(tittle.empty() ? Localized(Texts::HeroListTitle) : tittle);
}

void HeroSelectWindow::SelectHero(const SelectVisitHeroListData& data) {
    for (SelectVisitHeroListData& entry : _heros) {
        // Rewriting each flag also clears the previous mark.
        entry.IsSelected = entry.Hero == data.Hero;
    }
    heroListView->UpdateList(_heros);
}

}  // namespace r47
