/*
 * Passes the clicks and size changes of a row on to the list that holds it.
 */
#include "engine/widgets/list_row.h"

#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"

namespace r47 {

R47_COMPONENT(ListRow, Component, Fields(madeFrom), Methods(Click));

void ListRow::Click() {
    if (list_ && index_ >= 0) {
        list_->ItemOnClick(this);
    }
}

void ListRow::SizeChanged() {
    Layout::MarkDirty(*node());
    // The row is settled before the list syncs, so that its new size is there to be read.
    Layout::SettleSubtree(*node());
    if (list_) {
        list_->Sync();
    }
}

void ListRow::OnPointerClick(const PointerEvent&) {
    const Handle<Button> button = node()->GetComponent<Button>();
    // A button with listeners, or one that takes no input, keeps the tap from the list.
    if (!button || (button->onClick.IsEmpty() && button->TakesInput())) {
        Click();
    }
}

void ListRow::OnRectChanged() {
    if (list_ && !list_->syncing_) {
        list_->Schedule();
    }
}

}  // namespace r47
