/*
 * Sorts the player's heroes by a chain of keys and fills the list with them. The chain in
 * PropertySort is the shared state: the drop-down moves one key to its end, the arrow rebuilds it
 * with the opposite sign, and both then go through Refresh, which sorts, redraws the drop-down and
 * the list, and scrolls. The rows look up their panel to learn which attributes to show, and leave
 * there the hero whose window they open, so that the next Refresh scrolls back to it.
 */
#include "game/main_city/windows/overview_hero.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_show.h"
#include "net/wire/heroes.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"
#include "ui/widgets/panels.h"

namespace r47 {

R47_COMPONENT(OverViewHeroItemAttr, Component, Fields(Name, Value), Optional(AddButton),
              Methods(OnAddButtonClicked));
R47_COMPONENT(OverViewHeroItem, BaseListViewItem, Fields(HeroShow, HeroState, AtrrList, StarParent),
              Optional(OverViewHero), Methods(OnLevelUpButtonClicked, OnLoyaltyAddClicked));
R47_COMPONENT(OverViewHero, Component,
              Fields(EmptyItem, SortArrowView, ListView, OrderSlide, ShowHeroAttrs,
                     HeroStateAndStateNameProfile, HeroCount),
              Optional(HeroLoyalPanel), Methods(OnSortDirChange));

namespace {

// The tip whose text is a comma-separated list of key ids, the most significant first, rather than
// a message.
constexpr int SortKeysTip = 20030;

// Reduces a difference to -1, 0 or 1, so that its size cannot upset the weights of the keys.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

int OverViewHero::KeyValue(Hero& hero, int id) {
    const Ref<wire::HeroInfoOne>& info = hero.dynamicData();
    switch (id) {
    case -1:
        return info ? info->level : 0;
    case -2:
        return info ? info->star : 0;
    case -3:
        return hero.staticData() ? hero.staticData()->grade : 0;
    default:
        // Only ids from 0 up are attributes and may be cast; a negative id without a case of its
        // own compares as 0 for every hero.
        return id >= 0 ? hero.GetCurrAttrVal(static_cast<wire::propKey>(id)) : 0;
    }
}

std::string OverViewHero::KeyName(int id) {
    switch (id) {
    case -1:
        return Localized(Texts::HeroLevelPrefix);
    case -2:
        return Localized(Texts::SortByStars);
    case -3:
        return Localized(Texts::SortByQuality);
    default:
        if (id < 0) {
            return "";
        }
        const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(id);
        return row ? LanguageManager::ToLanguage(row->nameId) : "";
    }
}

void OverViewHero::SortByKeys(List<Ref<Hero>>& heros, List<HeroPropertySortData>& keys) {
    int sum = 0;
    for (HeroPropertySortData& key : keys) {
        // Each weight is one more than twice the sum of those before it, which gives 1, 3, 9, 27.
        // A key therefore outweighs all the lesser ones together: 9 - 3 - 1 is still 5. The
        // weights are powers of three, and an int holds them for up to 20 keys.
        key.Wight = 2 * sum + 1;
        sum += key.Wight;
    }
    heros.Sort([&](const Ref<Hero>& a, const Ref<Hero>& b) {
        int value = 0;
        for (const HeroPropertySortData& key : keys) {
            // A negative total puts a first. With Vector at -1, levels 30 and 20 give minus the
            // weight, so the higher level leads; two heroes equal in every key give 0.
            value += key.Vector * key.Wight * Sign(KeyValue(*a, key.Id) - KeyValue(*b, key.Id));
        }
        return value;
    });
}

List<HeroPropertySortData> OverViewHero::GetDelfualtSortingList() const {
    List<int> ids;
    if (const Ref<TipMsgDefine> tip = UIUtils::GetTipMsgById(SortKeysTip)) {
        for (const std::string& part :
             Split(LanguageManager::ToLanguageData(tip->contentId), ",")) {
            ids.Add(ParseInt(part));
        }
    }
    List<HeroPropertySortData> keys;
    // The text names the most significant key first and the chain needs it last, so the ids are
    // walked backwards: 5,-1 becomes -1, then 5. Without the tip the chain is empty and the sort
    // tells no heroes apart.
    for (int i = ids.Count() - 1; i >= 0; --i) {
        keys.Add({.Id = ids[i], .Vector = _sortDir, .Name = KeyName(ids[i])});
    }
    return keys;
}

List<Ref<Hero>> OverViewHero::GetSortedList(List<Ref<Hero>> heros) {
    // The drop-down lists the most significant key first.
    List<std::string> names;
    for (int i = PropertySort.Count() - 1; i >= 0; --i) {
        names.Add(PropertySort[i].Name);
    }
    // The drop-down is filled again at each sort because the chain may have changed; entry 0 is
    // the key that now leads.
    OrderSlide->Show(names, {this, &OverViewHero::OnSlidSelected}, 0, false);
    SortByKeys(heros, PropertySort);
    return heros;
}

void OverViewHero::OnSlidSelected(int index) {
    // Turns the drop-down's index round to the chain's order: with four keys, entry 0 is position
    // 3. An empty chain or an index past the end falls out of the range below.
    const int at = PropertySort.Count() - 1 - index;
    if (at < 0 || at >= PropertySort.Count()) {
        return;
    }
    Log::Info(PropertySort[at].Name);
    SetSort(PropertySort[at].Id, false);
}

// Starts from the default chain each time, so earlier picks do not add up: from c, b, a, picking b
// gives c, a, b, and then picking c gives b, a, c. With justReDir the id is not used and the
// default order returns in the current direction.
void OverViewHero::SetSort(int id, bool justReDir) {
    List<HeroPropertySortData> fresh = GetDelfualtSortingList();
    if (!justReDir) {
        const int taken =
            PropertySort.FindIndex([&](const HeroPropertySortData& key) { return key.Id == id; });
        if (taken >= 0) {
            const HeroPropertySortData key = PropertySort[taken];
            // The key is removed before it is added at the end, as it would otherwise count twice
            // in the chain.
            fresh.RemoveAll([&](const HeroPropertySortData& k) { return k.Id == id; });
            fresh.Add(key);
        }
    }
    PropertySort = fresh;
    Refresh();
}

void OverViewHero::OnSortDirChange() {
    const int old = _sortDir;
    // The direction must turn before SetSort, which builds the new keys from it.
    _sortDir = -_sortDir;
    SortArrowView->Set(old == 1, false);
    SetSort(0, true);
}

void OverViewHero::OnEnable() {
    // The chain has to stand before Refresh sorts by it. Enabling the tab again drops a picked key
    // but keeps the direction.
    PropertySort = GetDelfualtSortingList();
    Listen(Manager<HeroTrainManager>().oneHeroEvent, &OverViewHero::OnHero);
    Refresh();
}

void OverViewHero::Refresh() {
    const HeroTrainManager& heroes = Manager<HeroTrainManager>();
    const List<Ref<Hero>> own = heroes.heroList;
    HeroCount->SetText(ToString(own.Count()));
    EmptyItem->SetActive(own.IsEmpty());
    const List<Ref<Hero>> sorted = GetSortedList(own);
    ListView->UpdateList(sorted);
    SortArrowView->Set(_sortDir == -1, false);
    if (!sorted.IsEmpty()) {
        // A hero that is not in the list leaves the position at 0, and the list scrolls to its
        // top.
        int at = 0;
        for (int i = 0; i < sorted.Count(); ++i) {
            if (sorted[i]->Id() == CurrentHero) {
                at = i;
            }
        }
        // The position is a share of the count: index 2 of 10 heroes gives 0.2. The check for an
        // empty list keeps the count from being zero here.
        ListView->SetScrollPercent(static_cast<float>(at) / static_cast<float>(sorted.Count()));
    }
}

// Reaches the order of SortByKeys without weights, by sorting once for each key from the least
// significant on, one key a frame. This holds only as long as a sort leaves heroes with equal keys
// in the order they had.
Task<> OverViewHero::SortByFrames(List<Ref<Hero>> heros) {
    _isSorting = true;
    // Works on a copy, since the chain can be replaced while the task waits for the next frame.
    const List<HeroPropertySortData> keys = PropertySort;
    for (const HeroPropertySortData& key : keys) {
        heros.Sort([&](const Ref<Hero>& a, const Ref<Hero>& b) {
            return key.Vector * Sign(KeyValue(*a, key.Id) - KeyValue(*b, key.Id));
        });
        co_await Wait::NextFrame(node());
    }
    OnSortFinished(heros);
}

void OverViewHero::OnSortFinished(const List<Ref<Hero>>& heros) {
    UIUtils::SimpleTips("sort finishd");
    _isSorting = false;
    ListView->UpdateList(heros);
}

void OverViewHeroItem::SetData(const Any& data, Handle<r47::ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    _hero = data.Is<Ref<Hero>>() ? data.As<Ref<Hero>>() : nullptr;
    HeroShow->SetHero(_hero);
    if (!_hero || !_hero->dynamicData()) {
        return;
    }
    const Ref<wire::HeroInfoOne>& info = _hero->dynamicData();
    const Handle<r47::OverViewHero> panel = Panel();
    if (panel && panel->HeroStateAndStateNameProfile) {
        for (const HeroStateAndStateName& entry :
             panel->HeroStateAndStateNameProfile->HeroStateAndObjects) {
            if (entry.State != info->state) {
                continue;
            }
            int label = entry.StateNameId;
            if (info->state == wire::HeroState::JoinWar) {
                const int war = _hero->IsInWar();
                // For a hero at war the profile's label holds only when the war value is neither 0
                // nor 2; those two have texts of their own.
                label = war == 0 ? Texts::HeroNotInTeam : war == 2 ? Texts::HeroTeamAway : label;
            }
            HeroState->SetText(Localized(Texts::Bracketed, LanguageManager::ToLanguage(label)));
            HeroState->SetColor(entry.Color);
            break;
        }
    }
    const List<int> attrs = panel ? panel->ShowHeroAttrs : List<int>{};
    // Attributes and widgets are paired by position up to the shorter list, so five attributes on
    // four widgets show the first four.
    for (int k = 0; k < attrs.Count() && k < AtrrList.Count(); ++k) {
        const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(attrs[k]);
        AtrrList[k]->Name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
        AtrrList[k]->Value->SetText(
            ToString(_hero->GetCurrAttrVal(static_cast<wire::propKey>(attrs[k]))));
    }
    for (int i = 0; i < StarParent->ChildCount(); ++i) {
        // Three stars light children 0, 1 and 2 and hide the rest.
        StarParent->Child(i)->SetActive(i < info->star);
    }
}

bool OverViewHeroItem::MayGrow() {
    if (!_hero) {
        return false;
    }
    if (!HeroTrainManager::CanHeroGrow(*_hero)) {
        UIUtils::SimpleTips(Localized(Texts::HeroCannotGrow));
        return false;
    }
    return true;
}

// Prefers the panel set in the template and otherwise searches the parents. The result can be
// null, which the callers check.
Handle<OverViewHero> OverViewHeroItem::Panel() const {
    return OverViewHero ? OverViewHero : node()->GetComponentInParent<r47::OverViewHero>();
}

void OverViewHeroItem::OnLevelUpButtonClicked() {
    if (!MayGrow()) {
        return;
    }
    if (const Handle<r47::OverViewHero> panel = Panel()) {
        // Stored before the window opens, so that the refresh after a change to the hero returns
        // to this row.
        panel->CurrentHero = _hero->Id();
    }
    UIUtils::OpenHeroUpGradeLevelWindow(_hero);
}

void OverViewHeroItem::OnLoyaltyAddClicked() {
    if (!MayGrow()) {
        return;
    }
    if (const Handle<r47::OverViewHero> panel = Panel()) {
        panel->CurrentHero = _hero->Id();
        // The loyalty panel's node belongs to the tab, so without a tab nothing opens here,
        // whereas the level window opens regardless.
        UIUtils::ShowHeroLoyalPanel(panel->HeroLoyalPanel, _hero);
    }
}

}  // namespace r47
