// The stand-in for an update server: it serves a folder that `r47-pack --patch` has filled. All
// methods may be called while it answers.
#pragma once

#include <filesystem>
#include <mutex>

#include "sandbox/http_server.h"

namespace r47::sandbox {

class PatchHost : public Object {
public:
    explicit PatchHost(std::filesystem::path folder);
    ~PatchHost() override;

    std::string Url() const { return server_->Url(); }

    // Hangs up in the middle of the files of this name, until it is given another.
    void CutShort(std::string fileName);
    // The names of the files that were asked for since the last call, oldest first.
    List<std::string> TakeRequests();

private:
    HttpReply Serve(const HttpCall& call);

    const std::filesystem::path folder_;
    std::mutex mutex_;
    std::string cutShort_;
    List<std::string> requests_;
    Ref<HttpServer> server_;
};

}  // namespace r47::sandbox
