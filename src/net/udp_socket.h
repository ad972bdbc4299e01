// A UDP socket of IPv4, for a peer on the local network such as the remote debug console. Its
// calls block: it serves a thread of its own, never the main thread.
#pragma once

#include <optional>
#include <string>

#include "base/base.h"

namespace r47 {

// An IPv4 address and a port.
struct UdpEndpoint {
    std::string address;
    int port = 0;

    bool operator==(const UdpEndpoint&) const = default;
    // "127.0.0.1:5000"; nothing unless the address is an IPv4 literal and the port is 1 to 65535.
    // Without ":port" it takes `defaultPort`.
    static std::optional<UdpEndpoint> Parse(std::string_view text, int defaultPort);
};

struct UdpDatagram {
    std::string bytes;
    UdpEndpoint from;
};

class UdpSocket final {
public:
    // Bound to a port that the system picks, on every local address, or only on 127.0.0.1.
    // Throws an Error when the system refuses.
    explicit UdpSocket(bool loopbackOnly = false);
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() { Close(); }

    int LocalPort() const;
    bool IsOpen() const { return handle_ >= 0; }
    void Close();

    // Throws an Error when it cannot go out, or for an address that is no IPv4 literal.
    void SendTo(const UdpEndpoint& to, std::string_view bytes) const;
    // The next datagram within so many milliseconds, or nothing; throws an Error on a fault.
    std::optional<UdpDatagram> Receive(int timeoutMs) const;

private:
    int handle_ = -1;
};

}  // namespace r47
