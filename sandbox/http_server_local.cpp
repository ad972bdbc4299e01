// The HTTP server in the client's process.
#include "engine/host/http.h"
#include "sandbox/http_server.h"

namespace r47::sandbox {
namespace {

constexpr int InternalError = 500;
constexpr int FirstErrorStatus = 400;

class LocalServer final : public HttpServer, public HttpPeer {
public:
    explicit LocalServer(Handler handler)
        : handler_(std::move(handler)),
          url_(Format("http://127.0.0.1:{0}", InProcessHttp::Listen(Handle<HttpPeer>(this)))) {}

    std::string Url() const override { return url_; }
    // Every call has ended with the request that made it.
    void Stop() override {}

    // As the threaded server would answer, and the client's side would read it.
    HttpResponse Answer(const HttpRequest& request) override {
        std::string path = request.url.substr(url_.size());
        path = path.substr(0, path.find_first_of("?#"));
        HttpReply reply = {.status = InternalError};
        Guard("sandbox", [&] {
            reply = handler_({.path = path.empty() ? "/" : path,
                              .body = request.body.value_or(""),
                              .contentType = request.headers.GetOr("Content-Type")});
        });
        if (reply.cutShort) {
            return {.error = "the server hung up in the middle of its answer"};
        }
        HttpResponse response = {.status = reply.status, .body = std::move(reply.body)};
        if (reply.status >= FirstErrorStatus) {
            response.error = Format("HTTP status {0}", reply.status);
        }
        return response;
    }

private:
    Handler handler_;
    std::string url_;
};

}  // namespace

Ref<HttpServer> HttpServer::StartInProcess(Handler handler) {
    return New<LocalServer>(std::move(handler));
}

}  // namespace r47::sandbox
