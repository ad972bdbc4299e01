/*
 * Signs in through Google, WeChat or a stored guest, and hands the community pages' calls to
 * scripts. Login asks the handler for a way and passes it to LoginOneChanel, which callers may
 * also use directly. That method records the way before it signs in, since Channel and
 * IsGuestAccount depend on it.
 */
#include "platform/channels/korean_channel.h"

#include "app/sdk_settings.h"
#include "engine/script/script_slots.h"

namespace r47 {
namespace {

// Throws a message that names the unset handler, so callers need no check of their own.
Handle<IKoreanLoginHandler> Handler() {
    if (!LoginHandlers::Value().KoreanLoginHandler) {
        throw Error("Set KoreanLoginHandler before use!");
    }
    return LoginHandlers::Value().KoreanLoginHandler;
}

}  // namespace

ChannelType KoreanChannel::Channel() const {
    switch (approach_) {
    case KoreanLoginApproach::Google:
        return ChannelType::Google;
    case KoreanLoginApproach::AppleID:
        return ChannelType::AppleSign;
    case KoreanLoginApproach::Facebook:
        return ChannelType::Facebook;
    case KoreanLoginApproach::Wechat:
        return ChannelType::Wechat;
    case KoreanLoginApproach::OrvGuest:
        return ChannelType::Orv;
    }
    throw Error(Format("unknown korean login approach {0}", approach_));
}

Task<Ref<AccountInfo>> KoreanChannel::Login() {
    co_return co_await LoginOneChanel(co_await Handler()->StartKoreanLogin());
}

Task<Ref<AccountInfo>> KoreanChannel::LoginOneChanel(KoreanLoginApproach approach) {
    const Handle<IKoreanLoginHandler> handler = Handler();
    // Must come before the next line, where Channel() reads it.
    approach_ = approach;
    PlatformAPISetting::Value().Channel = Channel();
    switch (approach) {
    case KoreanLoginApproach::Google:
        co_return co_await DoGoogleLogin();
    case KoreanLoginApproach::Wechat:
        co_return co_await DoWechatLogin();
    case KoreanLoginApproach::OrvGuest:
        co_return co_await DoOrvGuestLogin(handler);
    // AppleID and Facebook end here with null. Under SDKManager::Login this means that the player
    // is asked again on the next frame.
    default:
        co_return nullptr;
    }
}

void KoreanChannel::DoGuestBind() {
    OpenBindWindow(LoginHandlers::Value().OnDoKoreanGuestAccountBind, "KoreanChannel: ");
}

Task<Ref<AccountInfo>> KoreanChannel::DoGoogleLogin() {
    const std::string idToken = co_await RequestLogin([&] { CurrentActivityObj().Call("signIn"); });
    // A failed sign-in still gives an account here, with "-1" as its token, so callers must test
    // it with AccountInfo::IsSignedIn and not only for null.
    co_return Share(AccountInfo{.Token = idToken,
                                .GoogleFCMToken = GoogleFCMToken,
                                .PackageName = SdkSettings::Value().KoreanPackageName});
}

Task<Ref<AccountInfo>> KoreanChannel::DoWechatLogin() {
    const std::string code =
        co_await RequestLogin([&] { CurrentActivityObj().Call("onWechatLogin"); });
    const bool succeeded = code != AccountInfo::FailedToken;
    // Only the outcome is logged, not the code, which serves as the account's token.
    Log::Info("WeChat sign-in: {0}", succeeded);
    co_return succeeded ? Share(AccountInfo{.Token = code}) : nullptr;
}

void NaverCafeController::Init() {
    const SdkSettings& settings = SdkSettings::Value();
    // The script receives these by position: client id, client secret, cafe id.
    ScriptSlots::Run("NaverCafeController.Init", settings.NaverLoginClientId,
                     settings.NaverLoginClientSecret, settings.NaverCafeId);
}

void NaverCafeController::OnClickGlinkButton() {
    ScriptSlots::Run("NaverCafeController.OnClickGlinkButton");
}

}  // namespace r47
