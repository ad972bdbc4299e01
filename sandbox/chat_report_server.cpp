/*
 * Accepts chat clients on a loopback port, cuts their byte streams into frames, decodes each
 * request, records it and answers it. A single thread runs the io context, and all work on sockets
 * and on the list of connections happens there; the public methods that touch them post a task
 * instead of acting directly. What a test reads or sets from outside, the received messages, the
 * silence and the fixed answer, is shared under the mutex. A request travels from
 * Connection::OnRead to Handle, and its answer back through Connection::Write.
 */
#include "sandbox/chat_report_server.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <deque>
#include <future>

#include "net/codec.h"

namespace r47::sandbox {
namespace {

using namespace im;

constexpr const char* TypeUrlPrefix = "type.googleapis.com/IMModel.";

// The frame of a message: a big-endian length that does not count itself, the opcode, the serial.
std::string Frame(int opcode, int serial, std::string_view body) {
    // The 6 counts two bytes of opcode and four of serial: a body of 10 bytes gives a length of 16
    // and a frame of 20 bytes in all.
    const auto length = static_cast<std::uint32_t>(6 + body.size());
    std::string frame;
    for (int shift = 24; shift >= 0; shift -= 8) {
        frame += static_cast<char>(length >> shift & 0xFF);
    }
    frame += static_cast<char>(opcode >> 8 & 0xFF);
    frame += static_cast<char>(opcode & 0xFF);
    for (int shift = 24; shift >= 0; shift -= 8) {
        frame += static_cast<char>(static_cast<std::uint32_t>(serial) >> shift & 0xFF);
    }
    return frame.append(body);
}

// The caller makes sure that offset + width lies within the bytes. The cast to unsigned char
// matters: where char is signed, a byte of 0xFF would extend to 0xFFFFFFFF and overwrite the
// higher bytes already read.
std::uint32_t BigEndian(std::string_view bytes, int offset, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

template <Record T>
Ref<im::Any> Packed(const T& message) {
    return New<im::Any>(
        im::Any{.type_url = TypeUrlPrefix + std::string(T::Type.name), .value = Encode(message)});
}

// Null for an opcode that is no request of a client; Handle then closes the connection.
const RecordType* RequestType(int opcode) {
    switch (static_cast<Command>(opcode)) {
    case Command::LoginReq:
        return &LoginRequest::Type;
    case Command::HeartBeatReq:
        return &HeartRequest::Type;
    case Command::JoinChannelReq:
        return &JoinChannelRequest::Type;
    case Command::ExitChannelReq:
        return &ExitChannelRequest::Type;
    case Command::SendMsgReq:
        return &SendMsgRequest::Type;
    case Command::MarkReadReq:
        return &MarkReadRequest::Type;
    case Command::GetMsgListReq:
        return &GetMsgHistoryRequest::Type;
    default:
        return nullptr;
    }
}

}  // namespace

// The order of the members counts: the guard and the acceptor are built from io, and the
// connections' sockets use it, so io must be made first and destroyed last.
struct ChatReportServer::Network {
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, so posted tasks find a running
    // thread until the destructor stops it.
    asio::executor_work_guard<asio::io_context::executor_type> idle{io.get_executor()};
    asio::ip::tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    List<Ref<Connection>> connections;
    std::atomic<int> port = 0;
};

// Its methods run on the server's thread only, as handlers or posted tasks, which is why its
// buffers need no lock.
class ChatReportServer::Connection : public Object {
public:
    Connection(ChatReportServer& server, asio::ip::tcp::socket socket)
        : server_(server), socket_(std::move(socket)) {}

    void Read() {
        socket_.async_read_some(asio::buffer(chunk_),
                                [self = Ref(this)](std::error_code error, std::size_t count) {
                                    self->OnRead(error, count);
                                });
    }

    void Write(std::string frame) {
        outbox_.push_back(std::move(frame));
        // A size of 1 means that no write was under way. Otherwise the frame just waits, because
        // two async_write operations on one socket must not overlap; WriteNext takes it up in
        // turn.
        if (outbox_.size() == 1) {
            WriteNext();
        }
    }

    void Close() {
        std::error_code ignored;
        socket_.close(ignored);
    }

    bool IsOpen() const { return socket_.is_open(); }

private:
    void OnRead(std::error_code error, std::size_t count) {
        if (error) {
            Close();
            return;
        }
        pending_.append(chunk_.data(), count);
        // TCP keeps no message boundaries: a read may bring part of a frame or several at once.
        // Whole frames are handled here, and the rest waits in pending_ for more bytes.
        while (pending_.size() >= 4) {
            const std::uint32_t length = BigEndian(pending_, 0, 4);
            // Anything below 6 could not hold opcode and serial, and would make the reads from the
            // frame below go out of bounds. The upper limit bounds what pending_ gathers and keeps
            // 4 + length from overflowing.
            if (length < 6 || length > 0xFFFF0) {
                Close();
                return;
            }
            if (pending_.size() < 4 + length) {
                break;
            }
            // Copied out before the erase, since the body passed to Handle is a view into it and
            // is valid only during that call.
            const std::string frame = pending_.substr(4, length);
            pending_.erase(0, 4 + length);
            server_.Handle(*this, static_cast<int>(BigEndian(frame, 0, 2)),
                           static_cast<std::int32_t>(BigEndian(frame, 2, 4)),
                           std::string_view(frame).substr(6));
        }
        // If Handle has closed the socket, this read completes with an error and the chain of
        // reads ends.
        Read();
    }

    void WriteNext() {
        // The buffer only points at the front element, which therefore stays in the queue until
        // the write is complete. Adding to the end of a deque does not move it.
        asio::async_write(socket_, asio::buffer(outbox_.front()),
                          [self = Ref(this)](std::error_code error, std::size_t) {
                              self->outbox_.pop_front();
                              if (error) {
                                  self->Close();
                              } else if (!self->outbox_.empty()) {
                                  self->WriteNext();
                              }
                          });
    }

    ChatReportServer& server_;
    asio::ip::tcp::socket socket_;
    std::array<char, 4096> chunk_{};
    std::string pending_;
    std::deque<std::string> outbox_;
};

ChatReportServer::ChatReportServer() : network_(std::make_unique<Network>()) {
    network_->port = network_->acceptor.local_endpoint().port();
    // A lambda cannot name itself, so it receives itself as an argument. Each pending accept holds
    // its own copy, which lets the chain outlive the constructor. An error, such as the one from
    // closing the acceptor, ends it.
    const auto accept = [this](const auto& self) -> void {
        network_->acceptor.async_accept(
            [this, self](std::error_code error, asio::ip::tcp::socket socket) {
                if (error) {
                    return;
                }
                const Ref<Connection> connection = New<Connection>(*this, std::move(socket));
                // A closed connection stays in the list until the destructor clears it, so users
                // of the list have to ask IsOpen.
                network_->connections.Add(connection);
                connection->Read();
                self(self);
            });
    };
    accept(accept);
    thread_ = std::thread([this] { network_->io.run(); });
}

ChatReportServer::~ChatReportServer() {
    // The clearing up runs on the server's thread, where it cannot collide with a handler. The
    // stop is needed because the idle guard would keep run() going, and the join because handlers
    // use the members that are destroyed next.
    asio::post(network_->io, [this] {
        std::error_code ignored;
        network_->acceptor.close(ignored);
        for (const Ref<Connection>& connection : network_->connections) {
            connection->Close();
        }
        network_->connections.Clear();
        network_->io.stop();
    });
    thread_.join();
}

std::string ChatReportServer::Address() const {
    return Format("127.0.0.1:{0}", network_->port.load());
}

// Returns a copy made under the lock, as Handle may be adding to the list meanwhile.
List<ChatReportServer::Received> ChatReportServer::Messages() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

// Waits for the server's thread to count, so calling it on that thread would block forever. The
// wait is also what allows the task to capture the local promise by reference.
int ChatReportServer::Connections() const {
    std::promise<int> count;
    asio::post(network_->io, [&] {
        count.set_value(network_->connections.Count(
            [](const Ref<Connection>& connection) { return connection->IsOpen(); }));
    });
    return count.get_future().get();
}

void ChatReportServer::Push(int opcode, const AnyMessage& notice) {
    // Encoded before posting, so the notice need not outlive the call.
    const std::string frame = Frame(opcode, 0, Encode(notice));
    asio::post(network_->io, [this, frame] {
        for (const Ref<Connection>& connection : network_->connections) {
            if (connection->IsOpen()) {
                connection->Write(frame);
            }
        }
    });
}

// The acceptor stays open, so a client can connect again afterwards.
void ChatReportServer::HangUp() {
    asio::post(network_->io, [this] {
        for (const Ref<Connection>& connection : network_->connections) {
            connection->Close();
        }
    });
}

void ChatReportServer::SetSilent(bool silent) {
    const std::scoped_lock lock(mutex_);
    silent_ = silent;
}

void ChatReportServer::SetAnswer(std::optional<im::CommonResp> answer) {
    const std::scoped_lock lock(mutex_);
    answer_ = std::move(answer);
}

// An unknown opcode or a body that does not decode closes the connection and is not recorded.
void ChatReportServer::Handle(Connection& connection, int opcode, int serial,
                              std::string_view body) {
    const RecordType* type = RequestType(opcode);
    if (!type) {
        connection.Close();
        return;
    }
    AnyMessage message;
    try {
        message = Decode(*type, body);
    } catch (const DecodeError&) {
        connection.Close();
        return;
    }
    std::optional<CommonResp> fixed;
    {
        const std::scoped_lock lock(mutex_);
        // Recorded before the test for silence, so that Messages shows unanswered requests too.
        received_.Add({opcode, serial, message});
        if (silent_) {
            return;
        }
        // Copied so that the lock ends with this block: the history branch below calls Messages,
        // which locks the same non-recursive mutex.
        fixed = answer_;
    }
    const auto answer = [&](const CommonResp& response) {
        // The request's serial goes back with the answer, so the client can tell which request it
        // belongs to.
        connection.Write(Frame(static_cast<int>(Command::CommonResp_), serial, Encode(response)));
    };
    // The fixed answer comes before all the others, refusals of a login included, but heartbeats
    // keep their pong.
    if (fixed && !message.Is<HeartRequest>()) {
        answer(*fixed);
    } else if (message.Is<HeartRequest>()) {
        connection.Write(Frame(static_cast<int>(Command::HeartBeatResp), serial,
                               Encode(HeartResponse{.data = "pong"})));
    } else if (const auto login = message.As<LoginRequest>()) {
        // A refused login leaves the connection open, so the client may try again on it.
        if (login->token.empty() || login->uid.empty()) {
            answer({.code = CodeEnum::NeedAuth, .msg = "no account"});
        } else {
            answer({.code = CodeEnum::Success,
                    .msg = "ok",
                    .data = Packed(LoginResponse{.newCount = {New<NewCountEntry>(NewCountEntry{
                                                     .key = "unread", .value = 0})}})});
        }
    } else if (const auto join = message.As<JoinChannelRequest>()) {
        answer({.code = CodeEnum::Success,
                .msg = "ok",
                .data = Packed(JoinChannelResponse{.channelIds = join->channelIds})});
    } else if (const auto leave = message.As<ExitChannelRequest>()) {
        answer({.code = CodeEnum::Success,
                .msg = "ok",
                .data = Packed(ExitChannelResponse{.channelIds = leave->channelIds})});
    } else if (const auto history = message.As<GetMsgHistoryRequest>()) {
        GetMsgHistoryResponse lines;
        // The history is drawn from the recorded requests of all connections, including those met
        // with silence or a fixed answer. Ids count within the reply: after lines to channels A, B
        // and A, the history of A has ids 1 and 2.
        for (const Ref<SendMsgRequest>& line : Messages<SendMsgRequest>()) {
            if (line->to == history->channelId) {
                lines.chatContent.Add(New<ChatContent>(ChatContent{
                    .id = lines.chatContent.Count() + 1,
                    .content = line->content,
                    .extInfo = line->extInfo,
                    .msgType = line->msgType,
                    .channelId = line->to,
                }));
            }
        }
        answer({.code = CodeEnum::Success, .msg = "ok", .data = Packed(lines)});
    } else {
        // Sent messages and read marks end here and get a success without data.
        answer({.code = CodeEnum::Success, .msg = "ok"});
    }
}

}  // namespace r47::sandbox
