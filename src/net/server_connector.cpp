/*
 * Builds the socket, message processor, connector and pinger in Init, keeps the last three in the
 * application's state and hands them out by reference. Sending goes through the message processor,
 * while waiting, resetting and closing go to the connector. The getters dereference that state
 * unchecked, so Init must come first.
 */
#include "net/server_connector.h"

#include "net/message_dispatcher.h"
#include "net/ping_processor.h"

namespace r47 {
namespace {

struct Connection {
    Ref<MessageProcessor> messages;
    Ref<GameSvrConnectProcessor> connector;
    Ref<PingProcessor> ping;
};

Connection& TheConnection() { return AppState<Connection>(); }

}  // namespace

void ServerConnector::Init(const Options& options) {
    const auto solution =
        New<TCPSocketSolution>(std::string(TagGameServer), options.HideServerInfo);
    const auto messages = New<MessageProcessor>(solution);
    const auto connector = New<GameSvrConnectProcessor>(solution, messages);
    // The socket needs no place here, as the ping processor holds a reference to it.
    TheConnection() = {messages, connector, New<PingProcessor>(solution, messages, connector)};

    // Wired up afterwards because the connector is itself built from the message processor, so
    // neither constructor could take the other.
    messages->CheckNetState = {connector, &GameSvrConnectProcessor::IsValid};
    messages->SetMessageBlocked(options.MessageLogBlocked);
    messages->LoadMsgAwaitExceptionOverride(options.MessageAwaitExceptionOverride);
}

bool ServerConnector::IsInited() { return static_cast<bool>(TheConnection().connector); }

MessageDispatcher& ServerConnector::MsgDispatcher() {
    return *GameSvrMsgSender().PrivateMsgDispatcher;
}

MessageDispatcher& ServerConnector::SharedMsgDispatcher() {
    return *GameSvrMsgSender().SharedMsgDispatcher;
}

GameSvrConnectProcessor& ServerConnector::GameSvrConnector() { return *TheConnection().connector; }

MessageProcessor& ServerConnector::GameSvrMsgSender() { return *TheConnection().messages; }

PingProcessor& ServerConnector::GameSvrPingProcessor() { return *TheConnection().ping; }

ServerTime& ServerConnector::GameSvrTime() { return GameSvrPingProcessor().serverTime; }

MessageProcessor& ServerConnector::SendToGameSvr(MessageView message, bool safeMode) {
    return GameSvrMsgSender().Send(message, safeMode);
}

Task<bool> ServerConnector::EnsureNetworkState() {
    // Checked before the wait, a connect still in progress would count as a failure.
    co_await GameSvrConnector().WaitForState();
    co_return GameSvrConnector().IsValid();
}

void ServerConnector::Close() {
    if (TheConnection().connector) {
        GameSvrConnector().Close();
    }
}

void ServerConnector::Reset() { GameSvrConnector().Reset(); }

}  // namespace r47
