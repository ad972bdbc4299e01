// What one canvas draws, flattened into drawing order. It is listed anew only after the tree below
// the canvas has changed.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"

namespace r47 {

class DrawList : public Object {
public:
    // A node with a group or a mask. Scope 0 stands for none; parents come before their children.
    struct Scope {
        int parent = 0;
        Handle<Node> node;
        Ref<CanvasGroup> group;
        bool clipsDrawing = false;
        bool clipsHits = false;
    };

    // A stencil mask's graphic comes twice: before and after what it holds.
    struct Item {
        Ref<Graphic> graphic;
        int scope = 0;
        Stencil stencil;
    };

    // A canvas below that has a list of its own.
    struct Nested {
        Handle<Canvas> canvas;
        int scope = 0;
    };

    // Also lets go of the graphics, which may be about to be destroyed.
    void Invalidate();
    void Touch() { touched_ = true; }
    // Whether anything has changed since this was last asked.
    bool TakeTouched() { return std::exchange(touched_, false); }

    void Refresh(Canvas& canvas);

    const List<Scope>& Scopes() const { return scopes_; }
    const List<Item>& Items() const { return items_; }
    const List<Nested>& NestedCanvases() const { return nested_; }

    // Over the groups of a scope and of those around it.
    float AlphaOf(int scope) const;
    bool BlocksRaycasts(int scope) const;

private:
    struct Parts;

    static Parts PartsOf(const Node& node, Canvas& owner);
    void Walk(Node& node, Canvas& owner, int scope, std::uint8_t depth);

    List<Scope> scopes_;
    List<Item> items_;
    List<Nested> nested_;
    bool valid_ = false;
    bool touched_ = true;
};

}  // namespace r47
