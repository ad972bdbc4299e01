// The tunable values of the connection. They are read at the moment of use.
#pragma once

#include "base/base.h"

namespace r47 {

class IGameNetworkSetting : public Object {
public:
    // Connect tries in one reconnect, and the seconds between them.
    virtual int GetContinueTryCount() const = 0;
    virtual float GetContinueTryInterval() const = 0;
    // So many reconnects may start within so many seconds.
    virtual int GetMaxStartReconnectCount() const = 0;
    virtual int GetEstimateDurationInSec() const = 0;

    virtual float GetMsgTimeout() const = 0;
    // Must exceed the time-out, or each ping supersedes the last and a dead link goes unnoticed.
    virtual float GetPingInternal() const = 0;
};

namespace GameNetworkSetting {

inline const Ref<IGameNetworkSetting>& Value() { return AppState<Ref<IGameNetworkSetting>>(); }

inline void SetSetting(Ref<IGameNetworkSetting> setting) {
    AppState<Ref<IGameNetworkSetting>>() = std::move(setting);
}

}  // namespace GameNetworkSetting
}  // namespace r47
