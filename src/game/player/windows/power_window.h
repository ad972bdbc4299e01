// Shows a change of power as a signed number with an up or down mark, and the properties that
// changed, row by row once the window has popped in. It may close itself after a while.
#pragma once

#include "core/pairs.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class UIGridCount;
class UISelectGroup;

class PowerListItem : public Component {
public:
    Handle<Label> title;
    Handle<Label> count;

    // A property id of the Property table, and the value as it is to be shown.
    void Show(const Vec2<int, std::string>& property);
};

class PowerWindow : public WindowBase {
public:
    static constexpr float RowStep = -55;

    Handle<Label> powerNum;
    // Member 1 is the up mark, member 2 the down mark.
    Handle<UISelectGroup> upOrDown;
    Handle<UIGridCount> atributeGrid;
    float AutoCloseTime = 2;
    // The frame rate that the opening is timed for.
    float animationFrame = 30;

    PowerWindow() { CacheType = UICacheType::NoCache; }

    void Show(List<Vec2<int, std::string>> property, int power, float autoTime, bool autoClose);
    // The opening has come so far that the rows may pop in.
    void AniEvent();
    void SetProperty(const List<Vec2<int, std::string>>& list);

protected:
    void Update() override;

private:
    Task<> PlayOpening(float speed);

    List<Vec2<int, std::string>> property_;
    double startTime_ = 0;
    bool autoClose_ = false;
};

}  // namespace r47
