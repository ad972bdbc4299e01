// Assets are the named, shared things that content consists of: sprites, sounds, templates.
#pragma once

#include "base/base.h"
#include "engine/assets/file_reader.h"

namespace r47 {

class Asset : public Object {
public:
    std::string name;
};

// An asset is missing or its file is damaged; the message names it.
class AssetError : public Error {
public:
    using Error::Error;
};

// A bundle whose file does not open, or opens without what it should hold, or holds an entry that
// cannot be read: it is damaged. The message is the developers' detail; `bundle` names it for the
// player.
class DamagedBundleError : public AssetError {
public:
    DamagedBundleError(const std::string& message, std::string bundleName)
        : AssetError(message), bundle(std::move(bundleName)) {}

    std::string bundle;
};

// Tells apart assets that share a name, such as a sprite and a template.
struct AssetType {
    template <class T>
    static AssetType Of() {
        return {typeid(T), [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; }};
    }

    const std::type_info& type;
    bool (*accepts)(Object& object);
};

// Where an asset finds the others that it names.
class AssetSource : public Object {
public:
    // Null when there is none; throws an AssetError when its file is damaged.
    virtual Ref<Asset> FindAsset(std::string_view name, const AssetType& type) = 0;

    // Throws an AssetError for a missing one too.
    Ref<Asset> LoadAsset(std::string_view name, const AssetType& type);

    template <class T>
    Ref<T> Find(std::string_view name) {
        return FindAsset(name, AssetType::Of<T>()).template As<T>();
    }

    template <class T>
    Ref<T> Load(std::string_view name) {
        return LoadAsset(name, AssetType::Of<T>()).template As<T>();
    }
};

struct AssetFile {
    // The file's name without folders and extension.
    std::string Stem() const;
    // What reads the file again; over the bytes in memory when it has no reader.
    Ref<FileReader> Reader() const { return reader ? reader : New<HeldFile>(bytes); }

    std::string path;
    std::string bytes;
    Handle<AssetSource> source;
    // Null when the file can only be had from `bytes`.
    Ref<FileReader> reader = nullptr;
};

namespace AssetDecoders {

// A file may hold several assets, as an atlas does. One left unnamed gets the file's stem.
using Decoder = List<Ref<Asset>> (*)(const AssetFile& file);

bool Register(std::string_view extension, Decoder decoder);
bool Knows(std::string_view path);

// Throws an AssetError that names the file.
List<Ref<Asset>> Decode(const AssetFile& file);

}  // namespace AssetDecoders
}  // namespace r47

// `R47_ASSET_DECODER(".png", DecodePicture);`
#define R47_ASSET_DECODER(extension, decoder)                                 \
    [[maybe_unused]] static const bool R47_JOIN(registeredOnLine, __LINE__) = \
        ::r47::AssetDecoders::Register(extension, decoder)
