// The board's time-of-day panel: the round, the name and icon of the time of day, the chapter's
// win condition and the backdrop's tint; and the source of the time of day's range values.
#pragma once

#include "config/tables/warboard.h"
#include "engine/scene/component.h"

namespace r47 {

class Graphic;
class Label;
class UISelectGroup;

namespace wire {
struct SC_GodsWarInfo;
}

class WarTimeManager : public Component {
public:
    Handle<UISelectGroup> group;
    Handle<Label> round;
    Handle<Label> timeText;
    Handle<Label> winConditionText;
    // The backdrop that the time of day tints.
    Handle<Graphic> rawImage;

    int currentTime = 0;
    // None for a time of day that the table lacks.
    Ref<GodsWarTimeDefine> currentDefine;
    Ref<wire::SC_GodsWarInfo> data;

    void SetWarInfo(const Ref<wire::SC_GodsWarInfo>& info);
    void SetWinConditionText();

    // What the time of day adds to the heroes' distances; nothing without a row.
    int ViewRange() const;
    int MoveRange() const;
    int AttackRange() const;

    // The icon's key of a time of day: 1, 2, 4 or 8; none outside 1 to 4.
    static int IconKey(int time);
    static Color Tint(int time);

    void SetTime(int time);
    void SetRawImage(int time);
    void SetTimeText(const Ref<GodsWarTimeDefine>& define);
    void SetRoundText();
    void SetTimeIocn();

protected:
    void OnEnable() override;
};

}  // namespace r47
