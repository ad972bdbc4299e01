// A stand-in for the chat-report server, on a port of 127.0.0.1 that the system picks, served by a
// thread of its own as the real one would be. It answers every request as a willing server does,
// keeps what it was sent, and can push, hang up or fall silent for a test.
#pragma once

#include <mutex>
#include <optional>
#include <thread>

#include "net/im/chat_report.h"
#include "net/record.h"

namespace r47::sandbox {

class ChatReportServer : public Object {
public:
    struct Received {
        int opcode = 0;
        int serial = 0;
        AnyMessage message;
    };

    ChatReportServer();
    ~ChatReportServer() override;

    // "127.0.0.1:PORT".
    std::string Address() const;

    // What came in, in order, from every connection.
    List<Received> Messages() const;
    // Those of one type.
    template <Record T>
    List<Ref<T>> Messages() const {
        return Messages()
            .Where([](const Received& received) { return received.message.Is<T>(); })
            .Select([](const Received& received) { return received.message.As<T>(); });
    }
    int Connections() const;

    // Sends a notice, with serial 0, to every connection.
    void Push(int opcode, const AnyMessage& notice);
    // Closes every connection.
    void HangUp();
    // Silent, it reads on and answers nothing, heartbeats neither.
    void SetSilent(bool silent);
    // Every request but a heartbeat gets this answer, or with none again its own.
    void SetAnswer(std::optional<im::CommonResp> answer);

private:
    struct Network;
    class Connection;

    void Handle(Connection& connection, int opcode, int serial, std::string_view body);

    std::unique_ptr<Network> network_;
    mutable std::mutex mutex_;
    List<Received> received_;
    bool silent_ = false;
    std::optional<im::CommonResp> answer_;
    std::thread thread_;
};

}  // namespace r47::sandbox
