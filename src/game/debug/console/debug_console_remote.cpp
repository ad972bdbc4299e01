#include "game/debug/console/debug_console_remote.h"

#include <mutex>
#include <thread>

#include "app/language_manager.h"
#include "base/date_time.h"
#include "core/date_time_utils.h"
#include "engine/host/crypto.h"
#include "engine/host/device.h"
#include "engine/host/json.h"
#include "engine/scene/main_thread.h"
#include "game/debug/build_settings.h"
#include "game/debug/console/gui_helper.h"
#include "game/debug/console/log_console.h"
#include "net/udp_socket.h"
#include "texts/debug.h"

namespace r47 {
namespace {

// Shared with the attempt's thread: every field is read and written under the lock.
struct Link {
    std::mutex mutex;
    std::atomic<bool> enabled = false;
    std::atomic<bool> attempting = false;
    std::string launchTime;
    std::string deviceInfo;
    std::string appName;
    UdpEndpoint remote;
    std::unique_ptr<UdpSocket> socket;
};

struct LinkState {
    std::shared_ptr<Link> link = std::make_shared<Link>();
    // The attempt asked for while another waited: made once that one has ended without a login.
    std::optional<std::pair<std::string, std::string>> pending;
    std::thread attempt;
    Ref<BackgroundWork> work;

    LinkState() = default;
    LinkState(const LinkState&) = delete;
    LinkState& operator=(const LinkState&) = delete;
    ~LinkState() {
        if (attempt.joinable()) {
            attempt.join();
        }
    }
};

LinkState& State() { return AppState<LinkState>(); }

std::string Challenge() {
    std::string letters;
    for (const char byte : SecureRandomBytes(8)) {
        letters += static_cast<char>('A' + static_cast<unsigned char>(byte) % 26);
    }
    return letters;
}

void Post(std::function<void()> action) {
    MainThread::Post(Unowned([action = std::move(action)] { action(); }));
}

void Attempt(std::shared_ptr<Link> link, std::string ip, std::string appName,
             BackgroundWork* work) {
    std::unique_ptr<UdpSocket> socket;
    try {
        {
            const std::scoped_lock lock(link->mutex);
            link->appName = appName;
        }
        socket = std::make_unique<UdpSocket>();
        const std::optional<UdpEndpoint> remote =
            UdpEndpoint::Parse(ip, DebugConsoleRemote::ServerPort);
        if (!remote) {
            throw Error(Format("not an IPv4 address: {0}", ip));
        }
        const std::string challenge = Challenge();
        std::string datagram;
        {
            const std::scoped_lock lock(link->mutex);
            link->remote = *remote;
            datagram = DebugConsoleRemote::MessageText(link->appName, link->deviceInfo,
                                                       link->launchTime, challenge, std::nullopt);
        }
        socket->SendTo(*remote, datagram);
        const std::string expected =
            DebugConsoleRemote::ExpectedAnswer(challenge, DebugBuildSettings::RemoteConsoleLogin);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(DebugConsoleRemote::TimeoutMs);
        std::optional<UdpDatagram> answer;
        while (!answer) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                throw Error("no answer within 2000 ms");
            }
            answer = socket->Receive(static_cast<int>(left.count()));
            // Only the machine that was asked answers.
            if (answer && answer->from != *remote) {
                answer.reset();
            }
        }
        if (answer->bytes == expected) {
            {
                const std::scoped_lock lock(link->mutex);
                link->socket = std::move(socket);
            }
            link->enabled = true;
            Post([] {
                Log::Info("RemoteDebugConsoleSetup success");
                DebugConsole::GetInstance().SetupConsole();
                Log::Info(LogConsole::SystemInformation());
            });
        }
    } catch (const std::exception& error) {
        Post([text = std::string(error.what())] {
            Log::Info(Format("RemoteDebugConsoleSetup failed\n{0}", text));
        });
    }
    socket.reset();
    link->attempting = false;
    Post([] {
        if (auto next = std::exchange(State().pending, std::nullopt)) {
            DebugConsoleRemote::Connect(std::move(next->first), std::move(next->second));
        }
    });
    work->Finish();
}

}  // namespace

std::string DebugConsoleRemote::ExpectedAnswer(std::string_view challenge,
                                               std::string_view constant) {
    return Md5Hex(std::string(challenge) + std::string(constant));
}

std::string DebugConsoleRemote::MessageText(std::string_view appName, std::string_view deviceInfo,
                                            std::string_view launchTime,
                                            const std::optional<std::string>& loginStr,
                                            const std::optional<std::string>& log) {
    return Json::Object({{"appName", appName},
                         {"deviceInfo", deviceInfo},
                         {"launchTime", launchTime},
                         {"loginStr", loginStr ? Json(*loginStr) : Json(nullptr)},
                         {"log", log ? Json(*log) : Json(nullptr)}})
        .ToString();
}

void DebugConsoleRemote::Connect(std::string ip, std::string appName) {
    LinkState& state = State();
    const std::shared_ptr<Link> link = state.link;
    // A build without its constant, or no address: nothing is tried.
    if (ip.empty() || DebugBuildSettings::RemoteConsoleLogin.empty() || link->enabled) {
        return;
    }
    if (link->attempting) {
        state.pending.emplace(std::move(ip), std::move(appName));
        return;
    }
    Log::Info("RemoteDebugConsoleSetup start");
    const std::string id = Device::UniqueIdentifier();
    {
        const std::scoped_lock lock(link->mutex);
        link->deviceInfo =
            Device::Name() + "_" + id.substr(id.size() - std::min<std::size_t>(3, id.size()));
        link->launchTime = DateTimeUtils::DefaultNowDateTimeStr();
    }
    if (state.attempt.joinable()) {
        state.attempt.join();
    }
    link->attempting = true;
    state.work = New<BackgroundWork>();
    state.attempt = std::thread(Attempt, link, std::move(ip), std::move(appName), state.work.Get());
}

void DebugConsoleRemote::Uninstall() {
    const std::shared_ptr<Link> link = State().link;
    const std::scoped_lock lock(link->mutex);
    link->socket.reset();
    link->enabled = false;
}

void DebugConsoleRemote::SendLog(std::string log) {
    const std::shared_ptr<Link> link = State().link;
    if (!link->enabled) {
        return;
    }
    const std::scoped_lock lock(link->mutex);
    if (link->socket) {
        Guard("the remote console's log", [&] {
            link->socket->SendTo(link->remote, MessageText(link->appName, link->deviceInfo,
                                                           link->launchTime, std::nullopt, log));
        });
    }
}

bool DebugConsoleRemote::Enabled() { return State().link->enabled; }
bool DebugConsoleRemote::Attempting() {
    return State().link->attempting || State().pending.has_value();
}

std::string DebugConsoleRemote::LaunchTime() {
    const std::shared_ptr<Link> link = State().link;
    const std::scoped_lock lock(link->mutex);
    return link->launchTime;
}

std::string DebugConsoleRemote::DeviceInfo() {
    const std::shared_ptr<Link> link = State().link;
    const std::scoped_lock lock(link->mutex);
    return link->deviceInfo;
}

std::string ConsoleRemoteDeviceInfo::Clock(const DateTime& time) {
    return Localized(Texts::ConsoleClock, time.ToString("HH"), time.ToString("mm"),
                     time.ToString("ss"));
}

void ConsoleRemoteDeviceInfo::OnGUIDrawing() {
    if (!DebugConsoleRemote::Enabled()) {
        return;
    }
    if (info_.empty()) {
        info_ = DebugConsoleRemote::DeviceInfo() + " / " + DebugConsoleRemote::LaunchTime();
    }
    GUIHelper::PrintShadowedText(info_, GUIHelper::RatioRect(0.01F, 0.01F, 0.35F, 0.07F));
    GUIHelper::PrintShadowedText(Clock(DateTimeUtils::Now()),
                                 GUIHelper::RatioRect(0.01F, 0.033F, 0.35F, 0.07F));
}

}  // namespace r47
