/*
 * Answers signed JSON requests over HTTP as an account platform would, and can be told to fail in
 * chosen ways. Serve checks the envelope and its signature, records the request, and then gives a
 * body set by SetAnswer or passes the request to Answer, which works on the platform's state and
 * applies a fault. One mutex guards the state, the faults, the set bodies and the record, so
 * requests are answered one at a time and callers see no half-made change. Both servers, the plain
 * one and the self-signed one, lead to the same Serve.
 */
#include "sandbox/platform/account_platform.h"

#include "engine/host/crypto.h"

namespace r47::sandbox {
namespace {

constexpr int BadRequest = 400;
constexpr int NotFound = 404;
constexpr int ServiceUnavailable = 503;
constexpr std::uint64_t RepeatableSeed = 47;

constexpr int Maintenance = 100;
constexpr int BadSignature = 101;
constexpr int UnknownClient = 102;

HttpReply Refuse(int retCode, std::string_view reason) {
    return {.body = PlatformRefusal(retCode, reason).ToString()};
}

// The signature is the hex MD5 of these four members' texts, joined in this order without
// separators, and then ClientSecret. Another order gives another hash.
bool IsSigned(const Json& envelope) {
    std::string covered;
    for (const char* member : {"clientId", "data", "version", "salt"}) {
        covered += envelope[member].AsString();
    }
    return envelope["sign"].AsString() == Md5Hex(covered + AccountPlatform::ClientSecret);
}

// Other faults leave the list as it is, so Answer may pass any of them.
void SpoilServerList(Json& answer, PlatformFault fault) {
    if (fault == PlatformFault::NoServers) {
        answer.Set("serverlist", Json::Array());
    } else if (fault == PlatformFault::BadAddress) {
        answer.Set("serverlist", answer["serverlist"].Items().Select([](Json server) {
            server.Set("serverIpPort", "nowhere");
            return server;
        }));
    }
}

}  // namespace

R47_ENUM(PlatformFault, None, HangUp, Unavailable, MalformedJson, WrongShape, Refusal, NoServers,
         BadAddress);

AccountPlatform::AccountPlatform(const std::string& gameServer, int port, bool inProcess) {
    state_.servers = {
        {.index = 1, .name = "Peach Garden", .address = gameServer, .state = 2},
        {.index = 2, .name = "Tiger Gate", .address = gameServer, .state = 1, .recommend = 2},
        {.index = 3, .name = "Red Cliffs", .address = gameServer, .state = 3, .recommend = 3},
        {.index = 4,
         .name = "Five Plains",
         .address = gameServer,
         .state = 6,
         .closedMessage = "This realm opens next season."},
    };
    if (inProcess) {
        state_.repeatable.emplace(RepeatableSeed);
    }
    const auto serve = [this](const HttpCall& call) { return Serve(call); };
    // Started last, since requests may come as soon as it listens, and Serve reads the state
    // filled above.
    server_ =
        inProcess ? HttpServer::StartInProcess(serve) : HttpServer::Start(serve, {.port = port});
}

AccountPlatform::~AccountPlatform() {
    // The handlers use this object, so the servers stop before its members go. The second exists
    // only if UntrustedUrl was called.
    server_->Stop();
    if (untrusted_) {
        untrusted_->Stop();
    }
}

std::string AccountPlatform::UntrustedUrl() {
    if (!untrusted_) {
        untrusted_ = HttpServer::Start([this](const HttpCall& call) { return Serve(call); },
                                       {.selfSigned = true});
    }
    return untrusted_->Url();
}

bool AccountPlatform::GaveOut(const std::string& userId, const std::string& token) const {
    const std::scoped_lock lock(mutex_);
    return state_.GaveOut(userId, token);
}

void AccountPlatform::Edit(FunctionRef<void(PlatformState&)> edit) {
    const std::scoped_lock lock(mutex_);
    edit(state_);
}

// Drops the set body and the old fault before adding the new one. None for one operation uncovers
// a fault set for "*", if there is one.
void AccountPlatform::SetFault(const std::string& urlKey, PlatformFault fault) {
    const std::scoped_lock lock(mutex_);
    answers_.Remove(urlKey);
    faults_.Remove(urlKey);
    if (fault != PlatformFault::None) {
        faults_.Add(urlKey, fault);
    }
}

void AccountPlatform::SetAnswer(const std::string& urlKey, std::string body) {
    const std::scoped_lock lock(mutex_);
    answers_.Set(urlKey, std::move(body));
}

List<PlatformRequest> AccountPlatform::Received(std::string_view urlKey) const {
    const std::scoped_lock lock(mutex_);
    return received_.Where(
        [&](const PlatformRequest& request) { return urlKey.empty() || request.urlKey == urlKey; });
}

HttpReply AccountPlatform::Serve(const HttpCall& call) {
    const std::optional<Json> envelope = Json::TryParse(call.body);
    // Only the beginning of the type is compared, so "application/json; charset=utf-8" passes too.
    if (!envelope || !envelope->IsObject() || !call.contentType.starts_with("application/json")) {
        return {.status = BadRequest};
    }
    if ((*envelope)["clientId"].AsString() != ClientId) {
        return Refuse(UnknownClient, "The client is unknown.");
    }
    if (!IsSigned(*envelope)) {
        return Refuse(BadSignature, "The signature is wrong.");
    }
    // "/store/pay" becomes "store/pay", the form in which operations are looked up. `data` is JSON
    // inside a JSON string, hence the second parse.
    const PlatformRequest request = {.urlKey = call.path.substr(1),
                                     .version = (*envelope)["version"].AsString(),
                                     .channel = (*envelope)["channel"].AsString(),
                                     .data = Json::Parse((*envelope)["data"].AsString())};
    // Held until the answer is made. The state's `paid` callback runs under it too, so it must not
    // call a method here that locks the same mutex.
    const std::scoped_lock lock(mutex_);
    received_.Add(request);
    if (answers_.ContainsKey(request.urlKey)) {
        return {.body = answers_[request.urlKey]};
    }
    // An operation's own fault goes before that of "*": with HangUp for "login" and Unavailable
    // for "*", a login is cut short and the rest get 503.
    return Answer(request, faults_.GetOr(request.urlKey, faults_.GetOr("*")));
}

HttpReply AccountPlatform::Answer(const PlatformRequest& request, PlatformFault fault) {
    // These faults return before the state is touched, so a refused registration adds no user.
    // MalformedJson and the server list's faults come after the operation has taken effect: a
    // payment answered with broken JSON has still taken the money.
    switch (fault) {
    case PlatformFault::HangUp:
        return {.cutShort = true};
    case PlatformFault::Unavailable:
        return {.status = ServiceUnavailable};
    case PlatformFault::WrongShape:
        return {.body = R"({"retCode":[0],"serverlist":7})"};
    case PlatformFault::Refusal:
        return Refuse(Maintenance, "The servers are being maintained.");
    default:
        break;
    }
    std::optional<Json> answer = state_.Answer(request);
    if (!answer) {
        Log::Error("sandbox: there is no answer to the platform request {0}", request.urlKey);
        return {.status = NotFound};
    }
    if (answer->Has("serverlist")) {
        SpoilServerList(*answer, fault);
    }
    std::string body = answer->ToString();
    // The answer is an object, so this takes off its closing brace.
    if (fault == PlatformFault::MalformedJson) {
        body.pop_back();
    }
    return {.body = body};
}

}  // namespace r47::sandbox
