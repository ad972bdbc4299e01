/*
 * Collects the children that a group lays out and works out how the room they leave is dealt out.
 * A derived group takes its elements from here, then asks SpreadOf for the offsets along its axis
 * and ShareBefore for those across it.
 */
#include "engine/widgets/layout_group.h"

namespace r47 {

R47_ENUM(Justify, Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly);
R47_COMPONENT(LayoutGroup, LayoutDriver, Properties(Padding), Property(align, SetAlign),
              Property(justify, SetJustify));

List<Handle<LayoutElement>> LayoutGroup::Elements() const {
    List<Handle<LayoutElement>> elements;
    for (const Ref<Node>& child : node()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const Handle<LayoutElement> element = child->GetOrAddComponent<LayoutElement>();
        if (!element->IgnoreLayout()) {
            elements.Add(element);
        }
    }
    return elements;
}

LayoutGroup::Spread LayoutGroup::SpreadOf(float room, int count) const {
    // Center and End use the room as it is, so at -40 Center starts 20 before the edge; the Space
    // variants treat that as 0. A room of 60 for 3 children gives a start and a between of 0 and
    // 30 for SpaceBetween, 10 and 20 for SpaceAround, 15 and 15 for SpaceEvenly.
    const float spare = std::max(room, 0.0F);
    switch (justify_) {
    case Justify::Start:
        return {};
    case Justify::Center:
        return {room / 2, 0};
    case Justify::End:
        return {room, 0};
    case Justify::SpaceBetween:
        return {0, spare / std::max(count - 1, 1)};
    case Justify::SpaceAround:
        return {spare / std::max(count, 1) / 2, spare / std::max(count, 1)};
    case Justify::SpaceEvenly:
        return {spare / (count + 1), spare / (count + 1)};
    }
    return {};
}

float LayoutGroup::ShareBefore(Align align) {
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5F;
}

bool LayoutGroup::Fits(int axis) {
    // Anchors that lie apart already tie the size to the parent, so an axis is fitted only where
    // both are at one point.
    return node()->AnchorMin()[axis] == node()->AnchorMax()[axis] &&
           node()->GetOrAddComponent<LayoutElement>()->Given(axis) == 0;
}

}  // namespace r47
