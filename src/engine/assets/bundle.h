// An open bundle: the assets of one bundle file. They stay usable after it has gone.
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/assets/bundle_file.h"

namespace r47 {

class Bundle final : public AssetStore {
public:
    // Throws a FileError that names a missing or damaged file.
    explicit Bundle(const std::filesystem::path& path);

    std::string ReadFile(std::string_view path) const override { return file_->Read(path); }
    // It keeps the bundle file open for as long as an asset may read from it again.
    Ref<FileReader> ReaderOf(std::string_view path) const override;

private:
    std::shared_ptr<const BundleFile> file_;
};

}  // namespace r47
