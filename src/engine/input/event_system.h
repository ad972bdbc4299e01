// Finds what lies under each pointer and tells it what the pointer does. Keys and text go to the
// selected node.
#pragma once

#include "base/list.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event.h"

namespace r47 {

enum class PointerAction { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Drop, Wheel };

// A component that a press selects. The next press on anything else deselects it.
class ISelectable {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // True when it has used the key, which then is not the back key.
    virtual bool OnKey(Key) { return false; }
    virtual void OnText(std::string_view) {}
    virtual void OnComposition(std::string_view) {}
};

namespace EventSystem {

// Pixels that a pointer must move before it drags.
constexpr float DragThreshold = 10;

// Tells the enabled handlers of that node alone; false when it has none.
bool Send(Handle<Node> node, PointerAction action, const PointerEvent& event);
// The nearest node, from that one upwards, that Send would reach.
Handle<Node> FindHandler(Handle<Node> node, PointerAction action);

// All that lies under a point, the topmost first.
List<PointerHit> RaycastAll(Vector2 position);

// Whether a graphic is the topmost thing under that finger. The mouse is 0 or -1.
bool IsPointerOverUI(int fingerId = 0);
// The graphic that IsPointerOverUI finds under that finger; empty where it finds none.
Handle<Node> UIUnderPointer(int fingerId = 0);

Handle<Node> Selected();
void SetSelected(Handle<Node> node);

}  // namespace EventSystem
}  // namespace r47
