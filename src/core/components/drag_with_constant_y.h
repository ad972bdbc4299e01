// Lets the pointer drag its node, which needs a collider, about at the height where it is.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace r47 {

class IDragActionHandler {
public:
    virtual ~IDragActionHandler() = default;
    virtual void OnActionMouseDown(const Handle<Node>& dragged) = 0;
    virtual void OnActionMouseUp(const Handle<Node>& dragged) = 0;
};

// The main camera must look down, or up, at an angle.
class DragWithConstantY : public Component,
                          public IPointerDownHandler,
                          public IDragHandler,
                          public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { pointer_ = event.position; }
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() override { return true; }

    Handle<IDragActionHandler> handler;

protected:
    void OnDisable() override { isDown_ = false; }

private:
    void Update() override;

    float tanA_ = 0;
    float worldY_ = 0;
    Vector2 pointer_;
    // From the node's place on the screen to the pointer.
    Vector2 offset_;
    bool isDown_ = false;
};

}  // namespace r47
