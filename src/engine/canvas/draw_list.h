// What one canvas draws, flattened into drawing order. It is listed anew only after the tree below
// the canvas has changed.
#pragma once

#include <optional>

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
        // The items at and below its node, when they lie together in the list.
        int firstItem = 0;
        int endItem = 0;
        bool together = true;

        bool operator==(const Scope&) const = default;
    };

    // A stencil mask's graphic comes twice: before and after what it holds.
    struct Item {
        Ref<Graphic> graphic;
        int scope = 0;
        Stencil stencil;
        // For a Push, the place of its Pop.
        int pop = -1;

        bool operator==(const Item&) const = default;
    };

    // What has changed since the batches were last made: everything, or the looks of some items.
    struct Changes {
        bool all = false;
        // In drawing order, each once.
        std::vector<int> items;
        // A group's alpha, which the items below it take.
        bool groups = false;

        bool Any() const { return all || !items.empty(); }
    };

    // A canvas below that has a list of its own.
    struct Nested {
        Handle<Canvas> canvas;
        int scope = 0;
    };

    // Also lets go of the graphics, which may be about to be destroyed.
    void Invalidate();
    // Something has changed that may reach every item, such as a group's alpha.
    void Touch();
    // Only this graphic looks different: its own mesh, tint or material.
    void Touch(const Graphic& graphic);
    // A group's alpha has changed: the items below it look different.
    void Touch(const CanvasGroup& group);
    bool HasChanges() const { return changes_.Any(); }
    // What has changed since this was last asked.
    Changes TakeChanges();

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
    // Orders the items from `first` on by their graphics' draw layers; false where they stay.
    bool SortByLayer(int first);

    // The list as it stood before it was last invalidated, with what had changed in it then and
    // the graphics that changed since, until it is made anew.
    struct Before {
        List<Scope> scopes;
        List<Item> items;
        Changes changes;
        std::vector<const Graphic*> touched;
    };

    List<Scope> scopes_;
    List<Item> items_;
    List<Nested> nested_;
    bool valid_ = false;
    Changes changes_{.all = true};
    std::optional<Before> before_;
    // Room for putting many changes in order.
    std::vector<char> marks_;
};

}  // namespace r47
