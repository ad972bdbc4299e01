/*
 * Answers HTTP requests with the files below one folder, noting the name of each file asked for
 * and breaking off the answer for one chosen name; a mutex guards both names, as the owner may
 * call during a request.
 */
#include "sandbox/patch_host.h"

#include "engine/host/files.h"

namespace r47::sandbox {
namespace {

constexpr int NotFound = 404;

}  // namespace

PatchHost::PatchHost(std::filesystem::path folder)
    : folder_(std::move(folder)),
      server_(HttpServer::Start([this](const HttpCall& call) { return Serve(call); })) {}

PatchHost::~PatchHost() { server_->Stop(); }

void PatchHost::CutShort(std::string fileName) {
    const std::scoped_lock lock(mutex_);
    cutShort_ = std::move(fileName);
}

List<std::string> PatchHost::TakeRequests() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(requests_, {});
}

HttpReply PatchHost::Serve(const HttpCall& call) {
    const std::filesystem::path path = std::filesystem::path(call.path).relative_path();
    const std::scoped_lock lock(mutex_);
    requests_.Add(path.filename());
    // The order matters: the disk is looked at only for a path that StaysInside accepts.
    if (!Files::StaysInside(path.string()) || !Files::Exists(folder_ / path)) {
        return {.status = NotFound};
    }
    return {.body = Files::Read(folder_ / path), .cutShort = path.filename() == cutShort_};
}

}  // namespace r47::sandbox
