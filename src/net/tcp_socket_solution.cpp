/*
 * Turns socket links into one awaitable connection at a time. Connect opens a link and waits on an
 * attempt, which ends by success, a reported failure, the timeout, or a later Connect or
 * DisConnect. Whichever comes first takes the attempt out of attempt_, and every ending but
 * success also closes the link. A connection that breaks later is told through OnConnectionClosed
 * instead.
 */
#include "net/tcp_socket_solution.h"

#include "engine/scene/wait.h"
#include "net/network_logger.h"

namespace r47 {

TCPSocketSolution::TCPSocketSolution(std::string tag, bool hideServerInfo)
    : Tag(std::move(tag)), hideServerInfo_(hideServerInfo) {}

Task<> TCPSocketSolution::Connect(std::string serverAddress, int port) {
    if (connected_ && serverAddress == curServerAddress_ && port == curPort_) {
        NetworkLogger::Log(Tag, Format("previous connection(ip:{0} port:{1}) is ready, reuse it!",
                                       serverAddress, port));
        co_return;
    }
    if (connected_) {
        NetworkLogger::Log(Tag, Format("will disconnect from previous connection(ip:{0} port:{1})",
                                       curServerAddress_, curPort_));
        DisConnect();
    }
    // The superseded caller resumes in here, and may itself connect again.
    while (attempt_) {
        Reject(std::make_exception_ptr(OperationOverride()));
    }

    const std::string info = Format("Connect.... ip:{0} port:{1}", serverAddress, port);
    NetworkLogger::Log(Tag, info);
    // Throws for a bad address before an attempt is recorded, so none is left pending.
    link_ = SocketLink::Open(Tag, serverAddress, port, OnPacketDataReceived,
                             {.connected = {this, &TCPSocketSolution::OnCreateConnectionSuccess},
                              .connectFailed = {this, &TCPSocketSolution::OnCreateConnectionFailed},
                              .closed = {this, &TCPSocketSolution::OnClosed}});
    curServerAddress_ = serverAddress;
    curPort_ = port;
    const Task<> outcome = attempt_.emplace(this).GetTask();
    // Not awaited: the timer runs beside the attempt, on its own copy of the source.
    ConnectTimeout(*attempt_, info);
    co_await outcome;
}

void TCPSocketSolution::DisConnect() {
    NetworkLogger::Log(Tag, "DisConnect");
    Reject(std::make_exception_ptr(OperationOverride()));
}

bool TCPSocketSolution::Send(std::string frame) {
    if (connected_) {
        link_->Send(std::move(frame));
    }
    return connected_;
}

std::string TCPSocketSolution::ToString() const {
    return hideServerInfo_ ? "tcp socket"
                           : Format("tcp socket {0}:{1}", curServerAddress_, curPort_);
}

void TCPSocketSolution::OnCreateConnectionSuccess() {
    NetworkLogger::Log(Tag, "Create connection success");
    connected_ = true;
    // Emptied before the result is set, because the caller may resume inside SetResult and connect
    // again.
    std::exchange(attempt_, std::nullopt).value().SetResult();
}

void TCPSocketSolution::OnCreateConnectionFailed(const std::string& reason) {
    // Guarded so that a handler that throws cannot keep the attempt from being rejected.
    Guard("connect error", [&] { OnConnectError.Invoke(reason); });
    NetworkLogger::Log(Tag, "Create connection failed");
    Reject(std::make_exception_ptr(Error(reason)));
}

void TCPSocketSolution::OnClosed(const std::string& reason) {
    // Done first, so that handlers find the old link gone and may connect again.
    DestroySocket();
    OnConnectionClosed.Invoke(reason);
}

Task<> TCPSocketSolution::ConnectTimeout(TaskSource<> attempt, std::string info) {
    co_await Wait::Seconds(ConnectTimeOut);
    // If this attempt has ended, attempt_ may hold a newer one, which an old timer must not
    // reject.
    if (attempt.IsPending()) {
        Reject(std::make_exception_ptr(Timeout(info + " Timeout!")));
    }
}

void TCPSocketSolution::Reject(const std::exception_ptr& error) {
    DestroySocket();
    if (const std::optional<TaskSource<>> attempt = std::exchange(attempt_, std::nullopt)) {
        attempt->SetError(error);
    }
}

void TCPSocketSolution::DestroySocket() {
    connected_ = false;
    if (const Ref<SocketLink> link = std::exchange(link_, nullptr)) {
        link->Close();
    }
}

}  // namespace r47
