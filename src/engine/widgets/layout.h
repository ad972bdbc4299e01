// Layout is done once a frame before drawing, and only where something has changed.
#pragma once

namespace r47 {

class Node;

// A component that knows how large its node would like to be: a label, a picture, a group.
class ILayoutContent {
public:
    virtual float LayoutWidth() = 0;
    // The height it needs when it is that wide.
    virtual float LayoutHeight(float width) = 0;

protected:
    ~ILayoutContent() = default;
};

namespace Layout {

// The node's preferred size has changed. Cheap when no group or fitter depends on it.
void MarkDirty(Node& node);

// Does the pending layout now, so that the sizes and places in and around `node` can be read.
void ForceRebuild(Node& node);

// The size of a node's content: its group's, or else the largest that its components and the
// children stretched over it ask for.
float PreferredWidth(const Node& node);
float PreferredHeight(const Node& node, float width);

// How often a group, fitter or list has been laid out.
int RebuildCount();

}  // namespace Layout
}  // namespace r47
