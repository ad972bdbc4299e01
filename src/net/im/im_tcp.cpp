/*
 * Moves framed bytes over an Asio socket by chains of asynchronous operations, whose completions
 * run inside IMReactor's Poll and RunFor. Send only queues a frame; Update starts a write, and
 * each completed write starts the next until the queue is empty. Received bytes gather in a
 * chunked buffer, from which whole frames are cut and passed to ReadCallback before the next read
 * begins. The same code resolves addresses and passes work from other threads to the one that owns
 * the queue.
 */
#include "net/im/im_tcp.h"

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>

namespace r47::im {
namespace {

std::atomic<bool>& LogSwitch() {
    static std::atomic<bool> isOpenLog = true;
    return isOpenLog;
}

// Fractions of a microsecond are cut off: 0.5 s becomes 500000.
std::chrono::microseconds Span(double seconds) {
    return std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
}

}  // namespace

void IMLog::Log(std::string_view message) {
    if (LogSwitch().load()) {
        r47::Log::Info(message);
    }
}

void IMLog::LogError(std::string_view message) {
    if (LogSwitch().load()) {
        r47::Log::Error(message);
    }
}

void IMLog::SetOpen(bool isOpenLog) { LogSwitch() = isOpenLog; }

void OneThreadSynchronizationContext::Post(std::function<void()> action) {
    {
        const std::scoped_lock lock(mutex_);
        // Until TakeOver names an owner, owner_ equals no running thread's id, so every caller
        // queues.
        if (std::this_thread::get_id() != owner_) {
            queue_.push_back(std::move(action));
            return;
        }
    }
    // The action runs after the lock is released, so it may call Post itself without deadlocking
    // on the mutex.
    action();
}

void OneThreadSynchronizationContext::Update() {
    for (;;) {
        std::function<void()> action;
        {
            // The lock covers only the taking of one action, so other threads can post while it
            // runs; what they add is run in this same call.
            const std::scoped_lock lock(mutex_);
            if (queue_.empty()) {
                return;
            }
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        action();
    }
}

void OneThreadSynchronizationContext::TakeOver() {
    const std::scoped_lock lock(mutex_);
    owner_ = std::this_thread::get_id();
}

void OneThreadSynchronizationContext::Dispose() {
    const std::scoped_lock lock(mutex_);
    queue_.clear();
    owner_ = {};
}

struct IMReactor::Context {
    asio::io_context io;
    // Keeps the io_context from running out of work. Without it, a poll with nothing pending would
    // stop the context, and later calls would return at once without running completions.
    asio::executor_work_guard<asio::io_context::executor_type> idle{io.get_executor()};
};

IMReactor::IMReactor() : context(std::make_unique<Context>()) {}

IMReactor::~IMReactor() = default;

void IMReactor::Poll(double seconds) {
    // It waits only when nothing was ready, and then for a single completion; the last poll picks
    // up whatever else became ready meanwhile.
    if (seconds > 0 && context->io.poll() == 0) {
        context->io.run_one_for(Span(seconds));
    }
    context->io.poll();
}

void IMReactor::RunFor(double seconds) { context->io.run_for(Span(seconds)); }

IPEndPoint NetworkHelper::ToIPEndPoint(std::string_view addressAndPort) {
    const std::size_t colon = addressAndPort.rfind(':');
    const std::optional<int> port = colon == std::string_view::npos
                                        ? std::nullopt
                                        : TryParseInt(addressAndPort.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535) {
        throw FormatError(Format("no address and port: {0}", addressAndPort));
    }
    return ToIPEndPoint(std::string(addressAndPort.substr(0, colon)), *port);
}

IPEndPoint NetworkHelper::ToIPEndPoint(const std::string& host, int port) {
    const std::string address = IsIP(host) ? host : Domain2Ip(host);
    // Domain2Ip returns an error text in place of an address when it fails, so its result has to
    // be checked again, and the text goes into the exception.
    if (!IsIP(address)) {
        throw FormatError(Format("{0} gives no address: {1}", host, address));
    }
    return {address, port};
}

bool NetworkHelper::IsIP(const std::string& host) {
    std::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

// Blocks the calling thread until the resolver answers. It uses an io_context of its own, so the
// reactor need not be running.
std::string NetworkHelper::Domain2Ip(const std::string& host) {
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    std::error_code error;
    const auto results = resolver.resolve(host, "", error);
    if (error) {
        return error.message();
    }
    if (results.empty()) {
        return "no address";
    }
    return results.begin()->endpoint().address().to_string();
}

struct IMTcp::Socket {
    explicit Socket(asio::io_context& io) : socket(io) {}

    asio::ip::tcp::socket socket;
};

IMTcp::IMTcp(IMReactor& reactor, IPEndPoint remoteAddress)
    : RemoteAddress(std::move(remoteAddress)), reactor_(reactor) {
    memorySendStream_.reserve(Packet::MaxPacketSize2);
    MakeSocket();
}

IMTcp::~IMTcp() { Dispose(); }

// socket_ is the sole owner of a socket, and completions hold it weakly. Replacing or resetting it
// therefore expires the pointers of all pending completions, which then return before touching the
// channel, even one already destroyed.
void IMTcp::MakeSocket() { socket_ = std::make_shared<Socket>(reactor_.context->io); }

// Runs twice for each connection: first to connect, then from OnConnectComplete, with isConnected
// set, to begin reading and sending.
void IMTcp::Start() {
    if (!socket_) {
        return;
    }
    if (!isConnected) {
        std::error_code error;
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(RemoteAddress.address, error),
                                               static_cast<unsigned short>(RemoteAddress.port));
        if (error) {
            OnConnectComplete(socket_, error.message());
            return;
        }
        socket_->socket.async_connect(
            endpoint, [this, socket = std::weak_ptr<Socket>(socket_)](std::error_code failure) {
                OnConnectComplete(socket, failure ? failure.message() : "");
            });
        return;
    }
    if (!isRecving_) {
        isRecving_ = true;
        StartRecv();
    }
    // Update clears this flag even while there is no connection, so frames queued before the
    // connect need it raised again to go out.
    isBeginSend_ = true;
}

void IMTcp::OnConnectComplete(const std::weak_ptr<Socket>& socket, const std::string& error) {
    // A socket dropped since reports nothing: its successor, or nobody, has taken over.
    if (socket.expired()) {
        return;
    }
    if (!error.empty()) {
        IMLog::LogError(Format("chat report connect error: {0}", error));
        isConnected = false;
    } else {
        std::error_code ignored;
        // Turns off Nagle's algorithm, so small frames are not held back. A failure here leaves
        // the connection usable, so it is ignored.
        socket_->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        isConnected = true;
        Start();
    }
    if (ConnectCallback) {
        ConnectCallback(isConnected, error);
    }
}

void IMTcp::StartRecv() {
    CircularBuffer::Chunk& chunk = recvBuffer_.Last();
    const int offset = recvBuffer_.LastIndex;
    // Reads into the free rest of the last chunk. OnRecvComplete adds a chunk as soon as one is
    // full, because a read with no room would yield 0 bytes and pass for a lost connection.
    socket_->socket.async_read_some(
        asio::buffer(chunk.data() + offset, CircularBuffer::ChunkSize - offset),
        [this, socket = std::weak_ptr<Socket>(socket_)](std::error_code error,
                                                        std::size_t received) {
            OnRecvComplete(socket,
                           error == asio::error::eof ? "closed by the server"
                           : error                   ? error.message()
                                                     : "",
                           received);
        });
}

void IMTcp::OnRecvComplete(const std::weak_ptr<Socket>& socket, const std::string& error,
                           std::size_t received) {
    // A socket dropped since reports nothing: its successor, or nobody, has taken over.
    if (socket.expired()) {
        return;
    }
    if (!error.empty() || received == 0) {
        Lost(error.empty() ? "closed by the server" : error);
        return;
    }
    recvBuffer_.LastIndex += static_cast<int>(received);
    if (recvBuffer_.LastIndex == CircularBuffer::ChunkSize) {
        recvBuffer_.AddLast();
        recvBuffer_.LastIndex = 0;
    }
    try {
        while (parser_.Parse()) {
            const std::string_view frame = parser_.GetPacket();
            // An exception from the callback costs only this frame, while one from the parser ends
            // the reading.
            try {
                if (ReadCallback) {
                    ReadCallback(frame);
                }
            } catch (const std::exception& failure) {
                IMLog::LogError(Format("chat report frame: {0}", failure.what()));
            }
            // The callback may have dropped or replaced the socket. Going on would parse for a
            // channel that is gone, or start a second read on the new socket.
            if (socket.expired()) {
                return;
            }
        }
    } catch (const FrameError& failure) {
        // Nothing more is read on this socket; the heartbeat notices the silence.
        IMLog::LogError(failure.what());
        return;
    }
    StartRecv();
}

void IMTcp::Send(std::string_view frame) {
    const std::int64_t before = sendBuffer_.Length();
    WriteFrame(PacketSize, frame, sendBuffer_);
    // The growth of the buffer is the frame's full length with its length field, which later tells
    // where one frame ends and the next begins.
    queuedFrames_.push_back(static_cast<int>(sendBuffer_.Length() - before));
    isBeginSend_ = true;
}

void IMTcp::Update() {
    // Just one write is under way at a time. A running chain picks up newly queued bytes by
    // itself, so clearing the flag below loses nothing.
    if (isBeginSend_ && !isSending_) {
        try {
            StartSend();
        } catch (const std::exception& failure) {
            IMLog::LogError(failure.what());
        }
    }
    isBeginSend_ = false;
}

void IMTcp::StartSend() {
    if (!isConnected || !socket_) {
        return;
    }
    if (sendBuffer_.Length() == 0) {
        isSending_ = false;
        return;
    }
    isSending_ = true;
    const int offset = sendBuffer_.FirstIndex;
    // A write covers one contiguous piece, so it stops at the end of the first chunk even when
    // more is queued.
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(CircularBuffer::ChunkSize - offset, sendBuffer_.Length()));
    socket_->socket.async_write_some(
        asio::buffer(sendBuffer_.First().data() + offset, count),
        [this, socket = std::weak_ptr<Socket>(socket_)](std::error_code error, std::size_t sent) {
            OnSendComplete(socket, error ? error.message() : "", sent);
        });
}

void IMTcp::OnSendComplete(const std::weak_ptr<Socket>& socket, const std::string& error,
                           std::size_t sent) {
    // A socket dropped since reports nothing: its successor, or nobody, has taken over.
    if (socket.expired()) {
        return;
    }
    if (!error.empty() || sent == 0) {
        // Sending stays flagged as under way, so nothing more goes on this socket.
        Lost(error.empty() ? "nothing was sent" : error);
        return;
    }
    sendBuffer_.FirstIndex += static_cast<int>(sent);
    if (sendBuffer_.FirstIndex == CircularBuffer::ChunkSize) {
        sendBuffer_.FirstIndex = 0;
        sendBuffer_.RemoveFirst();
    }
    sentOfFirst_ += static_cast<int>(sent);
    // With frames of 30 and 50 bytes queued and 40 sent, the first is removed and sentOfFirst_
    // becomes 10. A reconnection at that point discards the other 40 bytes of the second frame.
    while (!queuedFrames_.empty() && sentOfFirst_ >= queuedFrames_.front()) {
        sentOfFirst_ -= queuedFrames_.front();
        queuedFrames_.pop_front();
    }
    StartSend();
}

void IMTcp::Lost(const std::string& error) {
    IMLog::LogError(Format("chat report connection lost: {0}", error));
    isConnected = false;
    if (ConnectCallback) {
        // The empty error tells the session that a connection was lost, as opposed to a connect
        // that failed.
        ConnectCallback(false, "");
    }
}

void IMTcp::Reconnection() {
    // The old socket's completions will be ignored and so cannot reset these flags; left set, they
    // would keep the new socket from reading or sending.
    isBeginSend_ = false;
    isSending_ = false;
    isRecving_ = false;
    isConnected = false;
    if (socket_) {
        std::error_code ignored;
        socket_->socket.close(ignored);
    }
    MakeSocket();
    // The old connection's half-read frame would swallow the new one's first bytes, and the rest
    // of a half-sent frame would be read by the server as a frame of its own.
    recvBuffer_.Clear();
    parser_.Reset();
    if (sentOfFirst_ > 0 && !queuedFrames_.empty()) {
        std::string dropped;
        sendBuffer_.Read(dropped, queuedFrames_.front() - sentOfFirst_);
        queuedFrames_.pop_front();
    }
    sentOfFirst_ = 0;
    Start();
}

void IMTcp::Dispose() {
    if (socket_) {
        std::error_code ignored;
        socket_->socket.close(ignored);
        socket_.reset();
    }
    // The callbacks hold a pointer to the session, so they are dropped along with the socket.
    ConnectCallback = nullptr;
    ReadCallback = nullptr;
}

}  // namespace r47::im
