// The phone's Sign in with Apple: it runs one sign-in, and keeps the answer.
#pragma once

#include "base/base.h"

namespace r47 {

enum class UserCredentialState { Revoked, Authorized, NotFound };

struct AppleUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string error;
    std::string authorizationCode;
    int userDetectionStatus = 0;
};

struct AppleCallbackArgs {
    UserCredentialState credentialState = UserCredentialState::Revoked;
    AppleUserInfo userInfo;
    std::string error;
};

class SignInWithAppleManager : public Object {
public:
    static SignInWithAppleManager& Instance() { return AppState<SignInWithAppleManager>(); }

    // Ends when callbackArgs holds the answer. Whatever went wrong is in its error.
    Task<> Login();
    // Logs whether the last user's credential still holds.
    Task<> CredentialButton();

    // While an answer is outstanding.
    bool IsCredential = false;
    AppleCallbackArgs callbackArgs;
};

}  // namespace r47
