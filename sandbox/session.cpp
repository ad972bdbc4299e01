/*
 * Carries messages from features to one client and holds the tables in which features register
 * their handlers. The macros of the header fill these tables during static initialisation;
 * afterwards a request's handler is found with FindAnswer, and EnterGame walks the greetings.
 * Timed actions go through the server's clock, wrapped by Later, which picks the session to run
 * them with and then runs the follow-ups.
 */
#include "sandbox/session.h"

#include "engine/scene/time.h"
#include "net/frame.h"
#include "net/wire/common.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

Dict<MsgId, Answer>& Answers() {
    // A static inside a function is made on first use, so registrations from other source files
    // work whatever order their initialisers run in. The three tables below rely on the same.
    static Dict<MsgId, Answer> answers;
    return answers;
}

List<std::pair<int, Greeting>>& Greetings() {
    static List<std::pair<int, Greeting>> greetings;
    return greetings;
}

List<Greeting>& FollowUps() {
    static List<Greeting> followUps;
    return followUps;
}

PurchaseCredit& Credit() {
    static PurchaseCredit credit = nullptr;
    return credit;
}

}  // namespace

// A frame longer than the client's buffer would end its connection, and end it again at each
// sign-in that sends it: such a message is not sent, and says so.
void Session::Push(MessageView message) {
    std::string frame = MakeFrame(message.Type().msgId, message);
    // A frame of exactly MaxBufferSize bytes is still sent.
    if (std::ssize(frame) > MaxBufferSize) {
        Log::Error(
            "The game server sends no {0} ({1}): its frame of {2} bytes is longer than the "
            "client's {3}",
            message.Type().name, message.Type().msgId, frame.size(), MaxBufferSize);
        return;
    }
    PushBytes(std::move(frame));
}

void Session::ReplyState(int state) {
    // Carries the id of the request in hand, so requestId must be set before a handler replies.
    Push(wire::SC_OperState{.msgId = requestId, .state = state});
}

Ref<Scheduled> Session::At(double unixSeconds, Action<Session&> action) {
    return server->clock.At(std::llround(unixSeconds * 1000), Later(std::move(action)));
}

Ref<Scheduled> Session::After(double seconds, Action<Session&> action) {
    return server->clock.After(seconds, Later(std::move(action)));
}

Action<> Session::Later(Action<Session&> action) {
    // Decided when the action is scheduled, not when it runs: one made before the login stays with
    // this connection even if an account is set later.
    if (!account) {
        return {this, [this, action] {
                    if (IsOpen()) {
                        action(*this);
                        RunFollowUps(*this);
                    }
                }};
    }
    return {server, [server = server.Get(), account = account, action] {
                // Looked up when the action runs, since the player may have reconnected or left by
                // then.
                const Ref<Session> session = server->SessionOf(account);
                action(*session);
                RunFollowUps(*session);
            }};
}

void Session::EnterGame() {
    for (const auto& [order, greeting] : Greetings()) {
        greeting(*this);
    }
}

// Inside a timed action that runs late this is past the due time, which
// ServerClock::NowMilliseconds would give instead.
std::int64_t NowMilliseconds() { return Time::UnixMilliseconds(); }

int NowSeconds() { return static_cast<int>(NowMilliseconds() / 1000); }

bool AddAnswer(MsgId requestId, Answer answer) {
    // The result is true merely so that the macro can register by initialising a static constant;
    // the same holds for the other registering functions.
    Answers().Add(requestId, answer);
    return true;
}

bool AddGreeting(int order, Greeting greeting) {
    Greetings().Add({order, greeting});
    Greetings().SortBy([](const auto& entry) { return entry.first; });
    return true;
}

bool AddFollowUp(Greeting followUp) {
    FollowUps().Add(followUp);
    return true;
}

void RunFollowUps(Session& session) {
    for (const Greeting followUp : FollowUps()) {
        followUp(session);
    }
}

bool SetPurchaseCredit(PurchaseCredit credit) {
    // There is a single place for this, so a later registration replaces an earlier one.
    Credit() = credit;
    return true;
}

PurchaseCredit FindPurchaseCredit() { return Credit(); }

Answer FindAnswer(MsgId requestId) { return Answers().GetOr(requestId); }

}  // namespace r47::sandbox
