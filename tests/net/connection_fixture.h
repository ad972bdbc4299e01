// A client connection and a stand-in server, joined by a link in the process or by real sockets,
// and run on a manual clock. The connection must behave the same over both.
#pragma once

#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "net/game_network_setting.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "sandbox/game_server.h"
#include "tests/support/test.h"

namespace r47 {

// The tests lean on these numbers: a message times out after 5 seconds, pings go out every 10, and
// three reconnect tries lie 1 second apart. Changing one shifts the waits and state sequences that
// the tests expect.
struct TestNetworkSetting : IGameNetworkSetting {
    int GetContinueTryCount() const override { return 3; }
    float GetContinueTryInterval() const override { return 1; }
    int GetMaxStartReconnectCount() const override { return 3; }
    int GetEstimateDurationInSec() const override { return 600; }
    float GetMsgTimeout() const override { return 5; }
    float GetPingInternal() const override { return 10; }
};

enum class Link { InProcess, Socket };

inline std::string LinkName(const testing::TestParamInfo<Link>& info) {
    return info.param == Link::Socket ? "Socket" : "InProcess";
}

struct ConnectionFixture : testing::Test {
    // A power of two, so adding it up in a float is exact: Wait(0.5F) takes 16 frames, with no
    // rounding to add another.
    static constexpr float FrameSeconds = 1.0F / 32;

    explicit ConnectionFixture(Link link = Link::InProcess)
        : server(link == Link::Socket ? sandbox::GameServer::Start()
                                      : sandbox::GameServer::StartInProcess()) {
        Time::UseManualClock(1'700'000'000'000);
        GameNetworkSetting::SetSetting(New<TestNetworkSetting>());
        // Login errors read as the bare number of their text, such as "13276", so a test can match
        // the number without any language table.
        LoginRetcodeEnumToStr::ToLanguage() = [](int id) { return ToString(id); };
        ServerConnector::Init({.MessageLogBlocked = {"ScPing"}});
        Connector().OnServerStateChanged.Add(server,
                                             [this](ServerState state) { states.Add(state); });
        Aim("127.0.0.1", server->Port());
    }

    static GameSvrConnectProcessor& Connector() { return ServerConnector::GameSvrConnector(); }

    void Aim(const std::string& address, int port) {
        Connector().SetConnectInfo(address, port,
                                   Share(wire::CS_Login{.userId = "guest", .token = "hush"}),
                                   {server, [this] { ++giveUps; }});
    }

    // The network thread settles on both sides of the poll: before it, so that the server sees
    // what the client has sent, and after it, so that the answers are there for the frame that
    // follows.
    void Step() {
        NetworkThread::Settle();
        server->Poll();
        NetworkThread::Settle();
        FrameLoop::Step(FrameSeconds);
    }

    // Rounds up to whole frames: Wait(0.45F) is 14.4 frames long and so runs 15.
    void Wait(float seconds) {
        for (float waited = 0; waited < seconds; waited += FrameSeconds) {
            Step();
        }
    }

    // The condition is tested before each frame, so one that already holds costs no time. After
    // more than 60 seconds of frames, 1920 of them, it throws, which ends the test instead of
    // hanging it.
    void Until(FunctionRef<bool()> condition) {
        for (int frames = 0; !condition(); ++frames) {
            if (frames > 60 / FrameSeconds) {
                throw Error("waited in vain");
            }
            Step();
        }
    }

    template <class T>
    T Await(const Task<T>& task) {
        Until([&] { return task.IsCompleted(); });
        return task.Result();
    }

    // The half second after the login leaves room for the first ping and its answer. Clearing the
    // states then lets a test expect just the changes that it causes itself.
    void LogIn() {
        ASSERT_TRUE(Await(Connector().StartConnect()).IsSuccess());
        Wait(0.5F);
        states.Clear();
    }

    // Empties the list as it reads it, so each call gives the changes since the one before.
    std::string TakeStates() { return Join(" ", std::exchange(states, {})); }

    Ref<sandbox::GameServer> server;
    List<ServerState> states;
    int giveUps = 0;
};

}  // namespace r47
