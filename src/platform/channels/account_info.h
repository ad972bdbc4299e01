// The account that a login produces. It lives in memory only.
#pragma once

#include "platform/account/platform_interface.h"

namespace r47 {

struct AccountInfo {
    // What the native layer answers to a failed request, and so the token of a failed sign-in.
    static constexpr const char* FailedToken = "-1";

    // Whether a channel's login gave anything that can be used.
    static bool IsSignedIn(const Ref<AccountInfo>& account) {
        return account && account->Token != FailedToken;
    }

    bool IsBindedTelephone() const { return !Telephone.empty(); }
    bool IsBindedIDNumber() const { return !BindIDNumber.empty(); }

    // The server list trades an outside sign-in's token for the platform's own user id and token.
    void RefreshByAPIOutput(const PlatformApi::ServerList::Output& output);

    std::string Account;
    std::string PassWord;
    std::string Token;
    std::string UserId;
    std::string RegCode;
    std::string Telephone;
    std::string BindIDNumber;
    std::string RealName;
    bool Certification = false;
    // The device's push token, and the package that it goes with.
    std::string GoogleFCMToken;
    std::string PackageName;
    // The store's own user id.
    std::string OpenID;
};

}  // namespace r47
