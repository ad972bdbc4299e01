// The guild's supply convoy, as the map's menu of it opens it with the server's panel: the convoy's
// name, level and power, the attacks left with the rest before the next, the time that the event
// still runs, and its rewards. The attack takes an army of the drill ground.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/escort.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class ButtonEffect;
class Label;
class ScrollView;
class Timer;
class UIGridCount;

class BreadcarActive : public WindowBase {
public:
    // The row of the function table whose first-time dialog the panel shows.
    static constexpr int UnlockRow = 45;
    // Rewards beyond these make the list scroll.
    static constexpr int ShownRewards = 6;

    Handle<Label> text_name;
    Handle<Label> text_lv;
    Handle<Label> text_power;
    Handle<Label> text_times;
    Handle<Label> text_time;
    Handle<Label> text_activetime;
    Handle<UIGridCount> itemGrid;
    Handle<ScrollView> scroll;
    Handle<Button> btn_attack;
    Handle<ButtonEffect> btn_attackEffect;
    Handle<Node> obj_eff;

    // Seconds left of the rest between attacks.
    int timecd = 0;

    // Asks the server for the panel and opens the window on it; false when none came.
    static Task<bool> Open();

    Task<> ShowUI(Ref<wire::SC_GangSystemCarPanel> request);
    Task<> OnAttack();
    void OnClose();
    void ShowCDTime(const wire::SC_GangSystemCarPanel& panel);
    void ShowActiveTime(const wire::SC_GangSystemCarPanel& panel);
    // Empty, with the window closed, once the event has ended.
    std::string GetTimeStr_Active(std::int64_t endTime);

private:
    Task<> Attack(int teamId);
    void SetAttackable(bool attackable);
    void StopTimers();

    Handle<Timer> timer_;
    Handle<Timer> timerActive_;
};

// The rewards of a row of the supply convoy, the highest grade first; none for an unknown row.
List<IntPair> BreadcarRewards(int rowId);

}  // namespace r47
