/*
 * Fills the list of building types and then names its row nodes by index, while the list takes its
 * viewport and clipping area from the optional mask when one is set.
 */
#include "game/main_city/windows/building_choose_window.h"

#include "engine/canvas/canvas.h"

namespace r47 {

R47_COMPONENT(BuildingOpentionListView, ListView, Optional(mask));
R47_COMPONENT(BuildingChooseWindow, WindowBase, Fields(buildingOpentionListView));

void BuildingOpentionListView::Awake() {
    if (mask) {
        viewport = mask;
    }
    ListView::Awake();
}

Rect BuildingOpentionListView::GetClipRect() const {
    return Canvases::ScreenRect(mask ? mask : node());
}

void BuildingChooseWindow::Show(const List<int>& list) {
    node()->SetActive(true);
    buildingOpentionListView->UpdateList(list);
    const Handle<Node> root = buildingOpentionListView->content;
    if (!root) {
        return;
    }
    const List<Ref<Node>> children = root->Children();
    for (int index = 0; index < children.Count(); ++index) {
        // A node with "Pool" in its name keeps that name but still uses up an index, so with a
        // pool node at place 0 the first row is named "1".
        if (children[index]->name.find("Pool") == std::string::npos) {
            children[index]->name = Format("{0}", index);
        }
    }
}

}  // namespace r47
