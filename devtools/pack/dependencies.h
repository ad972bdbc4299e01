// Works out from the names that entries mention which bundles need which.
#pragma once

#include "devtools/pack/plan.h"

namespace r47::pack {

class Dependencies {
public:
    explicit Dependencies(const Dict<std::string, Plan::Entries>& bundles);

    // The bundles that one needs directly.
    List<std::string> Of(const std::string& bundle) const;

    // The start-up bundles are opened before a patch is applied, so they may need no other. These
    // are the entries of others that they must carry a copy of.
    List<Entry> NeededAtStartUp() const;

private:
    struct Source {
        std::string bundle;
        std::string path;
    };

    // Every entry that holds an asset of this name; only the bundle's own, if it has one.
    List<Source> Resolve(const std::string& name, const std::string& bundle) const;

    const Dict<std::string, Plan::Entries>& bundles_;
    Dict<std::string, List<Source>> sources_;
};

}  // namespace r47::pack
