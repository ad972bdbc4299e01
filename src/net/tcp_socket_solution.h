// A connection to a server that sends and receives whole frames, and can be made again and again.
#pragma once

#include "net/socket_link.h"

namespace r47 {

// A connect or an awaited reply ran out of time.
class Timeout : public Error {
public:
    using Error::Error;
};

// A pending operation was superseded by a newer one of its kind.
class OperationOverride : public Error {
public:
    OperationOverride() : Error("") {}
};

class TCPSocketSolution : public Object {
public:
    static constexpr float ConnectTimeOut = 3;

    TCPSocketSolution(std::string tag, bool hideServerInfo);

    const std::string Tag;

    // With each frame's id and body, on the network thread: see SocketLink::Open.
    Event<std::string_view> OnPacketDataReceived;
    // The peer or the network ended the connection; DisConnect does not raise it.
    Event<std::string> OnConnectionClosed;
    Event<std::string> OnConnectError;

    bool IsConnected() const { return connected_; }

    // Reuses a live connection to the same place. Fails with the reason, with a Timeout, or with an
    // OperationOverride when another Connect or a DisConnect comes first.
    Task<> Connect(std::string serverAddress, int port);
    void DisConnect();

    // False when there is no connection.
    bool Send(std::string frame);

    std::string ToString() const;

private:
    void OnCreateConnectionSuccess();
    void OnCreateConnectionFailed(const std::string& reason);
    void OnClosed(const std::string& reason);
    Task<> ConnectTimeout(TaskSource<> attempt, std::string info);

    // Drops the socket and fails the attempt that is pending, if any.
    void Reject(const std::exception_ptr& error);
    void DestroySocket();

    bool hideServerInfo_;
    std::string curServerAddress_;
    int curPort_ = 0;
    bool connected_ = false;
    Ref<SocketLink> link_;
    std::optional<TaskSource<>> attempt_;
};

}  // namespace r47
