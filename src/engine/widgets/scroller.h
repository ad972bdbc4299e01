// What a scroll view and a recycling list share: dragging, the wheel, inertia, the spring at the
// ends, and the scrollbars.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/widgets/layout_driver.h"

namespace r47 {

class Scrollbar;

enum class ScrollMovement { Elastic, Clamped, Unrestricted };

class Scroller : public LayoutDriver, public IDragHandler, public IWheelHandler {
public:
    // What moves, inside the viewport.
    Handle<Node> content;
    // The content's parent when it is not set.
    Handle<Node> viewport;
    // Hidden while everything fits.
    Handle<Scrollbar> horizontalBar;
    Handle<Scrollbar> verticalBar;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    bool inertia = true;
    // The part of its speed that is left after a second.
    float decelerationRate = 0.135F;
    // Of the content, in units a second.
    Vector2 velocity{0};

    // Raised with the normalized position, at most once a frame.
    Event<Vector2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onDrag;
    Event<> onEndDrag;

    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalPosition(float position) { Jump(0, position); }
    void SetVerticalPosition(float position) { Jump(1, position); }

    Handle<Node> Viewport() const;
    bool IsDragging() const { return dragger_.has_value(); }
    bool IsAtRest();
    void StopMovement() { velocity = Vector2(0); }

    void OnDragPossible(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

protected:
    virtual bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    // All of these count along x to the right or along y upwards.
    virtual void MoveContent(int axis, float distance) = 0;
    // How far the content has been moved past its end; 0 within.
    virtual float Overshoot(int axis) = 0;
    virtual float Position(int axis) = 0;
    virtual void SetPosition(int axis, float position) = 0;
    // The part of the content that the viewport can show.
    virtual float VisiblePart(int axis) = 0;

    // Stops at the ends.
    void MoveWithin(int axis, float distance);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Pull(int axis, float distance);
    void Coast(int axis, float seconds);
    void Report();
    void ShowBar(const Handle<Scrollbar>& bar, int axis);
    void Jump(int axis, float position);
    bool IsReady() const { return content && Viewport(); }

    // The pointer that drags it.
    std::optional<int> dragger_;
    // By the pointer, since the last frame.
    Vector2 dragged_{0};
    std::optional<Vector2> reported_;
};

}  // namespace r47
