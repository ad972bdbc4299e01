/*
 * Shows a list of entries in cells, one cell to an entry. Fill either makes do with the cells it
 * was given or, with UsePool, takes more from a pool and keeps them in ui.list, so that the next
 * Fill uses them again.
 */
#include "ui/lists/easy_grid.h"

#include "bundles/scene_object_pool.h"
#include "engine/widgets/layout_element.h"

namespace r47 {

using EasyGridUI = EasyGrid::UI;
R47_RECORD(EasyGridUI, Fields(list, UsePool), Optional(template_));
R47_COMPONENT(EasyGridItem, Component);
R47_COMPONENT(EasyGrid, Component, Fields(ui));
R47_COMPONENT(UGUIEasyGrid, RecyclingList);

void EasyGridItem::SetData(const Any& data, const Action<Any>& callback) {
    callback(data);
    SetData(data);
}

void EasyGrid::Fill(const List<Any>& list, const Action<Any>& callback) {
    // Without the pool the cells are the limit: of 5 entries, 3 cells show the first 3.
    if (!ui.UsePool) {
        for (int i = 0; i < ui.list.Count(); ++i) {
            const Handle<EasyGridItem>& cell = ui.list[i];
            cell->SetActive(i < list.Count());
            if (i < list.Count()) {
                cell->SetData(list[i], callback);
            }
        }
        return;
    }
    int next = 0;
    for (const Handle<EasyGridItem>& cell : ui.list) {
        if (next < list.Count()) {
            cell->SetData(list[next++], callback);
            cell->SetActive(true);
        } else {
            cell->SetActive(false);
        }
    }
    // Goes on where the first loop stopped: with 3 cells and 5 entries it adds cells for entries 3
    // and 4. A later Fill with 2 entries hides the other 3 cells and does not return them to the
    // pool.
    for (; next < list.Count(); ++next) {
        const Handle<Node> copy = Pool()->Get(ui.template_, node());
        copy->SetAsFirstSibling();
        copy->SetActive(true);
        const Handle<EasyGridItem> cell = copy->GetComponent<EasyGridItem>();
        cell->SetData(list[next], callback);
        ui.list.Add(cell);
    }
}

Handle<SceneObjectPool> EasyGrid::Pool() {
    // Made at the first need, so a grid that has cells enough gets no pool.
    if (!pool_) {
        pool_ = SceneObjectPool::CreateSetScalePool("GridPool", node()->Parent(), true);
        // It stands beside the grid, and must not take a place in the layout around it.
        pool_->node()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    }
    return pool_;
}

void UGUIEasyGrid::UpdateList() {
    if (inited_) {
        Refresh();
    }
}

}  // namespace r47
