/*
 * Runs the version check at start-up and repairs the local patch until it matches the server.
 * Start stores the configuration for the later calls, fetches the newest version and hands it to
 * CatchUpWith, which compares, acts and compares again. FlowConfig, IsPendingRelease and the
 * functions built on them read that stored state, so Start has to come first.
 * CheckVersionStatusInGame makes the same comparison later but changes nothing.
 */
#include "app/update/version_flow.h"

#include "app/language_manager.h"
#include "app/update/patch_updater.h"
#include "app/update/web_utils.h"
#include "core/common_utils.h"
#include "core/device_environment.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/scene/application.h"
#include "texts/app.h"

namespace r47::VersionFlow {
namespace {

using Text = VersionFlowTextEnum;

// Success has to be seen by the third pass at the latest, which leaves room for two repairs, such
// as a patch and a second download of a damaged file.
constexpr int MaxPasses = 3;
constexpr std::string_view PendingVersionKey = "IsPendingVersion";
constexpr std::string_view FirstPatchKey = "r47_first_patch";

// One per application, replaced as a whole by each Start.
struct Flow {
    std::optional<VersionFlowConfig> config;
    bool isPendingRelease = false;
};

// The parts are server, edition folder, platform and name. The name is a version file or, for
// GetPatchUrl, the version whose folder holds the patch.
std::string UrlOf(const std::string& prefix, const VersionFlowConfig& config,
                  const std::string& name) {
    return Format("{0}/{1}/{2}/{3}", prefix, config.ConfigName, PlatformKeyword, name);
}

Task<> TellAndQuit(Handle<IVersionFlowView> view, std::string info) {
    co_await view->OnShowDialog(info, false);
    Application::Quit();
}

Task<> SendToStore(Handle<IVersionFlowView> view, std::string info) {
    co_await view->OnShowDialog(info, false);
    // An empty page leaves the user nowhere to go, so the application quits instead.
    if (const std::string page = PackageUrl(FlowConfig().value()); !page.empty()) {
        Device::OpenUrl(page);
    } else {
        Application::Quit();
    }
}

// Each pass checks the work of the one before it.
Task<bool> CatchUpWith(VersionObject newest, Handle<IVersionFlowView> view,
                       VersionFlowTranslator translator) {
    for (int pass = 0; pass < MaxPasses; ++pass) {
        // Rechecks the files by hash, since a download is not verified when it is written.
        const VersionCompareResult result = VersionCompareDecision(newest, true);
        Log::Info("VersionCompareDecision:<color=cyan>{0}</color> {1}", result, pass);
        switch (result) {
        case VersionCompareResult::Success:
            co_return true;
        case VersionCompareResult::ForceUpdate:
            co_await SendToStore(view, translator(Text::VersionOutOfDate, {newest.ToString()}));
            co_return false;
        case VersionCompareResult::UninstallPatch:
            UninstallPatch();
            // Leaves the switch, not the loop: the next pass must find the built-in version in
            // force before this counts as done.
            break;
        case VersionCompareResult::OptionalPatch:
        // At start-up an optional patch is installed just like a forced one.
        case VersionCompareResult::ForcePatch:
            // False means that the updater has already told the user and quit, so no further
            // dialog is shown here.
            if (!co_await New<PatchUpdater>(newest, view, translator)->UpdatePatch()) {
                co_return false;
            }
            break;
        }
    }
    Log::Error("VersionFlow failed!\n" + DeviceEnvironment::GetSummary());
    co_await TellAndQuit(view, translator(Text::VersionFailed, {newest.ToString()}));
    co_return false;
}

}  // namespace

Task<bool> Start(VersionFlowConfig config, Handle<IVersionFlowView> view, bool isPendingRelease,
                 VersionFlowTranslator translator) {
    Log::Info("VersionFlow Start, config:{0} isPendingRelease:{1}", config.ConfigName,
              isPendingRelease);
    // Done before any pass, because the updater lists this folder and writes into it.
    std::filesystem::create_directories(PatchBundleLocalFolder());
    // Must precede the fetch below, which takes its address and the choice of version file from
    // this state.
    AppState<Flow>() = {config, isPendingRelease};

    view->SetProgress(0);
    view->SetTextInfo(translator(Text::FetchingVersion, {}));
    const std::optional<VersionObject> newest = co_await FetchNewestVersionObj();
    // Stands for a version text that could not be read. A failed download is not turned into this
    // but leaves Start as an exception.
    if (!newest) {
        co_await TellAndQuit(view, Localized(Texts::VersionFileUnreadable, isPendingRelease));
        co_return false;
    }
    co_return co_await CatchUpWith(*newest, view, translator);
}

const std::optional<VersionFlowConfig>& FlowConfig() { return AppState<Flow>().config; }

bool IsPendingRelease() { return AppState<Flow>().isPendingRelease; }

Task<std::optional<VersionObject>> FetchNewestVersionObj() {
    // A pending release reads a version file of its own, so it can be tried while other players
    // still get the current one.
    const std::string url =
        (IsPendingRelease() ? GetPendingVersionFileUrl : GetVersionFileUrl)(FlowConfig().value());
    Log::Info("fetch version: " + url);
    const std::string text = CommonUtils::ToText(co_await WebUtils::DownloadFromUrl(url));
    Log::Info("remote version:" + text);
    // Only the parsing is inside the try block, so an unreadable text gives an empty result and
    // network errors pass through.
    try {
        co_return VersionObject(text);
    } catch (const FormatError&) {
        co_return std::nullopt;
    }
}

Task<VersionCompareResult> CheckVersionStatusInGame() {
    const std::optional<VersionObject> newest = co_await FetchNewestVersionObj();
    if (!newest) {
        throw Error("CheckVersionStatusInGame failed, see console for detail");
    }
    // Without the recheck, equal versions succeed at once and no patch file is hashed during play.
    co_return VersionCompareDecision(*newest, false);
}

std::string GetVersionFileUrl(const VersionFlowConfig& config) {
    return UrlOf(config.VersionUrlPrefix, config, config.VersionFileName);
}

std::string GetPendingVersionFileUrl(const VersionFlowConfig& config) {
    return UrlOf(config.VersionUrlPrefix, config, config.PendingVersionFileName);
}

std::string GetPatchUrl(const VersionObject& version) {
    // Throws when no flow has been started, as the configuration is then empty.
    const VersionFlowConfig& config = FlowConfig().value();
    return UrlOf(config.ResourceUrlPrefix, config, version.ToString());
}

std::string PackageUrl(const VersionFlowConfig& config) { return config.AndroidPublishWebsite; }

// A stored choice that outlasts the run, unlike IsPendingRelease, which reports what Start was
// given. A stored value other than 1 counts as no.
bool IsPendingVersion() { return StoredSettings::GetInt(PendingVersionKey) == 1; }

void SetIsPendingVersion(bool pending) {
    StoredSettings::SetInt(PendingVersionKey, pending ? 1 : 0);
}

// Stored the other way round: 0 means that the first patch is still to come, and
// SetIsFirstPatch(false) writes 1.
bool IsFirstPatch() { return StoredSettings::GetInt(FirstPatchKey) == 0; }

void SetIsFirstPatch(bool first) { StoredSettings::SetInt(FirstPatchKey, first ? 0 : 1); }

}  // namespace r47::VersionFlow
