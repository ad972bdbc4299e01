// An open bundle: the assets of one bundle file. They stay usable after it has gone.
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/assets/bundle_file.h"

namespace r47 {

class Bundle final : public AssetStore {
public:
    // Throws a FileError that names a missing or damaged file.
    explicit Bundle(const std::filesystem::path& path);

    // An entry that cannot be read, or fails its checksum, throws a DamagedBundleError.
    std::string ReadFile(std::string_view path) const override;
    // It reads through this bundle while it is open, and afterwards opens the file again by its
    // path, among a few that are kept open (ReopenedBundles). The entry must then be as it was:
    // one that has changed or gone fails with a FileError.
    Ref<FileReader> ReaderOf(std::string_view path) const override;
    // The entry's checksum and size, as the bundle file states them.
    std::optional<std::pair<std::uint32_t, std::uint64_t>> StampOf(
        std::string_view path) const override;

    // Fails with a DamagedBundleError that names the first damaged entry
    // (BundleFile::CheckEntries).
    void CheckEntries() const;

    // Told before a DamagedBundleError leaves.
    Callback<void()> onDamaged;

private:
    [[noreturn]] void Damaged(const Error& error) const;

    std::shared_ptr<const BundleFile> file_;
    std::string name_;
};

// The bundle files that were opened again for readers whose bundles had gone, the latest first.
// A stream that is still reading keeps its own file open.
class ReopenedBundles : public Object {
public:
    static constexpr std::size_t Capacity = 4;

    // Throws a FileError when the file cannot be opened.
    std::shared_ptr<const BundleFile> Open(const std::filesystem::path& path);
    void Forget(const std::filesystem::path& path);
    List<std::filesystem::path> Paths() const;

private:
    mutable std::mutex lock_;
    std::vector<std::shared_ptr<const BundleFile>> recent_;
};

}  // namespace r47
