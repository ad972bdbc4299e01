#include "engine/canvas/draw_list.h"

#include "engine/canvas/mask.h"

namespace r47 {

// The enabled elements of one node.
struct DrawList::Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* rectMask = nullptr;
    Mask* mask = nullptr;
};

namespace {

template <class T>
bool Take(T*& part, Component* component) {
    T* found = part ? nullptr : dynamic_cast<T*>(component);
    if (found) {
        part = found;
    }
    return found != nullptr;
}

}  // namespace

void DrawList::Invalidate() {
    valid_ = false;
    touched_ = true;
    scopes_.Clear();
    items_.Clear();
    nested_.Clear();
}

void DrawList::Refresh(Canvas& canvas) {
    if (std::exchange(valid_, true)) {
        return;
    }
    scopes_.Add({});
    Walk(*canvas.node(), canvas, 0, 0);
}

DrawList::Parts DrawList::PartsOf(const Node& node, Canvas& owner) {
    Parts parts;
    for (const Ref<Component>& held : node.Components().Span()) {
        auto* element = dynamic_cast<CanvasElement*>(held.Get());
        if (element && element->Enabled()) {
            element->listedBy_ = &owner;
            Take(parts.graphic, element) || Take(parts.group, element) ||
                Take(parts.rectMask, element) || Take(parts.mask, element);
        }
    }
    return parts;
}

void DrawList::Walk(Node& node, Canvas& owner, int scope, std::uint8_t depth) {
    // Asked first, because the elements beside a canvas that sorts itself are that canvas's.
    if (const Handle<Canvas> inner = node.GetComponent<Canvas>(); inner && inner != &owner) {
        inner->listedBy_ = &owner;
        if (!inner->Enabled()) {
            return;
        }
        if (inner->OverrideSorting()) {
            nested_.Add({inner, scope});
            return;
        }
    }

    const Parts parts = PartsOf(node, owner);
    const bool masks = parts.mask && parts.graphic;
    if (parts.group || parts.rectMask || masks) {
        scopes_.Add(
            {scope, &node, parts.group, parts.rectMask != nullptr, parts.rectMask || masks});
        scope = scopes_.Count() - 1;
    }
    if (masks) {
        items_.Add({parts.graphic, scope, {Stencil::Op::Push, depth, parts.mask->ShowGraphic()}});
    } else if (parts.graphic) {
        items_.Add({parts.graphic, scope, {Stencil::Op::Inside, depth}});
    }
    for (const Ref<Node>& child : node.Children().Span()) {
        if (child.Get()->ActiveInHierarchy()) {
            Walk(*child, owner, scope, masks ? depth + 1 : depth);
        }
    }
    if (masks) {
        items_.Add({parts.graphic, scope, {Stencil::Op::Pop, depth}});
    }
}

float DrawList::AlphaOf(int scope) const {
    float alpha = 1;
    for (; scope > 0; scope = scopes_[scope].parent) {
        alpha *= scopes_[scope].group ? scopes_[scope].group->Alpha() : 1;
    }
    return alpha;
}

bool DrawList::BlocksRaycasts(int scope) const {
    for (; scope > 0; scope = scopes_[scope].parent) {
        if (scopes_[scope].group && !scopes_[scope].group->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

}  // namespace r47
