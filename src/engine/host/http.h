// HTTP and HTTPS without blocking the frame. Certificates and host names are always checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/dict.h"
#include "base/task.h"

namespace r47 {

struct HttpRequest {
    std::string url;
    // With a body the request is a POST, without one a GET.
    std::optional<std::string> body;
    Dict<std::string, std::string> headers;
    // For the whole exchange, on the wall clock. With 0 only a transfer that stalls is given up.
    float timeoutSeconds = 0;
};

struct HttpResponse {
    bool IsOk() const { return status == 200 && error.empty(); }

    // 0 when no whole answer came.
    int status = 0;
    std::string body;
    // What went wrong: the network, the certificate, a body cut short, or a status of 400 or more.
    std::string error;
    bool timedOut = false;
};

// One exchange under way. It runs to its end whether or not anybody keeps it.
class HttpTransfer : public Object {
public:
    virtual bool IsDone() const = 0;
    // Of the answer's body, so far.
    virtual std::int64_t DownloadedBytes() const = 0;
    // Completes on the main thread. It never fails: the response says how it went.
    virtual Task<HttpResponse> Finished() const = 0;
};

// A server in this process that stands in for one at http://127.0.0.1 and a port, as in tests: it
// answers what is sent there at once, on the main thread, and the answer comes at the start of the
// next frame, as the network's would in a test that waits for background work. There is no socket
// and no thread, so that a run on a manual clock goes the same way every time.
class HttpPeer {
public:
    virtual HttpResponse Answer(const HttpRequest& request) = 0;

protected:
    ~HttpPeer() = default;
};

namespace InProcessHttp {

// Requests to http://127.0.0.1 and the port that it gives, the lowest from 8047 on that no living
// peer has, reach the peer until it is destroyed. Peers belong to the process, as a stand-in server
// outlasts the client that is stopped and started again beside it.
int Listen(const Handle<HttpPeer>& peer);

}  // namespace InProcessHttp

namespace Http {

// For downloads that show their progress.
Ref<HttpTransfer> Start(const HttpRequest& request);

Task<HttpResponse> Send(const HttpRequest& request);

}  // namespace Http
}  // namespace r47
