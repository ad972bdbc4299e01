/*
 * Serves TCP sockets on a network thread of its own, so that the main thread never waits for them.
 * A link on the main thread posts connects, frames and closes to its channel, which owns the
 * socket, the receive buffer and the queue of outgoing frames. Reports are posted back to the main
 * thread and dropped once the link is closed, while received frames are handled on the network
 * thread itself. A loopback port with a living in-process peer bypasses all this and gets its link
 * from the peer.
 */
#include "net/socket_link.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <deque>
#include <future>
#include <thread>

#include "engine/scene/main_thread.h"
#include "net/frame.h"

namespace r47 {
namespace {

constexpr int MaxPort = 65535;

class Reactor : public Object {
public:
    ~Reactor() override { ShutDown(); }

    bool IsRunning() const { return thread_.joinable(); }

    // What was posted before, such as a last frame and a close, still runs.
    void ShutDown() {
        if (IsRunning()) {
            asio::post(context, [this] { context.stop(); });
            thread_.join();
        }
    }

    asio::io_context context;

private:
    // Keeps run() from returning while there is nothing to do. The thread is declared last, so it
    // starts after the context and this guard exist.
    asio::executor_work_guard<asio::io_context::executor_type> idle_{context.get_executor()};
    std::thread thread_{[this] {
        // An exception from a handler ends run(), so the loop enters it again; a normal return,
        // after the stop, ends the thread.
        while (!Guard("network thread", [&] { context.run(); })) {
        }
    }};
};

// What the network thread knows of a link; only that thread touches it.
class Channel : public Object {
public:
    Channel(asio::io_context& context, const std::string& tag, Event<std::string_view> onFrame)
        : socket_(context), buffer_(tag), onFrame_(std::move(onFrame)) {}

    void Connect(const asio::ip::tcp::endpoint& endpoint) {
        // The handler's reference keeps the channel alive until the operation completes, even if
        // the link is gone by then.
        socket_.async_connect(
            endpoint, [self = Ref(this)](std::error_code error) { self->OnConnected(error); });
    }

    void Send(std::string frame) {
        outbox_.push_back(std::move(frame));
        // Only one async_write may run on a socket at a time. A frame that finds the queue empty
        // starts one, and OnWritten starts each of those queued behind it.
        if (outbox_.size() == 1) {
            WriteNext();
        }
    }

    void Close() {
        std::error_code ignored;
        // Closing makes pending operations complete with an error; with this set, Fail does not
        // report them.
        closed_ = true;
        socket_.shutdown(asio::socket_base::shutdown_both, ignored);
        socket_.close(ignored);
    }

    Action<> connected;
    Action<std::string> connectFailed;
    Action<std::string> closed;

private:
    void OnConnected(std::error_code error) {
        if (error) {
            Fail(connectFailed, error.message());
            return;
        }
        socket_.set_option(asio::ip::tcp::no_delay(true), error);
        connected();
        Receive();
    }

    void Receive() {
        const std::span<char> room = buffer_.Available();
        socket_.async_read_some(asio::buffer(room.data(), room.size()),
                                [self = Ref(this)](std::error_code error, std::size_t count) {
                                    self->OnReceived(error, static_cast<int>(count));
                                });
    }

    void OnReceived(std::error_code error, int count) {
        if (error || closed_) {
            // The peer's orderly end arrives as eof and is reported as "Success".
            Fail(closed, error == asio::error::eof ? "Success" : error.message());
            return;
        }
        try {
            buffer_.OnBufferChanged(count, [&](std::string_view frame) {
                // The next frame is as good as ever when this one's body is not.
                Guard("received frame", [&] { onFrame_.Invoke(frame); });
            });
            // Started only after the frames are taken out, since the read fills the same buffer.
            Receive();
        } catch (const BadFrameLength& bad) {
            // Unlike a bad body, a bad length ends the link, as the start of the next frame is
            // then unknown.
            Log::Error(bad.what());
            Fail(closed, bad.what());
        }
    }

    void WriteNext() {
        // The write borrows the string's bytes, so it stays at the front until OnWritten pops it.
        // Pushing more onto a deque does not move it.
        asio::async_write(
            socket_, asio::buffer(outbox_.front()),
            [self = Ref(this)](std::error_code error, std::size_t) { self->OnWritten(error); });
    }

    void OnWritten(std::error_code error) {
        outbox_.pop_front();
        if (error) {
            Fail(closed, error.message());
        } else if (!outbox_.empty()) {
            WriteNext();
        }
    }

    void Fail(const Action<std::string>& report, const std::string& reason) {
        // One break can fail both the read and the write; only the first of them closes and
        // reports.
        if (!closed_) {
            Close();
            report(reason);
        }
    }

    asio::ip::tcp::socket socket_;
    TCPSocketBuffer buffer_;
    Event<std::string_view> onFrame_;
    std::deque<std::string> outbox_;
    bool closed_ = false;
};

// The main thread's end of a channel.
class AsioLink : public SocketLink {
public:
    AsioLink(const std::string& tag, const asio::ip::tcp::endpoint& endpoint,
             Event<std::string_view> onFrame, const Reports& reports)
        : channel_(New<Channel>(reactor_->context, tag, std::move(onFrame))) {
        // Set before the first post, because from then on the channel belongs to the network
        // thread.
        channel_->connected = Relayed(reports.connected);
        channel_->connectFailed = Relayed(reports.connectFailed);
        channel_->closed = Relayed(reports.closed);
        asio::post(reactor_->context,
                   [channel = channel_, endpoint] { channel->Connect(endpoint); });
    }

    ~AsioLink() override { AsioLink::Close(); }

    void Send(std::string frame) override {
        asio::post(reactor_->context, [channel = channel_, frame = std::move(frame)]() mutable {
            channel->Send(std::move(frame));
        });
    }

    void Close() override {
        if (channel_) {
            // Silences reports already on their way to the main thread. Moving channel_ away below
            // makes a second Close, or the destructor after one, do nothing.
            MarkDestroyed();
            asio::post(reactor_->context, [channel = std::move(channel_)] { channel->Close(); });
        }
    }

private:
    // Callable on the network thread; `report` then runs on the main one, if this link still lives.
    template <class... Args>
    Action<Args...> Relayed(const Action<Args...>& report) {
        const Action<Args...> whileOpen = {this,
                                           [report](const Args&... args) { report(args...); }};
        return Unowned([whileOpen](const Args&... args) {
            // The arguments are copied, as the originals may be gone when the main thread gets to
            // them.
            MainThread::Post(Unowned([whileOpen, args...] { whileOpen(args...); }));
        });
    }

    // Declared before channel_, whose initialiser uses its context.
    Ref<Reactor> reactor_ = &AppState<Reactor>();
    Ref<Channel> channel_;
};

constexpr int FirstInProcessPort = 47;

Dict<int, Handle<LinkPeer>>& InProcessPeers() {
    static Dict<int, Handle<LinkPeer>> peers;
    return peers;
}

}  // namespace

int InProcessLinks::Listen(const Handle<LinkPeer>& peer) {
    // The table of peers has no lock.
    if (!MainThread::IsCurrent()) {
        throw Error("in-process links are made on the main thread");
    }
    Dict<int, Handle<LinkPeer>>& peers = InProcessPeers();
    int port = FirstInProcessPort;
    // A destroyed peer's handle is null, so its port is free again: with 47 alive and 48
    // destroyed, this gives 48.
    while (peers.GetOr(port)) {
        ++port;
    }
    peers.Set(port, peer);
    return port;
}

Ref<SocketLink> SocketLink::Open(const std::string& tag, const std::string& address, int port,
                                 Event<std::string_view> onFrame, Reports reports) {
    std::error_code error;
    const asio::ip::address parsed = asio::ip::make_address(address, error);
    // Tested as an int, since an endpoint's port has 16 bits and 65536 would wrap to 0.
    if (error || port < 0 || port > MaxPort) {
        throw FormatError(Format("{0}:{1} is no address and port", address, port));
    }
    if (parsed == asio::ip::address_v4::loopback()) {
        if (const Handle<LinkPeer> peer = InProcessPeers().GetOr(port)) {
            return peer->Accept(tag, std::move(onFrame), std::move(reports));
        }
    }
    return New<AsioLink>(tag, asio::ip::tcp::endpoint(parsed, port), std::move(onFrame), reports);
}

void NetworkThread::Settle() {
    if (!HasAppState<Reactor>() || !AppState<Reactor>().IsRunning()) {
        return;
    }
    asio::io_context& context = AppState<Reactor>().context;
    std::promise<void> promise;
    const std::future<void> settled = promise.get_future();
    asio::post(context, [&context, promise = std::move(promise)]() mutable {
        // Runs, from within this handler, whatever else is ready, and returns without waiting for
        // more. The promise is therefore set only after that work, all of it on the network
        // thread.
        context.poll();
        promise.set_value();
    });
    settled.wait();
}

}  // namespace r47
