// An HTTP server on a loopback port, for the stand-ins that speak HTTP. It answers on threads of
// its own, so it needs no polling; or one in the client's process, which answers on the main
// thread.
#pragma once

#include <functional>

#include "base/base.h"

namespace r47::sandbox {

struct HttpCall {
    // "/login"
    std::string path;
    std::string body;
    std::string contentType;
};

struct HttpReply {
    int status = 200;
    std::string body;
    // Hangs up in the middle of the body.
    bool cutShort = false;
};

struct HttpServerOptions {
    // With 0 the system picks one.
    int port = 0;
    // Speaks HTTPS, with a certificate that nobody vouches for.
    bool selfSigned = false;
};

// The handler is called until the last Ref to the server goes.
class HttpServer : public Object {
public:
    // Gets every GET and POST, on any thread and perhaps on several at once.
    using Handler = std::function<HttpReply(const HttpCall&)>;

    static Ref<HttpServer> Start(Handler handler, HttpServerOptions options = {});
    // Reached by this process's requests to its URL (see InProcessHttp), with no thread or socket,
    // so that a run on the manual clock repeats exactly.
    static Ref<HttpServer> StartInProcess(Handler handler);

    // "http://127.0.0.1:port"
    virtual std::string Url() const = 0;
    // Returns when no call of the handler is left. An owner's destructor calls it.
    virtual void Stop() = 0;
};

}  // namespace r47::sandbox
