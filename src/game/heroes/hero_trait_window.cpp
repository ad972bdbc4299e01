/*
 * Fills the window of a trait with the heroes that hold it and with its levels, and draws the
 * trait icons from which that window is opened. ShowHeros reads the Hero and HeroTeXin tables,
 * gives the sorted heroes to the list view and the levels to pooled TraitDesItem panels, which in
 * turn pool a TraitDesPropItem for each bonus. HeroTraitIcons::Show works on a pool and a list
 * that its caller keeps. The pools share one cycle: give back the old copies, take what is needed
 * now, then clear what was left over.
 */
#include "game/heroes/hero_trait_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/hero_relation.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/heroes/hero_traits.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/list_view.h"
#include "ui/utils/hero_texts.h"

namespace r47 {

R47_COMPONENT(TraitDesPropItem, Component, Fields(icon, name, num));
R47_COMPONENT(TraitDesItem, Component, Fields(propMod, icons, desText));
R47_COMPONENT(HeroTraitWindow, WindowBase, Fields(heroListView, Tittle, TraitMod),
              Methods(OnClose));

using namespace TabtoyLoaderExtension;

// Hero rows of these types are no heroes a player can hold.
constexpr int NoHeroType = 0;
constexpr int HiddenHeroType = 4;

// Can be called again on an open window for another trait: the lists are rebuilt from the tables,
// while the pools made by the first call are kept.
void HeroTraitWindow::ShowHeros(int traitType) {
    // Stands before UpdateList, so that the material pool exists by the time the list gets its
    // entries.
    if (!mPool) {
        mPool.emplace();
    }
    // Refilled on every call, since the player's heroes may have changed since the last one.
    heroHave.Clear();
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        heroHave.Add(hero->Id());
    }
    List<Ref<HeroDefine>> owned;
    List<Ref<HeroDefine>> others;
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        if (row->type != NoHeroType && row->type != HiddenHeroType &&
            row->texin.Contains(traitType)) {
            (heroHave.Contains(row->id) ? owned : others).Add(row);
        }
    }
    // The negated grade puts the highest first: grades 3, 5 and 4 give the keys -3, -5 and -4,
    // which sort as 5, 4, 3.
    const auto byGrade = [](const Ref<HeroDefine>& row) { return -row->grade; };
    owned.SortBy(byGrade);
    others.SortBy(byGrade);
    // Sorted apart and then joined, so that an owned hero of grade 3 still stands before one of
    // grade 5 that the player lacks.
    owned.AddRange(others);
    _heros.Clear();
    for (const Ref<HeroDefine>& row : owned) {
        _heros.Add({.Hero = row});
    }
    heroListView->UpdateList(_heros);

    // The rows keep the table's order, and a row's place here is the index by which
    // TraitDesItem::Show picks its icon.
    const List<Ref<HeroTeXinDefine>> levels = TabtoyLoader::Config().HeroTeXin.Where(
        [traitType](const Ref<HeroTeXinDefine>& row) { return row->texin == traitType; });
    if (!_traitDesPool) {
        _traitDesPool.emplace(TraitMod->node(), TraitMod->node()->Parent(), 0);
    }
    // Given back last first, they come out again in their order, each to the level it had.
    for (int i = _traitDes.Count() - 1; i >= 0; --i) {
        _traitDesPool->RecycleItem(_traitDes[i]);
    }
    _traitDes.Clear();
    for (int i = 0; i < levels.Count(); ++i) {
        const Handle<TraitDesItem> item = _traitDesPool->GetItem();
        // A pooled copy may stand anywhere among its siblings. Moving each to the end in turn
        // makes the order on screen that of the levels.
        item->node()->SetAsLastSibling();
        item->Show(levels[i], i);
        _traitDes.Add(item);
    }
    // Has to follow the last GetItem: with five panels given back and three taken again, two are
    // left over for it.
    _traitDesPool->ClearTmpRecycledItem();
    // A trait without levels has no name to take.
    Tittle->SetText(levels.IsEmpty() ? std::string()
                                     : LanguageManager::ToLanguage(levels.First()->nameId));
}

void HeroTraitWindow::SelectHero(const SelectVisitHeroListData& /*data*/) {}

void HeroTraitWindow::OnClose() { FinishWindow(); }

void HeroTraitWindow::OnDestroy() {
    // The pool is missing when the window is closed without ShowHeros ever having run.
    if (mPool) {
        mPool->Clear();
        mPool.reset();
    }
    WindowBase::OnDestroy();
}

// `index` is the level's place among the levels of its trait, counted from 0.
void TraitDesItem::Show(const Ref<HeroTeXinDefine>& t, int index) {
    if (!_pool) {
        _pool.emplace(propMod->node(), propMod->node()->Parent(), 0);
    }
    desText->SetText(Localized(Texts::TraitLevelDesc, t->heroNum,
                               LanguageManager::ToLanguage(t->nameId),
                               HeroTraits::GetTraiTarByDefine(t)));
    // Last first, as with the level panels, so that a bonus finds the copy it had.
    for (int i = _items.Count() - 1; i >= 0; --i) {
        _pool->RecycleItem(_items[i]);
    }
    _items.Clear();
    for (const Vec2<int, std::string>& prop : HeroTraits::GetTraitProps(t)) {
        const Handle<TraitDesPropItem> item = _pool->GetItem();
        item->node()->SetAsLastSibling();
        item->Show(prop.x, prop.y);
        _items.Add(item);
    }
    _pool->ClearTmpRecycledItem();
    // Every icon gets the same sprite and the place alone tells the level: with index 1 the second
    // icon is lit. An index past the icons leaves them all dark.
    const Ref<Sprite> sprite =
        AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(t->icon, false));
    for (int i = 0; i < icons.Count(); ++i) {
        icons[i]->SetActive(i == index);
        icons[i]->SetSprite(sprite);
    }
}

void TraitDesPropItem::Show(int propKey, const std::string& valStr) {
    // A key that the property table lacks leaves the name empty and hides the icon, but its value
    // is still written.
    const Ref<PropertyDefine> row = ToPropertyDefine(propKey);
    name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : std::string());
    num->SetText(valStr);
    // A property without an icon shows its name alone.
    const Ref<Sprite> sprite =
        row && !row->icon.empty() ? AC_UI::GetAssetFromUI<Sprite>(row->icon) : nullptr;
    icon->SetActive(sprite != nullptr);
    icon->SetSprite(sprite);
}

void HeroTraitIcons::Show(const Handle<Image>& icon, std::optional<GamePool<Image>>& pool,
                          List<Handle<Image>>& shown, const List<int>& traits,
                          const Action<int>& onTap) {
    // `pool` and `shown` belong together: the caller passes the same pair each time, or the copies
    // of the last call are not given back.
    if (!pool) {
        pool.emplace(icon->node(), icon->node()->Parent(), 0);
    }
    for (const Handle<Image>& old : shown) {
        pool->RecycleItem(old);
    }
    shown.Clear();
    for (const int trait : traits) {
        // The levels of a trait share its `texin`, so the first row found lends its icon to the
        // whole trait.
        const Ref<HeroTeXinDefine> row = TabtoyLoader::Config().HeroTeXin.Find(
            [&](const Ref<HeroTeXinDefine>& r) { return r->texin == trait; });
        // Checked before a copy is taken, so that an unknown trait leaves no blank icon in the
        // row.
        if (!row) {
            Log::Error("HeroTeXin 中找不到特性 {0}", trait);
            continue;
        }
        const Handle<Image> copy = pool->GetItem();
        copy->node()->SetAsLastSibling();
        copy->node()->name = Format("trait{0}", trait);
        copy->SetSprite(
            AC_UI::Container()->GetAsset<Sprite>(LanguageManager::ToLanguageAssetName(row->icon)));
        // Set replaces the tap that a reused copy still has from the trait it showed before. The
        // id is captured by value, because the tap comes long after the loop has ended.
        if (const Handle<Button> button = copy->node()->GetComponent<Button>()) {
            button->onClick.Set({button, [onTap, trait] { onTap(trait); }});
        }
        shown.Add(copy);
    }
    pool->ClearTmpRecycledItem();
}

void HeroTraitIcons::OpenHeroesOf(int traitId) {
    const bool held = TabtoyLoader::Config().Hero.Exists(
        [&](const Ref<HeroDefine>& row) { return row->texin.Contains(traitId); });
    if (!held) {
        return;
    }
    // The window can be filled only once it is open, and a failed opening yields nothing to fill.
    if (const auto window = UIManager::Instance().OpenWindow<HeroTraitWindow>(PopUp)) {
        window->ShowHeros(traitId);
    }
}

}  // namespace r47
