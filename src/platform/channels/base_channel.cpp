/*
 * Turns calls to the native layer into tasks that can be awaited. Request parks a TaskSource in a
 * slot and makes the call, and Answer later completes whatever that slot holds. Init, login and
 * logout have a slot each, so their answers cannot be mixed up.
 */
#include "platform/channels/base_channel.h"

#include "texts/platform.h"
#include "ui/utils/tips.h"

namespace r47 {

void BaseChannel::OpenBindWindow(const Action<>& open, const std::string& errorPrefix) {
    if (!open) {
        throw Error(errorPrefix + "Set OnDoAccountBind before use!");
    }
    open();
}

// Without the bridge this ends with FailedToken, where Request itself would throw.
Task<std::string> BaseChannel::RequestLogin(FunctionRef<void()> call) {
    if (!NativeBridge::IsAvailable()) {
        Log::Warning("This sign-in needs the native bridge, which is unavailable on this device.");
        UIUtils::SimpleTips(Texts::SignInUnavailable);
        return Tasks::FromResult<std::string>(AccountInfo::FailedToken);
    }
    return Request(loginTask_, call);
}

NativeObject& BaseChannel::CurrentActivityObj() {
    if (!activity_) {
        activity_ = NativeBridge::Layer().CurrentActivity();
    }
    return *activity_;
}

void BaseChannel::StaticCall(std::string_view funcName, const List<Any>& args) const {
    if (StaticCallJavaClass.empty()) {
        throw Error(Format("StaticCallJavaClass haven't set yet in {0}", Channel()));
    }
    NativeBridge::Layer().FindClass(StaticCallJavaClass)->Call(funcName, args);
}

Task<std::string> BaseChannel::Request(Pending& pending, FunctionRef<void()> call) {
    // Where no answer can come, this throws.
    NativeBridge::Layer();
    const TaskSource<std::string> answer(this);
    // The slot is filled before the call, so an answer that arrives during it still finds its
    // request.
    pending = answer;
    call();
    return answer.GetTask();
}

void BaseChannel::Answer(Pending& pending, const std::string& ret) {
    // The slot is emptied before SetResult, so code that resumes there may start a new request of
    // the same kind, and a second answer finds nothing.
    if (const Pending answer = std::exchange(pending, std::nullopt)) {
        answer->SetResult(ret);
    }
}

}  // namespace r47
