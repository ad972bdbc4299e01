/*
 * Decides what size a child asks of its layout and writes back the size it is dealt. NoteGivenSize
 * tells a size set from outside from one the layout set, by comparing SizeDelta with
 * `laidOutSize`; Resize and Place therefore call it before they overwrite either. Measure returns
 * a given size as it is, and otherwise the content's size, cached per axis, within the limits.
 */
#include "engine/widgets/layout_element.h"

#include "engine/widgets/size_fitter.h"

namespace r47 {

R47_ENUM(Align, Auto, Start, Center, End, Stretch);
R47_COMPONENT(LayoutElement, Component, Fields(givenSize, laidOutSize),
              Properties(Grow, AlignSelf, IgnoreLayout, MinWidth, MinHeight, MaxWidth, MaxHeight));

template <class T>
void LayoutElement::Change(T& setting, T value) {
    if (std::exchange(setting, value) != value && node()) {
        TellGroup();
    }
}

void LayoutElement::SetGrow(float grow) { Change(grow_, std::max(grow, 0.0F)); }
void LayoutElement::SetAlignSelf(Align align) { Change(alignSelf_, align); }
void LayoutElement::SetIgnoreLayout(bool ignore) { Change(ignoreLayout_, ignore); }
void LayoutElement::SetMinWidth(float width) { Change(min_.x, width); }
void LayoutElement::SetMinHeight(float height) { Change(min_.y, height); }
void LayoutElement::SetMaxWidth(float width) { Change(max_.x, width); }
void LayoutElement::SetMaxHeight(float height) { Change(max_.y, height); }

float LayoutElement::Given(int axis) {
    NoteGivenSize();
    const Handle<SizeFitter> fitter = node()->GetComponent<SizeFitter>();
    return fitter && fitter->Enabled() && fitter->Fits(axis) ? 0 : givenSize[axis];
}

float LayoutElement::Width() { return Measure(0, 0); }

float LayoutElement::Height(float width) { return Measure(1, width); }

float LayoutElement::Limit(int axis, float size) const {
    // The minimum wins over the maximum: with a maximum of 40 and a minimum of 60, a size of 50
    // becomes 60.
    return std::max(max_[axis] > 0 ? std::min(size, max_[axis]) : size, min_[axis]);
}

void LayoutElement::Resize(int axis, float size) {
    NoteGivenSize();
    Vector2 delta = node()->SizeDelta();
    const Handle<Node> parent = node()->Parent();
    const float span = node()->AnchorMax()[axis] - node()->AnchorMin()[axis];
    // With a parent 300 wide and a span of 1, a size of 200 is a delta of -100.
    delta[axis] = size - (parent ? parent->Size()[axis] * span : 0);
    laidOutSize = delta;
    resizing_ = true;
    node()->SetSizeDelta(delta);
    resizing_ = false;
}

void LayoutElement::Place(Vector2 corner, Vector2 size) {
    NoteGivenSize();
    Node& placed = *node();
    laidOutSize = size;
    resizing_ = true;
    placed.SetAnchors({0, 1}, {0, 1});
    placed.SetSizeDelta(size);
    resizing_ = false;
    // The anchor is the parent's top left and y points up: a corner of (10, 20), a size of (100,
    // 40) and a pivot in the middle give (60, -40).
    placed.SetAnchoredPosition(Vector2(corner.x, -corner.y - size.y) + size * placed.Pivot());
}

void LayoutElement::OnRectChanged() {
    if (!resizing_ && Layout::IsInGroup(*node())) {
        TellGroup();
    }
}

void LayoutElement::OnChildrenChanged() { Layout::MarkDirty(*node()); }

void LayoutElement::TellGroup() {
    Layout::MarkDirty(*node());
    // MarkDirty stops at a child that is ignored or has both sizes given, yet the group must still
    // place its children anew, so the parent is marked as well.
    if (const Handle<Node> parent = node()->Parent()) {
        Layout::MarkDirty(*parent);
    }
}

void LayoutElement::NoteGivenSize() {
    const Vector2 size = node()->SizeDelta();
    for (const int axis : {0, 1}) {
        // A template's (120, 0) gives 120 and 0. After Place has made it (120, 40) nothing
        // differs, so the height stays the layout's; a later 60 set by code becomes given, and a 0
        // hands the axis back.
        if (std::exchange(laidOutSize[axis], size[axis]) != size[axis]) {
            givenSize[axis] = std::max(size[axis], 0.0F);
        }
    }
}

float LayoutElement::Measure(int axis, float width) {
    if (const float given = Given(axis); given > 0) {
        return given;
    }
    Measurement& known = measured_[axis];
    if (known.revision != Layout::Revision() || known.forWidth != width) {
        const float size =
            axis == 0 ? Layout::PreferredWidth(*node()) : Layout::PreferredHeight(*node(), width);
        known = {Layout::Revision(), width, size};
    }
    return Limit(axis, known.size);
}

}  // namespace r47
