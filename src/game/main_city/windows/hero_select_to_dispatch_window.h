// Choosing the officer of a building: the present officer beside the one chosen, with what each
// gives the building, over the list of idle heroes by the attribute that counts there.
#pragma once

#include "config/table_lists.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Hero;
class Image;
class Label;

namespace wire {
struct BuildingData;
}  // namespace wire

// A building's officer, or the one that would be: head, name, and the attribute and bonus.
class DispatchHeroInfoPreview : public Component {
public:
    Handle<Image> HeroIconBg;
    Handle<Image> HeroIcon;
    Handle<Node> HeroLvBg;
    Handle<Node> AddSymbol;
    Handle<Label> HeroLv;
    Handle<Label> HeroName;
    Handle<Label> HeroAttributeKey;
    Handle<Label> HeroAttributeValue;
    Handle<Label> AdditiveKey;
    Handle<Label> AdditiveValue;

    // With `isPreview` the bonus is what a hero would give, else the building's present one.
    void SetBuildingData(const Ref<wire::BuildingData>& building, bool isPreview);
    void UpdateHero(const Ref<Hero>& hero);
    void Clear();
    int CurHeroId() const;

    // The bonus in percent that an attribute gives by the building type's formula.
    static int PreviewAdditive(int attribute, float numA, float numB, float numC);

    Ref<BuildingConfigDefine> _buildConfig;
    Ref<Hero> _hero;
    bool _isPreview = false;
    int _currentAdditiveValue = 0;
};

class DispatchSelectHeroItemView : public BaseListViewItem {
public:
    Handle<Image> HeroIconBg;
    Handle<Image> HeroIcon;
    Handle<Label> HeroLv;
    Handle<Label> HeroName;
    Handle<Node> HighLight;

    // The hero chosen in the open selection window; 0 for none.
    static int& SelectedHeroId();

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnHeroClicked();

    Ref<Hero> _hero;
};

class HeroSelectToDispatchWindow : public WindowBase {
public:
    Handle<DispatchHeroInfoPreview> CurrentHeroInfoPreview;
    Handle<DispatchHeroInfoPreview> NextHeroInfoPreview;
    Handle<ListView> HeroListView;
    Handle<Node> EmptyObj;

    // Ends with the chosen hero's id, or 0 when the player left or the window was closed.
    Task<int> Show(Ref<wire::BuildingData> building);
    void OnClickExit();
    void OnClickConfirm();
    void ShowHeroList();

    // The idle heroes, the strongest in the attribute that the building type counts first.
    static List<Ref<Hero>> IdleHeroesFor(const Ref<BuildingConfigDefine>& config);

    Ref<wire::BuildingData> _buildingData;
    int _confirmHeroId = 0;
    bool _allowExit = false;
};

namespace UIUtils {
// Lets the player choose the officer of a building and closes the window again: the hero's id, or
// 0 when he chose none.
Task<int> ShowSelectHeroWindowsForDispatch(Ref<wire::BuildingData> building);
}  // namespace UIUtils

}  // namespace r47
