// The attributes tab of the hero window for an owned hero: name, kind, stars, level with a bar that
// runs up when experience is gained, loyalty, the base attributes with their growth, the fighting
// attributes and the aptitudes with each arm.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"
#include "net/wire/heroes.h"

namespace r47 {

class Hero;
class Hero2Window;
class HeroLoyalPanel;
class Image;
class Label;
class Slider;
class Sprite;

class HeroBaseAttributHaveHeroView : public Component {
public:
    Handle<Label> heroName;
    Handle<Image> heroTypeIcon;
    Handle<Label> heroDistanceTypeText;
    Handle<Node> starParent;
    List<Handle<Image>> stars;
    Handle<Node> stargodParent;
    List<Handle<Image>> stargods;
    Handle<Label> heroLevel;
    Handle<Slider> expSlider;
    Handle<Label> heroExp;
    Handle<Slider> loyatySlider;
    Handle<Label> loyatyText;
    // Each row's labels: name, value and growth.
    List<Handle<Node>> baseAttrs;
    // Each row's labels: name and value.
    List<Handle<Node>> otherAttrs;
    Handle<Label> vSolder1;
    Handle<Label> vSolder2;
    Handle<Label> vSolder3;
    Handle<Label> vSolder4;
    Handle<Label> vSolder5;
    Handle<Node> lvUpRedPoint;
    Handle<Hero2Window> win;
    Handle<r47::HeroLoyalPanel> HeroLoyalPanel;
    Curve expAnimationCurve = Ease::OutCubic;
    float expAnimationTime = 0.8F;

    // The attribute keys of the two lists, in display order.
    static List<wire::propKey> GetBaseKeys();
    static List<wire::propKey> GetOtherKeys();

    void Show(const Ref<Hero>& hero);
    void Reset();
    void ShowExpAnimation(int startLv, int endLv, float startExp, float endExp, int startExpNum,
                          int endExpNum);
    void ShowLvUpEffct();
    // The god star's factor on an attribute's growth; 1 without one.
    float GetGodPropPre(int key) const;
    bool IsAnimating() const { return _expAnimation; }

    void OnLvUpBtnClick();
    void OnloyatyAddButtonClick();

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateExpAnimation();

    Ref<Hero> _hero;
    int _oldHeroId = -1;
    int _oldLevel = -1;
    int _oldExpNum = -1;
    float _oldExpVal = -1;
    bool _expAnimation = false;
    int _startLv = 0;
    int _endLv = 0;
    int _startExpNum = 0;
    int _endExpNum = 0;
    int _expMax = 0;
    float _startExp = 0;
    float _endExp = 0;
    double _startTime = 0;
    // What each god star shows when it is lit.
    List<Ref<Sprite>> litGods_;
};

}  // namespace r47
