/*
 * Turns the text of an end point into a numeric address and a port. Parse counts the colons to
 * tell IPv6 from the rest, takes off the port, and hands the host to ReadVersion6, which accepts
 * literals alone, or to Resolve, which may look up a name. Both go through FirstAddress, whose
 * empty result they turn into an exception.
 */
#include "core/ip_string_parser.h"

#include <netdb.h>

#include <array>

#include "base/base.h"

namespace r47::IPStringParser {
namespace {

bool IsPort(int number) { return number >= 0 && number <= 65535; }

int ReadPort(std::string_view text) {
    const std::optional<int> port = TryParseInt(text);
    // The range check also stops a text such as "-1" from passing for NoPort.
    if (!port || !IsPort(*port)) {
        throw FormatError(Format("Invalid end point port '{0}'", text));
    }
    return *port;
}

// The first address that the system gives for `host`, as text; empty when there is none.
std::string FirstAddress(const std::string& host, const addrinfo& hints) {
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return "";
    }
    std::array<char, NI_MAXHOST> text{};
    getnameinfo(found->ai_addr, found->ai_addrlen, text.data(), text.size(), nullptr, 0,
                NI_NUMERICHOST);
    freeaddrinfo(found);
    return text.data();
}

std::string Resolve(const std::string& host) {
    std::string address = FirstAddress(host, {.ai_socktype = SOCK_STREAM});
    if (address.empty()) {
        throw Error("Host not found: " + host);
    }
    return address;
}

std::string ReadVersion6(std::string_view text) {
    const bool bracketed = text.starts_with('[') && text.ends_with(']');
    std::string address =
        FirstAddress(std::string(bracketed ? text.substr(1, text.size() - 2) : text),
                     {.ai_flags = AI_NUMERICHOST, .ai_family = AF_INET6});
    if (address.empty()) {
        throw FormatError(Format("\"{0}\" is no IP address", text));
    }
    return address;
}

}  // namespace

IPEndPoint Parse(std::string_view endpoint, int defaultPort) {
    if (IsBlank(endpoint)) {
        throw Error("Endpoint descriptor may not be empty.");
    }
    if (defaultPort != NoPort && !IsPort(defaultPort)) {
        throw RangeError(Format("Invalid default port '{0}'", defaultPort));
    }
    const List<std::string> parts = Split(endpoint, ':');
    const bool version6 = parts.Count() > 2;
    // "[::1]:8000" splits into "[", "", "1]" and "8000", and the bracket that closes the part
    // before the last marks the last as a port. "::1" has no brackets, so its final "1" stays in
    // the address.
    const bool hasPort = version6
                             ? endpoint.starts_with('[') && parts[parts.Count() - 2].ends_with(']')
                             : parts.Count() == 2;
    const int port = hasPort ? ReadPort(parts.Last()) : defaultPort;
    const std::string host(hasPort ? endpoint.substr(0, endpoint.rfind(':')) : endpoint);
    std::string address = version6 ? ReadVersion6(host) : Resolve(host);
    // Checked last, so a host that cannot be resolved is reported ahead of a missing port.
    if (port == NoPort) {
        throw Error(Format("No port specified: '{0}'", endpoint));
    }
    return {std::move(address), port};
}

}  // namespace r47::IPStringParser
