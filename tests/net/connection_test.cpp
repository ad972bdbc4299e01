/*
 * Drives the client's connection through login, framing, failed connects, lost links and
 * reconnecting, against a server that is told how to misbehave. A test usually logs in, sets the
 * server to refuse, stall, withhold or drop, and then runs frames with Until or Wait until the
 * client has reacted. Most verdicts rest on the joined list of state changes, where an empty
 * string means that the link was not disturbed. The tests written with TEST_P run once for each
 * kind of link, and BadLength crosses the links with a list of lengths.
 */
#include <netinet/in.h>
#include <unistd.h>

#include "net/frame.h"
#include "net/ping_processor.h"
#include "tests/net/connection_fixture.h"

namespace r47 {
namespace {

using testing::HasSubstr;

struct Connection : ConnectionFixture, testing::WithParamInterface<Link> {
    Connection() : ConnectionFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Over, Connection, testing::Values(Link::InProcess, Link::Socket),
                         LinkName);

// The states of one successful connect, as TakeStates joins them.
constexpr std::string_view Reconnected = "Connecting InVerification Verified";

std::string TipFrame(const std::string& text) {
    return MakeFrame(wire::SC_Kickout::Type.msgId, wire::SC_Kickout{.text = text});
}

// A port at which connects hang: its queue is full, and nobody takes from it.
class DeafPort {
public:
    // The address starts with port 0, so bind picks a free one; getsockname then writes it back
    // into the same address, which connect uses to fill the queue. The chain must therefore run in
    // this order. Both sockets exist by then, since members are initialised before the
    // constructor's body.
    DeafPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* any = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listener_, any, size) || listen(listener_, 0) ||
            getsockname(listener_, any, &size) || connect(filler_, any, size)) {
            throw Error("cannot make a deaf port");
        }
        port = ntohs(address.sin_port);
    }

    ~DeafPort() {
        close(filler_);
        close(listener_);
    }

    int port = 0;

private:
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int filler_ = socket(AF_INET, SOCK_STREAM, 0);
};

// The first four bytes hold the length of the whole frame, themselves included, with the high byte
// first, and the next two hold the id. A ping without fields is thus 4 + 2 = 6 bytes long, and
// 1100 is 0x044C.
TEST(Frames, AreCutRightWhereverTheStreamIsSplit) {
    EXPECT_EQ(MakeFrame(1100, wire::CS_Ping{}), std::string("\0\0\0\x06\x04\x4C", 6));

    const List<std::string> frames = {TipFrame("first"), TipFrame(""), TipFrame("third")};
    const std::string stream = Join("", frames);
    // Both ends are included, so at the first and last cut one piece is empty; a change of zero
    // bytes must neither deliver nor lose anything.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        TCPSocketBuffer buffer("test");
        List<std::string> packets;
        for (const std::string& piece : {stream.substr(0, cut), stream.substr(cut)}) {
            std::ranges::copy(piece, buffer.Available().begin());
            buffer.OnBufferChanged(piece.size(),
                                   [&](auto packet) { packets.Add(std::string(packet)); });
        }
        // The packets are handed on without their four length bytes, but still with their id.
        EXPECT_EQ(packets, frames.Select([](const std::string& frame) { return frame.substr(4); }));
    }
}

TEST_P(Connection, DeliversFramesThatTrickleInOrComeAllAtOnce) {
    LogIn();
    List<std::string> heard;
    ServerConnector::MsgDispatcher().onSC_Kickout.Add(
        server, [&](const Ref<wire::SC_Kickout>& message) { heard.Add(message->text); });

    // Pieces of one byte split even the length and the id of a frame; below, a size of 0 lifts the
    // splitting, and many frames can come in one read.
    server->splitSize = 1;
    server->PushBytes(TipFrame("one") + TipFrame("two"));
    Until([&] { return heard.Count() == 2; });

    // The 4 pays for what protobuf puts before the text: one byte of field tag and three of
    // length, which any text from 16384 bytes up to 2 MB needs. The frame then fills the client's
    // buffer to the last byte.
    const std::string longest(MaxBufferSize - MinFrameSize - 4, 'x');
    ASSERT_EQ(TipFrame(longest).size(), MaxBufferSize);
    server->splitSize = 0;
    server->PushBytes(Join("", List<std::string>::Repeat(TipFrame("many"), 500)) +
                      TipFrame(longest));
    // The two that trickled in, 500 short ones and the longest make 503.
    Until([&] { return heard.Count() == 503; });

    EXPECT_EQ(heard[1], "two");
    EXPECT_EQ(heard.Last(), longest);
    EXPECT_EQ(TakeStates(), "");
}

// A message whose frame would be longer than the client takes, and so end the connection, is not
// sent; one of the longest frame is.
TEST_P(Connection, TheServerSendsNoFrameLongerThanTheClientTakes) {
    LogIn();
    List<std::string> heard;
    ServerConnector::MsgDispatcher().onSC_Kickout.Add(
        server, [&](const Ref<wire::SC_Kickout>& message) { heard.Add(message->text); });
    TestLog::ExpectError(
        Format("The game server sends no SC_Kickout ({0}): its frame of 102401 bytes",
               wire::SC_Kickout::Type.msgId));

    const std::string longest(MaxBufferSize - MinFrameSize - 4, 'x');
    // The message that is one byte too long goes first. Were it sent, it would be the first one
    // heard, or would end the link, and the checks below would fail.
    server->Sessions().Last()->Push(wire::SC_Kickout{.text = longest + "x"});
    server->Sessions().Last()->Push(wire::SC_Kickout{.text = longest});
    Until([&] { return heard.Count() == 1; });

    EXPECT_EQ(heard[0].size(), longest.size());
    EXPECT_EQ(TakeStates(), "");
}

TEST_P(Connection, SkipsFramesThatItCannotUse) {
    LogIn();
    TestLog::ExpectError("DecodeError");
    // The promise is made before any frame is pushed, so the damaged frame, which has the same id,
    // could wrongly settle it. The text of the reply shows that it did not.
    const auto reply =
        ServerConnector::GameSvrMsgSender().WithPromise(wire::SC_Kickout::Type.msgId);
    std::string damaged = TipFrame("cut");
    // Bytes 0 to 3 are the length, 4 and 5 the id, and 6 the field's tag, so byte 7 is the length
    // of the text. Raising it from 3 to 100 points past the end of the frame, while the frame's
    // own length stays right and the next frame is still found.
    damaged[7] = 100;
    // Id 22001 is not registered, and 1004 is registered but has no message type. Both frames must
    // be passed over without ending the link.
    server->PushBytes(damaged + MakeFrame(22001, wire::CS_Ping{}) +
                      MakeFrame(1004, wire::CS_Ping{}) + TipFrame("whole"));
    EXPECT_EQ(Await(reply).As<wire::SC_Kickout>()->text, "whole");
}

struct BadLength : ConnectionFixture, testing::WithParamInterface<std::tuple<Link, int>> {
    BadLength() : ConnectionFixture(std::get<Link>(GetParam())) {}
};

// Only the four length bytes are sent, so the client has to judge the length before anything
// follows it. The link is then made again without passing through Idle.
TEST_P(BadLength, EndsTheLinkWhichIsThenMadeAgain) {
    LogIn();
    const int size = std::get<int>(GetParam());
    TestLog::ExpectError(Format("tag:gameSvr, size: {0}", size));
    // The length travels with its high byte first, like that of a real frame. The -1 goes out as
    // four bytes of 0xFF and is expected in the log as -1, so the client reads it as signed.
    const std::uint32_t length = htonl(size);
    server->PushBytes(std::string(reinterpret_cast<const char*>(&length), sizeof length));
    Until([&] { return states.Contains(ServerState::Verified); });
    EXPECT_EQ(TakeStates(), Reconnected);
}

// The smallest frame has 6 bytes and the longest MaxBufferSize, so 5 and MaxBufferSize + 1 are the
// nearest wrong values on either side. Lengths up to 4 leave no room even for an id.
INSTANTIATE_TEST_SUITE_P(Each, BadLength,
                         testing::Combine(testing::Values(Link::InProcess, Link::Socket),
                                          testing::Values(-1, 0, 3, 4, 5, MaxBufferSize + 1)));

TEST_P(Connection, IsVerifiedBeforeThePushesBehindTheLoginArrive) {
    MessageProcessor::Hooks().NeedToLog = true;
    // Answers the login by hand, with a push directly behind it, so that both can reach the client
    // together. Returning true keeps the server from adding its own answer; other requests give
    // false and are handled as usual.
    server->intercept = [](sandbox::Session& session, const AnyMessage& request) {
        if (request.Is<wire::CS_Login>()) {
            session.Push(wire::SC_Login{.time = 1'800'000'000'000});
            session.Push(wire::SC_Kickout{});
        }
        return request.Is<wire::CS_Login>();
    };
    bool sent = false;
    // A send from inside the push's handler succeeds only if the login has been dealt with by
    // then.
    ServerConnector::MsgDispatcher().onSC_Kickout.Add(
        server, [&] { sent = ServerConnector::SendToGameSvr(wire::CS_Ping{}).LastSendState(); });

    LogIn();
    EXPECT_TRUE(sent);
    // The token must reach the server, yet show up neither in the log nor in the text of the
    // connector.
    EXPECT_EQ(server->Received<wire::CS_Login>()[0]->token, "hush");
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "Send:CS_Login(1001) to gameSvr"));
    EXPECT_FALSE(TestLog::Has(LogLevel::Info, "hush"));
    EXPECT_THAT(Connector().ToString(), testing::Not(HasSubstr("hush")));

    // With scaled time halted, the server's time must still move on. It began at 1'800'000'000
    // seconds; the half second of LogIn and these 3 bring it to about 3.5 more, read as whole
    // seconds.
    Time::SetTimeScale(0);
    Wait(3);
    EXPECT_EQ(ServerConnector::GameSvrTime().ClientTime(), 1'800'000'003);
}

// The traffic is told, for the console's watcher, only while the network log is on.
TEST_P(Connection, TheTrafficIsToldOnlyWhileTheNetworkLogIsOn) {
    List<MsgId> sent;
    List<MsgId> received;
    signals::frameSent.Listen(Unowned([&](MsgId id, int) { sent.Add(id); }));
    signals::packetReceived.Listen(Unowned([&](MsgId id, int) { received.Add(id); }));
    LogIn();
    ServerConnector::SendToGameSvr(wire::CS_Ping{});
    // The login and its traffic count here too, not just the ping above.
    EXPECT_TRUE(sent.IsEmpty());
    EXPECT_TRUE(received.IsEmpty());
    MessageProcessor::Hooks().NeedToLog = true;
    ServerConnector::SendToGameSvr(wire::CS_Ping{});
    // The lists are not cleared between the two sends, so the single entry also proves that the
    // first one was not told later.
    EXPECT_EQ(sent, List<MsgId>{wire::CS_Ping::Type.msgId});
}

TEST_P(Connection, EveryFailedConnectEndsIdleWithItsReason) {
    const DeafPort deaf;
    const auto refuseWith = [&](int code) {
        server->intercept = Unowned([code](sandbox::Session& session, const AnyMessage&) {
            session.Push(wire::SC_Login{.retCode = static_cast<wire::LoginRetcodeEnum>(code)});
            return true;
        });
    };
    const auto dropAtLogin = [](sandbox::Session& session, const AnyMessage&) {
        session.Close();
        return true;
    };
    // The cases run in this order and build on each other. The fourth has to lift the stall that
    // the third set, while the refusing of the fifth stays on, which does not matter to the last
    // two because they aim elsewhere.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { refuseWith(1); }, "13276"},
        {[&] { refuseWith(-7); }, "14448"},
        {[&] { server->stalls = true; }, "Expect respond SC_Login timeout(5s)"},
        {[&] { server->stalls = false, server->intercept = dropAtLogin; }, "SC_Login timeout"},
        {[&] { server->SetRefusing(true); }, "refused"},
        {[&] { Aim("127.0.0.1", deaf.port); }, " Timeout!"},
        {[&] { Aim("game.example", 1); }, "is no address"},
    };
    for (const auto& [arrange, reason] : cases) {
        arrange();
        EXPECT_THAT(Await(Connector().StartConnect()).Info, HasSubstr(reason));
        EXPECT_EQ(Connector().serverState(), ServerState::Idle) << reason;
    }
    // A failed StartConnect is reported through its result alone; the give-up callback stays
    // silent.
    EXPECT_EQ(giveUps, 0);
}

TEST_P(Connection, ACancelledConnectCannotSettleTheNext) {
    const DeafPort deaf;
    const auto solution = New<TCPSocketSolution>("test", false);
    const Task<> first = solution->Connect("127.0.0.1", server->Port());
    // The network thread gets time to make the first connection, but no frame runs, so its success
    // has not been taken up when the second connect replaces it.
    NetworkThread::Settle();
    const Task<> second = solution->Connect("127.0.0.1", deaf.port);
    EXPECT_THAT([&] { first.Result(); }, Fails<OperationOverride>());

    // A late success of the first connect would show here as a connected client, and a socket left
    // open as a session at the server.
    Wait(2);
    EXPECT_FALSE(solution->IsConnected());
    EXPECT_TRUE(server->Sessions().IsEmpty());
    const Task<> third = solution->Connect("127.0.0.1", deaf.port);
    EXPECT_THAT([&] { second.Result(); }, Fails<OperationOverride>());
    Wait(2);
    // By now the second connect is four seconds old and the third two. Whatever becomes of the
    // replaced one, the third must stay open until its own timeout.
    EXPECT_FALSE(third.IsCompleted());
    EXPECT_THAT([&] { Await(third); }, Fails<Timeout>());
}

TEST_P(Connection, ALongBurstOfSendsArrivesWhole) {
    LogIn();
    // A stalled server leaves requests unanswered but still records them, so Received can be
    // counted. The burst is 10 MB, far more than goes out in one write.
    server->stalls = true;
    constexpr int Count = 100;
    for (int i = 0; i < Count; ++i) {
        ServerConnector::SendToGameSvr(
            wire::CS_CreateRole{.name = std::string(100'000, 'a' + i % 26)});
    }
    // Sending must not depend on scaled time, which stands still from here.
    Time::SetTimeScale(0);
    Until([&] { return server->Received<wire::CS_CreateRole>().Count() == Count; });
    // The last message has i = 99, and 99 % 26 = 21 gives 'v', so this also shows that the order
    // was kept.
    EXPECT_EQ(server->Received<wire::CS_CreateRole>().Last()->name, std::string(100'000, 'v'));
}

TEST_P(Connection, ReconnectsWithPausesAndThenGivesUp) {
    LogIn();
    // Refusing has to begin before the drop, or the first new try would succeed. It is lifted
    // during the pause, so the second try gets through.
    server->SetRefusing(true);
    server->Drop();
    Until([&] { return states.Contains(ServerState::WaitForReconnect); });
    server->SetRefusing(false);
    Until([&] { return Connector().IsValid(); });
    EXPECT_EQ(TakeStates(), Format("Connecting Idle WaitForReconnect {0}", Reconnected));

    server->SetRefusing(true);
    server->Drop();
    Until([&] { return giveUps == 1; });
    // Three tries, as GetContinueTryCount says, with a pause after the first and the second; the
    // third failure leads to giving up instead of a pause.
    EXPECT_EQ(TakeStates(),
              "Connecting Idle WaitForReconnect Connecting Idle WaitForReconnect Connecting Idle");
}

// This limit counts reconnects that succeed, unlike the tries within one reconnect. With a maximum
// of 3, the fourth drop goes to Idle without a single Connecting.
TEST_P(Connection, TooManyDropsEndIdle) {
    LogIn();
    for (int drop = 0; drop < 3; ++drop) {
        server->Drop();
        Until([&] { return states.Contains(ServerState::Verified); });
        EXPECT_EQ(TakeStates(), Reconnected);
    }
    server->Drop();
    Until([&] { return giveUps == 1; });
    EXPECT_EQ(TakeStates(), "Idle");
}

TEST_P(Connection, AnUnansweredPingResetsIt) {
    LogIn();
    // The first ping has no earlier round trip to report, so it carries the offline value.
    EXPECT_EQ(server->Received<wire::CS_Ping>()[0]->pingCostTime, PingProcessor::OfflineValue);
    EXPECT_GT(ServerConnector::GameSvrPingProcessor().PingValue(), 0);

    server->withheld.Add(wire::CS_Ping::Type.msgId);
    Until([&] { return states.Contains(ServerState::Verified); });
    // A reset by the client itself passes through Idle first, while a drop by the server goes
    // straight to Connecting.
    EXPECT_EQ(TakeStates(), Format("Idle {0}", Reconnected));

    ServerConnector::Close();
    // Longer than the ping interval and the timeout together, 10 + 5 seconds, so a ping still
    // running after Close would have caused another reconnect by now.
    Wait(20);
    EXPECT_EQ(TakeStates(), "Idle");
    EXPECT_TRUE(server->Sessions().IsEmpty());
}

}  // namespace
}  // namespace r47
