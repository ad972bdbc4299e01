// What is to be packed where. A plan is cheap: an entry's bytes are made only if its bundle is
// stale.
#pragma once

#include <functional>

#include "devtools/pack/catalog.h"

namespace r47::pack {

// The bundles that the client or the packer knows by name.
namespace Bundles {

constexpr const char* Theme = "theme";
constexpr const char* Login = "login";
constexpr const char* LoginScene = "loginscene";
constexpr const char* Font = "font";
constexpr const char* Language = "languagebytes";
constexpr const char* GameplayConfig = "gameplayconfig";
constexpr const char* ActionInfos = "action_infos";

}  // namespace Bundles

struct Entry {
    // An entry whose bytes are at hand.
    static Entry Of(std::string path, std::string bytes);

    // The asset's name: the file's, without folders and extension.
    std::string Stem() const { return Path(path).stem(); }

    std::string path;
    // Changes whenever the bytes would.
    std::string key;
    // Runs on any thread.
    std::function<std::string()> make;
    // Words that may be the names of assets it needs.
    List<std::string> mentions;
    // The assets it holds under other names than its own, as an atlas does.
    List<std::string> holds;
};

// What a container says about one name.
struct Item {
    std::string container;
    std::string name;
    std::string bundle;
    std::string path;
    std::string atlas;
    Place place;
};

class Plan {
public:
    using Entries = Dict<std::string, Entry>;

    explicit Plan(Catalogs catalogs);

    const Catalogs& catalogs() const { return catalogs_; }
    const Dict<std::string, Entries>& bundles() const { return bundles_; }

    // The item for an asset of a feature, in the bundle where it belongs.
    Item ItemFor(const std::string& container, const std::string& feature, const std::string& name,
                 const std::string& extension, const Place& place) const;

    bool Has(const std::string& container, const std::string& name) const;

    // A name that its container has already is an error.
    void AddItem(const Item& item);
    // One that was added before, moved.
    void ReplaceItem(const Item& item);
    void AddEntry(const std::string& bundle, Entry entry);
    // An item that is a whole entry.
    void Add(const Item& item, Entry entry);

    // Adds what follows from the rest: the start-up bundles' copies, the indexes, the containers'
    // configurations and the manifest.
    void Finish();

private:
    void AddConfiguration(const std::string& container);

    Catalogs catalogs_;
    Dict<std::string, Entries> bundles_;
    Dict<std::string, Dict<std::string, Item>> items_;
};

}  // namespace r47::pack
