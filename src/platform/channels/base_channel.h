// A channel is one edition's way to sign in. This base turns the native layer's calls and its
// one-text answers into requests that can be awaited; none of them times out.
#pragma once

#include "engine/host/native_bridge.h"
#include "platform/channels/account_info.h"

namespace r47 {

// The role, as it is reported to a channel.
struct CommonSDKSubmitData {
    std::string ServerId;
    std::string ServerName;
    std::string UserId;
    std::string PlayerName;
    int PlayerLevel = 0;
    std::int64_t PlayerCreateTimestampInMilli = 0;
};

struct ChannelResult {
    bool operator==(const ChannelResult&) const = default;

    bool ok = true;
    // What came with a success, or the reason of a failure.
    std::string text;
};

// The objects to which the native layer sends its answers.
namespace SdkReceiver {
constexpr const char* Manager = "SDKManager";
constexpr const char* Common = "CommonSDKCallback";
}  // namespace SdkReceiver

class BaseChannel : public Object {
public:
    // That of the current login.
    virtual ChannelType Channel() const = 0;
    virtual bool IsGuestAccount() const { return false; }

    // The earliest set-up, when the application wakes.
    virtual void PreCall() {}
    virtual Task<ChannelResult> Init() { return Tasks::FromResult(ChannelResult()); }
    // AccountInfo::IsSignedIn tells whether it succeeded.
    virtual Task<Ref<AccountInfo>> Login() = 0;
    virtual Task<bool> Logout() { return Tasks::FromResult(true); }

    // Opens the window that binds the guest to a full account.
    virtual void DoGuestBind() {}
    // Shows the channel's own question before quitting, if it has one.
    virtual void DoQuite() {}
    virtual void SubmitSDKData(const CommonSDKSubmitData&) {}
    virtual void TutorialComplete() {}

    // The native layer's answers. One that nobody waits for is dropped.
    void OnInitCallback(const std::string& ret) { Answer(initTask_, ret); }
    void OnLoginCallback(const std::string& ret) { Answer(loginTask_, ret); }
    void OnLogoutCallback(const std::string& ret) { Answer(logoutTask_, ret); }

protected:
    // Throws when the login manager has not set the action.
    static void OpenBindWindow(const Action<>& open, const std::string& errorPrefix = "");

    // Each makes the call, and ends with the text of its answer.
    Task<std::string> RequestInit(FunctionRef<void()> call) { return Request(initTask_, call); }
    Task<std::string> RequestLogout(FunctionRef<void()> call) { return Request(logoutTask_, call); }
    // Without a native layer this one fails like any sign-in, so that the player can choose again.
    Task<std::string> RequestLogin(FunctionRef<void()> call);

    NativeObject& CurrentActivityObj();
    void StaticCall(std::string_view funcName, const List<Any>& args = {}) const;

    std::string StaticCallJavaClass;

private:
    using Pending = std::optional<TaskSource<std::string>>;

    Task<std::string> Request(Pending& pending, FunctionRef<void()> call);
    static void Answer(Pending& pending, const std::string& ret);

    Pending initTask_;
    Pending loginTask_;
    Pending logoutTask_;
    Ref<NativeObject> activity_;
};

}  // namespace r47
