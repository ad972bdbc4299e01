// The link to the remote debug console, a program on a developer's machine, over UDP. The client
// sends a challenge; an answer that is the MD5 digest of the challenge and the login constant that
// both share switches the console on. Without an address, or in a build without the constant, no
// attempt is made. Each attempt runs on a thread of its own and hands its outcome to the main
// thread; it takes its answer only from the address that it wrote to, and closes its socket unless
// it enabled the link. An attempt asked for while another waits is made once that one has failed.
#pragma once

#include "base/date_time.h"
#include "game/debug/console/debug_console.h"

namespace r47 {

namespace DebugConsoleRemote {

constexpr int ServerPort = 32979;
constexpr int TimeoutMs = 2000;

// `ip` is an IPv4 address, with ":port" when the console listens elsewhere than on ServerPort.
void Connect(std::string ip, std::string appName = "default");
void Uninstall();
// Mirrors a text to the remote console; nothing while the link is not enabled.
void SendLog(std::string log);

bool Enabled();
// Whether an attempt waits for its answer.
bool Attempting();
std::string LaunchTime();
std::string DeviceInfo();

// What the remote console answers to `challenge`, with the build's login constant or another.
std::string ExpectedAnswer(std::string_view challenge, std::string_view constant);
// The datagram of a login or of a log line.
std::string MessageText(std::string_view appName, std::string_view deviceInfo,
                        std::string_view launchTime, const std::optional<std::string>& loginStr,
                        const std::optional<std::string>& log);

}  // namespace DebugConsoleRemote

// The link's device label and start time at the top left, and the clock below them.
class ConsoleRemoteDeviceInfo : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "ConsoleRemoteDeviceInfo"; }
    void OnGUIDrawing() override;
    // The local time as the label under the device shows it: hours, minutes and seconds.
    static std::string Clock(const DateTime& time);

private:
    std::string info_;
};

}  // namespace r47
