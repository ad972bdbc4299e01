// Downloads one version's patch, for the version flow.
#pragma once

#include "app/update/version_flow.h"

namespace r47 {

class PatchUpdater : public Object {
public:
    PatchUpdater(VersionObject version, Handle<IVersionFlowView> view,
                 VersionFlowTranslator translator)
        : version_(std::move(version)), view_(std::move(view)), translate_(translator) {}

    // Writes the record last, so that an update that is cut off is taken up at the next start. It
    // checks no download against its hash: the flow's next pass does. False when it has quit.
    Task<bool> UpdatePatch();

private:
    Task<> DownloadPatch(List<BundleFileItem> items);
    Task<> FetchMissing(List<BundleFileItem> items);
    Task<> Announce();
    Task<std::string> Download(BundleFileItem item);
    void ShowProgress(std::int64_t received, std::int64_t size) const;

    VersionObject version_;
    Handle<IVersionFlowView> view_;
    VersionFlowTranslator translate_;
    // In bytes.
    std::int64_t total_ = 0;
    std::int64_t downloaded_ = 0;
};

}  // namespace r47
