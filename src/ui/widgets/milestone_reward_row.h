// A reward that a count earns at a milestone (a day of recharging, a number of wishes, ...): its
// label, its look while under way, reached and claimed, and the two ways into its reward panel,
// one that lets the player claim it and one that only shows what it holds.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Button;
class Label;
class UISelectGroup;

class MilestoneRewardRow : public Component {
public:
    // The states the server gives a milestone.
    static constexpr int STATE_DOING = 0;
    static constexpr int STATE_FINISH = 1;
    static constexpr int STATE_RECIEVED = 2;
    // The masks of the select group that show them.
    static constexpr int DOING = 1;
    static constexpr int FINISH = 2;
    static constexpr int RECIEVED = 4;

    Handle<Button> gotBtn;
    Handle<Button> unCompleteBtn;
    Handle<Label> valueLbl;
    Handle<UISelectGroup> selectGroup;
    // Shown while the reward waits to be claimed; a row may have none.
    Handle<Node> completeObj;

    // The mask that shows a state; a state the row does not know looks under way.
    static int MaskOf(int state);

    void GotBtn() { ShowReward(true); }
    void UnCompleteBtn() { ShowReward(false); }

protected:
    // The buttons answer while the row is shown.
    void OnEnable() override;

    // Shows `state` on `completeObj` and `selectGroup`, and gives the mask shown.
    int ShowState(int state);

    // Opens the reward panel on the milestone's items, its claim enabled only when `canGot`.
    virtual void ShowReward(bool canGot) = 0;
};

}  // namespace r47
