// The overview's heroes tab: the player's heroes with their state, chosen attributes and stars,
// sorted by a chain of keys that a drop-down reorders and an arrow turns round.
#pragma once

#include "game/common/heroes/hero_train_manager.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Hero;
class HeroShow;
class HeroStateAndObjectsToShowProfile;
class Image;
class Label;
class OverViewHero;
class SlidDownUi;
class SortArrowView;

class OverViewHeroItemAttr : public Component {
public:
    Handle<Node> AddButton;
    Handle<Label> Name;
    Handle<Label> Value;

    void OnAddButtonClicked() {}
};

class OverViewHeroItem : public BaseListViewItem {
public:
    Handle<r47::HeroShow> HeroShow;
    Handle<Label> HeroState;
    List<Handle<OverViewHeroItemAttr>> AtrrList;
    Handle<Node> StarParent;
    Handle<r47::OverViewHero> OverViewHero;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnLevelUpButtonClicked();
    void OnLoyaltyAddClicked();

    Ref<Hero> _hero;

private:
    // False, with the tip, for a hero who cannot grow now.
    bool MayGrow();
    Handle<r47::OverViewHero> Panel() const;
};

class OverViewHero : public Component {
public:
    Handle<Node> EmptyItem;
    Handle<r47::SortArrowView> SortArrowView;
    Handle<r47::ListView> ListView;
    Handle<SlidDownUi> OrderSlide;
    List<int> ShowHeroAttrs;
    Ref<HeroStateAndObjectsToShowProfile> HeroStateAndStateNameProfile;
    // The node of the heroes' loyalty panel.
    Handle<Node> HeroLoyalPanel;
    int CurrentHero = 0;
    Handle<Label> HeroCount;
    // The least significant first.
    List<HeroPropertySortData> PropertySort;

    void Refresh();
    List<HeroPropertySortData> GetDelfualtSortingList() const;
    List<Ref<Hero>> GetSortedList(List<Ref<Hero>> heros);
    void OnSlidSelected(int index);
    void SetSort(int id, bool justReDir);
    void OnSortDirChange();
    void OnHero(const Ref<Hero>&) { Refresh(); }
    void SortWithCro(List<Ref<Hero>> heros) { SortByFrames(std::move(heros)); }
    void OnSortFinished(const List<Ref<Hero>>& heros);
    int SortDir() const { return _sortDir; }

    // What a key compares: an attribute, or -1 level, -2 stars, -3 quality; 0 for any other.
    static int KeyValue(Hero& hero, int id);
    static std::string KeyName(int id);
    // Sets the weights and sorts by all keys at once.
    static void SortByKeys(List<Ref<Hero>>& heros, List<HeroPropertySortData>& keys);

protected:
    void OnEnable() override;

private:
    Task<> SortByFrames(List<Ref<Hero>> heros);

    bool _isSorting = false;
    int _sortDir = -1;
};

}  // namespace r47
