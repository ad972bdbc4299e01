// Raising a hero's loyalty with the loyalty items of the bag, as many as the player chooses or as
// the server picks, or with gold when the bag holds none.
#pragma once

#include "game/common/heroes/hero.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class HeroUpLevelProp;
class Image;
class Label;
class Slider;
class UIGridCount;

class HeroLoyalPanel : public Component, public INumInputSliderAction {
public:
    Handle<Image> headIcon;
    Handle<Image> bgHead;
    Handle<Label> heroName;
    Handle<Label> currVal;
    Handle<Label> addExp;
    Handle<Label> maxPropNum;
    Handle<Slider> slider_exp;
    Handle<Slider> slider_addExp;
    Handle<r47::NumInputSlider> NumInputSlider;
    Handle<UIGridCount> propGrid;
    Ref<Hero> hero;
    List<Handle<HeroUpLevelProp>> heroUpLevelProps;
    Handle<HeroUpLevelProp> currSelectItem;
    int SelectedItemId = -1;
    int currPropNum = 0;

    void Show(const Ref<Hero>& sourHero);
    void Refresh();
    void Close();
    void SelectItem(Handle<HeroUpLevelProp> cell);
    void OnDataChanged(int newNum) override;
    void RefreshDynamicUI();
    Task<> Use();
    Task<> AutoUse();
    Task<> UseGoldUp();
    void OnUseClicked() { Use(); }
    void OnAutoUseClicked() { AutoUse(); }

protected:
    void OnEnable() override;

private:
    void OnHeroChange(const Ref<Hero>& changed);
    Task<> Request(int itemId, int num);
    float PerItem() const;
    int Loyalty() const;
};

}  // namespace r47
