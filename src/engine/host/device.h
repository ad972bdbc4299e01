// What the client may know of the machine it runs on, and ask of it.
#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"

namespace r47 {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

namespace Device {

std::string Model();
std::string Name();
std::string OperatingSystem();
std::string ProcessorType();
int ProcessorCount();
int MemoryMegabytes();

// 32 hexadecimal digits, drawn once for this installation; they tell nothing about the machine.
std::string UniqueIdentifier();

// Whether there is a network to try, not whether any server answers. Loopback counts, since the
// servers may run on this machine.
NetworkReachability Reachability();

// Shows a web address in the user's browser. Addresses come from servers and tables, so anything
// but http and https is refused with a logged error.
void OpenUrl(std::string_view url);

// For tests: these take the place of the real network and the real browser for this run.
void SimulateReachability(NetworkReachability reachability);
void SimulateBrowser(Action<std::string> open);

}  // namespace Device
}  // namespace r47
