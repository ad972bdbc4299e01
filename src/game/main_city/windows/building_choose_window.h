// The choice of what to build on an empty land: one row for each building type that the land
// takes, with how many of it the city holds; a row's button builds it there.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

// The rows' list, clipped by its mask. Its data are building type ids.
class BuildingOpentionListView : public ListView {
public:
    Handle<Node> mask;

    // On the screen.
    Rect GetClipRect() const;

protected:
    void Awake() override;
};

class BuildingChooseWindow : public WindowBase {
public:
    // The types in this order. The rows are then named by their place among the list's children,
    // which is how the tutorial finds them.
    void Show(const List<int>& list);

    Handle<BuildingOpentionListView> buildingOpentionListView;
};

}  // namespace r47
