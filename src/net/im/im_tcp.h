// The chat-report connection's socket: one TCP connection with chunked queues both ways, served on
// the chat-report thread. Nothing here locks: only that thread touches a channel.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

#include "net/im/im_frames.h"

namespace r47::im {

// The chat-report client's log, which can be switched off.
namespace IMLog {
void Log(std::string_view message);
void LogError(std::string_view message);
void SetOpen(bool isOpenLog);
}  // namespace IMLog

// The chat-report thread's queue of work that other threads hand it.
class OneThreadSynchronizationContext {
public:
    // Runs the action at once on the thread that owns the queue, else queues it.
    void Post(std::function<void()> action);
    // Runs what was queued, in order, until nothing is left.
    void Update();
    // The thread that runs Update from now on.
    void TakeOver();
    // Drops what is still queued.
    void Dispose();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::thread::id owner_;
};

// The event loop of the chat-report thread, which the sockets' completions run on.
class IMReactor {
public:
    IMReactor();
    ~IMReactor();
    IMReactor(const IMReactor&) = delete;
    IMReactor& operator=(const IMReactor&) = delete;

    // Runs the completions that are ready, and waits at most `seconds` for the first of them.
    void Poll(double seconds = 0);
    // Runs completions as they come, for that long.
    void RunFor(double seconds);

    struct Context;
    std::unique_ptr<Context> context;
};

struct IPEndPoint {
    std::string address;
    int port = 0;
};

namespace NetworkHelper {

// "host:port", split at the last colon. A host that is not an address is resolved first. Throws a
// FormatError for what gives no address and port.
IPEndPoint ToIPEndPoint(std::string_view addressAndPort);
IPEndPoint ToIPEndPoint(const std::string& host, int port);
bool IsIP(const std::string& host);
// The first address of the name, or the resolver's message when it has none.
std::string Domain2Ip(const std::string& host);

}  // namespace NetworkHelper

class IMTcp {
public:
    static constexpr int PacketSize = Packet::PacketSizeLength4;

    IMTcp(IMReactor& reactor, IPEndPoint remoteAddress);
    ~IMTcp();
    IMTcp(const IMTcp&) = delete;
    IMTcp& operator=(const IMTcp&) = delete;

    // Connects; once connected, starts receiving and flags what is queued for sending.
    void Start();
    // Frames the stream (opcode, serial and message) and queues it. Throws a FrameError, and
    // queues nothing, for one too long.
    void Send(std::string_view frame);
    // One tick: starts sending when something was queued.
    void Update();
    // A new socket, connecting. What was received and not cut is dropped, and so is the rest of a
    // frame whose start went out on the old socket; whole frames still queued go on the new one.
    void Reconnection();
    void Dispose();

    // Where the session builds a frame.
    std::string& SendStream() { return memorySendStream_; }

    bool isConnected = false;
    IPEndPoint RemoteAddress;
    // Told of every connect's outcome, and of the loss of the connection; a connect that failed
    // comes with its error.
    std::function<void(bool, const std::string&)> ConnectCallback;
    // Each whole frame that came in, without its length field.
    std::function<void(std::string_view)> ReadCallback;

private:
    struct Socket;

    void MakeSocket();
    void OnConnectComplete(const std::weak_ptr<Socket>& socket, const std::string& error);
    void StartRecv();
    void OnRecvComplete(const std::weak_ptr<Socket>& socket, const std::string& error,
                        std::size_t received);
    void StartSend();
    void OnSendComplete(const std::weak_ptr<Socket>& socket, const std::string& error,
                        std::size_t sent);
    void Lost(const std::string& error);

    IMReactor& reactor_;
    // What a socket reports after it has been dropped is ignored.
    std::shared_ptr<Socket> socket_;
    CircularBuffer recvBuffer_;
    CircularBuffer sendBuffer_;
    std::string memorySendStream_;
    PacketParser parser_{PacketSize, recvBuffer_};
    // The lengths of the frames still queued for sending, with their fields, and how much of the
    // first one has gone out.
    std::deque<int> queuedFrames_;
    int sentOfFirst_ = 0;
    bool isBeginSend_ = false;
    bool isSending_ = false;
    bool isRecving_ = false;
};

}  // namespace r47::im
