// Finds the checkout, for tests that read its files.
#pragma once

#include <filesystem>

namespace r47 {

// Programs lie in build/<preset>/bin. A path compiled in would keep checkouts from sharing objects.
inline std::filesystem::path ProjectFolder() {
    return (std::filesystem::canonical("/proc/self/exe") / "../../../..").lexically_normal();
}

}  // namespace r47
