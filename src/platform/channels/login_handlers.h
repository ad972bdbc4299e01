// What the channels ask of the login manager, which owns the windows in which the player chooses.
#pragma once

#include "platform/account/platform_interface.h"

namespace r47 {

struct OrvLoginUserInput {
    std::string Account;
    std::string Pass;
};

enum class FirebaseLoginApproach { Google, AppleID, Facebook, OrvGuest };
enum class KoreanLoginApproach { Google, AppleID, Facebook, Wechat, OrvGuest };

class IOrvLoginHandler {
public:
    virtual ~IOrvLoginHandler() = default;

    // Null when the player has switched PlatformAPISetting's channel to Wechat instead.
    virtual Task<Ref<OrvLoginUserInput>> StartOrvLogin() = 0;
    virtual void ShowCommonLoginTip(const PlatformApi::Login::Output& result) = 0;
};

// For the channels that keep a guest account on the device.
class IGuestLoginHandler {
public:
    virtual ~IGuestLoginHandler() = default;

    // Ends when the player has confirmed the advice to bind the account.
    virtual Task<> TipBindGuest() = 0;
    virtual void ShowCommonLoginTip(const PlatformApi::Login::Output& result) = 0;
};

class IFirebaseLoginHandler : public IGuestLoginHandler {
public:
    virtual Task<FirebaseLoginApproach> StartFirebaseLogin() = 0;
};

class IKoreanLoginHandler : public IGuestLoginHandler {
public:
    virtual Task<KoreanLoginApproach> StartKoreanLogin() = 0;
};

// For the stores and publishers.
class ICommonLoginHandler {
public:
    virtual ~ICommonLoginHandler() = default;

    // Ends when the player has pressed the login button.
    virtual Task<> StartCommonLogin() = 0;
};

// The login manager fills these when it is made.
struct LoginHandlers {
    static LoginHandlers& Value() { return AppState<LoginHandlers>(); }

    Handle<IOrvLoginHandler> OrvLoginHandler;
    Handle<IFirebaseLoginHandler> FirebaseLoginHandler;
    Handle<IKoreanLoginHandler> KoreanLoginHandler;
    Handle<ICommonLoginHandler> CommonLoginHandler;

    // Each opens its channel's window for binding a guest account.
    Action<> OnDoOrvGuestAccountBind;
    Action<> OnDoFirebaseGuestAccountBind;
    Action<> OnDoKoreanGuestAccountBind;
};

}  // namespace r47
