// The message layer of a connection: sends messages, delivers those that arrive, and matches them
// with the requests that wait for them.
#pragma once

#include "base/signal.h"
#include "net/message_await_request.h"
#include "net/tcp_socket_solution.h"

namespace r47 {
namespace signals {

// While the network log is on, with the id and the size in bytes: each frame sent, its length
// field, id and body, and each packet received, without its length field. The debug console's
// watcher of the traffic hears them.
inline constexpr Signal<"frameSent", MsgId, int> frameSent;
inline constexpr Signal<"packetReceived", MsgId, int> packetReceived;

}  // namespace signals

class MessageDispatcher;

// What the debug console and hot-update scripts set.
struct MessageHooks {
    // The network log; without it the traffic is not told either.
    bool NeedToLog = false;
    // Gets the messages whose ids the registry does not hold.
    Event<MsgId, AnyMessage> OnHotFixMessageReceived;
};

class MessageProcessor : public Object {
public:
    explicit MessageProcessor(const Ref<TCPSocketSolution>& solution);
    ~MessageProcessor() override;

    static MessageHooks& Hooks() { return AppState<MessageHooks>(); }

    // A message goes to the private dispatcher, then the shared one, then to the waiting request.
    const Ref<MessageDispatcher> PrivateMsgDispatcher;
    const Ref<MessageDispatcher> SharedMsgDispatcher;

    // Whether a safe-mode send may go out.
    Callback<bool()> CheckNetState;
    Event<Ref<MessagePromise>> OnMsgTimeout;
    // Whether any reply is awaited that is not blocked from the log.
    Event<bool> OnWaitingState;

    // Takes names of MsgIdEnum; one bad name and none is taken.
    void SetMessageBlocked(const List<std::string>& blockedMsg);
    // Takes entries such as "5003:1009=true", joined by commas.
    void LoadMsgAwaitExceptionOverride(std::string_view info);

    MessageProcessor& Send(MessageView message, bool safeMode);
    MessageProcessor& Send(MsgId msgId, MessageView message, bool safeMode);
    bool LastSendState() const { return lastSendState_; }

    // The awaits belong to the Send just before them. Replies match by id alone, so a newer wait
    // for the same id fails the older one.

    // Fails with a Timeout, an OperationOverride, or an Error for a send that was refused.
    Task<AnyMessage> WithPromise(MsgId expectedMsgId, const Handle<Object>& resolver = nullptr);

    // Ends the wait for that reply at once, as a failure, where the server has already said no to
    // the request in some other way. Nothing when none waits.
    void Refuse(MsgId expectedMsgId);

    // On failure the caller never resumes, unless it, or the override for the pair, asks to.
    Task<MessageAwaitRequest<>> WithAwaiter(MsgId expectedMsgId, bool continueWhenException = false,
                                            Handle<Object> resolver = nullptr);

    template <Record T>
    Task<MessageAwaitRequest<T>> WithAwaiter(bool continueWhenException = false,
                                             Handle<Object> resolver = nullptr) {
        const auto request = co_await WithAwaiter(T::Type.msgId, continueWhenException, resolver);
        co_return {request.Result.template As<T>(), request.Exception, request.SendMsgId,
                   request.ExpectedMsgId};
    }

private:
    static void OnPacketReceived(const Handle<MessageProcessor>& processor,
                                 std::string_view packet);
    void OnMessageReceived(MsgId msgId, const AnyMessage& message, int length);
    void MessageDispatch(MsgId msgId, const AnyMessage& message);

    void ProcessPromise(MsgId msgId, const AnyMessage& message);
    Task<> MessageTimeout(Ref<MessagePromise> promise);
    void Fail(const Ref<MessagePromise>& promise, std::exception_ptr error);
    void UpdateWaitingState();

    void LogSend(MsgId msgId, int length, MessageView message) const;
    void LogSendFail(MsgId msgId) const;
    void LogReceive(MsgId msgId, int length, MessageView message) const;
    bool IsLogged(MsgId msgId) const;

    Ref<TCPSocketSolution> solution_;
    bool lastSendState_ = false;
    MsgId lastSendMsgId_ = NoMsgId;
    List<Ref<MessagePromise>> pendingToResolve_;
    bool isWaiting_ = false;
    Dict<std::string, bool> msgAwaitExceptionOverride_;
    HashSet<MsgId> blockedLogMsgId_;
};

}  // namespace r47
