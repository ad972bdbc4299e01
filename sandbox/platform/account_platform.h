// The stand-in for the account platform: its four servers on one loopback port. It checks every
// request's signature. All methods may be called while it answers.
#pragma once

#include <mutex>

#include "sandbox/http_server.h"
#include "sandbox/platform/platform_state.h"

namespace r47::sandbox {

enum class PlatformFault {
    None,
    // No whole answer comes.
    HangUp,
    // Status 503.
    Unavailable,
    MalformedJson,
    WrongShape,
    // A proper answer that refuses.
    Refusal,
    // These two concern the server list.
    NoServers,
    BadAddress,
};

class AccountPlatform : public Object {
public:
    static constexpr const char* ClientId = "r47-sandbox";
    static constexpr const char* ClientSecret = "known-to-the-sandbox";

    // All the servers that it lists are at `gameServer`, "host:port". In the process, it has no
    // port of the system's (see HttpServer::StartInProcess).
    explicit AccountPlatform(const std::string& gameServer, int port = 0, bool inProcess = false);
    ~AccountPlatform() override;

    std::string Url() const { return server_->Url(); }
    // The same platform behind a certificate that no client should accept.
    std::string UntrustedUrl();

    bool GaveOut(const std::string& userId, const std::string& token) const;
    void Edit(FunctionRef<void(PlatformState&)> edit);

    // Holds for one operation, or with "*" for all, until it is set to None.
    void SetFault(const std::string& urlKey, PlatformFault fault);
    // Answers one operation with this body, until its fault is set to None.
    void SetAnswer(const std::string& urlKey, std::string body);

    // The properly signed requests so far, oldest first: all, or those of one operation.
    List<PlatformRequest> Received(std::string_view urlKey = {}) const;

private:
    HttpReply Serve(const HttpCall& call);
    HttpReply Answer(const PlatformRequest& request, PlatformFault fault);

    mutable std::mutex mutex_;
    PlatformState state_;
    Dict<std::string, PlatformFault> faults_;
    Dict<std::string, std::string> answers_;
    List<PlatformRequest> received_;
    Ref<HttpServer> untrusted_;
    Ref<HttpServer> server_;
};

}  // namespace r47::sandbox
