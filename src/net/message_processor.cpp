/*
 * Runs requests and their replies over one socket. Send frames a message and remembers its id and
 * whether it went out; WithPromise builds a pending wait from these two, so it must follow its
 * Send directly. Packets are decoded on the network thread and posted to the main thread, where
 * handlers get a message before the waiting request does. A wait ends by a reply, a time-out, a
 * refusal or a newer wait for the same id, and the waiting state is then worked out again from the
 * list of those that remain.
 */
#include "net/message_processor.h"

#include "core/debug_utils.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "net/frame.h"
#include "net/game_network_setting.h"
#include "net/message_dispatcher.h"
#include "net/message_hub.h"
#include "net/msg_id_enum.h"
#include "net/net_buffer_extension.h"
#include "net/network_logger.h"
#include "net/protobuf_message_extension.h"

namespace r47 {
namespace {

constexpr int SlowDeliveryMs = 100;

using MessageHub::MsgIdToString;

void LogInColor(std::string_view color, std::string_view tag, std::string_view message) {
    Log::Info("{0} {1}", NetworkLogger::ColoredText(color, tag),
              NetworkLogger::ColoredText(color, message));
}

// Text that names no MsgIdEnum is tried as a number, so an id may also be given in digits, such as
// "5003".
std::optional<MsgId> ParseMsgId(const std::string& text) {
    if (const std::optional<MsgIdEnum> named = TryParseEnum<MsgIdEnum>(text)) {
        return static_cast<MsgId>(*named);
    }
    return TryParseInt(text);
}

}  // namespace

MessageProcessor::MessageProcessor(const Ref<TCPSocketSolution>& solution)
    : PrivateMsgDispatcher(New<MessageDispatcher>()),
      SharedMsgDispatcher(New<MessageDispatcher>()),
      solution_(solution) {
    // The callback holds a Handle and not a Ref: the processor already owns the socket, and a Ref
    // back from the socket's event would keep both alive.
    solution->OnPacketDataReceived.Add(Unowned(
        [self = Handle(this)](std::string_view packet) { OnPacketReceived(self, packet); }));
}

MessageProcessor::~MessageProcessor() = default;

void MessageProcessor::SetMessageBlocked(const List<std::string>& blockedMsg) {
    const List<std::optional<MsgId>> ids = blockedMsg.Select(ParseMsgId);
    if (ids.Contains(std::nullopt)) {
        Log::Error("SetMessageBlocked Error :: {0}", DebugUtils::ToDebuggingStr(blockedMsg));
        return;
    }
    // These ids join the ones from earlier calls, which stay blocked.
    for (const std::optional<MsgId>& id : ids) {
        blockedLogMsgId_.Add(*id);
    }
}

void MessageProcessor::LoadMsgAwaitExceptionOverride(std::string_view info) {
    if (info.empty()) {
        return;
    }
    // From "5003:1009=true" the left side becomes the key, in the form that OverrideId builds, and
    // the right side the value. An entry without a readable value, or with a key already held,
    // ends the load, but the entries before it stay in force.
    for (const std::string& entry : Split(info, ',')) {
        const List<std::string> sides = Split(entry, '=');
        const std::optional<bool> resumes = TryParseBool(sides.GetOr(1));
        if (!resumes || !msgAwaitExceptionOverride_.TryAdd(sides[0], *resumes)) {
            Log::Error("Load msg await exception override info failed -> {0}", info);
            return;
        }
    }
}

MessageProcessor& MessageProcessor::Send(MessageView message, bool safeMode) {
    return Send(MessageHub::MsgTypeToId(message), message, safeMode);
}

MessageProcessor& MessageProcessor::Send(MsgId msgId, MessageView message, bool safeMode) {
    std::string frame = MakeFrame(msgId, message);
    // Taken here because the frame is moved into the socket below.
    const int length = static_cast<int>(frame.size());
    // Kept for a failed send too, since WithPromise names the message in its error.
    lastSendMsgId_ = msgId;
    // Evaluated from left to right: a missing id or a safe-mode send that may not go out stops
    // here, and the socket is not asked.
    lastSendState_ =
        msgId != NoMsgId && (!safeMode || CheckNetState()) && solution_->Send(std::move(frame));
    if (lastSendState_) {
        LogSend(msgId, length, message);
    } else {
        LogSendFail(msgId);
    }
    return *this;
}

Task<AnyMessage> MessageProcessor::WithPromise(MsgId expectedMsgId,
                                               const Handle<Object>& resolver) {
    // Both are read first, because a superseded caller may send as soon as it hears of its failure.
    const bool sent = lastSendState_;
    const auto promise = Share(MessagePromise{lastSendMsgId_, expectedMsgId, resolver, {}});
    const Task<AnyMessage> reply = promise->source.GetTask();

    const auto awaitsTheSame = [&](const auto& other) {
        return other->ExpectedMsgId == expectedMsgId;
    };
    // The older wait fails before this one is added, so that the waiting state falls in between.
    if (const Ref<MessagePromise> older = pendingToResolve_.Find(awaitsTheSame)) {
        Fail(older, std::make_exception_ptr(OperationOverride()));
    }
    // Its caller may have asked again on hearing of it: that request is then the newer one.
    if (pendingToResolve_.Exists(awaitsTheSame)) {
        Fail(promise, std::make_exception_ptr(OperationOverride()));
        return reply;
    }
    pendingToResolve_.Add(promise);
    if (sent) {
        MessageTimeout(promise);
    } else {
        // The caller gets a task that has already failed. Fail takes the wait out again before the
        // waiting state is worked out, so a refused send does not count as waiting.
        const Error refusal(MsgIdToString(promise->SendMsgId) + " send failed!");
        Fail(promise, std::make_exception_ptr(refusal));
    }
    UpdateWaitingState();
    return reply;
}

Task<MessageAwaitRequest<>> MessageProcessor::WithAwaiter(MsgId expectedMsgId,
                                                          bool continueWhenException,
                                                          Handle<Object> resolver) {
    // The id is copied before the await, as another Send may replace lastSendMsgId_ while this one
    // is suspended.
    MessageAwaitRequest<> request{.SendMsgId = lastSendMsgId_, .ExpectedMsgId = expectedMsgId};
    try {
        request.Result = co_await WithPromise(expectedMsgId, resolver);
    } catch (const Error&) {
        request.Exception = std::current_exception();
    }
    // An override outranks the caller's own choice: "5003:1009=true" resumes it after a failure
    // even if continueWhenException is false, and "=false" leaves it suspended even if that is
    // true.
    if (request.Exception &&
        !msgAwaitExceptionOverride_.GetOr(request.OverrideId(), continueWhenException)) {
        co_await Tasks::Never();
    }
    co_return request;
}

// On the network thread, where the handle may be copied but not followed.
void MessageProcessor::OnPacketReceived(const Handle<MessageProcessor>& processor,
                                        std::string_view packet) {
    const int length = static_cast<int>(packet.size());
    int offset = 0;
    const MsgId msgId = NetBufferExtension::ReadInt16(packet, offset);
    // ReadInt16 has moved the offset past the two bytes of the id, so a packet of 12 bytes leaves
    // 10 for the body.
    AnyMessage message =
        ProtobufMessageExtension::ReadMessage(packet, msgId, offset, length - offset);
    // MessageDispatch asks the message for its type, so a null one must not be posted.
    if (message) {
        MainThread::Post(Unowned([processor, msgId, message = std::move(message), length] {
            // The processor may have gone between the post and this call.
            if (processor) {
                processor->OnMessageReceived(msgId, message, length);
            }
        }));
    }
}

void MessageProcessor::OnMessageReceived(MsgId msgId, const AnyMessage& message, int length) {
    LogReceive(msgId, length, message);
    const auto milliseconds = DebugUtils::TimeMeasure([&] { MessageDispatch(msgId, message); });
    // A delivery of exactly 100 ms is not reported yet. The time covers the handlers and the
    // settling of the waiting request.
    if (milliseconds > SlowDeliveryMs && IsLogged(msgId)) {
        Log::WallTime("{0} {1}", NetworkLogger::ColoredText("yellow", "MsgTime"),
                      NetworkLogger::ColoredText(
                          "yellow", Format("{0} -> {1}ms", MsgIdToString(msgId), milliseconds)));
    }
}

void MessageProcessor::MessageDispatch(MsgId msgId, const AnyMessage& message) {
    if (MessageHub::IsNativeMsgId(msgId)) {
        // Invoke lets a handler's error out, so each dispatcher runs in a Guard of its own.
        Guard(message.Type().name, [&] { PrivateMsgDispatcher->Invoke(msgId, message); });
        Guard(message.Type().name, [&] { SharedMsgDispatcher->Invoke(msgId, message); });
    } else {
        Hooks().OnHotFixMessageReceived.Invoke(msgId, message);
    }
    ProcessPromise(msgId, message);
}

void MessageProcessor::ProcessPromise(MsgId msgId, const AnyMessage& message) {
    // One match is enough, as WithPromise keeps no two waits for the same id.
    const Ref<MessagePromise> promise =
        pendingToResolve_.Find([&](const auto& other) { return other->ExpectedMsgId == msgId; });
    if (!promise) {
        return;
    }
    // Removed before the result is set: the caller may resume and wait for the same id again, and
    // that must not find this wait and fail it as superseded.
    pendingToResolve_.Remove(promise);
    // When the resolver is gone the reply is dropped, and the task stays pending until
    // MessageTimeout fails it.
    if (promise->CanResole()) {
        promise->source.SetResult(message);
    }
    UpdateWaitingState();
}

Task<> MessageProcessor::MessageTimeout(Ref<MessagePromise> promise) {
    const float seconds = GameNetworkSetting::Value()->GetMsgTimeout();
    // With a time-out of 10 seconds and a start at 50, the wait is given up at the first check at
    // 60 or later.
    const double deadline = Time::Now() + seconds;
    // Ends with the reply, so that an answered request holds nothing for the rest of its time.
    co_await Wait::NextFrame();
    co_await Wait::Until({this, [promise, deadline] {
                              return !promise->source.IsPending() || Time::Now() >= deadline;
                          }});
    // The wait above also ends when the request is settled, and then there is nothing left to
    // report.
    if (!promise->source.IsPending()) {
        co_return;
    }
    const Timeout timeout(Format("Send {0} Expect respond {1} timeout({2}s){3}",
                                 MsgIdToString(promise->SendMsgId),
                                 MsgIdToString(promise->ExpectedMsgId), seconds, *solution_));
    Log::Warning(timeout.what());
    // Listeners hear of the time-out before the caller's task fails.
    Guard("reply time-out", [&] { OnMsgTimeout.Invoke(promise); });
    Fail(promise, std::make_exception_ptr(timeout));
}

void MessageProcessor::Refuse(MsgId expectedMsgId) {
    const Ref<MessagePromise> promise = pendingToResolve_.Find(
        [&](const auto& other) { return other->ExpectedMsgId == expectedMsgId; });
    if (promise) {
        const Error refusal(MsgIdToString(promise->SendMsgId) + " refused");
        Fail(promise, std::make_exception_ptr(refusal));
    }
}

// The order matters: the wait leaves the list first, because a caller that hears the error may ask
// for the same id at once. The state comes last, so that it counts such a new wait.
void MessageProcessor::Fail(const Ref<MessagePromise>& promise, std::exception_ptr error) {
    pendingToResolve_.Remove(promise);
    promise->source.SetError(std::move(error));
    UpdateWaitingState();
}

// Waits for blocked ids do not count: if 1009 is blocked and is the only reply awaited, the state
// is false.
void MessageProcessor::UpdateWaitingState() {
    const bool waiting = pendingToResolve_.Exists(
        [&](const auto& promise) { return !blockedLogMsgId_.Contains(promise->ExpectedMsgId); });
    // The new state is stored before the handlers run, so a handler that starts or ends a wait is
    // compared with the current value. An unchanged state raises no event.
    if (std::exchange(isWaiting_, waiting) != waiting) {
        Guard("waiting state", [&] { OnWaitingState.Invoke(waiting); });
    }
}

void MessageProcessor::LogSend(MsgId msgId, int length, MessageView message) const {
    // The signal covers blocked ids as well; blocking holds back only the text below.
    if (Hooks().NeedToLog) {
        signals::frameSent.Raise(msgId, length);
    }
    if (IsLogged(msgId)) {
        LogInColor("green", "LogSend",
                   Format("Send:{0}({1}) to {2} {3} bytes\n {4}", MsgIdToString(msgId), msgId,
                          solution_->Tag, length, MessageHub::NetworkMsgToString(message)));
    }
}

void MessageProcessor::LogSendFail(MsgId msgId) const {
    if (IsLogged(msgId)) {
        Log::Warning("{0} Send Failed! {1}({2})", solution_->Tag, MsgIdToString(msgId), msgId);
    }
}

void MessageProcessor::LogReceive(MsgId msgId, int length, MessageView message) const {
    if (Hooks().NeedToLog) {
        signals::packetReceived.Raise(msgId, length);
    }
    // Checked before the text is built, so a message that is not logged costs no dump.
    if (IsLogged(msgId)) {
        LogInColor(
            "green", "LogReceive",
            Format("from {0} received:{1}({2}) {3} bytes\n {4}", solution_->Tag,
                   MsgIdToString(msgId), msgId, length, MessageHub::NetworkMsgToString(message)));
    }
}

bool MessageProcessor::IsLogged(MsgId msgId) const {
    return Hooks().NeedToLog && !blockedLogMsgId_.Contains(msgId);
}

}  // namespace r47
