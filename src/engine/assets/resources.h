// Built-in resources: the plain files under Resources/ of the content folder. They need no bundle
// and are never patched. A resource's path has no extension: "Movies/CG".
#pragma once

#include <filesystem>

#include "engine/assets/asset_store.h"

namespace r47 {

// The files of a folder and its subfolders, as they were when it was made.
class AssetFolder final : public AssetStore {
public:
    explicit AssetFolder(std::filesystem::path folder);

    std::string ReadFile(std::string_view path) const override;
    Ref<FileReader> ReaderOf(std::string_view path) const override;

private:
    std::filesystem::path folder_;
};

namespace Resources {

// The assets of all files with that path; none when there is no such resource.
List<Ref<Asset>> LoadAll(std::string_view path);
Task<List<Ref<Asset>>> LoadAllAsync(std::string path);

// Null when there is no such resource of that type.
template <class T>
Ref<T> Load(std::string_view path) {
    return FirstOfType<T>(LoadAll(path));
}

template <class T>
Task<Ref<T>> LoadAsync(std::string path) {
    co_return FirstOfType<T>(co_await LoadAllAsync(path));
}

// Lets go of the asset's file, so that its memory is freed with the last Ref to it.
void Unload(const Ref<Asset>& asset);

}  // namespace Resources
}  // namespace r47
