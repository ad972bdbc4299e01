/*
 * Brings the patch folder in line with one version's patch list. UpdatePatch downloads and parses
 * the list, DownloadPatch repeats FetchMissing until it succeeds or the user gives up, and the
 * list is then written as the local record. FetchMissing takes each file from a local copy with
 * the same content if there is one, and from the server otherwise. The byte totals that it sets
 * feed the progress display during the downloads.
 */
#include "app/update/patch_updater.h"

#include "app/update/web_utils.h"
#include "core/common_utils.h"
#include "core/string_utils.h"
#include "engine/host/crypto.h"
#include "engine/host/device.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"

namespace r47 {
namespace {

using Text = VersionFlowTextEnum;

// The patch folder's files by their content, so that one that was only renamed is not downloaded.
class LocalCopies {
public:
    LocalCopies() {
        // If several files have the same content, the last one listed stands for it.
        for (const BundleFileItem& file : VersionFlow::LoadBundleListItem(folder_)) {
            names_.Set(file.Hash, file.FileName);
        }
    }

    // Of the items that have no copy, with each content counted once.
    std::int64_t BytesToDownload(const List<BundleFileItem>& items) const {
        HashSet<std::string> counted;
        std::int64_t bytes = 0;
        for (const BundleFileItem& item : items) {
            // Two missing items of 10 bytes with the same hash add 10, not 20: once the first is
            // written, the second is copied from it.
            if (!names_.ContainsKey(item.Hash) && counted.Add(item.Hash)) {
                bytes += item.SizeInByte;
            }
        }
        return bytes;
    }

    // Checked again, since another item may have taken the file's name meanwhile.
    std::optional<std::string> Read(const std::string& hash) const {
        if (!names_.ContainsKey(hash) || !Files::Exists(folder_ / names_[hash])) {
            return std::nullopt;
        }
        std::string bytes = Files::Read(folder_ / names_[hash]);
        // The hash is taken from the bytes just read, so a file that was overwritten or damaged
        // gives nothing and the item is downloaded.
        return Md5Hex(bytes) == hash ? std::optional(std::move(bytes)) : std::nullopt;
    }

    void Write(const BundleFileItem& item, std::string_view bytes) {
        Files::Write(folder_ / item.FileName, bytes);
        // Makes the new file a source for later items with the same hash, as BytesToDownload has
        // assumed.
        names_.Set(item.Hash, item.FileName);
    }

private:
    std::filesystem::path folder_ = VersionFlow::PatchBundleLocalFolder();
    Dict<std::string, std::string> names_;
};

// Empty when the text could not be parsed, which UpdatePatch tells the user.
std::optional<BundlePatch> TryParsePatch(const std::string& text) {
    std::optional<BundlePatch> patch;
    Guard(VersionFlow::PatchJsonFileName, [&] { patch = BundlePatch::Parse(text); });
    return patch;
}

// Goes through the whole list before anything is written, so one bad name stops the update with
// the folder unchanged.
void CheckFileNames(const List<BundleFileItem>& items) {
    for (const BundleFileItem& item : items) {
        if (!Files::IsPlainName(item.FileName)) {
            throw FileError(Format("\"{0}\" cannot be the name of a patch file", item.FileName));
        }
    }
}

// With nothing to fetch, the whole is 0 and the bar counts as full, which also avoids a division
// by zero.
float Fraction(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? Clamp01(static_cast<float>(part) / static_cast<float>(whole)) : 1;
}

}  // namespace

Task<bool> PatchUpdater::UpdatePatch() {
    view_->SetTextInfo(translate_(Text::FetchingPatch, {version_.ToString()}));
    const std::string url =
        Format("{0}/{1}", VersionFlow::GetPatchUrl(version_), VersionFlow::PatchJsonFileName);
    Log::Info("download patch info " + url);
    const std::string text = CommonUtils::ToText(co_await WebUtils::DownloadFromUrl(url));

    view_->SetTextInfo(translate_(Text::ParsingPatch, {}));
    const std::optional<BundlePatch> patch = TryParsePatch(text);
    if (!patch) {
        co_await view_->OnShowDialog(translate_(Text::PatchFileProblem, {url, text}), false);
        Application::Quit();
        co_return false;
    }
    co_await DownloadPatch(patch->Items);

    view_->SetTextInfo(translate_(Text::WritingPatchInfo, {}));
    // The text goes to disk as it was received, not rebuilt from the parsed patch. Reached only
    // when DownloadPatch has returned without an exception.
    Files::Write(VersionFlow::LocalPatchPath(), text);
    co_return true;
}

// Taken by value, so that the coroutine owns the list while it is suspended.
Task<> PatchUpdater::DownloadPatch(List<BundleFileItem> items) {
    while (true) {
        // Carried out of the handler because C++ allows no co_await inside a catch block, and the
        // question below has to wait for an answer.
        std::exception_ptr error;
        try {
            // Worked out anew for each attempt, so files that arrived intact before a failure are
            // not fetched again.
            co_await FetchMissing(VersionFlow::CalculateMismatchedBundle(items));
            co_return;
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        const std::string question = translate_(Text::DownloadFailedRetry, {Describe(error)});
        if (!co_await view_->OnShowDialog(question, true)) {
            Application::Quit();
            // The exception leaves UpdatePatch before the record is written.
            std::rethrow_exception(error);
        }
    }
}

Task<> PatchUpdater::FetchMissing(List<BundleFileItem> items) {
    if (items.IsEmpty()) {
        co_return;
    }
    CheckFileNames(items);
    LocalCopies copies;
    // Must come before the loop, whose writes add to the copies and would make the total too
    // small.
    total_ = copies.BytesToDownload(items);
    // A retry measures only what is still missing, so its count starts from zero again.
    downloaded_ = 0;
    co_await Announce();
    for (const BundleFileItem& item : items) {
        std::optional<std::string> bytes = copies.Read(item.Hash);
        if (!bytes) {
            bytes = co_await Download(item);
        }
        copies.Write(item, *bytes);
    }
}

Task<> PatchUpdater::Announce() {
    const bool onWifi = Device::Reachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
    // Nothing is said when local copies cover everything. On Wi-Fi the size is shown only for a
    // pending release.
    if (total_ > 0 && (!onWifi || VersionFlow::IsPendingRelease())) {
        co_await view_->OnShowDialog(
            translate_(Text::NeedToDownloadTip, {StringUtils::ToSizeSuffix(total_)}), false);
    }
}

Task<std::string> PatchUpdater::Download(BundleFileItem item) {
    const std::string url = VersionFlow::GetPatchUrl(version_) + "/" + item.FileName;
    const std::int64_t size = item.SizeInByte;
    Log::Info("download:" + url);
    view_->SetTextInfo(
        translate_(Text::Downloading, {item.FileName, StringUtils::ToSizeSuffix(size)}));
    std::string bytes = co_await WebUtils::DownloadFromUrl(
        url, {this, [this, size](std::int64_t received) { ShowProgress(received, size); }});
    // Fills the file's bar whatever the last callback reported. It has to precede the addition
    // below: with 10 of 30 bytes done and a file of 20, this shows 30 of 30, but afterwards the
    // file would count twice.
    ShowProgress(size, size);
    downloaded_ += size;
    co_return bytes;
}

void PatchUpdater::ShowProgress(std::int64_t received, std::int64_t size) const {
    view_->SetProgress(Fraction(received, size));
    view_->SetTotalProgress(Fraction(downloaded_ + received, total_));
}

}  // namespace r47
