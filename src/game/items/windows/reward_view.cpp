/*
 * Fills a reward popup from a list of pairs, x being the item's config id and y its count, and
 * reports back through a callback. SetItems keeps the list and the callback; RecievedBtn hands
 * that list to the callback and then closes, while CloseBtn closes without calling it.
 * RewardListItem is a separate grid cell that shows one such pair and reports its id when
 * selected.
 */
#include "game/items/windows/reward_view.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/items.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/items.h"

namespace r47 {

R47_COMPONENT(RewardView, WindowBase, Fields(tittleTxt, closeBtn, gridCount),
              Optional(btnTxt, recieveBtn));
R47_RECORD(RewardListItemUI, Fields(item));
R47_COMPONENT(RewardListItem, EasyGridItem, Fields(ui), Methods(OnClick_Select));

namespace {}  // namespace

void RewardView::SetItems(List<IntPair> items, Action<List<IntPair>> recieve, bool canGot,
                          bool hideBtn, std::string tittle, std::string buttonName) {
    tittleTxt->SetText(tittle.empty() ? Localized(Texts::RewardDetails) : tittle);
    if (btnTxt) {
        btnTxt->SetText(buttonName.empty() ? Localized(Texts::RewardReceive) : buttonName);
    }
    Recieve = std::move(recieve);
    // The parameter is moved from here, so the code below must read the member of the same name.
    this->items = std::move(items);
    this->canGot = canGot;
    gridCount->SetCount(this->items.Count());
    if (recieveBtn) {
        // Two independent switches: canGot decides whether the button reacts, hideBtn whether it
        // is there.
        recieveBtn->SetInteractable(canGot);
        recieveBtn->SetActive(!hideBtn);
    }
    for (int index = 0; index < gridCount->ItemUsed.Count(); ++index) {
        const Handle<Node>& cell = gridCount->ItemUsed[index];
        const Handle<ItemShowView> view = cell->GetComponentInChildren<ItemShowView>(Search::All);
        // Cells and entries are matched by index; a cell with no item view or no entry is hidden.
        if (!view || !this->items.HasIndex(index)) {
            cell->SetActive(false);
            continue;
        }
        const IntPair& entry = this->items[index];
        view->SetConfigId(entry.x, UIUtils::GetItemNumByConfigId(entry.x), true);
        // The label shows the reward's own count, not the number given to SetConfigId: a y of 5
        // reads "x5".
        if (view->GetItemNumText()) {
            view->GetItemNumText()->SetText(Format("x{0}", entry.y));
        }
    }
}

void RewardView::DoEnable() {
    if (recieveBtn) {
        recieveBtn->onClick.Add(WhileEnabled(), [this] { RecievedBtn(); });
    }
    closeBtn->onClick.Add(WhileEnabled(), [this] { CloseBtn(); });
}

void RewardView::RecievedBtn() {
    if (Recieve) {
        Recieve(items);
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::dianji);
    FinishWindow();
}

void RewardView::CloseBtn() {
    AudioManagerExtension::PlaySound(AC_Audio::Items::tips_guanbi);
    FinishWindow();
}

void RewardListItem::SetData(const Any& data) {
    // A value of another type clears the stored pair, which also makes OnClick_Select do nothing.
    if (!data.Is<IntPair>()) {
        this->data.reset();
        return;
    }
    this->data = data.As<IntPair>();
    RewardRow::Show(*ui.item, *this->data);
}

void RewardListItem::OnClick_Select() {
    if (clickback && data) {
        clickback(data->x);
    }
}

}  // namespace r47
