// The badges' mirror. The server reports the types that it keeps; the client works its own out from
// the features each time they are asked for. A report raises the types that group the one reported.
#pragma once

#include "app/base_manager.h"
#include "config/table_lists.h"

namespace r47 {

namespace wire {
struct SC_getRedPointState;
}

class RedPointData {
public:
    int Type = 0;
    // 1 is on, anything else off.
    int state = 0;
    // Clicked while it was on. A report of the server clears it, and so does a computation that
    // finds the type off.
    bool clicked = false;
    // Whether a click hides it; the badges on the buttons write it.
    bool clickDisapear = false;
};

class RedPointManager : public BaseManager {
public:
    // The escort's row of the Activity table.
    static constexpr int ActivityEscortNum = 2;

    RedPointManager() { Init(); }

    // Asks the server, without waiting; the answer comes as a report. 0 asks for every type.
    void AskFor(int type);
    void AskFor(const List<int>& types);
    // After the prayer's and the titles' panels.
    Task<> AskForAll();

    Ref<RedPointData> GetPointData(int type) const { return points_.GetOr(type); }
    void SetPoint(int type, int state, bool click);
    // Keeps the click while the type stays on.
    void SetPointState(int type, int state);
    // Raises the type; nothing without a record.
    void SetPointClick(int type, bool click, bool clickDisapear);

    // On as last stored; the second also not clicked.
    bool GetBoolByType(int type) const;
    bool GetBoolByTypeWithClick(int type) const;

    Task<bool> GetRedPointEnable(int type);
    // Works the type out, stores it and gives its record: what the badges on buttons use.
    Task<Ref<RedPointData>> GetOrCreatePointData(int type);

    // For a feature whose value of a client's type has changed.
    void RedPointItemCallBack(int type) { OnPointChange.Invoke(type); }

    void OnRedPoints(const Ref<wire::SC_getRedPointState>& message);

    // Slots for the scripts; without one they raise the type again, answer the stored state, and
    // add nothing to the activity buttons.
    void OnRedPoints_HotFix(int type);
    bool GetRedPointEnable_HotFix(int type) const;
    bool HotFix_Activity() const;
    bool HotFix_DailyActivity() const;
    bool HotFix_TimeLimitActivity() const;

    // The client's types, one each.
    bool GetWorldReward() const;
    bool EscortNum() const;
    bool GetGangQuest() const;
    bool GetGangSalary() const;
    bool GetGangApply() const;
    bool GetGangKJ() const;
    bool GetGangHelp() const;
    bool GetPray() const;
    bool GetMonthCard() const;
    bool GetMilitary() const;
    bool GetOfficialBtn() const;
    bool GetActivity() const;
    bool GetGang() const;
    bool GetChat() const;
    bool GetWorld() const;
    bool GetActivityOutBtn() const;
    bool GetDailyActivity() const;
    bool GetTimeLimitActivity() const;
    bool GetSevenTar(int day) const;
    bool GetWishPool() const;
    bool GetPlaying() const;
    bool GetFreeFund() const;
    Task<bool> GetTimeLimitEnerge();

    // Whether the row's conditions let the player in.
    static bool GetActivityActive(const Ref<ActivityDefine>& activityDefine);
    // Whether an open activity of that panel has its badge on.
    bool GetActivityByType(int panelType) const;

    Event<int> OnPointChange;

private:
    void Init() { points_.Clear(); }
    void AddListener(MessageDispatcher& dispatcher) override;

    Dict<int, Ref<RedPointData>> points_;
};

}  // namespace r47
