/*
 * Turns a milestone's state into the look of its row, and leads both buttons to ShowReward, which
 * derived rows supply and which learns from them whether claiming is allowed.
 */
#include "ui/widgets/milestone_reward_row.h"

#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(MilestoneRewardRow, Component, Fields(gotBtn, unCompleteBtn, valueLbl, selectGroup),
              Optional(completeObj), Methods(GotBtn, UnCompleteBtn));

int MilestoneRewardRow::MaskOf(int state) {
    switch (state) {
    case STATE_FINISH:
        return FINISH;
    case STATE_RECIEVED:
        return RECIEVED;
    default:
        return DOING;
    }
}

void MilestoneRewardRow::OnEnable() {
    gotBtn->onClick.Add(WhileEnabled(), [this] { GotBtn(); });
    unCompleteBtn->onClick.Add(WhileEnabled(), [this] { UnCompleteBtn(); });
}

int MilestoneRewardRow::ShowState(int state) {
    if (completeObj) {
        completeObj->SetActive(state == STATE_FINISH);
    }
    // States and masks are numbered differently: state 1 becomes mask 2 and state 2 becomes mask
    // 4, so a raw state must not reach the group.
    const int mask = MaskOf(state);
    selectGroup->Show(mask);
    return mask;
}

}  // namespace r47
