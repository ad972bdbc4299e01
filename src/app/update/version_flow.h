// Brings the client up to the published version before any bundle is used, and tells later whether
// that version has moved on. docs/updates.md has the server's side.
#pragma once

#include "app/update/editions.h"
#include "app/update/local_patch.h"
#include "app/update/version_flow_texts.h"

namespace r47 {

class IVersionFlowView {
public:
    virtual void SetTextInfo(std::string info) = 0;
    // From 0 to 1: of the present file, and of the whole download.
    virtual void SetProgress(float progress) = 0;
    virtual void SetTotalProgress(float progress) = 0;
    // True when the player confirmed.
    virtual Task<bool> OnShowDialog(std::string info, bool showCancel) = 0;

protected:
    ~IVersionFlowView() = default;
};

namespace VersionFlow {

// Every build passes for Android.
constexpr std::string_view PlatformKeyword = "android";

// False when start-up must stop: the application is quitting, or the store page has been opened. A
// download that fails and that the player gives up on quits too, and passes its error on.
Task<bool> Start(VersionFlowConfig config, Handle<IVersionFlowView> view, bool isPendingRelease,
                 VersionFlowTranslator translator = VersionFlowDefaultTranslator);

// Those of the last Start.
const std::optional<VersionFlowConfig>& FlowConfig();
bool IsPendingRelease();

// Both need a Start before them. The first gives nothing for a version file that it cannot read.
Task<std::optional<VersionObject>> FetchNewestVersionObj();
Task<VersionCompareResult> CheckVersionStatusInGame();

std::string GetVersionFileUrl(const VersionFlowConfig& config);
std::string GetPendingVersionFileUrl(const VersionFlowConfig& config);
std::string GetPatchUrl(const VersionObject& version);
std::string PackageUrl(const VersionFlowConfig& config);

// Stored on the device: whether the next start follows the version that is not yet released.
bool IsPendingVersion();
void SetIsPendingVersion(bool pending);
// Stored on the device too; true until it is set otherwise.
bool IsFirstPatch();
void SetIsFirstPatch(bool first);

}  // namespace VersionFlow
}  // namespace r47
