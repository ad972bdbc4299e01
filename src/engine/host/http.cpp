#include "engine/host/http.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/host/curl_library.h"
#include "engine/scene/main_thread.h"

namespace r47 {
namespace {

constexpr long StallSeconds = 30;
constexpr long MaxRedirects = 8;
constexpr std::size_t MaxBodySize = 1 << 30;
constexpr int FirstErrorStatus = 400;

// The user's proxy could not reach servers that run on this machine.
std::string HostsWithoutProxy() {
    const char* chosen = std::getenv("no_proxy");
    chosen = chosen ? chosen : std::getenv("NO_PROXY");
    const std::string hosts = chosen ? chosen : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.1,::1," + hosts;
}

// The main thread makes and frees it. Between Client::Start and Conclude only the client's thread
// touches its handle and its response.
class Transfer final : public HttpTransfer {
public:
    explicit Transfer(const HttpRequest& request) {
        if (!handle_) {
            throw Error("cannot start an HTTP request");
        }
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_ERRORBUFFER, errorText_);
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, this);
        SetLimits(request.timeoutSeconds);
        SetHeaders(request.headers);
        if (request.body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.body->data());
        } else {
            FollowRedirects(ToLower(request.url).starts_with("https:"));
        }
    }

    bool IsDone() const override { return !finished_.IsPending(); }
    std::int64_t DownloadedBytes() const override { return downloaded_; }
    Task<HttpResponse> Finished() const override { return finished_.GetTask(); }

    CURL* CurlHandle() const { return handle_.get(); }

    void Conclude(CURLcode result) {
        long status = 0;
        Curl().curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        response_.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        if (result != CURLE_OK) {
            // Half an answer must not pass for a whole one.
            response_.status = 0;
            response_.body.clear();
            response_.error = errorText_[0] ? errorText_ : Curl().curl_easy_strerror(result);
        } else if (status >= FirstErrorStatus) {
            response_.error = Format("HTTP status {0}", status);
        }
    }

    void Deliver() { finished_.SetResult(std::move(response_)); }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        Curl().curl_easy_setopt(handle_.get(), option, value);
    }

    void SetLimits(float timeoutSeconds) {
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, CeilToInt(timeoutSeconds * 1000))));
        Set(CURLOPT_CONNECTTIMEOUT, StallSeconds);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, StallSeconds);
    }

    void SetHeaders(const Dict<std::string, std::string>& headers) {
        // Without this a long body waits for the server's leave.
        headers_.reset(Curl().curl_slist_append(nullptr, "Expect:"));
        for (const auto& [name, value] : headers) {
            Curl().curl_slist_append(headers_.get(), (name + ": " + value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, headers_.get());
    }

    void FollowRedirects(bool secure) {
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* context) {
        Transfer& transfer = *static_cast<Transfer*>(context);
        if (transfer.response_.body.size() + count > MaxBodySize) {
            return 0;
        }
        transfer.response_.body.append(bytes, count);
        transfer.downloaded_ += static_cast<std::int64_t>(count);
        return count;
    }

    char errorText_[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{
        nullptr, Curl().curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{Curl().curl_easy_init(),
                                                                Curl().curl_easy_cleanup};
    HttpResponse response_;
    std::atomic<std::int64_t> downloaded_ = 0;
    TaskSource<HttpResponse> finished_;
};

// Runs all transfers on one thread, where they share connections.
class Client final : public Object {
public:
    Client() {
        multi_ = Curl().curl_multi_init();
        thread_ = std::thread(&Client::Run, this);
    }

    ~Client() override {
        ShutDown();
        Curl().curl_multi_cleanup(multi_);
    }

    void ShutDown() {
        stopping_ = true;
        Curl().curl_multi_wakeup(multi_);
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    Ref<Transfer> Start(const HttpRequest& request) {
        Ref<Transfer> transfer = transfers_.Add(New<Transfer>(request));
        const Action<> deliver = {this, [this, ended = Handle(transfer.Get())] { Deliver(ended); }};
        const std::scoped_lock lock(mutex_);
        incoming_.Add({transfer.Get(), deliver, New<BackgroundWork>()});
        Curl().curl_multi_wakeup(multi_);
        return transfer;
    }

private:
    struct Job {
        Transfer* transfer = nullptr;
        Action<> deliver;
        Ref<BackgroundWork> work;
    };

    void Deliver(const Handle<Transfer>& ended) {
        const Ref<Transfer> transfer = ended.Lock();
        transfers_.Remove(transfer);
        transfer->Deliver();
    }

    List<Job> TakeIncoming() {
        const std::scoped_lock lock(mutex_);
        return std::move(incoming_);
    }

    void Run() {
        constexpr int IdleMilliseconds = 60'000;
        Dict<CURL*, Job> jobs;
        while (!stopping_) {
            for (const Job& job : TakeIncoming()) {
                Curl().curl_multi_add_handle(multi_, job.transfer->CurlHandle());
                jobs.Add(job.transfer->CurlHandle(), job);
            }
            int count = 0;
            Curl().curl_multi_perform(multi_, &count);
            while (const CURLMsg* ended = Curl().curl_multi_info_read(multi_, &count)) {
                const Job job = jobs[ended->easy_handle];
                jobs.Remove(ended->easy_handle);
                job.transfer->Conclude(ended->data.result);
                Curl().curl_multi_remove_handle(multi_, job.transfer->CurlHandle());
                MainThread::Post(job.deliver);
            }
            Curl().curl_multi_poll(multi_, nullptr, 0, IdleMilliseconds, nullptr);
        }
        for (CURL* handle : jobs.Keys()) {
            Curl().curl_multi_remove_handle(multi_, handle);
        }
    }

    List<Ref<Transfer>> transfers_;
    std::mutex mutex_;
    List<Job> incoming_;
    std::atomic<bool> stopping_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
};

// The answer of a peer in the process, which is whole from the start.
class AnsweredTransfer final : public HttpTransfer {
public:
    explicit AnsweredTransfer(HttpResponse response) : response_(std::move(response)) {}

    bool IsDone() const override { return !finished_.IsPending(); }
    std::int64_t DownloadedBytes() const override {
        return IsDone() ? static_cast<std::int64_t>(response_.body.size()) : 0;
    }
    Task<HttpResponse> Finished() const override { return finished_.GetTask(); }

    // The next frame delivers it, also when nobody keeps the transfer.
    void Post() {
        MainThread::Post(
            Unowned([self = Ref(this)] { self->finished_.SetResult(self->response_); }));
    }

private:
    HttpResponse response_;
    TaskSource<HttpResponse> finished_;
};

constexpr int FirstInProcessPort = 8047;
constexpr std::string_view InProcessHost = "http://127.0.0.1:";

Dict<int, Handle<HttpPeer>>& InProcessPeers() {
    static Dict<int, Handle<HttpPeer>> peers;
    return peers;
}

Handle<HttpPeer> InProcessPeer(const std::string& url) {
    if (!url.starts_with(InProcessHost) || InProcessPeers().IsEmpty()) {
        return {};
    }
    const std::string_view rest = std::string_view(url).substr(InProcessHost.size());
    const std::string_view port = rest.substr(0, rest.find_first_of("/?#"));
    const std::optional<int> number = TryParseInt(port);
    return number ? InProcessPeers().GetOr(*number) : Handle<HttpPeer>();
}

}  // namespace

int InProcessHttp::Listen(const Handle<HttpPeer>& peer) {
    if (!MainThread::IsCurrent()) {
        throw Error("in-process HTTP servers are made on the main thread");
    }
    Dict<int, Handle<HttpPeer>>& peers = InProcessPeers();
    int port = FirstInProcessPort;
    while (peers.GetOr(port)) {
        ++port;
    }
    peers.Set(port, peer);
    return port;
}

Ref<HttpTransfer> Http::Start(const HttpRequest& request) {
    if (MainThread::IsCurrent()) {
        if (const Handle<HttpPeer> peer = InProcessPeer(request.url)) {
            const auto transfer = New<AnsweredTransfer>(peer->Answer(request));
            transfer->Post();
            return transfer;
        }
    }
    return AppState<Client>().Start(request);
}

Task<HttpResponse> Http::Send(const HttpRequest& request) { return Start(request)->Finished(); }

}  // namespace r47
