// The chat-report client: its frames, and a session with the stand-in server over loopback, stepped
// tick by tick on the test's thread, as its own thread would step it; and once on that thread.
#include <chrono>
#include <thread>

#include "net/codec.h"
#include "net/im/im_sdk.h"
#include "sandbox/chat_report_server.h"
#include "tests/support/test.h"

namespace r47::im {
namespace {

using sandbox::ChatReportServer;

// Puts the highest byte first: 1000 becomes 00 00 03 E8. The string is built from four separate
// characters, so zero bytes stay in it, where a C string would end at the first.
std::string BigEndian4(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

TEST(ChatReportFrames, AQueueFillsAndEmptiesItsChunksAndKeepsThemForReuse) {
    CircularBuffer queue;
    // A chunk filled to the last byte leaves LastIndex at ChunkSize, not at 0. The next byte is
    // the one that opens a new chunk, which is why LastIndex is 1 after "b".
    queue.Write(std::string(CircularBuffer::ChunkSize, 'a'));
    EXPECT_EQ(queue.Length(), CircularBuffer::ChunkSize);
    EXPECT_EQ(queue.LastIndex, CircularBuffer::ChunkSize);
    queue.Write("b");
    EXPECT_EQ(queue.Length(), CircularBuffer::ChunkSize + 1);
    EXPECT_EQ(queue.LastIndex, 1);

    std::string read;
    queue.Read(read, CircularBuffer::ChunkSize + 1);
    EXPECT_EQ(read, std::string(CircularBuffer::ChunkSize, 'a') + "b");
    EXPECT_EQ(queue.Length(), 0);
    std::array<char, 8> few{};
    queue.Write("xyz");
    // Offset 2 and count 6 just fit the eight characters. Three bytes are waiting, so 3 is
    // returned and the text starts at index 2.
    EXPECT_EQ(queue.Read(few, 2, 6), 3);
    EXPECT_EQ(std::string(few.data() + 2, 3), "xyz");
    // Offset 4 and count 6 would reach index 10 of an array of 8. The range is refused even though
    // the queue is empty and nothing would be copied.
    EXPECT_THAT([&] { queue.Read(few, 4, 6); }, Fails<FrameError>("bufferList length < coutn"));
}

TEST(ChatReportFrames, TheParserCutsFramesWhateverTheirBytesArriveIn) {
    CircularBuffer queue;
    PacketParser parser(Packet::PacketSizeLength4, queue);
    // The length 8 counts what follows it: two bytes of opcode, the four-byte 101 and the two of
    // "ok". The whole frame is 12 bytes.
    const std::string frame = BigEndian4(8) + "\x03\xE8" + BigEndian4(101) + "ok";
    // Three bytes of the length are not yet a frame, and nothing of them is taken.
    queue.Write(frame.substr(0, 3));
    EXPECT_FALSE(parser.Parse());
    EXPECT_EQ(queue.Length(), 3);
    // These five bytes complete the length and bring four of the eight body bytes, so the parser
    // now knows the size but still has to wait.
    queue.Write(frame.substr(3, 5));
    EXPECT_FALSE(parser.Parse());
    queue.Write(frame.substr(8));
    EXPECT_TRUE(parser.Parse());
    EXPECT_TRUE(parser.Parse());  // Not taken yet: nothing more is read.
    // The packet comes without its length prefix. Taking it frees the parser to look for the next
    // frame, and the queue holds none.
    EXPECT_EQ(parser.GetPacket(), frame.substr(4));
    EXPECT_FALSE(parser.Parse());

    // Across a chunk's end, and the shortest frame, of an opcode alone.
    queue.Write(std::string(CircularBuffer::ChunkSize - 2, 'z'));
    std::string skip;
    queue.Read(skip, CircularBuffer::ChunkSize - 2);
    // The explicit size 2 keeps the leading zero byte, which would otherwise end the literal at
    // once. Both frames arrive in one write, and each Parse call yields one of them.
    queue.Write(BigEndian4(2) + std::string("\x00\x04", 2) + frame);
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(parser.GetPacket(), std::string("\x00\x04", 2));
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(parser.GetPacket(), frame.substr(4));
}

// A body must hold at least the two bytes of an opcode and at most 0xFFFF0, which is 1048560. The
// value 0x80000000 would be negative as a signed 32-bit number and is refused like the others.
TEST(ChatReportFrames, LengthsOutsideTheirLimitsAreRefused) {
    const std::pair<std::uint32_t, bool> cases[] = {
        {0, false}, {1, false}, {2, true}, {0xFFFF0, true}, {0xFFFF1, false}, {0x80000000, false}};
    for (const auto& [length, accepted] : cases) {
        CircularBuffer queue;
        PacketParser parser(Packet::PacketSizeLength4, queue);
        queue.Write(BigEndian4(length));
        if (accepted) {
            // An accepted length gives false because no body has arrived. The refusals likewise
            // rest on the length alone, before any body is waited for.
            EXPECT_FALSE(parser.Parse()) << length;
        } else {
            EXPECT_THAT([&] { parser.Parse(); }, Fails<FrameError>("recv packet size error"))
                << length;
        }
    }
    CircularBuffer out;
    WriteFrame(Packet::PacketSizeLength4, std::string(0xFFFF0, 'x'), out);
    EXPECT_EQ(out.Length(), 4 + 0xFFFF0);
    EXPECT_THAT([&] { WriteFrame(Packet::PacketSizeLength4, std::string(0xFFFF1, 'x'), out); },
                Fails<FrameError>("send packet too large: 1048561"));
    // The size is checked before anything is written. A length left in the queue without its body
    // would make the reader take the next frame for that body.
    EXPECT_EQ(out.Length(), 4 + 0xFFFF0);
    EXPECT_THAT([&] { WriteFrame(3, "x", out); }, Fails<FrameError>("packet size must be 2 or 4!"));
}

TEST(ChatReportFrames, AddressesSplitAtTheirLastColon) {
    const IPEndPoint endpoint = NetworkHelper::ToIPEndPoint("127.0.0.1:9000");
    EXPECT_EQ(endpoint.address, "127.0.0.1");
    EXPECT_EQ(endpoint.port, 9000);
    // A split at the first colon would leave an empty address here; the last one gives "::1" and
    // port 9001.
    EXPECT_EQ(NetworkHelper::ToIPEndPoint("::1:9001").address, "::1");
    EXPECT_THAT([] { NetworkHelper::ToIPEndPoint("127.0.0.1"); }, Fails<FormatError>());
    // Names under .invalid are reserved and do not resolve, so the failure does not hang on the
    // network the test runs in.
    EXPECT_THAT([] { NetworkHelper::ToIPEndPoint("no-such-host.invalid:9000"); },
                Fails<FormatError>("gives no address"));
}

// A client stepped by the test, beside a stand-in server on its own thread.
struct ChatReport : testing::Test {
    ChatReport() {
        // Stepping is chosen before any sign-in. The handlers then run inside Step on the test's
        // thread, so the lists they fill need no lock.
        sdk.SetStepped(true);
        sdk.SetHandler([this](IMMsgHandler& handlers) {
            handlers.LoginResponse =
                [this](CodeEnum code, const std::string&,
                       const std::optional<Dict<std::string, std::int64_t>>& counts) {
                    logins.Add(code);
                    loginCounts = counts;
                };
            handlers.JoinChannelResponse =
                [this](CodeEnum code, const std::string&,
                       const std::optional<List<Ref<ChannelInfo>>>& channels) {
                    // An answer without a list is recorded as -1, which keeps it apart from an
                    // empty list, recorded as 0.
                    joins.Add(channels ? channels->Count() : -1);
                    joinCodes.Add(code);
                };
            handlers.SendMsgResponse = [this](CodeEnum code, const std::string&) {
                sent.Add(code);
            };
            handlers.Disconnection = [this] { ++disconnections; };
        });
    }

    // The client is a singleton and its handlers point into this fixture. A destructor's body runs
    // before the members go, so the session ends while the server and the lists still exist.
    ~ChatReport() override { sdk.Dispose(); }

    void LogIn(const std::string& token = "token-7") {
        sdk.SendLoginRequest("client", "uid-1", token, "desktop", "Android", "77", "3", {}, {},
                             server->Address());
    }

    // Ticks until the condition holds; a few seconds of the wall clock at most, for loopback.
    void StepUntil(const std::function<bool()>& holds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!holds()) {
            // A failed ASSERT returns from this helper and not from the test, which carries on
            // with the failure recorded.
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited too long";
            // Each pass moves the client's clock by 0.01, however little wall time it took. A long
            // wait therefore uses up client time, which matters to tests that count seconds.
            sdk.Step(0.01);
        }
    }

    // Waits, without a tick, for the stand-in server to have read what was sent.
    void AwaitServer(const std::function<bool()>& holds) {
        // The client's clock stands still here, so waiting cannot bring a heartbeat or a deadline
        // nearer. The sleep leaves the processor to the server's thread.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!holds()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited too long";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Ticks for so many seconds of the client's clock.
    void StepFor(double seconds) {
        // Whole ticks are run, and a remainder shorter than one is dropped.
        for (int ticks = static_cast<int>(seconds / IMSDK::TickSeconds); ticks > 0; --ticks) {
            sdk.Step();
        }
    }

    template <Record T>
    int Count() const {
        // Counts what the server has read so far. That can lag behind what the client has sent, so
        // checks for an arrival poll it.
        return server->Messages<T>().Count();
    }

    static Ref<ChannelInfo> World() {
        return New<ChannelInfo>(ChannelInfo{.channelId = "world-3", .description = "server chat"});
    }

    IMSDK& sdk = IMSDK::Instance();
    // Each test gets a server of its own, so message counts start at zero although the client is
    // shared.
    Ref<ChatReportServer> server = New<ChatReportServer>();
    List<CodeEnum> logins;
    std::optional<Dict<std::string, std::int64_t>> loginCounts;
    List<int> joins;
    List<CodeEnum> joinCodes;
    List<CodeEnum> sent;
    int disconnections = 0;
};

TEST_F(ChatReport, SignsInOnceConnectedWithTheFirstSerialAndHidesTheToken) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    EXPECT_TRUE(sdk.IsConnected());
    EXPECT_THAT(logins, testing::ElementsAre(CodeEnum::Success));
    ASSERT_TRUE(loginCounts);
    // The fallback -1 tells a missing "unread" entry from one that is really 0.
    EXPECT_EQ(loginCounts->GetOr("unread", -1), 0);
    const List<ChatReportServer::Received> messages = server->Messages();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages[0].serial, 101);
    // The server received the token in full, so its absence from the Info log below is the log's
    // doing and not the request's.
    EXPECT_EQ(messages[0].message.As<LoginRequest>()->token, "token-7");
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "Send IMModel.LoginRequest"));
    EXPECT_FALSE(TestLog::Has(LogLevel::Info, "token-7"));
}

TEST_F(ChatReport, ALineIsMarkedAsACopyForTheRecordOnlyInReportMode) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    sdk.chatMode = ChatMode::Report;
    sdk.SendSendMsgRequest("world-3", "Onward", "", MsgType::GroupInner);
    // The mode changes with no tick between the two sends. The first line still arrives marked, so
    // the mark is taken when the request is made and not when it leaves.
    sdk.chatMode = ChatMode::Normal;
    sdk.SendSendMsgRequest("world-3", "Hold", "", MsgType::GroupInner);
    StepUntil([&] { return sent.Count() == 2; });
    const List<Ref<SendMsgRequest>> lines = server->Messages<SendMsgRequest>();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_TRUE(lines[0]->justReported);
    EXPECT_EQ(lines[0]->content, "Onward");
    EXPECT_FALSE(lines[1]->justReported);
    EXPECT_THAT(sent, testing::ElementsAre(CodeEnum::Success, CodeEnum::Success));
}

TEST_F(ChatReport, AnAnswerIsReadAfreshAndNotFilledFromTheOneBefore) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    sdk.SendJoinChannelRequest({World()});
    StepUntil([&] { return !joins.IsEmpty(); });
    // A bare answer, with no list and the result that is not written: not the answer before.
    server->SetAnswer(CommonResp{});
    sdk.SendJoinChannelRequest({World()});
    StepUntil([&] { return joins.Count() == 2; });
    // The first answer listed one channel with Success. Had the second been read over it without
    // clearing, it would have shown 1 and Success again instead of -1 and UnknownError.
    EXPECT_THAT(joins, testing::ElementsAre(1, -1));
    EXPECT_THAT(joinCodes, testing::ElementsAre(CodeEnum::Success, CodeEnum::UnknownError));
    // A payload of another type fails the answer, and with it the connection.
    TestLog::ExpectError("the answer holds IMModel.LoginResponse");
    server->SetAnswer(
        CommonResp{.code = CodeEnum::Success,
                   .data = New<Any>(Any{.type_url = "type.googleapis.com/IMModel.LoginResponse"})});
    sdk.SendJoinChannelRequest({World()});
    StepUntil([&] { return disconnections == 1; });
    // The mismatched answer is not handed to the join handler, even though its code says Success.
    EXPECT_EQ(joins.Count(), 2);
}

TEST_F(ChatReport, AfterALostLinkItConnectsAgainAndRejoinsEachChannelOnce) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    sdk.SendJoinChannelRequest({World()});
    // Joining the same channel twice gives two answers, yet the sign-in after the loss must name
    // the channel once.
    sdk.SendJoinChannelRequest({World()});
    StepUntil([&] { return joins.Count() == 2; });

    TestLog::ExpectError("chat report connection lost");
    server->HangUp();
    StepUntil([&] { return !sdk.IsConnected(); });
    // One attempt every three seconds of its clock, the first three seconds after the loss.
    StepFor(2.5);
    EXPECT_EQ(Count<LoginRequest>(), 1);
    StepUntil([&] { return logins.Count() == 2; });
    EXPECT_TRUE(sdk.IsConnected());
    const Ref<LoginRequest> again = server->Messages<LoginRequest>().Last();
    ASSERT_EQ(again->channelIds.Count(), 1);
    EXPECT_EQ(again->channelIds[0]->channelId, "world-3");
}

TEST_F(ChatReport, TheHeartbeatComesAfterThirtyQuietSecondsAndSilenceCountsAsALoss) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    // After 29 quiet seconds nothing is due; two more pass the thirty and bring one heartbeat.
    StepFor(29);
    EXPECT_EQ(Count<HeartRequest>(), 0);
    StepFor(2);
    StepUntil([&] { return Count<HeartRequest>() == 1; });
    StepUntil([&] { return !sdk.Session()->Heartbeat().isBeginOvertime; });  // Answered.

    // A server that answers nothing: lost 120 seconds after the first send it left unanswered.
    server->SetSilent(true);
    StepFor(29.5);
    StepUntil([&] { return Count<HeartRequest>() == 2; });
    // Counted from the second heartbeat, the first to go unanswered, 118 seconds stay short of the
    // 120. Further heartbeats fall due at about 30, 60 and 90 seconds, which makes five in all.
    StepFor(118);
    ASSERT_TRUE(sdk.Session());
    sdk.Step(0.01);
    // Heartbeats go on, and do not move the deadline.
    AwaitServer([&] { return Count<HeartRequest>() == 5; });
    EXPECT_FALSE(sdk.Session()->Heartbeat().isOvertime);
    // Three more seconds bring the wait to about 121, past the deadline.
    StepFor(3);
    EXPECT_TRUE(sdk.Session()->Heartbeat().isOvertime);
    server->SetSilent(false);
    // The server answers again, and 3.1 seconds cover the three-second pause before an attempt to
    // connect.
    StepFor(3.1);
    StepUntil([&] { return Count<LoginRequest>() == 2; });
}

TEST_F(ChatReport, SigningInElsewhereClosesTheConnectionForGood) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    server->Push(static_cast<int>(Command::Disconnect),
                 CloseConnectNotice{.type = DisconnectType::OtherLogin});
    StepUntil([&] { return disconnections == 1; });
    EXPECT_FALSE(sdk.IsConnected());
    sdk.SendSendMsgRequest("world-3", "lost", "", MsgType::GroupInner);
    // Ten seconds would have room for three attempts to connect. None is made, and the line sent
    // after the close is dropped instead of being kept for later.
    StepFor(10);
    EXPECT_EQ(Count<SendMsgRequest>(), 0);
    EXPECT_EQ(Count<LoginRequest>(), 1);
}

TEST_F(ChatReport, AFrameOfNoKnownMessageClosesTheConnection) {
    LogIn();
    StepUntil([&] { return !logins.IsEmpty(); });
    TestLog::ExpectError("opcode: 77");
    // The body is a valid heartbeat, so the opcode alone is what the client cannot accept.
    server->Push(77, HeartRequest{});
    StepUntil([&] { return disconnections == 1; });
    EXPECT_FALSE(sdk.IsConnected());
}

TEST_F(ChatReport, AServerThatGivesNoAddressLeavesTheClientUnconnected) {
    TestLog::ExpectError("gives no address");
    sdk.SendLoginRequest("client", "uid-1", "token", "desktop", "Android", "77", "3", {}, {},
                         "no-such-host.invalid:9000");
    // The failure reaches the caller as a logged error, not an exception, and no session is left
    // behind after five seconds of ticks.
    StepFor(5);
    EXPECT_FALSE(sdk.IsConnected());
    EXPECT_EQ(sdk.Session(), nullptr);
}

TEST(ChatReportThread, SignsInAndReportsALineFromItsOwnThread) {
    const Ref<ChatReportServer> server = New<ChatReportServer>();
    IMSDK& sdk = IMSDK::Instance();
    // Atomic because the handler raises it while the test's thread, which does no stepping here,
    // reads it in the loop below.
    std::atomic<int> answers = 0;
    sdk.SetHandler([&](IMMsgHandler& handlers) {
        handlers.LoginResponse = [&](CodeEnum, const std::string&, const auto&) { ++answers; };
    });
    sdk.chatMode = ChatMode::Report;
    sdk.SendLoginRequest("client", "uid-1", "token", "desktop", "Android", "77", "3", {}, {},
                         server->Address());
    // One deadline serves both waits. Running out of time ends a loop quietly, and the ASSERT
    // after it reports the failure.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers.load() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(answers.load(), 1);
    EXPECT_TRUE(sdk.IsConnected());
    sdk.SendSendMsgRequest("world-3", "From the main thread", "", MsgType::GroupInner);
    while (server->Messages<SendMsgRequest>().IsEmpty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const List<Ref<SendMsgRequest>> lines = server->Messages<SendMsgRequest>();
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_TRUE(lines[0]->justReported);
    sdk.Dispose();
    EXPECT_FALSE(sdk.IsConnected());
}

}  // namespace
}  // namespace r47::im
