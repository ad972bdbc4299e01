/*
 * Serves assets from one bundle file and hands out readers that can outlive the bundle. A Bundle
 * owns its BundleFile jointly with the streams opened from it, while a BundleEntry refers to it
 * weakly and, once it is gone, turns to the ReopenedBundles that the app shares. Read failures in
 * the Bundle itself pass through Damaged, which tells the listener and changes the error's type;
 * those in a reader remain FileErrors.
 */
#include "engine/assets/bundle.h"

#include "engine/host/files.h"

namespace r47 {
namespace {

// Holds the file weakly, so that a reader kept by an asset does not keep a closed bundle's file
// open.
class BundleEntry final : public FileReader {
public:
    BundleEntry(const std::shared_ptr<const BundleFile>& bundle, std::string_view entry)
        : open_(bundle), path_(bundle->Path()), entry_(entry), stamp_(bundle->StampOf(entry)) {}

    std::string Read() const override { return File()->Read(entry_); }
    std::unique_ptr<FileStream> Open() const override {
        // The stream takes over the shared pointer, so the file stays open until the stream ends,
        // even if ReopenedBundles drops it.
        return BundleFile::OpenEntry(File(), entry_);
    }

private:
    std::shared_ptr<const BundleFile> File() const {
        if (std::shared_ptr<const BundleFile> open = open_.lock()) {
            return open;
        }
        ReopenedBundles& reopened = AppState<ReopenedBundles>();
        std::shared_ptr<const BundleFile> file = reopened.Open(path_);
        if (!Shows(*file)) {
            // The file may have been replaced since the one that is kept was opened.
            reopened.Forget(path_);
            file = reopened.Open(path_);
        }
        // This copy was opened just now, so a mismatch lies in the file on disk and another try
        // would not help.
        if (!Shows(*file)) {
            throw FileError(
                Format("cannot read the bundle {0}: {1} has changed since it was opened",
                       path_.string(), entry_));
        }
        return file;
    }

    bool Shows(const BundleFile& file) const {
        // Has comes first because StampOf throws for an entry that is not there.
        return file.Has(entry_) && file.StampOf(entry_) == stamp_;
    }

    std::weak_ptr<const BundleFile> open_;
    std::filesystem::path path_;
    std::string entry_;
    BundleFile::Stamp stamp_;
};

}  // namespace

Bundle::Bundle(const std::filesystem::path& path)
    : file_(std::make_shared<BundleFile>(path)), name_(path.stem().string()) {
    // SetFiles reads the index through ReadFile, which needs file_ and name_; both are initialized
    // by now.
    try {
        SetFiles(file_->EntryNames());
    } catch (const FormatError& error) {
        throw FileError(
            Format("cannot read the bundle {0}: {1}: {2}", path.string(), IndexFile, error.what()));
    }
}

std::string Bundle::ReadFile(std::string_view path) const {
    try {
        return file_->Read(path);
    } catch (const FileError& error) {
        // Damaged never returns, so no value is needed after it.
        Damaged(error);
    }
}

void Bundle::CheckEntries() const {
    try {
        file_->CheckEntries();
    } catch (const FileError& error) {
        Damaged(error);
    }
}

void Bundle::Damaged(const Error& error) const {
    if (onDamaged) {
        onDamaged();
    }
    throw DamagedBundleError(error.what(), name_);
}

Ref<FileReader> Bundle::ReaderOf(std::string_view path) const {
    return HasFile(path) ? New<BundleEntry>(file_, path) : nullptr;
}

std::optional<std::pair<std::uint32_t, std::uint64_t>> Bundle::StampOf(
    std::string_view path) const {
    if (!HasFile(path)) {
        return std::nullopt;
    }
    const BundleFile::Stamp stamp = file_->StampOf(path);
    return std::pair(stamp.crc, stamp.size);
}

std::shared_ptr<const BundleFile> ReopenedBundles::Open(const std::filesystem::path& path) {
    // Held while the file is opened too, so two threads that want the same path open it once and
    // share it.
    const std::lock_guard lock(lock_);
    const auto found = std::ranges::find(recent_, path, &BundleFile::Path);
    std::shared_ptr<const BundleFile> file;
    if (found != recent_.end()) {
        // Copied before the erase, which would invalidate the iterator and might close the file.
        file = *found;
        recent_.erase(found);
    } else {
        // Opened before another is dropped, so a failure leaves the list as it was. The last is
        // the one unused for longest: after A, B, C, D and A again, opening E drops B.
        file = std::make_shared<const BundleFile>(path);
        if (recent_.size() == Capacity) {
            recent_.pop_back();
        }
    }
    recent_.insert(recent_.begin(), file);
    return file;
}

void ReopenedBundles::Forget(const std::filesystem::path& path) {
    const std::lock_guard lock(lock_);
    // Drops only the list's own references; a stream that still reads from the old file is not
    // disturbed.
    std::erase_if(recent_, [&](const auto& file) { return file->Path() == path; });
}

List<std::filesystem::path> ReopenedBundles::Paths() const {
    const std::lock_guard lock(lock_);
    List<std::filesystem::path> paths;
    for (const std::shared_ptr<const BundleFile>& file : recent_) {
        paths.Add(file->Path());
    }
    return paths;
}

}  // namespace r47
