// The base of all components that shape what a canvas shows: it tells the canvas when they come,
// go or change places.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Canvas;
class CanvasGroup;
class Graphic;

// A subclass that overrides one of these hooks calls the inherited one too.
class CanvasElement : public Component {
protected:
    void OnEnable() override { NotifyOrder(); }
    void OnDisable() override { NotifyOrder(); }
    void OnParentChanged() override { NotifyOrder(); }
    void OnOrderChanged() override { NotifyOrder(); }

    // The canvas must list its graphics anew.
    void NotifyOrder();
    // The list holds, but something in it looks different: what lies at and below the node...
    void NotifyLooks();
    // ...or only this graphic, which is this element...
    void NotifyLooks(const Graphic& graphic);
    // ...or the graphics below this group, which is this element.
    void NotifyLooks(const CanvasGroup& group);

    // Setters assign through this, so that an unchanged value costs nothing.
    template <class T>
    static bool Change(T& member, std::type_identity_t<T> value) {
        if (member == value) {
            return false;
        }
        member = std::move(value);
        return true;
    }

private:
    friend class DrawList;

    // The canvas that last listed it.
    Handle<Canvas> listedBy_;
};

}  // namespace r47
