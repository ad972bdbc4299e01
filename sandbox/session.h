// One client's connection to the stand-in game server, as a feature's answers see it.
#pragma once

#include <typeindex>

#include "base/base.h"
#include "net/record.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {

class GameServer;

// What the server remembers of a player; it outlasts connections.
class Account : public Object {
public:
    explicit Account(std::string userId) : userId(std::move(userId)) {}

    // A feature's own record, made on first use. One with a constructor from `const Account&` gets
    // that call, and can so give the sample account more than a new one.
    template <class T>
    T& State() {
        if (!states_.ContainsKey(typeid(T))) {
            if constexpr (std::is_aggregate_v<T>) {
                states_.Add(typeid(T), New<T>());
            } else {
                states_.Add(typeid(T), New<T>(*this));
            }
        }
        return *states_[typeid(T)].template As<T>();
    }

    // A feature's own record if it has been made, without making it.
    template <class T>
    T* Find() {
        return states_.ContainsKey(typeid(T)) ? &*states_[typeid(T)].template As<T>() : nullptr;
    }

    // The sample account, which owns a developed city.
    bool IsDemo() const { return userId == "demo"; }
    // The sample lord of rank who is in no guild; beyond his lord he starts as a new account does.
    bool IsWanderer() const { return userId == "wanderer"; }

    const std::string userId;
    bool hasRole = IsDemo() || IsWanderer();
    // Its place in the order in which the server came to know its accounts, from 0.
    int number = 0;
    // The language that its client last logged in with, by its place in a row of the client's
    // language file: English until then.
    int language = 1;
    // The server that knows it, whose map and lords its records may read as they are made.
    Handle<GameServer> server;

private:
    Dict<std::type_index, Ref<Object>> states_;
};

// States of an SC_OperState.
constexpr int Accepted = 1;
constexpr int Refused = 0;

class Session : public Object {
public:
    virtual void PushBytes(std::string bytes) = 0;
    virtual void Close() = 0;
    // False from Close on, and once the client has gone.
    virtual bool IsOpen() const = 0;

    // As a frame, unless it is longer than the client takes: then an error in the log names it.
    void Push(MessageView message);
    // Answers the request in hand with an SC_OperState. Changes are pushed before it.
    void ReplyState(int state = Accepted);

    // Runs every feature's R47_SANDBOX_ON_ENTER.
    void EnterGame();

    template <class T>
    T& State() {
        return account->State<T>();
    }

    // Runs `action` at that Unix time of the server's clock, or that many seconds from its now
    // (see ServerClock), with the session that the account has then: the player's connection, or
    // while he is away one that pushes nowhere, so that what the action changes in the account's
    // state changes all the same. Before the login it belongs to this connection, and lapses with
    // it. Cancel the result to call it off.
    //
    //     march.arrival = session.After(march.seconds, Unowned([id = march.id](Session& session) {
    //         session.Push(session.State<Marches>().Arrive(id));
    //     }));
    Ref<Scheduled> At(double unixSeconds, Action<Session&> action);
    Ref<Scheduled> After(double seconds, Action<Session&> action);

    Handle<GameServer> server;
    // Null until the login.
    Ref<Account> account;
    MsgId requestId = NoMsgId;

private:
    Action<> Later(Action<Session&> action);
};

// The calendar; a server's ServerClock reads it too.
std::int64_t NowMilliseconds();
int NowSeconds();

using Answer = void (*)(Session&, const AnyMessage&);
using Greeting = void (*)(Session&);
// Credits what the store says the player has paid for.
using PurchaseCredit = void (*)(Session&, int productId);

bool AddAnswer(MsgId requestId, Answer answer);
bool AddGreeting(int order, Greeting greeting);
// What runs after every answer and every timed action, as a server recounts what they may have
// changed.
bool AddFollowUp(Greeting followUp);
void RunFollowUps(Session& session);
bool SetPurchaseCredit(PurchaseCredit credit);
PurchaseCredit FindPurchaseCredit();
Answer FindAnswer(MsgId requestId);

}  // namespace r47::sandbox

// `R47_SANDBOX_ANSWER(CS_Ping) { session.Push(wire::SC_Ping{.clientSendTime = request.sendTime});
// }`
#define R47_SANDBOX_ANSWER(Message)                                                     \
    static void Answer##Message(::r47::sandbox::Session&, const ::r47::wire::Message&); \
    [[maybe_unused]] static const bool Message##IsAnswered = ::r47::sandbox::AddAnswer( \
        ::r47::wire::Message::Type.msgId,                                               \
        [](::r47::sandbox::Session& session, const ::r47::AnyMessage& request) {        \
            Answer##Message(session, *request.As<::r47::wire::Message>());              \
        });                                                                             \
    static void Answer##Message([[maybe_unused]] ::r47::sandbox::Session& session,      \
                                [[maybe_unused]] const ::r47::wire::Message& request)

// What a feature pushes to a player who enters the game; lower orders come first.
#define R47_SANDBOX_ON_ENTER(order)                                 \
    static void R47_JOIN(Greet, order)(::r47::sandbox::Session&);   \
    [[maybe_unused]] static const bool R47_JOIN(greets, order) =    \
        ::r47::sandbox::AddGreeting(order, R47_JOIN(Greet, order)); \
    static void R47_JOIN(Greet, order)(::r47::sandbox::Session & session)

// What a feature recounts after each answer to any request and each timed action, before as after
// the player entered.
#define R47_SANDBOX_AFTER_ANSWER                                                          \
    static void FollowUp(::r47::sandbox::Session&);                                       \
    [[maybe_unused]] static const bool followsUp = ::r47::sandbox::AddFollowUp(FollowUp); \
    static void FollowUp([[maybe_unused]] ::r47::sandbox::Session& session)

// How the game server credits a product that the store has been paid for; one feature gives it.
#define R47_SANDBOX_ON_PURCHASE                                                   \
    static void CreditPurchase(::r47::sandbox::Session&, int);                    \
    [[maybe_unused]] static const bool purchaseIsCredited =                       \
        ::r47::sandbox::SetPurchaseCredit(CreditPurchase);                        \
    static void CreditPurchase([[maybe_unused]] ::r47::sandbox::Session& session, \
                               [[maybe_unused]] int productId)
