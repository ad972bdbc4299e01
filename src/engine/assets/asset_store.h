// A set of asset files, found by path or by name. Each is decoded on first use and then kept.
#pragma once

#include "engine/assets/asset.h"

namespace r47 {

class AssetStore : public AssetSource {
public:
    // Lists the assets that a file holds under other names than its own; see docs/content.md.
    static constexpr std::string_view IndexFile = "index.json";

    bool HasFile(std::string_view path) const { return paths_.Contains(path); }
    List<std::string> FilePaths() const { return paths_.ToList(); }
    virtual std::string ReadFile(std::string_view path) const = 0;
    // What reads the file again after the store has gone; null when nothing can.
    virtual Ref<FileReader> ReaderOf(std::string_view /*path*/) const { return nullptr; }
    // What tells one content of a file from another without reading it, such as its checksum
    // and size; nothing where the store cannot tell.
    virtual std::optional<std::pair<std::uint32_t, std::uint64_t>> StampOf(
        std::string_view /*path*/) const {
        return std::nullopt;
    }

    // All the assets of one file; none when there is no such file.
    List<Ref<Asset>> LoadFile(std::string_view path);
    // The same, but a frame that has done its share of decoding is let go by first.
    Task<List<Ref<Asset>>> LoadFileAsync(std::string path);

    // The file's first asset of that type, or null. Any file can be had as a TextAsset.
    Ref<Asset> LoadFromFile(std::string_view path, const AssetType& type);

    // The file that gave this asset will be decoded anew.
    void Forget(const Ref<Asset>& asset);

    Ref<Asset> FindAsset(std::string_view name, const AssetType& type) override;

    // Where its assets look for the others that they name; when unset, in this store alone.
    Handle<AssetSource> surroundings;

protected:
    // Ends a subclass's constructor.
    void SetFiles(const List<std::string>& paths);

private:
    HashSet<std::string> paths_;
    Dict<std::string, List<std::string>> pathsByName_;
    Dict<std::string, List<Ref<Asset>>> decoded_;
    HashSet<std::string> decoding_;
};

// Picks among the assets of one file, such as the texture and the sprite of a picture.
template <class T>
Ref<T> FirstOfType(const List<Ref<Asset>>& assets) {
    return assets.Find([](const Ref<Asset>& asset) { return asset.Is<T>(); }).template As<T>();
}

}  // namespace r47
