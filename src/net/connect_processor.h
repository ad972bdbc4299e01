// Connects to the game server, proves the client to it, and reconnects when the link is lost.
#pragma once

#include "net/message_processor.h"

namespace r47 {

namespace wire {
struct CS_Login;
struct SC_Login;
enum class LoginRetcodeEnum : int;
}  // namespace wire

enum class ServerState { Idle, Connecting, InVerification, Verified, WaitForReconnect };

struct ConnectResult {
    bool IsSuccess() const { return Result != nullptr; }

    // Why it failed.
    std::string Info;
    Ref<wire::SC_Login> Result;
};

namespace LoginRetcodeEnumToStr {

// Turns a text id into its text; start-up installs the language manager here.
Callback<std::string(int)>& ToLanguage();
std::string ToDesc(wire::LoginRetcodeEnum code);

}  // namespace LoginRetcodeEnumToStr

class GameSvrConnectProcessor : public Object {
public:
    GameSvrConnectProcessor(const Ref<TCPSocketSolution>& solution,
                            const Ref<MessageProcessor>& messageProcessor);

    // Raised by every step, also when the state stays the same.
    Event<ServerState> OnServerStateChanged;

    ServerState serverState() const { return serverState_; }
    bool IsValid() const { return serverState_ == ServerState::Verified; }
    // The server's clock in Unix milliseconds, as the last accepted login gave it.
    std::int64_t ConnectServerTime() const { return connectServerTime_; }

    // `verifyMsg` is sent unchanged on every connect.
    void SetConnectInfo(std::string serverAddress, int port, Ref<wire::CS_Login> verifyMsg,
                        Action<> onReconnectFail);

    // A failure is a result, not an error.
    Task<ConnectResult> StartConnect();
    // Tries StartConnect several times, unless too many reconnects have started of late.
    Task<ConnectResult> Reconnect();

    // Ends once no connect or verification is in progress.
    Task<> WaitForState();
    // Does not stop a reconnect that waits between two tries.
    Task<> Close();
    // Closes and reconnects.
    Task<> Reset();

    std::string ToString() const;

    // Whether another reconnection may start now; a yes counts as one, a no clears the count.
    bool AddAndEstimateShouldReconnect();

private:
    void SetState(ServerState state);
    Task<ConnectResult> ConnectAndVerify();
    ConnectResult CheckRespond(const Ref<wire::SC_Login>& respond);
    Task<> ReconnectOrGiveUp();

    void OnConnectionClosed(const std::string& info);
    void OnSvrError(const std::string& info);

    Ref<TCPSocketSolution> solution_;
    Ref<MessageProcessor> messageProcessor_;
    std::string serverAddress_;
    int port_ = 0;
    Ref<wire::CS_Login> verifyMsg_;
    Action<> onReconnectFail_;

    ServerState serverState_ = ServerState::Idle;
    std::int64_t connectServerTime_ = 0;
    bool isReconnecting_ = false;
    // When each reconnect started, in Unix seconds.
    List<std::int64_t> reconnectRecord_;
};

}  // namespace r47
