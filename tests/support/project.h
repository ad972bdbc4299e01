// Finds the checkout, for tests that read its files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace r47 {

// Programs lie in build/<preset>/bin, and the build folder names the checkout that it is made
// from, since it may lie elsewhere through a link. A path compiled in would keep checkouts from
// sharing objects.
inline std::filesystem::path ProjectFolder() {
    const std::filesystem::path build =
        (std::filesystem::canonical("/proc/self/exe") / "../..").lexically_normal();
    std::string checkout;
    if (std::ifstream named(build / "checkout");
        std::getline(named, checkout) && !checkout.empty()) {
        return checkout;
    }
    return (build / "../..").lexically_normal();
}

}  // namespace r47
