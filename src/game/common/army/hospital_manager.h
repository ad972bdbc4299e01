// The wounded soldiers waiting in the hospital and the treatment that runs. The server owns both;
// the hospital's remaining time is measured with the device's clock, from the moment it was told.
#pragma once

#include "app/base_manager.h"
#include "core/listeners.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/soldier.h"
#include "game/common/speed_up_menu.h"
#include "net/wire/city.h"

namespace r47 {

class Hospital : public Object {
public:
    // Seconds of treatment left, never below 0.
    int healNeedTime() const;
    Task<bool> InHealSpeedUpRequest(int ItemId, int number);
    void OnHospttalDataChanged() { HospitalDataChangeAction.Invoke(); }

    List<Ref<Soldier>> needHealingList;
    bool neadTeal = false;
    bool inHeal = false;
    Ref<wire::SC_HospitalInfo> nearlyMessage;
    // Seconds of the device's clock at which nearlyMessage's time was last known.
    std::int64_t nearlyMessageTime = 0;
    Event<> HospitalDataChangeAction;
    Event<int> OnSpeedUpSuc;
};

class HospitalManager : public BaseManager, public ISimActor {
public:
    HospitalManager() : hospital(New<Hospital>()) {}

    void OnGameDocInit() override;
    void OnInjuredSoldierUpdate(const List<Ref<Soldier>>& list);
    // Also takes a state that the hospital window made after a treatment began.
    void OnHospitalDataUpdate(const Ref<wire::SC_HospitalInfo>& info);
    void OnTreatResult(const Ref<wire::SC_TreatReult>& message);
    void openHospitalWindow();
    // Since 1970 by the device's clock: whole seconds, halves to even, or milliseconds.
    static std::int64_t GetTimeStamp(bool bflag);
    // Heals the soldiers chosen, with time or at once; gives up the wounded chosen.
    static Task<Ref<wire::SC_Treatment>> Treat(wire::CS_Treatment request);
    static Task<> GiveUpWounded(wire::CS_GiveUpTreatMent request);
    void Tell(const Any& mes, const Handle<ISimActor>& sender) override;

    Ref<Hospital> hospital;
    ActorListeners Listeners;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void TellListeners();
};

class HospitalTipProgressBehavior : public ITipProgressBehavior {
public:
    int FunctionId() override { return static_cast<int>(wire::BuildingState::BdstTreat); }
    int DataSource() override;
    void SpeedUpBtnClick() override;
    void OnTimeOver() override {}
};

// The hospital's healing.
class HealSpeedMenu : public ISpeedUpMenuLogic {
public:
    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    int SpeedUpNeedGold() const override { return 5; }
    void TimeOverCallBack() override;
    Task<bool> SpeedUp(int propId, int num) override;
    Task<bool> Cancel() override;
    int FuncitonID() const override { return 12; }
    bool CanCancel() const override { return false; }
};

}  // namespace r47
