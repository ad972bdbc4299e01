// The player's prison as the server last told it, and its actions. The windows talk to it through
// actor messages: they tell it what they want and it tells them the mirror and the outcomes.
#pragma once

#include "app/base_manager.h"
#include "core/listeners.h"
#include "net/wire/officials.h"

namespace r47 {

// One captive, with the moment from which its countdowns run, in device seconds.
class CaptivDataEntity : public Object {
public:
    Ref<wire::CaptiveData> CaptiveData;
    double MesGetTime = 0;

    // Whole seconds left of a countdown of `duration` from MesGetTime, truncated.
    int SecondsLeft(int duration) const;
    int CutHeadLeft() const { return SecondsLeft(CaptiveData->ctrlTime); }
    int EscapeLeft() const { return SecondsLeft(CaptiveData->runOffTime); }
};

// The prison: its captives in the server's order, by their ids.
class CaptivDataIfoEntity : public Object {
public:
    List<Ref<CaptivDataEntity>> AllData;
    Ref<wire::SC_CaptiveInfo> CaptiveDataIfo;

    Ref<CaptivDataEntity> Find(std::int64_t generateId) const;
    bool Remove(std::int64_t generateId);
};

// Registers or unregisters a listener of the mirror.
struct MesListener {
    Handle<ISimActor> Listener;
    bool IsAdd = true;
};

// Asks for the mirror.
struct AskCaptiveInfoMes {};

// The outcome of an action that the sender asked for.
struct CaptiveMethodBack {
    bool IsSuc = false;
    Ref<wire::SC_Captive> Echo;
    int MethodType = 0;
};

// The actions of CS_Captive.ctrlType.
namespace CaptiveMethod {
inline constexpr int EnSlave = 1;
inline constexpr int Ransom = 2;
inline constexpr int Excut = 3;
inline constexpr int Release = 4;
inline constexpr int CancelRansom = -2;
inline constexpr int CancelCutHead = -1;
}  // namespace CaptiveMethod

class CaptiveManager : public BaseManager, public ISimActor {
public:
    enum class Mes { ListenAddSuc = 0, TestData = 1 };

    void Tell(const Any& message, const Handle<ISimActor>& sender) override;
    void AddListener(const Handle<ISimActor>& listener) { listeners_.Add(listener); }
    void RemoveListener(const Handle<ISimActor>& listener) { listeners_.Remove(listener); }

    // Null until the first prison comes.
    const Ref<CaptivDataIfoEntity>& Data() const { return data_; }

    // The device clock in seconds, from which countdowns run.
    static double Now();

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnCaptiveInfo(const Ref<wire::SC_CaptiveInfo>& message);
    void OnCaptiveResult(const Ref<wire::SC_CaptiveResult>& message);
    Task<> Act(wire::CS_Captive request, Handle<ISimActor> sender);
    void TellAll(const Any& message);
    void FillTestData();

    Ref<CaptivDataIfoEntity> data_;
    ActorListeners listeners_;
};

}  // namespace r47
