// What a slider and a scrollbar share: a handle that is dragged along its parent.
#pragma once

#include "engine/widgets/control.h"

namespace r47 {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Track : public Control, public IDragHandler {
public:
    Handle<Node> handle;
    TrackDirection direction = TrackDirection::LeftToRight;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent&) override { return TakesInput(); }
    bool DragsAtOnce() override { return TakesInput(); }

protected:
    // The player has put the handle at this part of its way.
    virtual void MoveTo(float fraction) = 0;
    // The node whose rectangle is the handle's way.
    virtual Handle<Node> Rail() const;
    // The part of the rail that the handle itself covers.
    virtual float HandleSpan() const { return 0; }

    // Anchors a node between two parts of the way.
    void Span(Node& part, float from, float to) const;

private:
    int Axis() const;
    bool IsReversed() const;

    float grip_ = 0;
};

}  // namespace r47
