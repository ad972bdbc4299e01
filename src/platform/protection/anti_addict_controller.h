// The protection of minors. Before entering a server, a player registers an identity card, and a
// guest or a minor is told of the limits that apply. The servers enforce them.
#pragma once

#include "platform/account/platform_interface.h"

namespace r47 {

class AntiAddictController : public Object {
public:
    static AntiAddictController& Instance() { return AppState<AntiAddictController>(); }

    AntiAddictController();

    // True when the player may go on; false when they would not give an identity.
    Task<bool> StartAntiAddictFlow();

    // Fetches the account's protection record. A failure keeps the one that the account has.
    Task<> Refresh();
    bool HasBindIdCard() const;
    // Also when the account is not proven to be an adult's.
    bool HasUnderageEffect() const;

    // Starts as the build's setting; the platform can switch it off for the rest of the run.
    bool Enabled;

private:
    Task<bool> BindIdentity();
    Task<> TellOfLimits();
    // Empty until the account that is logged in has one.
    PlatformApi::GetAntiInfo::AntiInfo Record() const;

    std::string recordOwner_;
    PlatformApi::GetAntiInfo::AntiInfo record_;
};

}  // namespace r47
