// The level-up panel over the hero screens: one kind of experience item from the bag, how many of
// it, where that takes the hero, and the request; or the one-key request that leaves the choice to
// the server. It shows and hides itself rather than going on the window stack.
#pragma once

#include "config/table_lists.h"
#include "engine/input/pointer_event.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Hero;
class Image;
class ItemBase;
class Label;
class ParticleSystem;
class Slider;

// One kind of experience item, or of loyalty item.
class HeroUpLevelProp : public Component, public IPointerClickHandler {
public:
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Image> selected;
    Handle<Label> propName;
    Handle<Label> addExp;
    Handle<Label> num;

    void Show(const Ref<ItemDefine>& itemDefine, Action<Handle<HeroUpLevelProp>> cb);
    void ShowSelected(bool show);
    void OnPointerClick(const PointerEvent& event) override;
    void OnLongPress();

    int propId = 0;
    // The first stack of the item in the bag.
    Ref<ItemBase> itemBase;

private:
    Action<Handle<HeroUpLevelProp>> callback_;
    Ref<ItemDefine> def_;
};

class HeroUpGradeLevel : public WindowBase, public INumInputSliderAction {
public:
    Handle<Image> headIcon;
    Handle<Image> bgHead;
    Handle<Label> heroName;
    Handle<Label> lv;
    Handle<Label> next_lv;
    Handle<Label> addExp;
    Handle<Label> maxPropNum;
    Handle<Slider> slider_exp;
    Handle<Slider> slider_addExp;
    Handle<Node> heroUpLevelProps_Parent;
    Handle<Node> panelMask;
    Handle<ParticleSystem> Effect;
    Handle<r47::NumInputSlider> NumInputSlider;

    // Opens the panel over the caller for a hero who may gain levels now, or tells why he may not.
    static void OfferTo(const Ref<Hero>& hero);

    void Show(const Ref<Hero>& sourHero);
    void SelectItem(const Handle<HeroUpLevelProp>& item);
    void RefreshDynamicUI();
    void OnDataChanged(int newNum) override;
    void HeroUpLevel();
    void OneKeyHeroUpLevel();
    void Close();

    const Ref<Hero>& hero() const { return hero_; }
    List<Handle<HeroUpLevelProp>> heroUpLevelProps;
    List<Ref<ItemDefine>> itemDefines;
    Handle<HeroUpLevelProp> currSelectItem;
    int currPropNum = 0;
    int _nextLevel = 0;
    float _pendingAddExp = 0;

protected:
    void OnAwake() override;

private:
    void Refresh();
    Task<> UpLevel();
    Task<> OneKey();
    Task<bool> Send(int heroId, std::int64_t itemId, int count);
    void BakeLevelBarSnapShot();
    void SetLevelBarAnimating(bool animating);
    Task<> LevelBarAnimation(int endLevel, float endPercent, float delay);
    void LevelUpEffect();

    Ref<Hero> hero_;
    int startLevel_ = 0;
    float startPercent_ = 0;
    bool levelBarAnimating_ = false;
};

}  // namespace r47
