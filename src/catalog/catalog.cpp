/*
 * Translates between item numbers and asset names, and makes the container behind a catalogue.
 * Listed names take the first numbers, and an open catalogue's further names follow. What is made
 * at run time is kept in the Shelf, under the catalogue's address, as the catalogue itself stays
 * constant.
 */
#include "catalog/catalog.h"

#include <algorithm>

namespace r47 {
namespace {

struct Shelf {
    Dict<const Catalog*, Ref<BundleAssetContainer>> containers;
    Dict<const Catalog*, List<std::string>> furtherNames;
};

}  // namespace

Handle<BundleAssetContainer> Catalog::Container() const {
    auto& containers = AppState<Shelf>().containers;
    if (!containers.ContainsKey(this)) {
        containers.Add(this, New<BundleAssetContainer>(std::string(containerName_)));
    }
    return containers[this];
}

List<std::string> Catalog::EnumNames() const {
    List<std::string> names;
    for (const std::string_view name : names_) {
        names.Add(std::string(name));
    }
    names.AddRange(FurtherNames());
    return names;
}

// With 3 listed and 2 further names, items 3 and 4 are further names 0 and 1, and item 5 throws.
std::string Catalog::NameOf(int item) const {
    const int listed = static_cast<int>(names_.size());
    if (item >= 0 && item < listed) {
        return std::string(names_[item]);
    }
    if (item < 0 || !FurtherNames().HasIndex(item - listed)) {
        throw RangeError(Format("AC_{0} has no item {1}", containerName_, item));
    }
    return FurtherNames()[item - listed];
}

// Listed names are searched first, so finding one does not make the container.
int Catalog::Parse(std::string_view name) const {
    if (const auto place = std::ranges::find(names_, name); place != names_.end()) {
        return static_cast<int>(place - names_.begin());
    }
    const int further = FurtherNames().IndexOf(std::string(name));
    if (further < 0) {
        throw KeyError(Format("ParseTo{0}ItemQuick::{1} not found", containerName_, name));
    }
    return static_cast<int>(names_.size()) + further;
}

// Worked out once: names that the container gains later get no number. Listed names are dropped,
// so none has two.
const List<std::string>& Catalog::FurtherNames() const {
    auto& known = AppState<Shelf>().furtherNames;
    if (open_ && !known.ContainsKey(this)) {
        known.Add(this, Container()->AssetsList().Where([&](const std::string& name) {
            return std::ranges::find(names_, name) == names_.end();
        }));
    }
    return known.GetOrAdd(this);
}

}  // namespace r47
