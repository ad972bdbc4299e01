// The window of a trait: the heroes that hold it, the player's own first, and each of its levels
// described.
#pragma once

#include "bundles/material_pool.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "game/common/heroes/hero_traits.h"
#include "game/heroes/windows/hero_visit_list_view_item.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Image;
class Label;
class ListView;

// One bonus of a trait level: the property's icon, its name and the value.
class TraitDesPropItem : public Component {
public:
    Handle<Image> icon;
    Handle<Label> name;
    Handle<Label> num;

    void Show(int propKey, const std::string& valStr);
};

// One level of a trait: how many heroes it needs and for whom, its bonuses, and its icon among
// those of the levels.
class TraitDesItem : public Component {
public:
    Handle<TraitDesPropItem> propMod;
    // One for each level's place.
    List<Handle<Image>> icons;
    Handle<Label> desText;

    void Show(const Ref<HeroTeXinDefine>& t, int index);

private:
    std::optional<GamePool<TraitDesPropItem>> _pool;
    List<Handle<TraitDesPropItem>> _items;
};

class HeroTraitWindow : public WindowBase {
public:
    Handle<ListView> heroListView;
    Handle<Label> Tittle;
    Handle<TraitDesItem> TraitMod;
    // The table ids of the heroes the player owns, as of the last ShowHeros.
    HashSet<int> heroHave;
    // Greys the heroes not owned; made by the first ShowHeros.
    std::optional<MaterialPool> mPool;

    void ShowHeros(int traitType);
    void SelectHero(const SelectVisitHeroListData& data);
    void OnClose();

    const List<SelectVisitHeroListData>& heros() const { return _heros; }

protected:
    void OnDestroy() override;

private:
    List<SelectVisitHeroListData> _heros;
    std::optional<GamePool<TraitDesItem>> _traitDesPool;
    List<Handle<TraitDesItem>> _traitDes;
};

// The trait icons of a hero's header, as the hero window and the handbook's hero show them.
namespace HeroTraitIcons {

// Copies of `icon` from `pool` (made on first use), one for each trait of `traits` that the trait
// table knows, in order, named "trait" and the trait's id; a tap on one hands its trait to `onTap`.
// A trait that the table lacks is logged and left out.
void Show(const Handle<Image>& icon, std::optional<GamePool<Image>>& pool,
          List<Handle<Image>>& shown, const List<int>& traits, const Action<int>& onTap);
// Opens the trait's window over the caller, when some hero holds the trait.
void OpenHeroesOf(int traitId);

}  // namespace HeroTraitIcons

}  // namespace r47
