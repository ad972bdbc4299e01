// Rows and columns, in the manner of a flex box.
#pragma once

#include "engine/widgets/layout_group.h"

namespace r47 {

class LinearLayout : public LayoutGroup {
public:
    float Gap() const { return gap_; }
    void SetGap(float gap) { Change(gap_, gap); }

    float LayoutWidth() override;
    float LayoutHeight(float width) override;

protected:
    explicit LinearLayout(int axis) : axis_(axis) {}

    void Arrange() override;

private:
    struct Slot {
        Handle<LayoutElement> element;
        Vector2 size;
    };

    // Every child at the width it asks for.
    List<Slot> Slots() const;
    void AskHeights(List<Slot>& slots) const;
    // The room on an axis in which every child would get what it asks for.
    float Needed(const List<Slot>& slots, int axis) const;
    // Turns what the children ask for on an axis into what they get of `room`.
    void Distribute(List<Slot>& slots, int axis, float room) const;
    void Grow(List<Slot>& slots, float room) const;
    void Narrow(List<Slot>& slots, float room) const;
    float Occupied(const List<Slot>& slots) const;
    Align AlignOf(const Slot& slot) const;

    int axis_;
    float gap_ = 0;
};

// A row that is too narrow takes the room from its widest children, whose texts then wrap.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
};

}  // namespace r47
