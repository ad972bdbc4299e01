// The international edition's channel: Google, Apple ID, Facebook or a guest account.
#pragma once

#include "platform/channels/guest_channel.h"
#include "platform/native_sdks/sign_in_services.h"

namespace r47 {

class FirebaseChannel : public GuestChannel {
public:
    FirebaseChannel() : GuestChannel("FirebaseChannel") {}

    // Both follow the way chosen at the last Login.
    ChannelType Channel() const override;
    bool IsGuestAccount() const override { return approach_ == FirebaseLoginApproach::OrvGuest; }

    void PreCall() override;
    Task<ChannelResult> Init() override;
    Task<Ref<AccountInfo>> Login() override;
    Task<bool> Logout() override;
    void DoGuestBind() override;

    // The single ways, which also serve to bind a guest. Each gives null when it fails.
    Task<Ref<AccountInfo>> DoGoogleLogin();
    Task<Ref<AccountInfo>> DoGoogleLoginForIOS();
    Task<Ref<AccountInfo>> DoAppleIDLogin();
    Task<Ref<AccountInfo>> DoFacebookLogin();

    GoogleSignIn::Configuration configuration;

private:
    FirebaseLoginApproach approach_ = FirebaseLoginApproach::Google;
    // On Android the native layer signs in to Google as it starts, and answers with this.
    std::string googleIdToken_;
};

}  // namespace r47
