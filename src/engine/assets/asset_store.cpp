/*
 * Finds asset files by path or name, decodes each on demand and keeps the result. SetFiles builds
 * the name table that FindAsset searches, and both FindAsset and the asynchronous path end in
 * LoadFile, the one place that decodes. A decoder may come back through the source it is given, so
 * decoding_ marks the files in progress.
 */
#include "engine/assets/asset_store.h"

#include <filesystem>

#include "engine/assets/text_asset.h"
#include "engine/host/json.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"

namespace r47 {
namespace {

// Keeps a loading screen moving without spending a frame on every small file. It counts bytes
// rather than time, so that a run takes the same course on every machine.
class DecodingBudget {
public:
    bool IsSpent() const { return frame_ == Time::FrameCount() && spent_ >= BytesPerFrame; }

    // Charged after the check, so a file of any size gets through. With files of 300 KiB, two fit
    // into one frame: 300 is below the limit of 512, 600 is not, and the third waits.
    void Spend(std::size_t bytes) {
        spent_ = (frame_ == Time::FrameCount() ? spent_ : 0) + bytes;
        frame_ = Time::FrameCount();
    }

private:
    static constexpr std::size_t BytesPerFrame = 512 << 10;

    int frame_ = 0;
    std::size_t spent_ = 0;
};

std::string StemOf(std::string_view path) { return std::filesystem::path(path).stem(); }

}  // namespace

// Calls the virtual ReadFile, so whatever the subclass reads with must be set up by then.
void AssetStore::SetFiles(const List<std::string>& paths) {
    for (const std::string& path : paths) {
        paths_.Add(path);
    }
    if (HasFile(IndexFile)) {
        const Json index = Json::Parse(ReadFile(IndexFile));
        for (const auto& [path, names] : index.Members()) {
            for (const Json& assetName : names.Items()) {
                pathsByName_.GetOrAdd(assetName.AsString()).Add(path);
            }
        }
    }
    // Added after the index's entries, so for one name the files that the index lists are tried
    // first. Files without a decoder are left out, as LoadFile would throw on them.
    for (const std::string& path : paths.Where(&AssetDecoders::Knows)) {
        pathsByName_.GetOrAdd(StemOf(path)).Add(path);
    }
}

List<Ref<Asset>> AssetStore::LoadFile(std::string_view path) {
    if (decoded_.ContainsKey(path) || !HasFile(path)) {
        return decoded_.GetOr(path);
    }
    // Without this mark, a file whose decoder asks for the file itself would recurse without end.
    if (!decoding_.Add(path)) {
        throw AssetError(Format("{0} needs itself", path));
    }
    // Also runs when decoding throws; otherwise a later attempt would be taken for a file that
    // needs itself.
    const ScopeExit done([&] { decoding_.Remove(path); });
    const AssetFile file = {std::string(path), ReadFile(path), surroundings ? surroundings : this,
                            ReaderOf(path)};
    AppState<DecodingBudget>().Spend(file.bytes.size());
    return decoded_.Add(path, AssetDecoders::Decode(file));
}

Task<List<Ref<Asset>>> AssetStore::LoadFileAsync(std::string path) {
    // Tested again after each wait, since other loads may have used up the new frame's budget or
    // decoded this very file.
    while (!decoded_.ContainsKey(path) && AppState<DecodingBudget>().IsSpent()) {
        co_await Wait::NextFrame();
    }
    co_return LoadFile(path);
}

Ref<Asset> AssetStore::LoadFromFile(std::string_view path, const AssetType& type) {
    // Bypasses the decoders and decoded_, so it works for an unknown extension, and each call
    // makes a new asset.
    if (type.type == typeid(TextAsset) && HasFile(path)) {
        const Ref<TextAsset> text = New<TextAsset>(ReadFile(path));
        text->name = StemOf(path);
        return text;
    }
    return LoadFile(path).Find([&](const Ref<Asset>& asset) { return type.accepts(*asset); });
}

void AssetStore::Forget(const Ref<Asset>& asset) {
    for (const auto& [path, assets] : decoded_) {
        if (assets.Contains(asset)) {
            decoded_.Remove(path);
        }
    }
}

Ref<Asset> AssetStore::FindAsset(std::string_view name, const AssetType& type) {
    for (const std::string& path : pathsByName_.GetOr(name)) {
        // A file may well name an asset of another type that shares its own name.
        if (decoding_.Contains(path)) {
            continue;
        }
        // Decodes the whole file before types are compared, so a search for a template may decode
        // a picture of the same name first.
        for (const Ref<Asset>& asset : LoadFile(path)) {
            if (asset->name == name && type.accepts(*asset)) {
                return asset;
            }
        }
    }
    return nullptr;
}

}  // namespace r47
