/*
 * Runs an HTTP or HTTPS server on the loopback address and hands its requests to one handler. The
 * constructor binds the port, starts a thread that listens and returns once the server is running.
 * Each request then passes on a pool thread through Serve, which calls the handler, and Write,
 * which turns the reply into a response. Stop ends the listening and joins the thread.
 */
#include "sandbox/http_server.h"

#include <httplib.h>

#include <thread>

namespace r47::sandbox {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr const char* ContentType = "application/octet-stream";
constexpr int ThreadCount = 4;
constexpr int InternalError = 500;

// Makes a new key and certificate for each server, valid from a day before now to a day after.
std::unique_ptr<httplib::Server> NewSelfSignedServer() {
    constexpr long SecondsValid = 24L * 3600;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(Loopback), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes it
    // self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -SecondsValid);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), SecondsValid);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

void Write(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.cutShort) {
        response.set_content(reply.body, ContentType);
        return;
    }
    // Promises one byte more than the body and sends half of it, so the client always comes up
    // short: a body of 10 bytes is announced as 11 and 5 are sent. Even an empty body is announced
    // as 1. The provider keeps a copy of the body because it runs after Write has returned.
    response.set_content_provider(reply.body.size() + 1, ContentType,
                                  [body = reply.body](auto, auto, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

class ThreadedServer final : public HttpServer {
public:
    ThreadedServer(Handler handler, HttpServerOptions options)
        : handler_(std::move(handler)),
          server_(options.selfSigned ? NewSelfSignedServer()
                                     : std::make_unique<httplib::Server>()) {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        server_->Get(".*", serve).Post(".*", serve);
        // A connection that is kept open would hold up Stop.
        server_->set_keep_alive_max_count(1).set_tcp_nodelay(true);
        // The library takes ownership of the pool. Up to four handler calls can run at once.
        server_->new_task_queue = [] { return new httplib::ThreadPool(ThreadCount); };
        // Binding happens before the thread starts, so a failure throws from the constructor with
        // no thread left to join.
        url_ = Format("{0}://{1}:{2}", options.selfSigned ? "https" : "http", Loopback,
                      Bind(options.port));
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // The library's stop does nothing until the server runs, so a Stop that came too early
        // would leave join waiting forever.
        while (!server_->is_running()) {
            std::this_thread::yield();
        }
    }

    ~ThreadedServer() override { Stop(); }

    std::string Url() const override { return url_; }

    void Stop() override {
        // False after the first join, so the destructor can call Stop again after an owner has.
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

private:
    int Bind(int port) {
        // The library's own options would let a second server share a port that is taken.
        server_->set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        // Both ways of binding end in one number: the port in use, or -1 on failure.
        const int bound = port == 0 ? server_->bind_to_any_port(Loopback)
                          : server_->bind_to_port(Loopback, port) ? port
                                                                  : -1;
        if (bound < 0) {
            throw Error(Format("cannot listen on port {0}", port));
        }
        return bound;
    }

    void Serve(const httplib::Request& request, httplib::Response& response) const {
        // Stands if the handler throws: the client then gets status 500 with an empty body.
        HttpReply reply = {.status = InternalError};
        Guard("sandbox", [&] {
            reply =
                handler_({request.path, request.body, request.get_header_value("Content-Type")});
        });
        Write(reply, response);
    }

    Handler handler_;
    std::unique_ptr<httplib::Server> server_;
    std::string url_;
    std::thread thread_;
};

}  // namespace

Ref<HttpServer> HttpServer::Start(Handler handler, HttpServerOptions options) {
    return New<ThreadedServer>(std::move(handler), options);
}

}  // namespace r47::sandbox
