/*
 * Signs in with a typed name and password, or through WeChat if the player switches to it in the
 * login window. The window reports that switch through PlatformAPISetting's channel, which Login
 * sets beforehand and reads again afterwards.
 */
#include "platform/channels/orv_channel.h"

#include "platform/channels/password_login.h"
#include "platform/channels/sdk_manager.h"

namespace r47 {

// Judged by the signed-in account's name, so it is false before a login.
bool OrvChannel::IsGuestAccount() const {
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    return account && TouristsRegisterExtension::IsTouristRegisterAccount(account->Account);
}

Task<Ref<AccountInfo>> OrvChannel::Login() {
    const Handle<IOrvLoginHandler> handler = LoginHandlers::Value().OrvLoginHandler;
    // A reference, so that a change made while the window is open is seen after the await.
    ChannelType& channel = PlatformAPISetting::Value().Channel;
    channel = ChannelType::Orv;
    const Ref<OrvLoginUserInput> input = co_await handler->StartOrvLogin();
    // Must be tested before input is used, because input is null after this switch.
    if (channel == ChannelType::Wechat) {
        co_return co_await DoWechatLogin();
    }
    if (channel != ChannelType::Orv) {
        co_return nullptr;
    }
    const auto answer = co_await PlatformInterface::Login(input->Account, input->Pass);
    handler->ShowCommonLoginTip(answer);
    co_return AccountFromLogin(input->Account, input->Pass, answer);
}

void OrvChannel::DoGuestBind() { OpenBindWindow(LoginHandlers::Value().OnDoOrvGuestAccountBind); }

Task<Ref<AccountInfo>> OrvChannel::DoWechatLogin() {
    const std::string code = co_await RequestLogin(
        [&] { CurrentActivityObj().Call("onWechatLogin", {SdkReceiver::Common}); });
    // This text means that WeChat is not installed. A "-1" goes on as the token, and
    // AccountInfo::IsSignedIn rejects it.
    if (code == "false") {
        Log::Info("<color=#ff5555>尚未安装微信</color>");
        co_return nullptr;
    }
    Log::Info("WeChat answered");
    co_return Share(AccountInfo{.Token = code});
}

}  // namespace r47
