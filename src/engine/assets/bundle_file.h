// A bundle as it lies on disk: a zip file of named entries. See docs/content.md.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/dict.h"

struct zip;

namespace r47 {

// Every failure is a FileError that names the file.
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

    // In the order in which they were packed.
    List<std::string> EntryNames() const { return indices_.Keys(); }
    bool Has(std::string_view entry) const { return indices_.ContainsKey(entry); }
    std::string Read(std::string_view entry) const;

private:
    std::filesystem::path path_;
    zip* archive_ = nullptr;
    Dict<std::string, int> indices_;
};

}  // namespace r47
