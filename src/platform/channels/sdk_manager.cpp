/*
 * Holds the build's single channel and the current account, and drives both through start-up,
 * login and logout. Init creates the receivers for native answers and then sets the channel up.
 * Login first logs out and then repeats the channel's login until an account passes IsSignedIn.
 * The state lives in AppState, so these free functions share it.
 */
#include "platform/channels/sdk_manager.h"

#include "app/sdk_settings.h"
#include "engine/scene/wait.h"
#include "platform/channels/firebase_channel.h"
#include "platform/channels/korean_channel.h"
#include "platform/channels/orv_channel.h"
#include "platform/channels/sdk_receivers.h"
#include "platform/channels/store_channels.h"

namespace r47 {
namespace {

Ref<BaseChannel> NewChannel(SdkChannel kind) {
    switch (kind) {
    case SdkChannel::Orv:
        return New<OrvChannel>();
    case SdkChannel::Firebase:
        return New<FirebaseChannel>();
    case SdkChannel::Korean:
        return New<KoreanChannel>();
    case SdkChannel::Mi:
        return New<MiChannel>();
    case SdkChannel::M4399:
        return New<M4399Channel>();
    case SdkChannel::Oppo:
        return New<OppoChannel>();
    case SdkChannel::Vivo:
        return New<VivoChannel>();
    case SdkChannel::HuaWei:
        return New<HuaWeiChannel>();
    case SdkChannel::Aligames:
        return New<AligamesChannel>();
    case SdkChannel::Tavi:
        return New<TaviChannel>();
    }
    throw Error(Format("unknown channel {0}", kind));
}

struct Sdk {
    Ref<BaseChannel> channel;
    Ref<AccountInfo> account;
    bool isInited = false;
};

}  // namespace

// Each caller gets the same object. The receivers rely on this: an answer must reach the channel
// whose request is waiting.
Ref<BaseChannel> SDKManager::SDKChannel() {
    Ref<BaseChannel>& channel = AppState<Sdk>().channel;
    if (!channel) {
        channel = NewChannel(SdkSettings::Value().Channel);
    }
    return channel;
}

Ref<AccountInfo>& SDKManager::accountInfo() { return AppState<Sdk>().account; }

void SDKManager::PreCall() {
    Log::Info("SDKManager::PreCall");
    SDKChannel()->PreCall();
}

Task<ChannelResult> SDKManager::Init() {
    // The flag is set before anything is awaited, so a second call returns an ok result at once,
    // even while the first is still running.
    if (std::exchange(AppState<Sdk>().isInited, true)) {
        co_return {};
    }
    // Has to come before the channel's Init, whose native answer is addressed to one of these
    // objects by name.
    CreateSdkReceivers();
    try {
        const ChannelResult result = co_await SDKChannel()->Init();
        if (result.ok) {
            // A first value, taken before any login; a Firebase build starts with Google, the
            // default of its approach_. Channels may change it at each login.
            PlatformAPISetting::Value().Channel = SDKChannel()->Channel();
        }
        co_return result;
    } catch (const NativeUnavailableError& error) {
        // A missing native layer becomes an ordinary failure with a text to show. Other errors
        // pass through to the caller.
        co_return {false, error.what()};
    }
}

// A channel may refuse at once, again and again; the frame between two tries keeps the client
// alive.
Task<bool> SDKManager::Login() {
    Log::Info("SDKManager::Login");
    // Leaves accountInfo() null, so the loop below asks the channel at least once, even if a
    // player was signed in.
    co_await Logout();
    while (!AccountInfo::IsSignedIn(accountInfo())) {
        Log::Info("SDKManager::_Login");
        accountInfo() = co_await SDKChannel()->Login();
        if (!AccountInfo::IsSignedIn(accountInfo())) {
            co_await Wait::NextFrame();
        }
    }
    co_return true;
}

Task<> SDKManager::Logout() {
    Log::Info("SDKManager::Logout");
    // With no account the channel is not called at all. Otherwise the account is dropped only once
    // the channel's Logout gives true.
    while (accountInfo()) {
        Log::Info("SDKManager::_Logout");
        if (co_await SDKChannel()->Logout()) {
            accountInfo() = nullptr;
        }
    }
}

void SDKManager::SubmitSDKData(const CommonSDKSubmitData& data) {
    Log::Info("SDKManager::SubmitSDKData");
    SDKChannel()->SubmitSDKData(data);
}

}  // namespace r47
