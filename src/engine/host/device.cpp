/*
 * Answers questions about the machine from the kernel, SDL and system files, and opens web
 * addresses in the browser. Facts that cannot be read fall back on a plainer answer. The
 * installation's identifier is kept in the data folder, and tests can replace the network's state
 * and the browser through a shared Simulation that is consulted before the real ones.
 */
#include "engine/host/device.h"

#include <SDL_cpuinfo.h>
#include <SDL_error.h>
#include <SDL_misc.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <optional>

#include "base/app_state.h"
#include "base/log.h"
#include "base/reflect.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "engine/host/sdl_library.h"

namespace r47 {

R47_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork,
         ReachableViaLocalAreaNetwork);

namespace {

constexpr int IdentifierBytes = 16;

// An empty member means that the real network or browser is used.
struct Simulation {
    std::optional<NetworkReachability> reachability;
    Action<std::string> browser;
};

struct Installation {
    Installation() {
        const std::filesystem::path file = Folders::Data() / "installation-id";
        Guard("the installation's identifier", [&] {
            const std::string stored = Files::Exists(file) ? Files::Read(file) : "";
            // Only text that decodes to exactly 16 bytes is taken over. A missing file gives "",
            // which decodes to 0 bytes, so it is handled like a damaged one: the new identifier is
            // written in its place.
            if (FromHex(stored).value_or("").size() == IdentifierBytes) {
                identifier = stored;
            } else {
                Files::Write(file, identifier);
            }
        });
    }

    // Drawn before the constructor's body runs, so an identifier is there whether or not a stored
    // one replaces it.
    std::string identifier = ToHex(SecureRandomBytes(IdentifierBytes));
};

utsname SystemNames() {
    // Zeroed first, so that the names are empty strings if the call fails.
    utsname names = {};
    uname(&names);
    return names;
}

std::string ReadSystemFile(const char* file) {
    try {
        return Files::Read(file);
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace

std::string Device::Model() {
    const std::string product = Trim(ReadSystemFile("/sys/class/dmi/id/product_name"));
    return product.empty() ? "PC" : product;
}

std::string Device::Name() { return SystemNames().nodename; }

std::string Device::OperatingSystem() {
    const utsname names = SystemNames();
    return std::string(names.sysname) + " " + names.release;
}

std::string Device::ProcessorType() {
    for (const std::string& line : Split(ReadSystemFile("/proc/cpuinfo"), '\n')) {
        if (line.starts_with("model name")) {
            // The first processor listed speaks for all. If the line had no colon, find would give
            // npos, and adding 1 wraps to 0, so the whole line would be used.
            return Trim(line.substr(line.find(':') + 1));
        }
    }
    // Some architectures list no model name; the machine's type, such as x86_64, stands in for it.
    return SystemNames().machine;
}

int Device::ProcessorCount() { return Sdl().SDL_GetCPUCount(); }

int Device::MemoryMegabytes() { return Sdl().SDL_GetSystemRAM(); }

std::string Device::UniqueIdentifier() { return AppState<Installation>().identifier; }

NetworkReachability Device::Reachability() {
    // The carrier network is reported only through a simulation; the code below tells a local
    // network from none.
    if (const auto simulated = AppState<Simulation>().reachability) {
        return *simulated;
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        // Not being told is no reason to refuse to try.
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    const ScopeExit release([&] { freeifaddrs(interfaces); });
    for (const ifaddrs* at = interfaces; at; at = at->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        const int family = at->ifa_addr ? at->ifa_addr->sa_family : AF_UNSPEC;
        if ((at->ifa_flags & IFF_UP) && (family == AF_INET || family == AF_INET6)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

void Device::OpenUrl(std::string_view url) {
    const std::string address = Trim(url);
    const std::string lower = ToLower(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
        Log::Error("\"{0}\" is not a web address and was not opened", address);
    } else if (const Action<std::string>& browser = AppState<Simulation>().browser) {
        browser(address);
    } else if (Sdl().SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("cannot open {0}: {1}", address, Sdl().SDL_GetError());
    }
}

void Device::SimulateReachability(NetworkReachability reachability) {
    AppState<Simulation>().reachability = reachability;
}

void Device::SimulateBrowser(Action<std::string> open) {
    AppState<Simulation>().browser = std::move(open);
}

}  // namespace r47
