#include "core/ftp_utils.h"

#include <memory>

#include "base/strings.h"
#include "engine/host/curl_library.h"
#include "engine/host/files.h"

namespace r47 {
namespace {

constexpr long PatienceSeconds = 30;

// No error may pass through the library; a short count makes it give up.
std::size_t Append(char* data, std::size_t, std::size_t size, void* bytes) {
    try {
        static_cast<std::string*>(bytes)->append(data, size);
        return size;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::string FTPUtils::Download(const std::string& ftpUrl, const std::filesystem::path& savePath,
                               const std::string& userName, const std::string& password) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> session(Curl().curl_easy_init(),
                                                                      Curl().curl_easy_cleanup);
    const auto set = [&](CURLoption option, auto value) {
        Curl().curl_easy_setopt(session.get(), option, value);
    };
    std::string bytes;
    set(CURLOPT_URL, ftpUrl.c_str());
    set(CURLOPT_PROTOCOLS_STR, "ftp");
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, PatienceSeconds);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, PatienceSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, PatienceSeconds);
    set(CURLOPT_WRITEFUNCTION, Append);
    set(CURLOPT_WRITEDATA, &bytes);
    if (!userName.empty() || !password.empty()) {
        set(CURLOPT_USERNAME, userName.c_str());
        set(CURLOPT_PASSWORD, password.c_str());
    }
    if (const CURLcode outcome = Curl().curl_easy_perform(session.get()); outcome != CURLE_OK) {
        // Only the file is named, since the address may hold a password.
        throw Error(Format("cannot download {0} by FTP: {1}",
                           Split(Split(ftpUrl, '/').Last(), '@').Last(),
                           Curl().curl_easy_strerror(outcome)));
    }
    if (savePath.empty()) {
        return bytes;
    }
    Files::Write(savePath, bytes);
    return "";
}

}  // namespace r47
