// The outside services of the Firebase channel. Each is a class of the native layer, which a port
// puts in front of the service's own kit; docs/platform.md lists their methods.
#pragma once

#include "base/base.h"

namespace r47 {

namespace AppServices {

constexpr std::string_view Available = "Available";

// Ends with the name of the status.
Task<std::string> CheckAndFixDependencies();
void LogLoginEvent();

}  // namespace AppServices

// The sign-in with Facebook.
namespace SocialLogin {

void Init();
bool IsInitialized();
void ActivateApp();

// Ends when the player has agreed or declined; IsLoggedIn tells which.
Task<> LogInWithReadPermissions(List<std::string> permissions);
bool IsLoggedIn();
void LogOut();

// Those of the logged-in user's access token.
std::string UserId();
std::string TokenString();

}  // namespace SocialLogin

namespace GoogleSignIn {

struct Configuration {
    std::string WebClientId;
    bool UseGameSignIn = false;
    bool RequestIdToken = false;
};

// Ends with the user's id token, or an empty text when nobody signed in. Throws the service's
// error.
Task<std::string> SignIn(Configuration configuration);

}  // namespace GoogleSignIn
}  // namespace r47
