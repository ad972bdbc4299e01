// The amount of one resource or item with its icon and an add button, as the top bars show it. A
// change rises from the icon as a green gain or a red loss. Its owner can freeze it while a reward
// flies towards it, so that the number changes when the reward lands.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;

class MyCityResView : public Component {
public:
    int ResId = 0;
    Handle<Image> Icon;
    Handle<Label> NumText;
    Handle<Label> AddNumText;
    // Follows the changes of the player, the bag and the guild by itself.
    bool EventTrigger = false;
    bool IsEventTriggerShowAnimation = true;
    Handle<Node> AddButton;
    float AnimationTime = 1;
    float AddNumTextPosYMax = 1;
    Curve AddTextScaleCurve = Curve::Linear({{0, 0}, {0.2F, 1.2F}, {0.4F, 1}, {0.85F, 1}, {1, 0}});
    Curve AddTextPositionYCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve IconScaleYCurve = Curve::Linear({{0, 1}, {0.15F, 1.25F}, {0.3F, 1}, {1, 1}});

    Handle<MyCityResView> Init(int resid);
    void Show(int newNum, bool showAnimation);
    void SetItemNum(int num);
    void UpdateRes(bool showAnimation) { Show(CurrentAmount(), showAnimation); }
    int Num() const { return oldNum_; }
    // The amount that a running change ends on.
    int Target() const { return isShowing_ ? newNum_ : oldNum_; }
    bool IsShowing() const { return isShowing_; }

    void Block();
    void RemoveBlockAndShow();
    void ResourceOrItemChangeEvent() { Show(CurrentAmount(), IsEventTriggerShowAnimation); }
    void OnAddButtonClicked();
    // The guild fund's counter: the guild's fund shop, with its record of purchases.
    Task<> BuyFund();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int CurrentAmount() const;
    Task<> ShowAnimation();

    int oldNum_ = -1;
    int newNum_ = 0;
    int cachedNewNum_ = 0;
    bool blocked_ = false;
    bool isShowing_ = false;
};

}  // namespace r47
