/*
 * Keeps the state of the wounded and of the running treatment, and feeds it to the progress tip
 * and the speed-up menu. Server messages and the soldier manager's injured event write into one
 * shared Hospital, whose own event and the manager's listeners then announce changes. Remaining
 * time is not stored: it is worked out on demand from the last treatment time and the second at
 * which it was noted, so those two values belong together.
 */
#include "game/common/army/hospital_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/time.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/speed_up_menus.h"
#include "game/common/jumps.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_MANAGER(HospitalManager);

namespace {

constexpr int SpeedUpSucceeded = 1;
// What the manager tells its listeners: refresh.
constexpr int Changed = 1;

std::int64_t Now() { return HospitalManager::GetTimeStamp(true); }

}  // namespace

int Hospital::healNeedTime() const {
    if (!nearlyMessage) {
        return 0;
    }
    // With a treatTime of 600 noted 45 seconds ago this gives 555; after 700 seconds the
    // difference is -100 and the result 0.
    const auto elapsed = static_cast<int>(Now() - nearlyMessageTime);
    return std::max(0, nearlyMessage->treatTime - elapsed);
}

Task<bool> Hospital::InHealSpeedUpRequest(int ItemId, int number) {
    const auto reply = co_await Request<wire::SC_TreatSpeedUp>(
        wire::CS_TreatSpeedUp{.itemId = ItemId, .itemNum = number}, OnFailure::GiveNull);
    // nearlyMessage is tested after the wait, since the reply's time is written into it below.
    if (!reply || reply->retCode != SpeedUpSucceeded || !nearlyMessage) {
        co_return false;
    }
    // Listeners get the new time as the argument; healNeedTime still answers from the old one
    // while they run.
    OnSpeedUpSuc.Invoke(reply->treatTime);
    nearlyMessage->treatTime = reply->treatTime;
    // The reply's time counts from now. With the old start second, the time already elapsed would
    // be subtracted from it again.
    nearlyMessageTime = Now();
    OnHospttalDataChanged();
    co_return true;
}

std::int64_t HospitalManager::GetTimeStamp(bool bflag) {
    const std::int64_t milliseconds = Time::UnixMilliseconds();
    if (!bflag) {
        return milliseconds;
    }
    const std::int64_t whole = milliseconds / 1000;
    const std::int64_t rest = milliseconds % 1000;
    // 2500 ms gives 2 and 3500 ms gives 4, as an exact half moves up just from an odd second; 2501
    // ms gives 3.
    if (rest > 500 || (rest == 500 && whole % 2 == 1)) {
        return whole + 1;
    }
    return whole;
}

void HospitalManager::OnGameDocInit() {
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        soldiers->injuredEvent.Add(this, &HospitalManager::OnInjuredSoldierUpdate);
    }
}

void HospitalManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_HospitalInfo.Add(this, &HospitalManager::OnHospitalDataUpdate);
    dispatcher.onSC_TreatReult.Add(this, &HospitalManager::OnTreatResult);
}

void HospitalManager::TellListeners() { Listeners.TellAll(Changed, this); }

void HospitalManager::OnInjuredSoldierUpdate(const List<Ref<Soldier>>& list) {
    hospital->needHealingList = list;
    hospital->neadTeal = !list.IsEmpty();
    hospital->OnHospttalDataChanged();
    TellListeners();
}

void HospitalManager::OnHospitalDataUpdate(const Ref<wire::SC_HospitalInfo>& info) {
    // The converted values are dropped. The loop runs before the state is touched, so if a
    // conversion throws, the hospital keeps what it had.
    for (const Ref<wire::SoldTreatData>& treated : info->treatData) {
        TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", treated->soldId);
    }
    hospital->nearlyMessage = info;
    if (!info->treatData.IsEmpty()) {
        hospital->inHeal = true;
        Log::Info("inHeal:True");
        hospital->nearlyMessageTime = Now();
        hospital->OnHospttalDataChanged();
    } else {
        hospital->inHeal = false;
    }
    TellListeners();
}

// The message's content is not read; its arrival alone ends the treatment.
void HospitalManager::OnTreatResult(const Ref<wire::SC_TreatReult>&) {
    hospital->inHeal = false;
    Log::Info("treat end");
    hospital->OnHospttalDataChanged();
    TellListeners();
}

void HospitalManager::openHospitalWindow() { Jumps::Open("GotoHospital"); }

void HospitalManager::Tell(const Any&, const Handle<ISimActor>&) {
    throw std::logic_error("HospitalManager takes no messages");
}

int HospitalTipProgressBehavior::DataSource() {
    const Handle<HospitalManager> manager = FindManager<HospitalManager>();
    const Ref<Hospital> hospital = manager ? manager->hospital : nullptr;
    if (!hospital || !hospital->nearlyMessage) {
        return 0;
    }
    // Unlike healNeedTime, this goes below 0 once the time is over: 600 noted at second 1000 gives
    // -50 at second 1650. The sum is done in 64 bits and clamped just to fit an int.
    const std::int64_t left =
        hospital->nearlyMessage->treatTime + hospital->nearlyMessageTime - Now();
    return static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void HospitalTipProgressBehavior::SpeedUpBtnClick() { OpenSpeedUpWindow(New<HealSpeedMenu>()); }

// The result is null when the request fails, so the caller must check it.
Task<Ref<wire::SC_Treatment>> HospitalManager::Treat(wire::CS_Treatment request) {
    return Request<wire::SC_Treatment>(request, OnFailure::GiveNull);
}

// The reply is dropped, so the caller learns when the request is over but not whether it
// succeeded.
Task<> HospitalManager::GiveUpWounded(wire::CS_GiveUpTreatMent request) {
    co_await Request<wire::SC_GiveUpTreatMent>(request, OnFailure::GiveNull);
}

// The healing.

namespace {

// Looked up anew on each call, so the menu holds no reference of its own; null when there is no
// manager.
Ref<Hospital> TheHospital() {
    const Handle<HospitalManager> manager = FindManager<HospitalManager>();
    return manager ? manager->hospital : nullptr;
}

}  // namespace

// A speed-up overwrites treatTime, so the total then counts from that speed-up and not from the
// treatment's start.
float HealSpeedMenu::TotalTime() const {
    const Ref<Hospital> hospital = TheHospital();
    return hospital && hospital->nearlyMessage
               ? static_cast<float>(hospital->nearlyMessage->treatTime)
               : 0;
}

int HealSpeedMenu::RemainingTime() const {
    const Ref<Hospital> hospital = TheHospital();
    if (!hospital || !hospital->nearlyMessage) {
        return 0;
    }
    return static_cast<int>(hospital->nearlyMessage->treatTime + hospital->nearlyMessageTime -
                            HospitalManager::GetTimeStamp(true));
}

std::string HealSpeedMenu::ProductName() const { return Localized(Texts::HealingName); }

void HealSpeedMenu::TimeOverCallBack() { Log::Info("time over"); }

Task<bool> HealSpeedMenu::SpeedUp(int propId, int num) {
    const Ref<Hospital> hospital = TheHospital();
    if (!hospital) {
        co_return false;
    }
    co_return co_await hospital->InHealSpeedUpRequest(propId, num);
}

// Nothing is sent and the answer is false, in line with CanCancel.
Task<bool> HealSpeedMenu::Cancel() {
    Log::Info("cancel");
    co_return false;
}

}  // namespace r47
