// The game server's sockets.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <poll.h>

#include "net/frame.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

using asio::ip::tcp;

// One client's connection. Read and Write move what they can without blocking, and the server
// drops the session once it is closing and its outbox is empty.
class SocketSession : public Session {
public:
    SocketSession(Ref<asio::io_context> context, tcp::socket socket)
        : context_(std::move(context)), socket_(std::move(socket)) {
        socket_.non_blocking(true);
        socket_.set_option(tcp::no_delay(true));
    }

    void PushBytes(std::string bytes) override { outbox_ += bytes; }
    // What has been pushed is still sent.
    void Close() override { closing_ = true; }

    bool IsOpen() const override { return !closing_; }
    bool IsOver() const { return closing_ && outbox_.empty(); }

    void Read(FunctionRef<void(std::string_view)> onPacket) {
        // Reads until the socket has nothing more. A hang-up arrives as an error and ends the
        // session, and so does an exception from cutting the frames.
        while (!closing_) {
            std::error_code error;
            const std::span<char> room = buffer_.Available();
            const auto count = socket_.read_some(asio::buffer(room.data(), room.size()), error);
            if (error == asio::error::would_block) {
                return;
            }
            closing_ |=
                error || !Guard("sandbox", [&] { buffer_.OnBufferChanged(count, onPacket); });
        }
    }

    void Write(int limit) {
        std::error_code error;
        const std::size_t size = limit > 0 ? limit : outbox_.size();
        // Only what the socket took is erased; the rest waits for the next poll. The buffer never
        // exceeds the outbox, so a limit of 100 with 30 bytes pending sends at most 30.
        outbox_.erase(0, socket_.write_some(asio::buffer(outbox_, size), error));
        if (error && error != asio::error::would_block) {
            // The peer can get nothing more, and an outbox left full would keep IsOver false.
            outbox_.clear();
            closing_ = true;
        }
    }

    pollfd Interest() {
        // Waits for room to write only while bytes are pending, since an idle socket is nearly
        // always writable and would end each wait at once.
        return {socket_.native_handle(), static_cast<short>(outbox_.empty() ? POLLIN : POLLOUT), 0};
    }

private:
    // Declared before the socket, so it is destroyed after it.
    Ref<asio::io_context> context_;
    tcp::socket socket_;
    TCPSocketBuffer buffer_{"sandbox"};
    std::string outbox_;
    bool closing_ = false;
};

class SocketServer : public GameServer {
public:
    explicit SocketServer(int port) : port_(port) { SocketServer::SetRefusing(false); }

    int Port() const override { return port_; }

    // A socket that is bound but does not listen refuses, and keeps the port ours.
    void SetRefusing(bool refusing) override {
        tcp::acceptor next(*context_, tcp::v4());
        next.set_option(tcp::acceptor::reuse_address(true));
        // The old acceptor holds the same port, so it has to close before the new one binds.
        acceptor_.close();
        next.bind({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port_)});
        next.non_blocking(true);
        if (!refusing) {
            next.listen();
        }
        // Replaces a port of 0 with the one the system picked, so later calls bind that same port
        // again.
        port_ = next.local_endpoint().port();
        acceptor_ = std::move(next);
    }

    void Poll(double seconds) override {
        if (const std::optional<std::int64_t> due = clock.NextDue()) {
            // Shortens the wait to the next due entry: 1 second becomes 0.25 when something is due
            // in 250 ms. An overdue entry gives a negative number, which skips the wait.
            seconds = std::min(seconds, static_cast<double>(*due - NowMilliseconds()) / 1000);
        }
        if (seconds > 0) {
            WaitForSockets(seconds);
        }
        CreditPayments();
        clock.RunDue();
        // Comes before the reads, so a new client's first request can be answered in the same
        // poll.
        Accept();
        for (const Ref<Session>& any : sessions_) {
            const Ref<SocketSession> session = any.As<SocketSession>();
            session->Read([&](std::string_view packet) {
                Guard("sandbox", [&] { OnPacket(*session, packet); });
            });
            session->Write(splitSize);
            if (session->IsOver()) {
                sessions_.Remove(any);
            }
        }
    }

private:
    void WaitForSockets(double seconds) {
        List<pollfd> interests = sessions_.Select(
            [](const Ref<Session>& session) { return session.As<SocketSession>()->Interest(); });
        // Lets a new connection end the wait as well.
        interests.Add({acceptor_.native_handle(), POLLIN, 0});
        poll(interests.Span().data(), interests.Count(), ToInt(seconds * 1000));
    }

    void Accept() {
        while (true) {
            std::error_code error;
            tcp::socket socket = acceptor_.accept(error);
            // An empty queue ends the loop this way, as does an acceptor that is not listening.
            if (error) {
                return;
            }
            sessions_.Add(New<SocketSession>(context_, std::move(socket)))->server = this;
        }
    }

    Ref<asio::io_context> context_ = New<asio::io_context>();
    tcp::acceptor acceptor_{*context_};
    int port_;
};

}  // namespace

Ref<GameServer> GameServer::Start(int port) { return New<SocketServer>(port); }

}  // namespace r47::sandbox
