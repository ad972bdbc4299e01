/*
 * Exchanges IPv4 datagrams through blocking POSIX calls. The constructor opens and binds one
 * descriptor, which sending and receiving share until it is closed. Endpoints are text and a port
 * outside and become a sockaddr_in in ToAddress, so parsing and sending accept the same addresses.
 * A failure to open, send or receive throws an Error with the errno text, while a timeout gives an
 * empty optional.
 */
#include "net/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace r47 {
namespace {

// Reads errno, so it must run before any other call can change it.
[[noreturn]] void Fail(std::string_view what) {
    throw Error(Format("{0}: {1}", what, std::strerror(errno)));
}

// The port is narrowed before its range check, but 70000, which would wrap to 4464, is still
// refused. inet_pton takes dotted IPv4 literals, so a host name fails here and is not looked up.
std::optional<sockaddr_in> ToAddress(const UdpEndpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
    if (endpoint.port < 1 || endpoint.port > 65535 ||
        inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1) {
        return std::nullopt;
    }
    return address;
}

}  // namespace

std::optional<UdpEndpoint> UdpEndpoint::Parse(std::string_view text, int defaultPort) {
    UdpEndpoint endpoint{.address = std::string(text), .port = defaultPort};
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        const std::optional<int> port = TryParseInt(text.substr(colon + 1));
        if (!port) {
            return std::nullopt;
        }
        endpoint = {.address = std::string(text.substr(0, colon)), .port = *port};
    }
    if (!ToAddress(endpoint)) {
        return std::nullopt;
    }
    return endpoint;
}

UdpSocket::UdpSocket(bool loopbackOnly) {
    handle_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle_ < 0) {
        Fail("socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    if (::bind(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        // errno is kept because closing may overwrite it before Fail reads it.
        const int error = errno;
        Close();
        errno = error;
        Fail("bind");
    }
}

// Gives 0 when the system cannot tell, as after Close.
int UdpSocket::LocalPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

// The handle becomes -1 before the system call, so a second Close does nothing and cannot hit a
// descriptor number that was reused.
void UdpSocket::Close() {
    if (handle_ >= 0) {
        ::close(std::exchange(handle_, -1));
    }
}

void UdpSocket::SendTo(const UdpEndpoint& to, std::string_view bytes) const {
    const std::optional<sockaddr_in> address = ToAddress(to);
    if (!address) {
        throw Error(Format("no IPv4 address and port: {0}:{1}", to.address, to.port));
    }
    if (::sendto(handle_, bytes.data(), bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&*address), sizeof *address) < 0) {
        Fail("sendto");
    }
}

std::optional<UdpDatagram> UdpSocket::Receive(int timeoutMs) const {
    // A timeout of 0 polls without waiting, and a negative one waits without limit.
    pollfd waiting{.fd = handle_, .events = POLLIN, .revents = 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready < 0) {
        Fail("poll");
    }
    if (ready == 0) {
        return std::nullopt;
    }
    // An IPv4 datagram carries at most 65507 bytes, so none is cut short.
    std::string bytes(65536, '\0');
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t got = ::recvfrom(handle_, bytes.data(), bytes.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &size);
    if (got < 0) {
        Fail("recvfrom");
    }
    // An empty datagram leaves 0 bytes and is still returned, unlike a timeout.
    bytes.resize(static_cast<std::size_t>(got));
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    return UdpDatagram{.bytes = std::move(bytes),
                       .from = {.address = text, .port = ntohs(from.sin_port)}};
}

}  // namespace r47
