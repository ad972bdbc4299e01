// The one connection to the game server, and the door through which features reach it:
//
//     const auto reply = co_await Request<wire::SC_OperState>(wire::CS_UseItem{.uuid = uuid});
#pragma once

#include "net/connect_processor.h"
#include "net/server_time.h"

namespace r47 {

class PingProcessor;

namespace ServerConnector {

constexpr std::string_view TagGameServer = "gameSvr";

// From the application's settings.
struct Options {
    bool HideServerInfo = false;
    List<std::string> MessageLogBlocked;
    std::string MessageAwaitExceptionOverride;
};

// Everything below needs it to have run.
void Init(const Options& options);
bool IsInited();

// Managers merge their dispatchers into the first, the tutorial's global events into the second.
MessageDispatcher& MsgDispatcher();
MessageDispatcher& SharedMsgDispatcher();

GameSvrConnectProcessor& GameSvrConnector();
MessageProcessor& GameSvrMsgSender();
PingProcessor& GameSvrPingProcessor();
ServerTime& GameSvrTime();

// In safe mode nothing is sent unless the connection is verified. An await may be chained on.
MessageProcessor& SendToGameSvr(MessageView message, bool safeMode = true);

// Waits out a connect in progress, and tells whether the connection is then verified.
Task<bool> EnsureNetworkState();

// Does nothing before Init.
void Close();
void Reset();

}  // namespace ServerConnector

// What becomes of a caller whose request is refused, superseded or never answered.
enum class OnFailure { NeverResume, GiveNull };

// Sends in safe mode and gives the reply. With a `resolver`, usually the window that asks, the
// reply is taken only while that lives.
template <Record Reply>
Task<Ref<Reply>> Request(AnyMessage message, OnFailure onFailure = OnFailure::NeverResume,
                         Handle<Object> resolver = nullptr) {
    const MessageAwaitRequest<> request =
        co_await ServerConnector::SendToGameSvr(message).WithAwaiter(
            Reply::Type.msgId, onFailure == OnFailure::GiveNull, resolver);
    co_return request.Result.template As<Reply>();
}

}  // namespace r47
