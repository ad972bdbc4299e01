/*
 * Loads built-in assets by a path without extension. The folder is listed once, when its
 * AssetFolder is made, and the Resources functions reach it through AppState<BuiltIn>(). FilesOf
 * turns a path into the matching files, which the two load functions then hand to the folder one
 * by one.
 */
#include "engine/assets/resources.h"

#include "engine/host/files.h"

namespace r47 {
namespace {

// Resources are never patched, so the file on disk stays what it was.
class FolderFile final : public FileReader {
public:
    explicit FolderFile(std::filesystem::path path) : path_(std::move(path)) {}

    std::string Read() const override { return Files::Read(path_); }

private:
    std::filesystem::path path_;
};

struct BuiltIn {
    List<std::string> FilesOf(std::string_view path) const {
        // Compares what stands before the last dot, so "Movies/CG" finds both "Movies/CG.txt" and
        // "Movies/CG.ogg", while "a.b.txt" is found as "a.b". Files that no decoder knows are left
        // out.
        return folder->FilePaths().Where([&](const std::string& file) {
            return file.substr(0, file.rfind('.')) == path && AssetDecoders::Knows(file);
        });
    }

    Ref<AssetFolder> folder = New<AssetFolder>(Folders::Content() / "Resources");
};

}  // namespace

AssetFolder::AssetFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Paths are kept relative to the folder and with forward slashes on every platform, which is
    // the form that callers ask for.
    SetFiles(Files::ListAll(folder_).Select([&](const std::filesystem::path& file) {
        return file.lexically_relative(folder_).generic_string();
    }));
}

std::string AssetFolder::ReadFile(std::string_view path) const {
    if (!HasFile(path)) {
        throw FileError(Format("{0} holds no file {1}", folder_.string(), path));
    }
    return Files::Read(folder_ / path);
}

Ref<FileReader> AssetFolder::ReaderOf(std::string_view path) const {
    return HasFile(path) ? New<FolderFile>(folder_ / path) : nullptr;
}

List<Ref<Asset>> Resources::LoadAll(std::string_view path) {
    List<Ref<Asset>> assets;
    for (const std::string& file : AppState<BuiltIn>().FilesOf(path)) {
        assets.AddRange(AppState<BuiltIn>().folder->LoadFile(file));
    }
    return assets;
}

// Takes the path by value, as the coroutine may outlive the caller's string.
Task<List<Ref<Asset>>> Resources::LoadAllAsync(std::string path) {
    List<Ref<Asset>> assets;
    for (const std::string& file : AppState<BuiltIn>().FilesOf(path)) {
        assets.AddRange(co_await AppState<BuiltIn>().folder->LoadFileAsync(file));
    }
    co_return assets;
}

void Resources::Unload(const Ref<Asset>& asset) { AppState<BuiltIn>().folder->Forget(asset); }

}  // namespace r47
