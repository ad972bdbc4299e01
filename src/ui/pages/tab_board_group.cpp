/*
 * Builds a column of tabs from pooled copies of one template and reports each change of selection
 * through a single callback. A click goes from the tab to its group, which sets the state of its
 * tabs; SetSelect then fires OnSelectChange, and the group passes that on to changeCall_. InitTabs
 * therefore has to supply the callback before a tab can be selected.
 */
#include "ui/pages/tab_board_group.h"

#include "bundles/scene_object_pool.h"
#include "engine/canvas/label.h"
#include "engine/widgets/layout_element.h"
#include "ui/badges/red_point_manager.h"

namespace r47 {
namespace {

constexpr int SelectedFontSize = 27;
constexpr int FontSize = 25;

}  // namespace

R47_COMPONENT(LeftTabBoard, Component, Fields(img_select, text_label, color_normal, color_select),
              Optional(img_redpoint, group, OnSelectChange), Methods(OnTabClick));
R47_COMPONENT(TabBoardGroup, Component, Fields(basetab, allowEmpty));

void LeftTabBoard::SetSelect(bool select) {
    if (std::exchange(select_, select) != select) {
        UpdateShow();
        OnSelectChange.Invoke(select_, tabType);
    }
}

void LeftTabBoard::SetText(std::string str, int type, bool showRedPoint) {
    tabType = type;
    text_label->SetText(std::move(str));
    if (img_redpoint) {
        img_redpoint->SetActive(showRedPoint);
    }
}

void LeftTabBoard::OnTabClick() {
    if (group) {
        group->OnTabClick(this);
    }
}

void LeftTabBoard::UpdateShow() {
    img_select->SetActive(select_);
    text_label->SetColor(select_ ? color_select : color_normal);
    text_label->SetFontSize(select_ ? SelectedFontSize : FontSize);
}

TabBoardGroup::TabInfo::TabInfo(std::string tabtext, int tabtype, int redpointtype)
    : tabText(std::move(tabtext)), tabType(tabtype) {
    // Without a manager or data for the type the tab simply has no badge; only state 1 shows one.
    const Handle<RedPointManager> badges = FindManager<RedPointManager>();
    const Ref<RedPointData> data = badges ? badges->GetPointData(redpointtype) : nullptr;
    showRedPoint = data && data->state == 1;
}

void TabBoardGroup::InitTabs(const List<TabInfo>& tablist, Action<bool, int> onSelectChange,
                             int selectType) {
    selectTab = nullptr;
    // Set before the tabs are filled, because selecting one below calls it at once.
    changeCall_ = std::move(onSelectChange);
    if (!pool_) {
        basetab->SetActive(false);
        pool_ = SceneObjectPool::CreateSetActivePool("TabPool", node(), true);
        // Keeps the pool's own node from taking a place in a layout.
        pool_->node()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    }
    for (const Handle<LeftTabBoard>& tab : tabs) {
        // Unsubscribed before going back, or a reused tab would report each change twice.
        tab->OnSelectChange.RemoveAll(this);
        pool_->ReleaseForTemplate(tab->node(), basetab);
    }
    tabs.Clear();
    for (const TabInfo& info : tablist) {
        const Handle<LeftTabBoard> tab =
            pool_->Get(basetab, basetab->Parent())->GetComponent<LeftTabBoard>();
        tab->SetActive(true);
        tab->group = this;
        tab->OnSelectChange.Add(this, &TabBoardGroup::OnChange);
        tab->SetText(info.tabText, info.tabType, info.showRedPoint);
        if (info.tabType == selectType) {
            // SetSelect is silent when the value does not change, so a reused tab that is still
            // selected is reported directly. The callback runs before selectTab is set and before
            // this tab joins the list.
            if (tab->select()) {
                tab->OnSelectChange.Invoke(true, info.tabType);
            } else {
                tab->SetSelect(true);
            }
            selectTab = tab;
        }
        tabs.Add(tab);
    }
    if (!selectTab && !allowEmpty && !tabs.IsEmpty()) {
        // A tab taken back from the pool may still be selected; it is chosen all the same.
        const Handle<LeftTabBoard> first = tabs.First();
        if (first->select()) {
            first->OnSelectChange.Invoke(true, first->tabType);
        } else {
            first->SetSelect(true);
        }
        selectTab = first;
    }
}

void TabBoardGroup::OnTabClick(const Handle<LeftTabBoard>& tab) {
    if (!tab->select()) {
        // Deselection is told before selection: going from type 1 to type 2 calls back with
        // (false, 1), then (true, 2).
        for (const Handle<LeftTabBoard>& other : tabs) {
            other->SetSelect(false);
        }
        tab->SetSelect(true);
        selectTab = tab;
    } else if (allowEmpty) {
        tab->SetSelect(false);
        selectTab = nullptr;
    }
}

// Takes the same path as a click, so naming the selected tab deselects it when allowEmpty is set.
// An unknown type does nothing.
void TabBoardGroup::ChangeTab(int tabType) {
    const Handle<LeftTabBoard> tab =
        tabs.Find([&](const Handle<LeftTabBoard>& each) { return each->tabType == tabType; });
    if (tab) {
        OnTabClick(tab);
    }
}

void TabBoardGroup::OnDisable() {
    // Cleared first, so the callback for the deselection already finds no selected tab.
    if (const Handle<LeftTabBoard> tab = std::exchange(selectTab, nullptr)) {
        tab->SetSelect(false);
    }
}

}  // namespace r47
