/*
 * Maps file extensions to decoders and turns the bytes of a file into named assets.
 * R47_ASSET_DECODER fills the table while statics are initialized, and Decode then picks the
 * decoder, names what it left unnamed and makes its failures name the file.
 */
#include "engine/assets/asset.h"

#include <filesystem>

namespace r47 {
namespace {

// Created on first use, because registrations run from static initializers in several source
// files, whose order is not fixed.
Dict<std::string, AssetDecoders::Decoder>& Decoders() {
    static Dict<std::string, AssetDecoders::Decoder> decoders;
    return decoders;
}

// Keeps the dot, as decoders are registered with it: "ui/icon.png" gives ".png".
std::string ExtensionOf(std::string_view path) { return std::filesystem::path(path).extension(); }

}  // namespace

R47_CLASS(Asset, Object, Fields(name));

Ref<Asset> AssetSource::LoadAsset(std::string_view name, const AssetType& type) {
    Ref<Asset> asset = FindAsset(name, type);
    if (!asset) {
        throw AssetError(Format("there is no {0} named \"{1}\"", TypeName(type.type), name));
    }
    return asset;
}

std::string AssetFile::Stem() const { return std::filesystem::path(path).stem(); }

bool AssetDecoders::Register(std::string_view extension, Decoder decoder) {
    Decoders().Add(extension, decoder);
    // The value only lets the macro initialize a static with this call.
    return true;
}

bool AssetDecoders::Knows(std::string_view path) {
    return Decoders().ContainsKey(ExtensionOf(path));
}

List<Ref<Asset>> AssetDecoders::Decode(const AssetFile& file) {
    if (!Knows(file.path)) {
        throw AssetError(Format("{0}: no asset has this extension", file.path));
    }
    try {
        List<Ref<Asset>> assets = Decoders()[ExtensionOf(file.path)](file);
        for (const Ref<Asset>& asset : assets) {
            if (asset->name.empty()) {
                asset->name = file.Stem();
            }
        }
        return assets;
    } catch (const DamagedBundleError&) {
        // It names the bundle and its entry already, and the player is told of the bundle.
        throw;
    } catch (const std::exception& error) {
        // For "a.png", "bad header" becomes "a.png: bad header", while a message that starts with
        // the path stays as it is.
        const std::string reason = error.what();
        throw AssetError(reason.starts_with(file.path) ? reason : file.path + ": " + reason);
    }
}

}  // namespace r47
