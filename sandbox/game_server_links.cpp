// The game server in the client's process. Its links carry the bytes that a socket would, cut into
// frames at both ends as a socket's are, but it moves them when it is polled between frames, so
// that a run on the manual clock goes the same way every time.
#include "engine/scene/main_thread.h"
#include "net/frame.h"
#include "net/socket_link.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

// What a socket's end reports when the peer hangs up after all it had to say.
constexpr std::string_view HungUp = "Success";
constexpr std::string_view Refused = "Connection refused";

// Feeds bytes to a frame cutter as a socket's reads would, however many there are.
template <class Consume>
void Cut(TCPSocketBuffer& buffer, std::string_view bytes, Consume consume) {
    while (!bytes.empty()) {
        const std::span<char> room = buffer.Available();
        const std::size_t count = std::min(room.size(), bytes.size());
        std::copy_n(bytes.begin(), count, room.begin());
        bytes.remove_prefix(count);
        buffer.OnBufferChanged(static_cast<int>(count), consume);
    }
}

// The client's end of a link. The client calls Send and Close; the server the rest.
class ClientEnd : public SocketLink {
public:
    ClientEnd(const std::string& tag, Event<std::string_view> onFrame, Reports reports)
        : buffer_(tag), onFrame_(std::move(onFrame)), reports_(std::move(reports)) {}

    void Send(std::string frame) override {
        if (open_) {
            sent_ += frame;
        }
    }

    // Nothing is reported after it.
    void Close() override {
        open_ = false;
        MarkDestroyed();
    }

    bool IsOpen() const { return open_; }

    std::string TakeSent() { return std::exchange(sent_, {}); }

    void Accepted() { Report(reports_.connected); }

    void Refuse() {
        open_ = false;
        Report(reports_.connectFailed, std::string(Refused));
    }

    // A frame whose length cannot be ends the link, as it does a socket's.
    void Receive(std::string_view bytes) {
        try {
            Cut(buffer_, bytes, [&](std::string_view frame) {
                Guard("received frame", [&] { onFrame_.Invoke(frame); });
            });
        } catch (const BadFrameLength& bad) {
            Log::Error(bad.what());
            Fail(bad.what());
        }
    }

    void Fail(const std::string& reason) {
        if (open_) {
            open_ = false;
            Report(reports_.closed, reason);
        }
    }

private:
    // At the start of the next frame, unless the client has closed the link by then.
    template <class... Args>
    void Report(const Action<Args...>& report, const Args&... args) {
        MainThread::Post({this, [report, args...] { report(args...); }});
    }

    TCPSocketBuffer buffer_;
    Event<std::string_view> onFrame_;
    Reports reports_;
    std::string sent_;
    bool open_ = true;
};

class LinkSession : public Session {
public:
    explicit LinkSession(Ref<ClientEnd> client) : client_(std::move(client)) {}

    void PushBytes(std::string bytes) override { outbox_ += bytes; }
    // What has been pushed is still sent.
    void Close() override { closing_ = true; }
    bool IsOpen() const override { return !closing_; }

    bool IsOver() const { return closing_ && outbox_.empty(); }

    void Read(FunctionRef<void(std::string_view)> onPacket) {
        if (closing_) {
            return;
        }
        if (!client_->IsOpen()) {
            closing_ = true;
            outbox_.clear();
            return;
        }
        closing_ |= !Guard("sandbox", [&] { Cut(buffer_, client_->TakeSent(), onPacket); });
    }

    void Write(int limit) {
        if (!client_->IsOpen()) {
            outbox_.clear();
            closing_ = true;
            return;
        }
        const std::size_t size =
            limit > 0 ? std::min<std::size_t>(limit, outbox_.size()) : outbox_.size();
        const std::string bytes = outbox_.substr(0, size);
        outbox_.erase(0, size);
        if (!bytes.empty()) {
            client_->Receive(bytes);
        }
    }

    void End() { client_->Fail(std::string(HungUp)); }

private:
    Ref<ClientEnd> client_;
    TCPSocketBuffer buffer_{"sandbox"};
    std::string outbox_;
    bool closing_ = false;
};

class LinkServer : public GameServer, public LinkPeer {
public:
    LinkServer() : port_(InProcessLinks::Listen(Handle<LinkPeer>(this))) {}

    int Port() const override { return port_; }

    void SetRefusing(bool refusing) override { refusing_ = refusing; }

    Ref<SocketLink> Accept(const std::string& tag, Event<std::string_view> onFrame,
                           SocketLink::Reports reports) override {
        return waiting_.Add(New<ClientEnd>(tag, std::move(onFrame), std::move(reports)));
    }

    // Nothing here is waited for: all that is ready is dealt with at once.
    void Poll(double) override {
        CreditPayments();
        clock.RunDue();
        AcceptWaiting();
        for (const Ref<Session>& any : sessions_) {
            const Ref<LinkSession> session = any.As<LinkSession>();
            session->Read([&](std::string_view packet) {
                Guard("sandbox", [&] { OnPacket(*session, packet); });
            });
            session->Write(splitSize);
            if (session->IsOver()) {
                sessions_.Remove(any);
                session->End();
            }
        }
    }

private:
    void AcceptWaiting() {
        for (const Ref<ClientEnd>& client : std::exchange(waiting_, {})) {
            if (!client->IsOpen()) {
                continue;
            }
            if (refusing_) {
                client->Refuse();
                continue;
            }
            sessions_.Add(New<LinkSession>(client))->server = this;
            client->Accepted();
        }
    }

    int port_;
    bool refusing_ = false;
    List<Ref<ClientEnd>> waiting_;
};

}  // namespace

Ref<GameServer> GameServer::StartInProcess() { return New<LinkServer>(); }

}  // namespace r47::sandbox
