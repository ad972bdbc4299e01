// What the tutorial shows and feels on the root canvas: the dimming mask with its hole round the
// target and its two hands, the light that runs round the hole, the catcher of the first touch,
// the stand-alone hand of other features, and the view that hands them to the driver. Positions
// are in the root canvas's local space.
#pragma once

#include "engine/canvas/graphic.h"

namespace r47 {

class GuideEvent;
class GuideTrail;

// The dimming, drawn around its hole: a circle of `radius`, or a rectangle of `width` by
// `height`, round `center`. With neither it dims everything.
class GuideMaskImage : public Graphic {
public:
    struct Hole {
        Vector2 center{0};
        float radius = 0;
        bool isCircle = false;
        float width = 0;
        float height = 0;
        bool operator==(const Hole&) const = default;
    };

    const Hole& hole() const { return hole_; }
    void SetHole(const Hole& hole) { Reshape(hole_, hole); }

    // The gilt rim round the hole.
    Color rimColor{0.85F, 0.64F, 0.25F, 0.9F};
    float rimWidth = 3;

protected:
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    Hole hole_;
};

class GuideMask : public Component {
public:
    void DrawCircle(Vector2 centre, float radius, bool slide);
    void DrawRectangle(Vector2 centre, float width, float height, bool slide);
    // Shows it, unless it is stopped.
    void DoStart();
    void DoEnd();
    // No hole, no hands, no light.
    void ResetMask();
    void DoStop();
    void Resume() { stop = false; }
    bool IsShown() const { return node()->ActiveSelf(); }

    Handle<GuideMaskImage> image;
    // The pointing hand, and the sliding one, which may be missing.
    Handle<Node> handObj;
    Handle<Node> handObj_1;
    Handle<GuideTrail> trail;
    bool stop = false;

private:
    void ShowHand(Vector2 centre, bool slide);
};

// Calls its action once, on the first touch anywhere; the desktop's mouse is a touch too.
class GuideOnPointDown : public Component {
public:
    void SetClick(Action<> action);
    void StopClick();
    void ClickEvent();
    bool IsArmed() const { return canClick; }

    Action<> OnClick;
    bool canClick = false;

protected:
    virtual void MobileDeviceOperation();
    virtual void PCOperation();

private:
    void Update() override;
};

// A hand that other features put on one of their targets; a tap anywhere puts it away.
class HandPointShow : public Component {
public:
    void ShowUI(const Handle<Node>& target, Action<> action);
    void ShowWorld(const Handle<Node>& target, Action<> action);
    void Hide();
    void OnClick() {}

    Handle<GuideMask> mask;
    Handle<GuideOnPointDown> point;

private:
    void Show(Vector2 centre, Action<> action);
};

// The light that runs clockwise round the hole, one lap in `speed` seconds.
class GuideTrail : public Component {
public:
    enum class RectDirect { Right = 0, Down = 1, Left = 2, Up = 3 };

    void DrawCircle(Vector2 centre, float radius);
    void DrawRectangle(Vector2 centre, float width, float height);
    void Hide();
    Vector2 GetPosByAngle(float angle) const;
    Vector2 Position() const;

    Handle<Node> trail;
    float speed = 3;
    bool isCircle = false;
    Vector2 center{0};
    float radius = 0;
    float currentAngle = 0;
    float width = 0;
    float height = 0;
    float length = 0;
    bool isEffectOn = false;
    Vector2 leftTop{0};
    Vector2 leftBottom{0};
    Vector2 rightTop{0};
    Vector2 rightBottom{0};
    RectDirect direct = RectDirect::Right;

    // One frame's run along the path.
    void Advance(float seconds);

private:
    void Update() override;
    void SetTrailPos(Vector2 position);
    void Begin(Vector2 start);
    Task<> ShowAfterAFrame(int begun);
    // The light `step` on along x (`axis` 0) or y (1), towards greater values for a positive
    // `sign`; at or past `end` it stops there and the edge turns to `next`.
    void MoveAlong(int axis, float sign, float end, RectDirect next, float step);
    void MoveRight(float step);
    void MoveDown(float step);
    void MoveLeft(float step);
    void MoveUp(float step);

    int begun_ = 0;
};

// On the root canvas, above the windows: the pieces that the driver hands to its steps.
class GuideView : public Component {
public:
    // Made from its template the first time it is asked for.
    static Handle<GuideView> Instance();

    Handle<GuideMask> mask;
    Handle<GuideEvent> guideEvent;
    Handle<GuideOnPointDown> guidePointDown;
    Handle<HandPointShow> handPoint;
};

}  // namespace r47
