// The base of components that size their node or place its children in the layout phase.
#pragma once

#include "engine/scene/node.h"
#include "engine/widgets/layout.h"

namespace r47 {

class LayoutDriver : public Component {
public:
    // Has it laid out before the next picture, leaving the groups above it alone.
    void Schedule();
    // Lays it out now if that is due. One that is not active hears of no changes, so always is.
    void Settle();

protected:
    // Whether it gives its node the content's size on that axis when no group above does.
    virtual bool Fits(int /*axis*/) { return false; }
    virtual void Arrange() {}

    // For setters of whatever changes the preferred size.
    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value && node()) {
            Layout::MarkDirty(*node());
        }
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { Schedule(); }
    void OnParentChanged() override { Schedule(); }

private:
    void FitNode();

    bool scheduled_ = false;
};

namespace Layout {

// Whether an enabled group on its parent places the node.
bool IsInGroup(const Node& node);

// Settles the node and those above it, the topmost first.
void SettleDownTo(const Node& node);
// Settles the node and all that is switched on below it.
void SettleSubtree(const Node& node);

// Goes up with every change, so a measurement holds for as long as this stays.
int Revision();

}  // namespace Layout
}  // namespace r47
