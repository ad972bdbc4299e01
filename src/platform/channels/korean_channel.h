// The Korean edition's channel: Google or WeChat through the native layer, or a guest account.
// Apple ID and Facebook are offered, but sign in nobody.
#pragma once

#include "platform/channels/guest_channel.h"

namespace r47 {

class KoreanChannel : public GuestChannel {
public:
    KoreanChannel() : GuestChannel("KoreanChannel") {}

    // Both follow the last sign-in, one for binding too.
    ChannelType Channel() const override;
    bool IsGuestAccount() const override { return approach_ == KoreanLoginApproach::OrvGuest; }

    Task<Ref<AccountInfo>> Login() override;
    // Without asking the player which way.
    Task<Ref<AccountInfo>> LoginOneChanel(KoreanLoginApproach approach);
    void DoGuestBind() override;

    // The push token that goes with a Google sign-in.
    std::string GoogleFCMToken;

private:
    Task<Ref<AccountInfo>> DoGoogleLogin();
    Task<Ref<AccountInfo>> DoWechatLogin();

    KoreanLoginApproach approach_ = KoreanLoginApproach::Google;
};

// The edition's community pages. Only a script gives these a body; it is handed their settings.
namespace NaverCafeController {

void Init();
void OnClickGlinkButton();

}  // namespace NaverCafeController
}  // namespace r47
