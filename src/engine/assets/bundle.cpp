#include "engine/assets/bundle.h"

#include "engine/host/files.h"

namespace r47 {
namespace {

class BundleEntry final : public FileReader {
public:
    BundleEntry(std::shared_ptr<const BundleFile> bundle, std::string_view entry)
        : bundle_(std::move(bundle)), entry_(entry) {}

    std::string Read() const override { return bundle_->Read(entry_); }
    std::unique_ptr<FileStream> Open() const override {
        return BundleFile::OpenEntry(bundle_, entry_);
    }

private:
    std::shared_ptr<const BundleFile> bundle_;
    std::string entry_;
};

}  // namespace

Bundle::Bundle(const std::filesystem::path& path) : file_(std::make_shared<BundleFile>(path)) {
    try {
        SetFiles(file_->EntryNames());
    } catch (const FormatError& error) {
        throw FileError(
            Format("cannot read the bundle {0}: {1}: {2}", path.string(), IndexFile, error.what()));
    }
}

Ref<FileReader> Bundle::ReaderOf(std::string_view path) const {
    return HasFile(path) ? New<BundleEntry>(file_, path) : nullptr;
}

}  // namespace r47
