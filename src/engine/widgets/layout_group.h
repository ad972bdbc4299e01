// The base of rows, columns and grids. A child keeps the size it was given; on an axis left at zero
// it takes the size of its content, or stretches. A group in no other does the same for itself.
#pragma once

#include "engine/widgets/layout_driver.h"
#include "engine/widgets/layout_element.h"

namespace r47 {

// Where the children stand along the group when none of them grows.
enum class Justify { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };

class LayoutGroup : public LayoutDriver, public ILayoutContent {
public:
    Insets Padding() const { return padding_; }
    void SetPadding(Insets padding) { Change(padding_, padding); }
    Align align() const { return align_; }
    void SetAlign(Align align) { Change(align_, align); }
    Justify justify() const { return justify_; }
    void SetJustify(Justify justify) { Change(justify_, justify); }

protected:
    struct Spread {
        float start = 0;
        float between = 0;
    };

    // Those of the children that are switched on and not ignored.
    List<Handle<LayoutElement>> Elements() const;
    Vector2 InnerSize() const { return node()->Size() - padding_.Total(); }
    Vector2 InnerCorner() const { return {padding_.left, padding_.top}; }
    // How `justify` deals out the room that `count` children leave.
    Spread SpreadOf(float room, int count) const;
    // The part of the room that goes before a child.
    static float ShareBefore(Align align);

    bool Fits(int axis) override;
    void OnChildrenChanged() override { Layout::MarkDirty(*node()); }

private:
    Insets padding_;
    Align align_ = Align::Stretch;
    Justify justify_ = Justify::Start;
};

}  // namespace r47
