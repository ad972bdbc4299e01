// The stand-in server's clock: what it is told to do later comes with the frames that reach its
// time, in order, to the player's connection of that moment.
#include "tests/net/connection_fixture.h"

namespace r47 {
namespace {

using sandbox::Scheduled;
using sandbox::Session;

// What a player's account remembers of what happened while he was away.
struct Arrivals {
    List<std::string> marches;
};

struct ServerClock : ConnectionFixture {
    ServerClock() {
        // Notes each text with the milliseconds from the start to its delivery, such as
        // "first@1562".
        ServerConnector::MsgDispatcher().onSC_Kickout.Add(
            server, [this](const Ref<wire::SC_Kickout>& message) {
                heard.Add(Format("{0}@{1}", message->text, Time::UnixMilliseconds() - start));
            });
    }

    // The newest connection, looked up at each call, so after a new login it is another session.
    // There must be one.
    Session& Player() { return *server->Sessions().Last(); }

    // Pushes a text, and notes when the server sent it.
    static Action<Session&> Say(std::string text) {
        return Unowned([text](Session& session) { session.Push(wire::SC_Kickout{.text = text}); });
    }

    // Read after the base class has set the manual clock and before the body adds the handler that
    // uses it.
    const std::int64_t start = Time::UnixMilliseconds();
    List<std::string> heard;
};

TEST_F(ServerClock, RunsWhatIsDueInTheOrderOfItsTimesAndOnlyOnceDue) {
    LogIn();
    const std::int64_t loggedIn = Time::UnixMilliseconds() - start;
    Player().After(2, Say("second"));
    Player().After(1, Say("first"));
    Player().After(1, Say("first too"));
    const Ref<Scheduled> cancelled = Player().After(1.5, Say("never"));
    // At takes a point in time in seconds, where After takes a delay; this one is half a second
    // ahead and so overtakes those added before it.
    Player().At(static_cast<double>(Time::UnixMilliseconds() + 500) / 1000, Say("soonest"));
    cancelled->Cancel();
    // Five were added, and the cancelled one leaves the count at once, not when its time comes.
    EXPECT_EQ(server->clock.PendingCount(), 4);

    // 15 frames, or 468.75 ms, which stops just short of the 500 ms of the earliest.
    Wait(0.45F);
    EXPECT_TRUE(heard.IsEmpty());
    Wait(2);
    const List<std::string> texts =
        heard.Select([](const std::string& line) { return Split(line, '@')[0]; });
    // Equal times keep the order in which they were added.
    EXPECT_EQ(texts, List<std::string>({"soonest", "first", "first too", "second"}));
    // Each comes with the first frame after its time, and is delivered at the next.
    for (int i = 0; i < heard.Count(); ++i) {
        const auto delay = ParseInt(Split(heard[i], '@')[1]) - loggedIn;
        const int due = List<int>({500, 1000, 1000, 2000})[i];
        EXPECT_GE(delay, due) << heard[i];
        // Three frames, 93.75 ms, allow for rounding up to a frame and for the delivery; nothing
        // may come early.
        EXPECT_LE(delay, due + 3 * 1000 * FrameSeconds) << heard[i];
    }
    EXPECT_FALSE(cancelled->IsPending());
    EXPECT_EQ(server->clock.PendingCount(), 0);
    EXPECT_FALSE(server->clock.NextDue());
}

TEST_F(ServerClock, AChainOfTicksKeepsItsBeatWhateverTheFrames) {
    LogIn();
    List<std::int64_t> ticks;
    std::function<void(Session&)> tick = [&](Session& session) {
        // While an action runs, the server's clock shows the time it was due, not that of the
        // frame that runs it.
        ticks.Add(session.server->clock.NowMilliseconds());
        if (ticks.Count() < 5) {
            // The next delay counts from that due time. 300 ms are 9.6 frames, so counting from
            // the frames would stretch each step to 10 frames, or 312.5 ms, and the beat would
            // drift.
            session.After(0.3, Unowned([&](Session& next) { tick(next); }));
        }
    };
    const std::int64_t first = Time::UnixMilliseconds() + 300;
    Player().At(static_cast<double>(first) / 1000, Unowned([&](Session& next) { tick(next); }));
    Wait(2);
    EXPECT_EQ(ticks,
              List<std::int64_t>({first, first + 300, first + 600, first + 900, first + 1200}));
}

TEST_F(ServerClock, WhatIsDueForAnAbsentPlayerChangesHisAccountAndReachesHisNextConnection) {
    LogIn();
    const Ref<sandbox::Account> account = Player().account;
    const auto arrive = Unowned([](Session& session) {
        // The state belongs to the account and outlives the connection; IsOpen tells whether the
        // player was there when the action ran.
        session.State<Arrivals>().marches.Add(session.IsOpen() ? "seen" : "away");
        session.Push(wire::SC_Kickout{.text = "arrived"});
    });
    Player().After(1, arrive);
    Player().After(4, arrive);

    // Closed before either action is due. The first runs after 1 second without a player: it
    // changes the account, but its push is lost and not kept for later.
    ServerConnector::Close();
    Wait(2);
    EXPECT_EQ(account->State<Arrivals>().marches, List<std::string>({"away"}));
    EXPECT_TRUE(heard.IsEmpty());

    LogIn();
    // The half second of LogIn and these 3 carry the time past the 4 seconds of the second action,
    // which gets the new session although it was set on the old one.
    Wait(3);
    EXPECT_EQ(account->State<Arrivals>().marches, List<std::string>({"away", "seen"}));
    EXPECT_EQ(heard.Count(), 1);
}

TEST_F(ServerClock, BeforeTheLoginItLapsesWithTheConnection) {
    // The login stays unanswered, so the session has no account that could carry its actions on to
    // a later connection.
    server->stalls = true;
    const Task<ConnectResult> connecting = Connector().StartConnect();
    Until([&] { return !server->Sessions().IsEmpty(); });
    int ran = 0;
    Player().After(1, Unowned([&](Session&) { ++ran; }));
    Player().After(8, Unowned([&](Session&) { ++ran; }));
    Wait(1.5F);
    EXPECT_EQ(ran, 1);
    // The login times out after 5 seconds, before the action set for 8 is due.
    EXPECT_FALSE(Await(connecting).IsSuccess());
    Await(Connector().Close());
    // Goes well past the 8 seconds, to show that the second action was dropped with its connection
    // and not merely late.
    Wait(8);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(server->clock.PendingCount(), 0);
}

TEST_F(ServerClock, AnActionThatFailsIsLoggedAndTheOthersStillRun) {
    LogIn();
    TestLog::ExpectError("sandbox clock: Error: lost on the way");
    // Set first and due at the same time as the other two, so it fails before they have run.
    Player().After(1, Unowned([](Session&) { throw Error("lost on the way"); }));
    Player().After(1, Say("still here"));
    // Set on the server's clock itself, with no session, and pushed through the server instead of
    // through one player's connection.
    server->clock.After(1, Unowned([this] { server->Push(wire::SC_Kickout{.text = "to all"}); }));
    Wait(1.5F);
    EXPECT_EQ(heard.Count(), 2);
}

}  // namespace
}  // namespace r47
