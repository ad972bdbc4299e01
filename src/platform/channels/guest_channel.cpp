/*
 * Keeps one guest account per channel name on the device and signs in with it, registering it
 * first if needed. The name goes in the settings and the password through StoredPassword, under
 * keys that begin with the channel's name.
 */
#include "platform/channels/guest_channel.h"

#include "app/build_config.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "platform/channels/password_login.h"

namespace r47 {

GuestChannel::GuestChannel(const std::string& name)
    : accountKey_(name + "_OrvGuestAccount"), passwordKey_(name + "_OrvGuestPass") {}

std::string GuestChannel::OrvGuestAccount() const { return StoredSettings::GetString(accountKey_); }

std::string GuestChannel::OrvGuestPass() const { return StoredPassword::Read(passwordKey_); }

Task<Ref<AccountInfo>> GuestChannel::DoOrvGuestLogin(Handle<IGuestLoginHandler> handler) {
    co_await handler->TipBindGuest();
    // If either half is missing, a new guest replaces the pair.
    if (OrvGuestAccount().empty() || OrvGuestPass().empty()) {
        const auto guest = co_await PlatformInterface::TouristsRegister(
            BuildConfig::LoadCurrentBuildConfig()->PlatformSource, Device::Name());
        if (!PlatformInterface::IsSuccess(guest)) {
            co_return nullptr;
        }
        Remember(guest.passportId, guest.password);
    }
    const std::string account = OrvGuestAccount();
    const std::string password = OrvGuestPass();
    const auto answer = co_await PlatformInterface::Login(account, password);
    handler->ShowCommonLoginTip(answer);
    // Only this code forgets the guest, so that the next attempt registers another. After any
    // other refusal the pair is kept and tried again.
    if (answer.retCode == PlatformApi::Login::NoSuchAccountRetCode) {
        ClearOrvGuestInfo();
    }
    co_return AccountFromLogin(account, password, answer);
}

void GuestChannel::Remember(const std::string& account, const std::string& password) {
    // Empty texts are written like any others, which is how ClearOrvGuestInfo makes both getters
    // return empty.
    StoredPassword::Write(passwordKey_, password);
    StoredSettings::SetString(accountKey_, account);
}

}  // namespace r47
