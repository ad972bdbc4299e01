/*
 * Measures and places children one after another along `axis_`, for rows and columns alike. Both
 * measuring and arranging start from slots holding the widths the children ask for, deal out the
 * real width, ask for heights at those widths, and only then work on the vertical axis. Along the
 * axis Grow hands out spare room and Narrow takes back what is lacking in a row; across it,
 * children are stretched or cut to the room.
 */
#include "engine/widgets/linear_layout.h"

namespace r47 {

R47_COMPONENT(LinearLayout, LayoutGroup, Properties(Gap));
R47_COMPONENT(HorizontalLayout, LinearLayout);
R47_COMPONENT(VerticalLayout, LinearLayout);

float LinearLayout::LayoutWidth() { return Needed(Slots(), 0) + Padding().Total().x; }

float LinearLayout::LayoutHeight(float width) {
    List<Slot> slots = Slots();
    // Heights depend on widths, so the widths are dealt out first, from the `width` asked about
    // and not from the node's present size.
    Distribute(slots, 0, width - Padding().Total().x);
    AskHeights(slots);
    return Needed(slots, 1) + Padding().Total().y;
}

void LinearLayout::Arrange() {
    const Vector2 inner = InnerSize();
    List<Slot> slots = Slots();
    Distribute(slots, 0, inner.x);
    AskHeights(slots);
    Distribute(slots, 1, inner.y);

    const int across = 1 - axis_;
    const Spread spread = SpreadOf(inner[axis_] - Occupied(slots), slots.Count());
    Vector2 corner;
    corner[axis_] = spread.start;
    for (const Slot& slot : slots) {
        corner[across] = (inner[across] - slot.size[across]) * ShareBefore(AlignOf(slot));
        slot.element->Place(InnerCorner() + corner, slot.size);
        corner[axis_] += slot.size[axis_] + gap_ + spread.between;
    }
}

List<LinearLayout::Slot> LinearLayout::Slots() const {
    return Elements().Select(
        [](const Handle<LayoutElement>& element) { return Slot{element, {element->Width(), 0}}; });
}

void LinearLayout::AskHeights(List<Slot>& slots) const {
    for (Slot& slot : slots) {
        slot.size.y = slot.element->Height(slot.size.x);
    }
}

float LinearLayout::Needed(const List<Slot>& slots, int axis) const {
    if (axis != axis_) {
        float largest = 0;
        for (const Slot& slot : slots) {
            largest = std::max(largest, slot.size[axis]);
        }
        return largest;
    }
    // Growing children get equal shares, so the neediest of them decides how large a share is.
    float needed = Occupied(slots);
    float shares = 0;
    float share = 0;
    for (const Slot& slot : slots) {
        // Grow factors 1 and 2 with contents of 50 and 60 need shares of 50 and 30; the larger
        // counts for both, so together they take 50 * 3 = 150.
        if (const float grow = slot.element->Grow(); grow > 0) {
            const float content = slot.size[axis] - slot.element->Given(axis);
            needed -= content;
            shares += grow;
            share = std::max(share, content / grow);
        }
    }
    return needed + share * shares;
}

void LinearLayout::Distribute(List<Slot>& slots, int axis, float room) const {
    if (axis == axis_) {
        Grow(slots, room);
        if (axis == 0) {
            Narrow(slots, room);
        }
        return;
    }
    for (Slot& slot : slots) {
        // A column's child wider than the column is cut to its room even when not stretched,
        // though not below its minimum; a given width is left alone.
        const bool tooWide = axis == 0 && slot.size.x > room;
        if (slot.element->Given(axis) == 0 && (AlignOf(slot) == Align::Stretch || tooWide)) {
            slot.size[axis] = slot.element->Limit(axis, room);
        }
    }
}

void LinearLayout::Grow(List<Slot>& slots, float room) const {
    List<Slot*> growing;
    for (Slot& slot : slots) {
        if (slot.element->Grow() > 0) {
            // Growth starts from the given size, not the content's, so that content does not skew
            // the shares.
            slot.size[axis_] = slot.element->Given(axis_);
            growing.Add(&slot);
        }
    }
    // Whoever meets a limit stays there, and the others share again.
    while (!growing.IsEmpty()) {
        // With a room of 300, no gap and two children of grow 1, one limited to 100, the share is
        // 150; that one stays at 100 and the next pass offers the other 200.
        const float share = std::max(room - Occupied(slots), 0.0F) /
                            growing.Sum([](Slot* slot) { return slot->element->Grow(); });
        const auto grown = [&](Slot* slot) {
            return slot->size[axis_] + share * slot->element->Grow();
        };
        const List<Slot*> limited = growing.Where(
            [&](Slot* slot) { return slot->element->Limit(axis_, grown(slot)) != grown(slot); });
        for (Slot* slot : limited.IsEmpty() ? growing : limited) {
            slot->size[axis_] = slot->element->Limit(axis_, grown(slot));
            growing.Remove(slot);
        }
    }
}

void LinearLayout::Narrow(List<Slot>& slots, float room) const {
    float left = room - Occupied(slots);
    if (left >= 0) {
        return;
    }
    List<Slot*> yielding;
    for (Slot& slot : slots) {
        if (slot.element->Given(0) == 0 && slot.element->Grow() == 0) {
            left += slot.size.x;
            yielding.Add(&slot);
        }
    }
    // Narrowest first, so that what a small child leaves unused goes to the wider ones: 40, 100
    // and 180 in a room of 200 become 40, 80 and 80. If the other children already overflow,
    // `left` is negative and Limit raises the width to the minimum.
    yielding.SortBy([](Slot* slot) { return slot->size.x; });
    int waiting = yielding.Count();
    for (Slot* slot : yielding) {
        slot->size.x = slot->element->Limit(0, std::min(slot->size.x, left / waiting--));
        left -= slot->size.x;
    }
}

float LinearLayout::Occupied(const List<Slot>& slots) const {
    // The maximum keeps an empty list from counting a gap of -1.
    return slots.Sum([&](const Slot& slot) { return slot.size[axis_]; }) +
           gap_ * std::max(slots.Count() - 1, 0);
}

Align LinearLayout::AlignOf(const Slot& slot) const {
    const Align own = slot.element->AlignSelf();
    return own == Align::Auto ? align() : own;
}

}  // namespace r47
