/*
 * Fills one army block of a scouting report: the army's name goes behind the lead already in the
 * label, and the grid gets a cell for each slot, with real values or with -1 for unknown.
 */
#include "game/mail/reports/search_soldier_group.h"

#include "engine/canvas/label.h"
#include "game/common/army/soldier_widgets.h"
#include "net/wire/common.h"
#include "ui/lists/grid_count.h"

namespace r47 {

R47_COMPONENT(SearchSoldierGroup, Component, Fields(gridCount), Optional(nameLbl));

// With the label "Army  x" the two blanks start at 4, so the first five characters stay and the
// name Bob gives "Army Bob".
std::string ArmyNameAfterLead(std::string_view label, std::string_view name) {
    const std::size_t blanks = label.find("  ");
    if (blanks == std::string_view::npos) {
        return std::string(name);
    }
    return std::string(label.substr(0, blanks + 1)) + std::string(name);
}

void SearchSoldierGroup::SetData(Ref<wire::MailArmyInfo> data, bool show) {
    mailData = std::move(data);
    if (!mailData || mailData->sold.IsEmpty()) {
        SetActive(false);
        return;
    }
    // Undoes the hiding above when a block is used again for an army with slots.
    SetActive(true);
    if (nameLbl) {
        nameLbl->SetText(ArmyNameAfterLead(nameLbl->Text(), mailData->name));
    }
    gridCount->SetCount(mailData->sold.Count());
    for (int i = 0; i < gridCount->ItemUsed.Count(); ++i) {
        const Handle<SoldierItemBase> cell =
            gridCount->ItemUsed[i]->GetComponentInChildren<SoldierItemBase>(Search::All);
        const Ref<wire::GroupInfo>& slot = mailData->sold[i];
        if (!cell) {
            continue;
        }
        if (show && slot) {
            cell->SetData(slot->heroId, slot->soldId, slot->soldNum);
        } else {
            // The cell is still filled for a hidden or null slot, so the number of slots remains
            // visible while their contents do not.
            cell->SetData(-1, -1, -1);
        }
    }
}

}  // namespace r47
