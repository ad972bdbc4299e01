// A titled list of heroes of the table, one of which the player marks: the heroes that a banquet's
// rewards or a card pool of the tavern can bring.
#pragma once

#include "config/table_lists.h"
#include "game/heroes/windows/hero_visit_list_view_item.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class ListView;

class HeroSelectWindow : public WindowBase {
public:
    Handle<ListView> heroListView;
    Handle<Label> Tittle;

    // An empty title is the usual one; the first hero starts marked.
    void ShowHeros(const List<Ref<HeroDefine>>& heros, const std::string& tittle = {});
    // Marks that entry alone.
    void SelectHero(const SelectVisitHeroListData& data);
    void OnClose() { FinishWindow(); }

    const List<SelectVisitHeroListData>& heros() const { return _heros; }

private:
    List<SelectVisitHeroListData> _heros;
};

}  // namespace r47
