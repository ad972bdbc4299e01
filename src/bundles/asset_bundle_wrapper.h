// One bundle, open or not, with its place among the others. It lasts for the whole run.
#pragma once

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"

namespace r47 {

// It is also where the bundle's assets look for names: in the bundle, then in its dependencies.
class AssetBundleWrapper final : public AssetSource {
public:
    enum class State { Unloaded, Loading, Loaded };

    explicit AssetBundleWrapper(std::string bundleName) : BundleName(std::move(bundleName)) {}

    State BundleState() const;
    // Null unless the bundle is open.
    const Ref<Bundle>& Content() const { return content_; }

    void InitDependencies(const BundleManifest& manifest);

    // These open the bundle and then its dependencies. A file that cannot be opened is told, and
    // throws a DamagedBundleError that names it, as an entry that cannot be read does later.
    void Load();
    Task<> LoadAsync();
    using AssetSource::Load;

    // Of an open bundle: reads each of its entries through its checksum, once for the file that
    // it opens, however often it is closed and opened again. A damaged entry is told as a file
    // that cannot be opened is, and fails with a DamagedBundleError.
    void CheckEntries();
    // The file may come from elsewhere now: it is read through again at its next check.
    void ForgetCheck() { checked_ = false; }

    // Closes this bundle alone. Its assets go with the last Ref to each of them.
    void UnLoad();

    // Templates are built long after they were loaded, so this opens again what has been closed.
    Ref<Asset> FindAsset(std::string_view name, const AssetType& type) override;

    std::string ReportInfo() const;
    std::string ToString() const { return BundleName; }

    const std::string BundleName;
    // Both hold the indirect ones too.
    HashSet<Handle<AssetBundleWrapper>> DependentWrappers;
    HashSet<Handle<AssetBundleWrapper>> BeDependedWrappers;

private:
    void SetContent(Ref<Bundle> bundle);
    void RefuseWhileLoading(std::string_view operation) const;
    void TellUnreadable() const;
    [[noreturn]] void Unreadable(const Error& error) const;

    Ref<Bundle> content_;
    bool loading_ = false;
    bool checked_ = false;
};

}  // namespace r47
