// A stand-in of the remote debug console on a port of 127.0.0.1: it answers each login with the
// digest that the build's constant gives, or with a wrong one, and keeps the datagrams it got.
#pragma once

#include <mutex>
#include <thread>

#include "base/base.h"

namespace r47::sandbox {

class StandInRemoteConsole final {
public:
    explicit StandInRemoteConsole(bool answersRight);
    StandInRemoteConsole(const StandInRemoteConsole&) = delete;
    StandInRemoteConsole& operator=(const StandInRemoteConsole&) = delete;
    ~StandInRemoteConsole();

    // "127.0.0.1:PORT", for the client's setting RemoteConsole.
    std::string Address() const;
    List<std::string> Received() const;

private:
    void Serve();

    bool answersRight_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    List<std::string> received_;
    std::shared_ptr<void> socket_;
    std::thread thread_;
};

}  // namespace r47::sandbox
