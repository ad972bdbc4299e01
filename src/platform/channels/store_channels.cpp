/*
 * Signs players in through the native kits of several Android stores and turns the kit's answer
 * into an account. A login waits for the common login handler and then for SignIn, which is either
 * a channel's own, reading plain text, or the shared one of UserInfoChannel, reading JSON. The
 * shared one keeps the account in userInfo_, so a later login asks the kit nothing until Logout
 * clears it. Init hands the kit the receiver for its answers, so it has to run before a login.
 */
#include "platform/channels/store_channels.h"

#include "app/sdk_settings.h"
#include "engine/host/json.h"
#include "platform/channels/login_handlers.h"
#include "platform/native_sdks/store_sdk_helpers.h"

namespace r47 {
namespace {

// What the Xiaomi and Aligames kits answer when they have done as asked.
constexpr std::string_view Done = "0";

// Stops an Init before the kit is called with an empty key. The result is the argument itself, not
// a copy, so the argument has to outlive its use.
const std::string& RequiredKey(const std::string& key) {
    if (key.empty()) {
        throw Error("Set appkey before use!");
    }
    return key;
}

ChannelResult InitResult(const std::string& answer) {
    if (answer != Done) {
        Log::Info("sdk初始化失败{0}", answer);
        return {false, answer};
    }
    Log::Info("sdk初始化成功");
    return {};
}

AccountInfo TokenAndSsoid(const Json& userInfo) {
    return {.Token = userInfo["token"].AsString(), .UserId = userInfo["ssoid"].AsString()};
}

}  // namespace

Task<Ref<AccountInfo>> StoreChannel::Login() {
    co_await LoginHandlers::Value().CommonLoginHandler->StartCommonLogin();
    co_return co_await SignIn();
}

Task<bool> UserInfoChannel::Logout() {
    // The kit is told first and the account dropped after, so the next SignIn goes to the kit
    // again. Where NativeLogout is not overridden, as for Oppo and Vivo, only the kept account
    // goes.
    NativeLogout();
    userInfo_.reset();
    co_return true;
}

void UserInfoChannel::SetUserInfo(const std::string& text) {
    const Json userInfo = Json::Parse(text);
    if (!userInfo.IsObject()) {
        throw FormatError("JSON: the user's record is no object");
    }
    userInfo_ = AccountOf(userInfo);
}

Task<Ref<AccountInfo>> UserInfoChannel::SignIn() {
    // Filled already after an earlier login, or by M4399Channel::Init when the kit signed the user
    // in by itself.
    if (!userInfo_) {
        const std::string answer = co_await RequestLogin([&] { NativeLogin(); });
        if (answer == AccountInfo::FailedToken) {
            co_return nullptr;
        }
        SetUserInfo(answer);
    }
    co_return Share(*userInfo_);
}

Task<ChannelResult> MiChannel::Init() {
    const SdkSettings& settings = SdkSettings::Value();
    co_return InitResult(co_await RequestInit([&] {
        CurrentActivityObj().Call("initSDK",
                                  {SdkReceiver::Manager, settings.MiAppId, settings.MiAppKey});
    }));
}

void MiChannel::DoQuite() { CurrentActivityObj().Call("doQuite"); }

Task<Ref<AccountInfo>> MiChannel::SignIn() {
    const std::string answer = co_await RequestLogin([&] { CurrentActivityObj().Call("doLogin"); });
    // The refusals are sorted out before the split: "-2" holds no bar and would end as an error of
    // one part instead of a null account.
    if (answer == AccountInfo::FailedToken || answer == "-2" || answer == "-3") {
        co_return nullptr;
    }
    // "abc|42" gives the token "abc" and the user id "42"; "abc" and "a|b|c" are errors.
    const List<std::string> parts = Split(answer, '|');
    if (parts.Count() != 2) {
        // The answer itself may hold a token.
        throw Error(Format("Mi sdk login return error: {0} parts", parts.Count()));
    }
    co_return Share(AccountInfo{.Token = parts[0], .UserId = parts[1]});
}

Task<ChannelResult> AligamesChannel::Init() {
    const int gameId = SdkSettings::Value().AliGameId;
    if (gameId == 0) {
        throw Error("set game id before use!");
    }
    // StaticCall is given no class name, so the class is set before the first call; the later
    // login, logout and exit lean on it too.
    StaticCallJavaClass = "cn.uc.gamesdk.UCGameSdk";
    co_return InitResult(co_await RequestInit(
        [&] { StaticCall("initSDK", {false, SdkReceiver::Manager, gameId, true, true, 1}); }));
}

Task<bool> AligamesChannel::Logout() {
    // The co_await binds tighter than the comparison, so it is the kit's answer that is held
    // against "0".
    co_return co_await RequestLogout([&] { StaticCall("logout"); }) == Done;
}

void AligamesChannel::DoQuite() { StaticCall("exitSDK"); }

void AligamesChannel::SubmitSDKData(const CommonSDKSubmitData& data) {
    // The creation time goes out in seconds: 1,700,000,000,000 ms becomes 1,700,000,000.
    StaticCall("submitRoleData",
               {data.ServerId, data.ServerName, data.UserId, data.PlayerName,
                std::int64_t{data.PlayerLevel}, data.PlayerCreateTimestampInMilli / 1000});
}

Task<Ref<AccountInfo>> AligamesChannel::SignIn() {
    const std::string token = co_await RequestLogin([&] { StaticCall("login"); });
    co_return token == AccountInfo::FailedToken ? nullptr : Share(AccountInfo{.Token = token});
}

// The kit may sign a user in by itself, and then says so in its first answer.
Task<ChannelResult> M4399Channel::Init() {
    const std::string key = RequiredKey(SdkSettings::Value().M4399AppKey);
    const std::string answer = co_await RequestInit(
        [&] { M4399SDKHelper::initSDK(key, 0, 0, true, SdkReceiver::Common); });
    // Only a FormatError is taken as "no user yet"; another error still fails the start.
    try {
        SetUserInfo(answer);
    } catch (const FormatError&) {
        Log::Info("The 4399 kit has started without a user.");
    }
    co_return {};
}

void M4399Channel::DoQuite() { M4399SDKHelper::ExitGameCallback()(false); }

void M4399Channel::NativeLogin() { M4399SDKHelper::login(); }

void M4399Channel::NativeLogout() { M4399SDKHelper::logout(); }

AccountInfo M4399Channel::AccountOf(const Json& userInfo) const {
    return {.Token = userInfo["state"].AsString()};
}

// No answer is awaited here, so the result says that the call was made and not that the kit is
// ready. The Vivo, HuaWei and Tavi starts work alike.
Task<ChannelResult> OppoChannel::Init() {
    OppoSDKHelper::initSDK(RequiredKey(SdkSettings::Value().OppoAppSecret), SdkReceiver::Common);
    co_return {};
}

void OppoChannel::DoQuite() { OppoSDKHelper::exitSDK(); }

void OppoChannel::NativeLogin() { OppoSDKHelper::login(); }

AccountInfo OppoChannel::AccountOf(const Json& userInfo) const { return TokenAndSsoid(userInfo); }

Task<ChannelResult> VivoChannel::Init() {
    VivoSDKHelper::initSDK(true, RequiredKey(SdkSettings::Value().VivoAppId), SdkReceiver::Common);
    co_return {};
}

void VivoChannel::DoQuite() { VivoSDKHelper::exitSDK(); }

void VivoChannel::NativeLogin() { VivoSDKHelper::login(); }

AccountInfo VivoChannel::AccountOf(const Json& userInfo) const {
    return {.Token = userInfo["authToken"].AsString(), .OpenID = userInfo["openID"].AsString()};
}

Task<ChannelResult> HuaWeiChannel::Init() {
    HuaWeiHMSSDKHelper::initSDK(SdkReceiver::Common);
    co_return {};
}

void HuaWeiChannel::DoQuite() { HuaWeiHMSSDKHelper::exitSDK(); }

void HuaWeiChannel::NativeLogin() { HuaWeiHMSSDKHelper::login(); }

void HuaWeiChannel::NativeLogout() { HuaWeiHMSSDKHelper::LogOut(); }

AccountInfo HuaWeiChannel::AccountOf(const Json& userInfo) const {
    // The token joins three fields in a fixed order: timestamp 1700, level 3 and sign "abc" make
    // "1700,3,abc".
    return {.Token = Format("{0},{1},{2}", userInfo["timestamp"].AsString(),
                            userInfo["playerLevel"].AsString(), userInfo["playerSign"].AsString()),
            .UserId = userInfo["playerId"].AsString()};
}

Task<ChannelResult> TaviChannel::Init() {
    TaviSDKHelper::InitSDK(SdkReceiver::Common);
    co_return {};
}

void TaviChannel::SubmitSDKData(const CommonSDKSubmitData& data) {
    TaviSDKHelper::UpdateRole(data.ServerId, data.UserId, data.PlayerName,
                              ToString(data.PlayerLevel));
}

void TaviChannel::TutorialComplete() { TaviSDKHelper::TutorialEnd(); }

void TaviChannel::NativeLogin() { TaviSDKHelper::Login(); }

void TaviChannel::NativeLogout() { TaviSDKHelper::Logout(); }

AccountInfo TaviChannel::AccountOf(const Json& userInfo) const { return TokenAndSsoid(userInfo); }

}  // namespace r47
