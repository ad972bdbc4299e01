/*
 * Ties both chest buttons to the virtual handlers and picks the look, where a claimed chest
 * ignores the numbers.
 */
#include "game/quests/windows/ui_reward_item_base.h"

#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(UIRewardItemBase, Component, Fields(gotBtn, unCompleteBtn, valueLbl, selectGroup),
              Optional(stateSelect, completeObj));

// The buttons' handlers end with the chest.
void UIRewardItemBase::Awake() {
    gotBtn->onClick.Add(this, [this] { GotBtn(); });
    unCompleteBtn->onClick.Add(this, [this] { UnCompleteBtn(); });
}

void UIRewardItemBase::SetState(int current, int max, bool recieved) {
    if (recieved) {
        if (completeObj) {
            completeObj->SetActive(false);
        }
        selectGroup->Show(static_cast<int>(AwardItemState::Recieved));
        return;
    }
    if (completeObj) {
        // This tests the same limit as the switch below, so the two change together: with a
        // threshold of 40, 39 is Doing and 40 is Done.
        completeObj->SetActive(current >= max);
    }
    selectGroup->Show(
        static_cast<int>(current < max ? AwardItemState::Doing : AwardItemState::Done));
}

}  // namespace r47
