// The stand-in for the game server, on a loopback port or in the client's process. It has no
// thread: whoever runs it polls it.
#pragma once

#include <mutex>

#include "sandbox/session.h"

namespace r47::sandbox {

class GameServer : public Object {
public:
    // With port 0 the system picks one.
    static Ref<GameServer> Start(int port = 0);
    // Reached by the links of this process to 127.0.0.1 and its port (see InProcessLinks), and
    // stepped by its polls alone, so that a run on the manual clock repeats exactly.
    static Ref<GameServer> StartInProcess();

    virtual int Port() const = 0;

    // Deals with all that is ready, after waiting up to `seconds` for something to be: first what
    // is due on its clock, then what the clients have sent.
    virtual void Poll(double seconds = 0) = 0;

    // While it refuses, new connections fail at once; those that stand go on.
    virtual void SetRefusing(bool refusing) = 0;

    // While it stalls, requests are recorded but not answered.
    bool stalls = false;
    // The same for some requests only.
    HashSet<MsgId> withheld;
    // Above 0, each poll writes at most this many bytes to a client.
    int splitSize = 0;
    // Each timetable that leads to a scene of its own begins where that scene opens, for a run
    // that cannot wait for it: the invasion in its counter-attack.
    bool scenesAtOnce = false;
    // Tried before a feature's own answer; true when it has dealt with the request.
    Callback<bool(Session&, AnyMessage)> intercept;
    // Whether a user id and a token go together. Without it every login is let in.
    Callback<bool(std::string, std::string)> checkToken;

    // Every request so far, oldest first.
    List<AnyMessage> received;

    template <Record T>
    List<Ref<T>> Received() const {
        return received.Where([](const AnyMessage& message) { return message.Is<T>(); })
            .Select([](const AnyMessage& message) { return message.As<T>(); });
    }

    const List<Ref<Session>>& Sessions() const { return sessions_; }
    // These three reach every connected client.
    void Push(MessageView message);
    void PushBytes(const std::string& bytes);
    void Drop();

    // Made on first use.
    Ref<Account> AccountOf(const std::string& userId);
    // Every account that it knows, in the order in which it came to know them.
    List<Ref<Account>> Accounts() const;

    // What the server keeps for all its accounts at once, such as the arena's ladder: a record of a
    // feature's, made on first use, as an account's are.
    template <class T>
    T& Shared() {
        return shared_.State<T>();
    }

    // The account's open connection, the latest if several; else one that pushes nowhere.
    Ref<Session> SessionOf(const Ref<Account>& account);

    // What is due runs at the start of each poll, before the requests that have come in.
    ServerClock clock;

    // The store's word that the player has paid for a product, from any thread. The purchase is
    // credited at the next poll, before what is due.
    void TakePayment(std::string userId, int productId);

protected:
    void CreditPayments();

    // A request without an answer is an error in the log.
    void OnPacket(Session& session, std::string_view packet);

    List<Ref<Session>> sessions_;

private:
    Dict<std::string, Ref<Account>> accounts_;
    // Not among the accounts: it holds the records of Shared.
    Account shared_{""};
    std::mutex paymentsMutex_;
    List<std::pair<std::string, int>> payments_;
};

}  // namespace r47::sandbox
