// The channel of the game's own accounts: a name and a password, or a WeChat authorisation.
#pragma once

#include "platform/channels/base_channel.h"

namespace r47 {

class OrvChannel : public BaseChannel {
public:
    // Also after a WeChat sign-in, when requests name Wechat.
    ChannelType Channel() const override { return ChannelType::Orv; }
    bool IsGuestAccount() const override;
    Task<Ref<AccountInfo>> Login() override;
    void DoGuestBind() override;

private:
    Task<Ref<AccountInfo>> DoWechatLogin();
};

}  // namespace r47
