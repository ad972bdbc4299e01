/*
 * Keeps the open sessions and the known accounts, and carries each request from raw bytes to its
 * answer. A transport's poll drives it: payments are credited first, then packets reach OnPacket,
 * which records the request, finds its answer and runs the follow-ups. Payments may arrive on
 * another thread, so they wait in a list under a mutex until a poll takes them.
 */
#include "sandbox/game_server.h"

#include "net/message_hub.h"
#include "net/net_buffer_extension.h"
#include "net/protobuf_message_extension.h"

namespace r47::sandbox {

void GameServer::Push(MessageView message) {
    for (const Ref<Session>& session : sessions_) {
        session->Push(message);
    }
}

void GameServer::PushBytes(const std::string& bytes) {
    for (const Ref<Session>& session : sessions_) {
        session->PushBytes(bytes);
    }
}

void GameServer::Drop() {
    for (const Ref<Session>& session : sessions_) {
        session->Close();
    }
}

List<Ref<Account>> GameServer::Accounts() const {
    List<Ref<Account>> all = accounts_.Values();
    all.SortBy([](const Ref<Account>& account) { return account->number; });
    return all;
}

Ref<Account> GameServer::AccountOf(const std::string& userId) {
    Ref<Account>& account = accounts_.GetOrAdd(userId);
    if (!account) {
        account = New<Account>(userId);
        // GetOrAdd has already put the empty entry in, so the count includes this account: the
        // first gets 0, the third gets 2. Accounts sorts by this number.
        account->number = accounts_.Count() - 1;
        account->server = this;
    }
    return account;
}

namespace {

// Where what the server does for an absent player goes.
class AbsentSession : public Session {
public:
    void PushBytes(std::string) override {}
    void Close() override {}
    bool IsOpen() const override { return false; }
};

}  // namespace

Ref<Session> GameServer::SessionOf(const Ref<Account>& account) {
    // New connections are added at the end, so the search from the back finds the latest.
    if (const Ref<Session> open = sessions_.FindLast([&](const Ref<Session>& session) {
            return session->account == account && session->IsOpen();
        })) {
        return open;
    }
    // It is not added to sessions_, so pushes to everyone pass it by.
    const auto absent = New<AbsentSession>();
    absent->server = this;
    absent->account = account;
    return absent;
}

void GameServer::TakePayment(std::string userId, int productId) {
    const std::scoped_lock lock(paymentsMutex_);
    payments_.Add({std::move(userId), productId});
}

void GameServer::CreditPayments() {
    List<std::pair<std::string, int>> paid;
    {
        const std::scoped_lock lock(paymentsMutex_);
        // The swap keeps the lock short: credits run without it, and a payment made meanwhile
        // waits for the next poll.
        std::swap(paid, payments_);
    }
    for (const auto& [userId, productId] : paid) {
        const PurchaseCredit credit = FindPurchaseCredit();
        if (!credit) {
            Log::Error("The store was paid for product {0}, which nothing credits", productId);
            continue;
        }
        const Ref<Session> session = SessionOf(AccountOf(userId));
        Guard("sandbox", [&] { credit(*session, productId); });
    }
}

void GameServer::OnPacket(Session& session, std::string_view packet) {
    int offset = 0;
    session.requestId = NetBufferExtension::ReadInt16(packet, offset);
    const AnyMessage request = ProtobufMessageExtension::ReadMessage(
        packet, session.requestId, offset, static_cast<int>(packet.size()) - offset);
    // Recorded before any check, so stalled, withheld and intercepted requests are in the list
    // too.
    received.Add(request);
    if (stalls || withheld.Contains(session.requestId) || intercept(session, request)) {
        return;
    }
    const Answer answer = FindAnswer(session.requestId);
    if (!answer) {
        // The Guard around each call in Poll catches this, so the connection stays open.
        throw Error(Format("there is no answer to {0} {1}", session.requestId, request));
    }
    answer(session, request);
    RunFollowUps(session);
}

}  // namespace r47::sandbox
