/*
 * Repeats a download, with a new transfer for each attempt, until one succeeds.
 */
#include "app/update/web_utils.h"

#include "engine/host/http.h"
#include "engine/scene/wait.h"

namespace r47 {

Task<std::string> WebUtils::DownloadFromUrl(std::string url, Action<std::int64_t> onUpdate) {
    while (true) {
        const Ref<HttpTransfer> transfer = Http::Start({.url = url});
        while (!transfer->IsDone()) {
            // The count belongs to this attempt, so it can drop after a retry.
            onUpdate(transfer->DownloadedBytes());
            co_await Wait::NextFrame();
        }
        HttpResponse response = co_await transfer->Finished();
        if (response.IsOk()) {
            co_return std::move(response.body);
        }
        // A failure without an error text is retried unlogged.
        if (!response.error.empty()) {
            Log::Error("DownloadFromUrl error {0} \n{1}", response.error, url);
        }
        co_await Wait::Seconds(RetryInternalInSec);
    }
}

}  // namespace r47
