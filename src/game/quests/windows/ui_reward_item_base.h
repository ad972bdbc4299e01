// A chest on a progress bar with a threshold and a reward: below the threshold, reached but not
// claimed, or claimed. The base shows the look and hears both buttons; each kind of chest says
// what they do.
#pragma once

#include "base/base.h"

namespace r47 {

class Button;
class Label;
class UISelectGroup;

class UIRewardItemBase : public Component {
public:
    // The masks of `selectGroup`.
    enum class AwardItemState { None = 0, Doing = 1, Done = 2, Recieved = 4 };

    Handle<Button> gotBtn;
    Handle<Button> unCompleteBtn;
    Handle<Label> valueLbl;
    Handle<UISelectGroup> selectGroup;
    // A second switch for the kinds of chest; the base leaves it alone.
    Handle<UISelectGroup> stateSelect;
    // Shown while the chest is reached and not claimed; a chest may have none.
    Handle<Node> completeObj;
    int dropId = 0;
    int score = 0;

    void SetState(int current, int max, bool recieved);
    // The chest can be claimed.
    virtual void GotBtn() {}
    // The chest is below its threshold: a preview.
    virtual void UnCompleteBtn() {}

protected:
    void Awake() override;
};

}  // namespace r47
