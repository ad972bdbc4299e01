// Components that move or reveal parts of a window: a ring of items, a card with two faces, a
// swinging and a turning decoration and a delayed reveal.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

// Lays its items out on an arc about its own position, and can unfold the arc from radius 0.
class RoundUiItems : public Component {
public:
    bool aniWhenEnable = false;
    float autoAniTime = 0.3F;
    float autoRadi = 0;
    float Radius = 1;
    // The middle of the arc, in radians counter-clockwise from the right: straight down.
    float LowPosition = 4.712389F;
    float Range = 3.1415927F;
    Curve aniCurve = Curve::Linear({{0, 0}, {1, 1}});

    const List<Handle<Node>>& ItemsShown() const { return items_; }

    void Init();
    void ShowList(const List<Handle<Node>>& list);
    void RefreshList() { ShowList(items_); }
    void OutToRadius(float r, float time);
    void UpdateR();
    Task<> ShowListInTime(List<Handle<Node>> list, float time, float fromR, float toR);

protected:
    void OnEnable() override;

private:
    void Update() override;

    List<Handle<Node>> items_;
    float oldRadius_ = 0;
    bool ani_ = false;
    float aimR_ = 0;
    float time_ = 0;
    double startTime_ = 0;
};

// A card with a front and a back that flips about its vertical axis.
class RotatableUI : public Component {
public:
    Handle<Node> front;
    Handle<Node> back;
    bool isFront = true;
    float allTime = 0.5F;
    Curve rotateCurve = Ease::InOutQuad;

    bool IsFlipping() const { return isAni_; }

    void RotateQuik(bool isToFront);
    Task<> TogleRotate(bool isToFront, float time);
    Task<> RotateCard(float inTime);
    void RotateCardItem() { RotateCard(allTime); }
    void Show(int) {}

private:
    void Place(float angle, bool startedFront);

    double startTime_ = 0;
    float inTime_ = 0;
    bool isAni_ = false;
};

// Swings or spins about the axis that faces the viewer, along a curve, for ever.
class RotateView : public Component {
public:
    Curve Curve = Curve::Linear({{0, 0}, {1, 1}});
    float Duration = 1;
    // Degrees that a curve value of 1 stands for.
    float Angle = 360;

    void SetAnimationEnable(bool isEnable);
    bool AnimationEnabled() const { return isPlayAnimation_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;

    float time_ = 0;
    Quaternion initRotation_{1, 0, 0, 0};
    bool isPlayAnimation_ = true;
};

// Turns about the axis that faces the viewer, `speed` degrees a second, while it is enabled;
// disabled, it stops where it stands.
class TurningDecoration : public Component {
public:
    float speed = 20;

private:
    void Update() override;
};

// Hides what is drawn below it when it starts, and shows it after a while.
class ItemApearControler : public Component {
public:
    float ApearTime = 0.3F;

    void SetApear(bool isApear);
    Task<> Apear();

protected:
    void Start() override;
};

}  // namespace r47
