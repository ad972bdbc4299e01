/*
 * Passes calls on to three native classes, looked up by name at each use. Call serves where the
 * answer is taken at once, Ask where the caller has to await it. GoogleSignIn alone unpacks a JSON
 * answer and turns a reported error into an exception.
 */
#include "platform/native_sdks/sign_in_services.h"

#include "engine/host/json.h"
#include "engine/host/native_bridge.h"

namespace r47 {
namespace {

Ref<NativeObject> Services() { return NativeBridge::Layer().FindClass("com.orv.sdk.AppServices"); }
Ref<NativeObject> Social() { return NativeBridge::Layer().FindClass("com.orv.sdk.SocialLogin"); }
Ref<NativeObject> Google() { return NativeBridge::Layer().FindClass("com.orv.sdk.GoogleSignIn"); }

}  // namespace

Task<std::string> AppServices::CheckAndFixDependencies() {
    return Services()->Ask("checkAndFixDependencies");
}

void AppServices::LogLoginEvent() { Services()->Call("logEvent", {"login"}); }

void SocialLogin::Init() { Social()->Call("init"); }

// An answer that cannot be read as a boolean counts as false, here and in IsLoggedIn.
bool SocialLogin::IsInitialized() { return Social()->Call("isInitialized").AsOr(false); }

void SocialLogin::ActivateApp() { Social()->Call("activateApp"); }

// The permissions travel as one text: "a" and "b" become "a,b".
Task<> SocialLogin::LogInWithReadPermissions(List<std::string> permissions) {
    co_await Social()->Ask("logInWithReadPermissions", {Join(",", permissions)});
}

bool SocialLogin::IsLoggedIn() { return Social()->Call("isLoggedIn").AsOr(false); }

void SocialLogin::LogOut() { Social()->Call("logOut"); }

std::string SocialLogin::UserId() { return Social()->Call("getUserId").As<std::string>(); }

std::string SocialLogin::TokenString() { return Social()->Call("getToken").As<std::string>(); }

Task<std::string> GoogleSignIn::SignIn(Configuration configuration) {
    const Json answer = Json::Parse(co_await Google()->Ask(
        "signIn",
        {configuration.WebClientId, configuration.UseGameSignIn, configuration.RequestIdToken}));
    // The error is tested first, so a returned token, even an empty one, means that no error was
    // reported.
    if (const std::string error = answer["error"].AsString(); !error.empty()) {
        throw Error(error);
    }
    co_return answer["idToken"].AsString();
}

}  // namespace r47
