#include "engine/canvas/draw_list.h"

#include "engine/canvas/mask.h"

namespace r47 {

// The enabled elements of one node.
struct DrawList::Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* rectMask = nullptr;
    Mask* mask = nullptr;
    DrawLayers* layers = nullptr;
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
    if (std::exchange(valid_, false)) {
        // Kept until the list is made anew: where it comes out as it was, only what changed before
        // and since is drawn anew.
        before_ = {.scopes = std::move(scopes_),
                   .items = std::move(items_),
                   .changes = std::exchange(changes_, {}),
                   .touched = {}};
    }
    changes_.all = true;
    changes_.items.clear();
    scopes_.Clear();
    items_.Clear();
    nested_.Clear();
}

void DrawList::Touch() {
    changes_.all = true;
    changes_.items.clear();
    if (before_) {
        before_->changes.all = true;
    }
}

void DrawList::Touch(const Graphic& graphic) {
    if (!valid_) {
        // Found again by its place in the list once it is made anew.
        if (before_ && !before_->changes.all) {
            before_->touched.push_back(&graphic);
        }
        return;
    }
    if (changes_.all) {
        return;
    }
    // One that is not listed is not drawn, and is listed anew when it comes back.
    const int index = graphic.listIndex_;
    if (index < 0 || index >= items_.Count() || items_[index].graphic.Get() != &graphic) {
        return;
    }
    changes_.items.push_back(index);
    if (items_[index].pop >= 0) {
        changes_.items.push_back(items_[index].pop);
    }
}

void DrawList::Touch(const CanvasGroup& group) {
    if (!valid_) {
        if (before_) {
            before_->changes.all = true;
        }
        return;
    }
    if (changes_.all) {
        return;
    }
    const int index = group.scopeIndex_;
    if (index <= 0 || index >= scopes_.Count() || scopes_[index].group.Get() != &group ||
        !scopes_[index].together ||
        scopes_[index].endItem - scopes_[index].firstItem > items_.Count() / 8 + 4) {
        Touch();
        return;
    }
    changes_.groups = true;
    for (int item = scopes_[index].firstItem; item < scopes_[index].endItem; ++item) {
        changes_.items.push_back(item);
    }
}

// A few changes are sorted; many, as when every graphic changed, are put in order by marking them,
// which costs the same for each however many there are.
DrawList::Changes DrawList::TakeChanges() {
    constexpr std::size_t Sorted = 64;
    Changes taken = std::exchange(changes_, {});
    std::vector<int>& items = taken.items;
    if (taken.all || items.empty()) {
        return taken;
    }
    if (items.size() <= Sorted) {
        std::ranges::sort(items);
        items.erase(std::ranges::unique(items).begin(), items.end());
        return taken;
    }
    marks_.assign(static_cast<std::size_t>(std::ranges::max(items)) + 1, 0);
    for (const int item : items) {
        marks_[static_cast<std::size_t>(item)] = 1;
    }
    items.clear();
    for (std::size_t item = 0; item < marks_.size(); ++item) {
        if (marks_[item] != 0) {
            items.push_back(static_cast<int>(item));
        }
    }
    return taken;
}

void DrawList::Refresh(Canvas& canvas) {
    if (std::exchange(valid_, true)) {
        return;
    }
    scopes_.Add({});
    Walk(*canvas.node(), canvas, 0, 0);
    // Listed anew as it was, as when only a canvas below that sorts itself came or went: the
    // changes are those made before and since, where every graphic was drawn anew.
    if (const std::optional<Before> before = std::exchange(before_, std::nullopt);
        before && !before->changes.all && before->items == items_ && before->scopes == scopes_) {
        changes_ = before->changes;
        for (const Graphic* graphic : before->touched) {
            Touch(*graphic);
        }
    }
}

DrawList::Parts DrawList::PartsOf(const Node& node, Canvas& owner) {
    Parts parts;
    for (const Ref<Component>& held : node.Components().Span()) {
        auto* element = dynamic_cast<CanvasElement*>(held.Get());
        if (element && element->Enabled()) {
            element->listedBy_ = &owner;
            Take(parts.graphic, element) || Take(parts.group, element) ||
                Take(parts.rectMask, element) || Take(parts.mask, element) ||
                Take(parts.layers, element);
        }
    }
    return parts;
}

void DrawList::Walk(Node& node, Canvas& owner, int scope, std::uint8_t depth) {
    // Asked first, because the elements beside a canvas that sorts itself are that canvas's.
    if (Canvas* inner = Canvas::On(node); inner && inner != &owner) {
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
    const int first = items_.Count();
    const int own = scopes_.Count();
    if (parts.group || parts.rectMask || masks) {
        scopes_.Add({.parent = scope,
                     .node = &node,
                     .group = parts.group,
                     .clipsDrawing = parts.rectMask != nullptr,
                     .clipsHits = parts.rectMask || masks,
                     .firstItem = first});
        scope = own;
        if (parts.group) {
            parts.group->scopeIndex_ = own;
        }
    }
    if (parts.graphic) {
        parts.graphic->listIndex_ = first;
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
        items_[first].pop = items_.Count();
        items_.Add({parts.graphic, scope, {Stencil::Op::Pop, depth}});
    }
    if (parts.layers && SortByLayer(first)) {
        // The scopes below keep their items, but no longer side by side.
        for (int below = own; below < scopes_.Count(); ++below) {
            scopes_[below].together = scopes_[below].node == &node;
        }
    }
    if (own < scopes_.Count() && scopes_[own].node == &node) {
        scopes_[own].endItem = items_.Count();
    }
}

// A mask's Push and Pop must keep what they hold between them.
bool DrawList::SortByLayer(int first) {
    const std::span<Item> below = items_.Span().subspan(first);
    if (std::ranges::any_of(
            below, [](const Item& item) { return item.stencil.op != Stencil::Op::Inside; })) {
        return false;
    }
    // Their places in the list so far keep the tree's order within a layer.
    std::ranges::sort(below, {}, [](const Item& item) {
        return std::pair(item.graphic->DrawLayer(), item.graphic->listIndex_);
    });
    for (int index = first; index < items_.Count(); ++index) {
        items_[index].graphic->listIndex_ = index;
    }
    return true;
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
