/*
 * Runs real HTTP transfers against a server on loopback and checks what arrives in the response.
 * Serving owns the server's thread, while the test's own thread plays the main thread: Await waits
 * for the background work and then steps a frame, which delivers the result. AnswerInHalves holds
 * a response open at its midpoint until a latch is released, so a test can act while a transfer is
 * certainly under way. Latches and servers are declared before Serving, so that they outlive the
 * thread that uses them.
 */
#include "engine/host/http.h"

#include <httplib.h>

#include <latch>
#include <thread>

#include "engine/scene/frame_loop.h"
#include "engine/scene/main_thread.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using Request = const httplib::Request&;
using Response = httplib::Response&;

constexpr std::size_t HalfSize = 1000;

// Runs a server on loopback for as long as it lives.
class Serving {
public:
    // Members are initialised in the order of their declaration: the port is bound and known
    // before the thread starts to listen on it.
    explicit Serving(httplib::Server& server)
        : server_(server),
          port_(server.bind_to_any_port("127.0.0.1")),
          thread_([&server] { server.listen_after_bind(); }) {
        // Returns only once the server runs, so that neither the first request nor the stop in the
        // destructor can come too early.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~Serving() {
        // Gives up the transfers still under way before the server goes. Then stop ends the
        // listening call, and only then can join return; destroying a thread that was not joined
        // would end the process.
        ResetAppState();
        server_.stop();
        thread_.join();
    }

    std::string Url(std::string_view path, std::string_view scheme = "http") const {
        return Format("{0}://127.0.0.1:{1}{2}", scheme, port_, path);
    }

private:
    httplib::Server& server_;
    int port_;
    std::thread thread_;
};

HttpResponse Await(const Task<HttpResponse>& task) {
    // Even a request that fails at once must not complete before the next frame, so callers can
    // rely on getting their answer later.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(MainThread::WaitForBackgroundWork(60));
    FrameLoop::Step(0);
    return task.Result();
}

// Sends half of the promised bytes, waits, and then sends the rest or hangs up.
void AnswerInHalves(Response response, std::latch& goOn, bool complete) {
    response.set_content_provider(
        2 * HalfSize, "a/b", [&goOn, complete](std::size_t offset, auto, httplib::DataSink& sink) {
            // The first call comes at offset 0 and sends at once; the second, at offset 1000,
            // waits for the latch.
            if (offset > 0) {
                goOn.wait();
            }
            // Returning false makes the server break off the connection, so the client holds 1000
            // bytes of the 2000 promised.
            return (offset == 0 || complete) &&
                   sink.write(std::string(HalfSize, 'x').data(), HalfSize);
        });
}

TEST(HttpTest, PostsAndGetsAndReportsEveryFailureInTheResponse) {
    // A latch of zero is already open, so the cut response breaks off without waiting.
    std::latch open(0);
    httplib::Server server;
    server.Post("/echo", [](Request request, Response response) {
        response.set_content(request.get_header_value("Content-Type") + request.body, "a/b");
    });
    server.Get("/file", [](Request, Response response) { response.set_content("bytes", "a/b"); });
    server.Get("/moved", [](Request, Response response) { response.set_redirect("/file"); });
    server.Get("/local",
               [](Request, Response response) { response.set_redirect("file:///dev/null"); });
    server.Get("/cut", [&](Request, Response response) { AnswerInHalves(response, open, false); });
    const Serving serving(server);

    // The length is given because the text would otherwise end at its zero byte, which has to
    // survive the way there and back.
    const std::string body("a\0b", 3);
    const HttpResponse echo = Await(Http::Send(
        {.url = serving.Url("/echo"), .body = body, .headers = {{"Content-Type", "t/"}}}));
    EXPECT_TRUE(echo.IsOk());
    EXPECT_EQ(echo.body, "t/" + body);
    EXPECT_EQ(Await(Http::Send({.url = serving.Url("/moved")})).body, "bytes");

    const HttpResponse missing = Await(Http::Send({.url = serving.Url("/missing")}));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP status 404");

    // In order: a body cut short, a redirect out of HTTP, a file address, a port where no server
    // is expected, and no address at all. Each counts as no response: status 0, even where the
    // server had begun to answer, and no partial body.
    for (const std::string& url :
         List<std::string>{serving.Url("/cut"), serving.Url("/local"), "file:///dev/null",
                           "http://127.0.0.1:1/", ""}) {
        const HttpResponse response = Await(Http::Send({.url = url}));
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_NE(response.error, "") << url;
        EXPECT_EQ(response.body, "") << url;
    }
}

TEST(HttpTest, ShowsProgressAndTimesOutWithoutHoldingUpOthers) {
    std::latch goOn(1);
    httplib::Server server;
    server.Get("/slow", [&](Request, Response response) { AnswerInHalves(response, goOn, true); });
    const Serving serving(server);

    const Ref<HttpTransfer> patient = Http::Start({.url = serving.Url("/slow")});
    const Ref<HttpTransfer> hasty =
        Http::Start({.url = serving.Url("/slow"), .timeoutSeconds = 0.05F});
    // Goes on until one transfer has timed out and the other has its first half. Each step claims
    // that 100 seconds have passed, which must not end the patient transfer.
    while (!hasty->IsDone() || patient->DownloadedBytes() < std::int64_t{HalfSize}) {
        MainThread::WaitForBackgroundWork(0.005);
        FrameLoop::Step(100);
    }
    EXPECT_TRUE(hasty->Finished().Result().timedOut);
    EXPECT_FALSE(patient->IsDone());

    // Releases both handlers. One still waiting on the latch would keep the server's thread from
    // ending, and Serving could not join it.
    goOn.count_down();
    EXPECT_EQ(Await(patient->Finished()).body.size(), 2 * HalfSize);
}

TEST(HttpTest, TheEndOfTheRunAbandonsWhatIsUnderWay) {
    std::latch goOn(1);
    httplib::Server server;
    server.Get("/slow", [&](Request, Response response) { AnswerInHalves(response, goOn, false); });
    const Serving serving(server);

    const Task<HttpResponse> task = Http::Send({.url = serving.Url("/slow")});
    // The latch is still closed here, so the transfer cannot have finished before the state is
    // reset.
    ResetAppState();
    goOn.count_down();
    EXPECT_TRUE(task.IsAbandoned());
    // A wait of zero seconds succeeds only if no background work is left.
    EXPECT_TRUE(MainThread::WaitForBackgroundWork(0));
}

TEST(HttpTest, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The certificate names itself as its issuer, so no authority stands behind it. Its name and
    // its dates, from a minute ago to an hour ahead, fit the server, which leaves the missing
    // authority as the reason to refuse it.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last, since the signature covers all the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server(certificate.get(), key.get());
    const Serving serving(server);

    const HttpResponse response = Await(Http::Send({.url = serving.Url("/", "https")}));
    EXPECT_EQ(response.status, 0);
    EXPECT_THAT(response.error, testing::HasSubstr("certificate"));
}

}  // namespace
}  // namespace r47
