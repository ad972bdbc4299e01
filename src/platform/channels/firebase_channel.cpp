/*
 * Signs a player in by one of four ways and reports the choice as the platform's channel type.
 * Init prepares the services and keeps the Google token that the native layer answers with. Login
 * asks the handler for a way, stores it in approach_, and runs the matching method; Channel,
 * IsGuestAccount and Logout read approach_ afterwards.
 */
#include "platform/channels/firebase_channel.h"

#include "engine/scene/wait.h"
#include "platform/native_sdks/sign_in_with_apple_manager.h"

namespace r47 {
namespace {

Task<ChannelResult> CheckDependencies() {
    const std::string status = co_await AppServices::CheckAndFixDependencies();
    if (status != AppServices::Available) {
        const std::string reason =
            Format("Could not resolve all Firebase dependencies: {0}", status);
        Log::Error(reason);
        co_return {false, reason};
    }
    Log::Info("Firebase:{0}", status);
    AppServices::LogLoginEvent();
    co_return {};
}

}  // namespace

ChannelType FirebaseChannel::Channel() const {
    switch (approach_) {
    case FirebaseLoginApproach::Google:
        return ChannelType::Google;
    case FirebaseLoginApproach::AppleID:
        return ChannelType::AppleSign;
    case FirebaseLoginApproach::Facebook:
        return ChannelType::Facebook;
    case FirebaseLoginApproach::OrvGuest:
        return ChannelType::Orv;
    }
    throw Error(Format("unknown firebase login approach {0}", approach_));
}

// Without a native layer it is Init that fails, where the player can be told.
void FirebaseChannel::PreCall() {
    if (NativeBridge::IsAvailable()) {
        SocialLogin::Init();
    }
}

// A failed dependency check does not end the set-up. Its result is carried to the last line and
// returned there, unless the native layer's own failure is returned first.
Task<ChannelResult> FirebaseChannel::Init() {
    const ChannelResult dependencies = co_await CheckDependencies();
    co_await Wait::Until(&SocialLogin::IsInitialized);
    SocialLogin::ActivateApp();
    const std::string answer =
        co_await RequestInit([&] { CurrentActivityObj().Call("initSDK", {SdkReceiver::Manager}); });
    if (answer == AccountInfo::FailedToken) {
        co_return {false, answer};
    }
    // Kept for DoGoogleLogin, which sends no request of its own and so depends on Init having run.
    googleIdToken_ = answer;
    co_return dependencies;
}

Task<Ref<AccountInfo>> FirebaseChannel::Login() {
    const Handle<IFirebaseLoginHandler> handler = LoginHandlers::Value().FirebaseLoginHandler;
    if (!handler) {
        throw Error("Set FirebaseLoginHandler before use!");
    }
    approach_ = co_await handler->StartFirebaseLogin();
    // approach_ must be assigned first, because Channel() is worked out from it. The setting is
    // changed before the sign-in starts, so it names the chosen way even when that sign-in fails.
    PlatformAPISetting::Value().Channel = Channel();
    switch (approach_) {
    case FirebaseLoginApproach::Google:
        co_return co_await DoGoogleLogin();
    case FirebaseLoginApproach::AppleID:
        co_return co_await DoAppleIDLogin();
    case FirebaseLoginApproach::Facebook:
        co_return co_await DoFacebookLogin();
    // Only OrvGuest arrives here; a value outside the enum has already thrown in Channel().
    default:
        co_return co_await DoOrvGuestLogin(handler);
    }
}

Task<bool> FirebaseChannel::Logout() {
    // Of the four ways, only Facebook has a session that is closed here. The stored guest and the
    // Google token stay for the next login. The answer is true in each case, which lets
    // SDKManager::Logout finish after one pass.
    if (Channel() == ChannelType::Facebook) {
        SocialLogin::LogOut();
    }
    co_return true;
}

void FirebaseChannel::DoGuestBind() {
    OpenBindWindow(LoginHandlers::Value().OnDoFirebaseGuestAccountBind);
}

Task<Ref<AccountInfo>> FirebaseChannel::DoGoogleLogin() {
    co_return Share(AccountInfo{.Token = googleIdToken_});
}

// The fresh token replaces the one from Init, and DoGoogleLogin then builds the account from it.
// An empty token and a thrown Error are both logged and end in null.
Task<Ref<AccountInfo>> FirebaseChannel::DoGoogleLoginForIOS() {
    configuration.UseGameSignIn = false;
    configuration.RequestIdToken = true;
    try {
        const std::string idToken = co_await GoogleSignIn::SignIn(configuration);
        if (!idToken.empty()) {
            googleIdToken_ = idToken;
            co_return co_await DoGoogleLogin();
        }
        Log::Error("Google Login failed!");
    } catch (const Error& error) {
        Log::Error("Google Login In for IOS failed with expcetion! {0}", error.what());
    }
    co_return nullptr;
}

Task<Ref<AccountInfo>> FirebaseChannel::DoAppleIDLogin() {
    SignInWithAppleManager& apple = SignInWithAppleManager::Instance();
    co_await apple.Login();
    if (!apple.callbackArgs.error.empty()) {
        Log::Error(apple.callbackArgs.error);
        co_return nullptr;
    }
    const AppleUserInfo& user = apple.callbackArgs.userInfo;
    // The token packs three values into one text: user id "u", code "c" and id token "t" become
    // "u,c,t".
    co_return Share(AccountInfo{
        .Token = Format("{0},{1},{2}", user.userId, user.authorizationCode, user.idToken),
        .UserId = user.userId});
}

Task<Ref<AccountInfo>> FirebaseChannel::DoFacebookLogin() {
    // A session that is still open is used again without asking the player. The second check
    // catches a login that ended without one, for instance because the player cancelled.
    if (!SocialLogin::IsLoggedIn()) {
        co_await SocialLogin::LogInWithReadPermissions({"public_profile", "email"});
    }
    if (!SocialLogin::IsLoggedIn()) {
        co_return nullptr;
    }
    co_return Share(
        AccountInfo{.Token = SocialLogin::TokenString(), .UserId = SocialLogin::UserId()});
}

}  // namespace r47
