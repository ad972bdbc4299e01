/*
 * Answers UDP logins from a thread of its own for as long as the object lives. The constructor
 * opens the socket and notes its port before the thread starts; the thread records every datagram,
 * then answers those that are JSON with a string loginStr. The list of datagrams is shared with
 * callers, so both sides take the mutex.
 */
#include "sandbox/features/debug/remote_console.h"

#include "engine/host/crypto.h"
#include "engine/host/json.h"
#include "game/debug/build_settings.h"
#include "net/udp_socket.h"

namespace r47::sandbox {

StandInRemoteConsole::StandInRemoteConsole(bool answersRight) : answersRight_(answersRight) {
    const auto socket = std::make_shared<UdpSocket>(true);
    port_ = socket->LocalPort();
    socket_ = socket;
    thread_ = std::thread([this] { Serve(); });
}

StandInRemoteConsole::~StandInRemoteConsole() {
    // Set before the join, since the loop checks it between receives and would otherwise run on.
    stopping_ = true;
    thread_.join();
}

std::string StandInRemoteConsole::Address() const { return Format("127.0.0.1:{0}", port_); }

List<std::string> StandInRemoteConsole::Received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

void StandInRemoteConsole::Serve() {
    const auto socket = std::static_pointer_cast<UdpSocket>(socket_);
    while (!stopping_) {
        std::optional<UdpDatagram> datagram;
        try {
            datagram = socket->Receive(20);
        } catch (const std::exception&) {
            return;
        }
        if (!datagram) {
            continue;
        }
        {
            const std::scoped_lock lock(mutex_);
            received_.Add(datagram->bytes);
        }
        const std::optional<Json> message = Json::TryParse(datagram->bytes);
        if (!message || !(*message)["loginStr"].IsString()) {
            continue;
        }
        const std::string challenge = (*message)["loginStr"].AsString();
        // The digest covers the challenge followed by the constant; another suffix gives a
        // well-formed but wrong answer.
        const std::string answer =
            answersRight_ ? Md5Hex(challenge + std::string(DebugBuildSettings::RemoteConsoleLogin))
                          : Md5Hex(challenge + "not the constant");
        try {
            socket->SendTo(datagram->from, answer);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace r47::sandbox
