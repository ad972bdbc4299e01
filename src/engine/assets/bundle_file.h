// A bundle as it lies on disk: a zip file of named entries. See docs/content.md.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/dict.h"
#include "engine/assets/file_reader.h"

struct zip;

namespace r47 {

// Every failure is a FileError that names the file. Its entries may be read on several threads.
class BundleFile {
public:
    // Refuses a file with an entry whose name leaves the bundle's folder.
    explicit BundleFile(std::filesystem::path path);
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;
    ~BundleFile();

    // Makes the bytes of a bundle file from entry names and their bytes. The same entries always
    // give the same bytes, so that a patch holds only what has changed.
    static std::string Pack(const Dict<std::string, std::string>& entries);

    // What tells one content of an entry from another without reading it.
    struct Stamp {
        bool operator==(const Stamp&) const = default;

        std::uint32_t crc = 0;
        std::uint64_t size = 0;
    };

    const std::filesystem::path& Path() const { return path_; }

    // In the order in which they were packed.
    List<std::string> EntryNames() const { return indices_.Keys(); }
    bool Has(std::string_view entry) const { return indices_.ContainsKey(entry); }
    std::string Read(std::string_view entry) const;
    // Of an entry that it has.
    Stamp StampOf(std::string_view entry) const;
    // Reads the entry a part at a time, from the bundle as it was when it was opened, and keeps
    // the bundle open until the stream is gone.
    static std::unique_ptr<FileStream> OpenEntry(std::shared_ptr<const BundleFile> bundle,
                                                 std::string_view entry);
    // Reads every entry to its end, where the archive tests it against its checksum, and fails on
    // the first that is damaged. Once it has passed it passes at once.
    void CheckEntries() const;

private:
    class EntryStream;

    [[noreturn]] void FailOn(std::string_view entry, std::string_view reason) const;

    std::filesystem::path path_;
    zip* archive_ = nullptr;
    Dict<std::string, int> indices_;
    mutable std::atomic<bool> checked_ = false;
    // The library lets one thread at a time use an archive and the entries opened in it.
    mutable std::mutex lock_;
};

}  // namespace r47
