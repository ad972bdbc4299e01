// Reads the address of a server.
#pragma once

#include <string>
#include <string_view>

namespace r47 {

struct IPEndPoint {
    bool operator==(const IPEndPoint&) const = default;

    // Numeric, of version 4 or 6, without brackets.
    std::string Address;
    int Port = 0;
};

namespace IPStringParser {

constexpr int NoPort = -1;

// Takes "10.0.0.1:8000", "host:8000" or "[::1]:8000", or with a default port a bare address or
// name. A name blocks the thread while it is looked up. Throws for anything else.
IPEndPoint Parse(std::string_view endpoint, int defaultPort = NoPort);

}  // namespace IPStringParser
}  // namespace r47
