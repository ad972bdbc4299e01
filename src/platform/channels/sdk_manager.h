// The one way to the build's channel, which SdkSettings names.
#pragma once

#include "platform/channels/base_channel.h"

namespace r47::SDKManager {

// Made on first use.
Ref<BaseChannel> SDKChannel();

// Null before the first login. Leaving the game does not clear it; the next Login does.
Ref<AccountInfo>& accountInfo();

void PreCall();
// Start-up stops with the result's text when this fails. Only the first call does anything.
Task<ChannelResult> Init();

// Logs out, and then asks the channel until it gives an account; so the result is always true.
Task<bool> Login();
Task<> Logout();

void SubmitSDKData(const CommonSDKSubmitData& data);

}  // namespace r47::SDKManager
