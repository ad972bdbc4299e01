/*
 * Follows requests that wait for a reply to each of their ends: answered, timed out, not sendable,
 * or superseded by a newer request for the same reply. The fixture logs in and makes the server
 * withhold its answer to CS_CreateRole, so a test decides itself when to push SC_OperState. The
 * changes of the waiting state, the timeouts and the marks of the tests' own handlers go into one
 * trace, which shows their order.
 */
#include "net/wire/worldmap.h"
#include "tests/net/connection_fixture.h"

namespace r47 {
namespace {

using Outcome = MessageAwaitRequest<wire::SC_OperState>;

struct Requests : ConnectionFixture {
    Requests() {
        // The login comes before the handlers are added, so its own waiting does not enter the
        // trace.
        LogIn();
        server->withheld.Add(wire::CS_CreateRole::Type.msgId);
        Sender().OnWaitingState.Add(server, [this](bool waiting) { trace.Add(ToString(waiting)); });
        Sender().OnMsgTimeout.Add(server, [this] { trace.Add("timeout"); });
    }

    static MessageProcessor& Sender() { return ServerConnector::GameSvrMsgSender(); }

    // Each call asks with the same pair of ids, 2009 for the request and 1009 for the reply, so a
    // second call supersedes a first that still waits.
    static Task<Outcome> Ask() {
        return ServerConnector::SendToGameSvr(wire::CS_CreateRole{})
            .WithAwaiter<wire::SC_OperState>(true);
    }

    List<std::string> trace;
};

// Runs the next step as soon as the request ends, well or badly, because a failure comes as an
// Outcome and is not thrown. Both parameters are taken by value, so they live on in the coroutine
// after the call has returned.
Task<> AskThen(Task<Outcome> request, Action<> next) {
    co_await request;
    next();
}

TEST_F(Requests, AReplyReachesBothDispatchersAndThenTheCallerDespiteErrors) {
    TestLog::ExpectError("SC_OperState: Error: clumsy");
    auto& first = ServerConnector::MsgDispatcher().onSC_OperState;
    first.Add(server, [&] { trace.Add("private"); });
    // An error ends the round of this dispatcher, so the handler after it is skipped, but the
    // shared dispatcher and the waiting caller still get the message.
    first.Add(server, [] { throw Error("clumsy"); });
    first.Add(server, [&] { trace.Add("never"); });
    ServerConnector::SharedMsgDispatcher().onSC_OperState.Add(server, [&] { trace.Add("shared"); });

    const Task<Outcome> request = Ask();
    AskThen(request, {server, [&] { trace.Add("caller"); }});
    server->Push(wire::SC_OperState{.state = 1});
    EXPECT_EQ(Await(request).Result->state, 1);
    // Waiting ends after the caller has run, not when the reply arrives.
    EXPECT_EQ(Join(" ", trace), "True private shared caller False");
}

TEST_F(Requests, AFailureFreesTheCallerUnlessItOrAnOverrideAsksToGoOn) {
    const auto silent = Request<wire::SC_OperState>(wire::CS_CreateRole{});
    // By default a failed request never resumes its caller; the task is abandoned. With GiveNull
    // the caller goes on with null.
    Until([&] { return silent.IsAbandoned(); });
    EXPECT_EQ(Join(" ", trace), "True timeout False");
    EXPECT_FALSE(Await(Request<wire::SC_OperState>(wire::CS_CreateRole{}, OnFailure::GiveNull)));

    TestLog::ExpectError("override info failed");
    // The key is the request's id and the reply's id. It makes the plain request below return
    // null, as GiveNull does, in spite of the space and the capitals.
    Sender().LoadMsgAwaitExceptionOverride("2009:1009= TRUE,");
    EXPECT_FALSE(Await(Request<wire::SC_OperState>(wire::CS_CreateRole{})));
}

TEST_F(Requests, ASendThatCannotGoOutFailsAtOnce) {
    const auto unregistered = Sender().Send(wire::MapFavoriteData{}, true).WithAwaiter(1009, true);
    // The result is read without running a frame: a message without an id fails inside the call.
    EXPECT_FALSE(unregistered.Result().IsSuccess());

    ServerConnector::Close();
    EXPECT_EQ(MessageOf(Ask().Result().Exception), "CS_CreateRole send failed!");
    // A send that fails at once never begins to wait, so neither a waiting state nor a timeout is
    // told.
    EXPECT_TRUE(trace.IsEmpty());
}

TEST_F(Requests, ASupersededCallerThatSendsAtOnceLeavesTheNewRequestAlone) {
    const Task<Outcome> older = Ask();
    // This runs inside the next Ask, when the older request is put aside. The nested send fails,
    // and its failure must not end the request that is just being made.
    AskThen(older, [] { Sender().Send(wire::MapFavoriteData{}, true); });
    const Task<Outcome> newer = Ask();
    EXPECT_THAT(older.Result().ToString(), testing::HasSubstr("OperationOverride"));
    // The older wait ends before the newer begins.
    EXPECT_EQ(Join(" ", trace), "True False True");

    server->Push(wire::SC_OperState{});
    EXPECT_TRUE(Await(newer).IsSuccess());
    EXPECT_EQ(newer.Result().OverrideId(), "2009:1009");
}

TEST_F(Requests, ACallerThatAsksAgainWhenSupersededMakesTheNewestWait) {
    Task<Outcome> again;
    const Task<Outcome> older = Ask();
    // The nested Ask runs while the outer one is still replacing the older request, so the outer
    // request is itself superseded, and the reply goes to the one made inside.
    AskThen(older, {server, [&] { again = Ask(); }});
    const Task<Outcome> newer = Ask();
    EXPECT_THAT(newer.Result().ToString(), testing::HasSubstr("OperationOverride"));
    server->Push(wire::SC_OperState{.state = 2});
    EXPECT_EQ(Await(again).Result->state, 2);
}

TEST_F(Requests, OneTimeOutDoesNotTakeANewerWaitWithIt) {
    Ref<Object> window = New<Object>();
    // The window owns this wait. Once it is gone, the reply that is pushed must not complete the
    // request.
    const auto closed =
        Request<wire::SC_OperState>(wire::CS_CreateRole{}, OnFailure::GiveNull, window);
    window = nullptr;
    server->Push(wire::SC_OperState{});
    Wait(3);
    EXPECT_FALSE(closed.IsCompleted());

    // The first request has used 3 of its 5 seconds, so its time runs out 2 seconds into the newer
    // wait, which must still be there to take the reply.
    const Task<Outcome> newer = Ask();
    EXPECT_FALSE(Await(closed));
    server->Push(wire::SC_OperState{});
    EXPECT_TRUE(Await(newer).IsSuccess());
}

TEST_F(Requests, TheSandboxComplainsOfOneThatItCannotAnswer) {
    TestLog::ExpectError("there is no answer to 2007");
    ServerConnector::SendToGameSvr(wire::CS_GameJoin{});
    // The login is already in the list, so Last() has something to look at from the first check
    // on.
    Until([&] { return server->received.Last().Is<wire::CS_GameJoin>(); });
}

}  // namespace
}  // namespace r47
