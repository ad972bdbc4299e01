/*
 * Runs one native sign-in at a time through Ask and keeps its answer in callbackArgs, which the
 * later credential check reads for the user's id.
 */
#include "platform/native_sdks/sign_in_with_apple_manager.h"

#include "engine/host/json_records.h"
#include "engine/host/native_bridge.h"

namespace r47 {
namespace {

// Parsing sits inside the try, so an unreadable answer also ends up in the error field.
Task<AppleCallbackArgs> Ask(std::string method, List<Any> arguments) {
    try {
        const auto component = NativeBridge::Layer().FindClass("com.orv.sdk.AppleSignIn");
        co_return FromJson<AppleCallbackArgs>(
            Json::Parse(co_await component->Ask(method, arguments)));
    } catch (const Error& error) {
        co_return {.error = error.what()};
    }
}

}  // namespace

R47_ENUM(UserCredentialState, Revoked, Authorized, NotFound);
R47_RECORD(AppleUserInfo, Fields(userId, email, displayName, idToken, error, authorizationCode,
                                 userDetectionStatus));
R47_RECORD(AppleCallbackArgs, Fields(credentialState, userInfo, error));

Task<> SignInWithAppleManager::Login() {
    IsCredential = true;
    callbackArgs = co_await Ask("login", {});
    // Reached after a failed sign-in too, since Ask returns an Error as an answer.
    IsCredential = false;
}

Task<> SignInWithAppleManager::CredentialButton() {
    // The id is empty until a Login has filled it.
    const auto answer = co_await Ask("getCredentialState", {callbackArgs.userInfo.userId});
    Log::Info("User credential state is: {0}", answer.credentialState);
}

}  // namespace r47
