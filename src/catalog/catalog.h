// A catalogue names the assets of one container, so that code can ask for them by enumerator:
//
//     #include "catalog/ac_ui.h"
//     icon->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY020_Star01));
//     AC_UI::GetAssetFromUI<Node>(row->windowName, parent);
//
// The build makes each ac_<name>.h from ac.h.in and the list in names/.
#pragma once

#include "bundles/bundle_asset_container.h"

namespace r47 {

// What all catalogues do alike, with items as plain numbers, which is how scripts pass them.
class Catalog {
public:
    // With `open`, the container's other names follow the listed ones as further items.
    constexpr Catalog(std::string_view containerName, std::span<const std::string_view> names,
                      bool open)
        : containerName_(containerName), names_(names), open_(open) {}

    std::string_view ContainerName() const { return containerName_; }
    // Made on first use, and kept for the whole run.
    Handle<BundleAssetContainer> Container() const;

    List<std::string> EnumNames() const;
    // These throw for what is no item.
    std::string NameOf(int item) const;
    int Parse(std::string_view name) const;

private:
    const List<std::string>& FurtherNames() const;

    std::string_view containerName_;
    std::span<const std::string_view> names_;
    bool open_;
};

// The operations of a catalogue class that have the same name in all of them. AssetContainer says
// what T, `parent` and `dontInstantiate` mean.
template <class ItemEnum, const Catalog& TheCatalog>
struct CatalogClass {
    using Items = ItemEnum;

    static Handle<BundleAssetContainer> Container() { return TheCatalog.Container(); }
    static List<std::string> EnumNames() { return TheCatalog.EnumNames(); }
    static std::string ToStringQuick(Items item) {
        return TheCatalog.NameOf(static_cast<int>(item));
    }

    template <class T>
    static Fetched<T> GetAsset(Items item, const Handle<Node>& parent = nullptr,
                               bool dontInstantiate = false) {
        const std::string name = ToStringQuick(item);
        return Container()->template GetAsset<T>(name, parent, dontInstantiate);
    }

    template <class T>
    static Task<Fetched<T>> GetAssetAsync(Items item, Handle<Node> parent = nullptr,
                                          bool dontInstantiate = false) {
        const std::string name = ToStringQuick(item);
        co_return co_await Container()->template GetAssetAsync<T>(name, parent, dontInstantiate);
    }
};

}  // namespace r47
