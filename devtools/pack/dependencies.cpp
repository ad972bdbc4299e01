/*
 * Turns the names that entries mention into links between bundles. The constructor indexes the
 * entries, tables aside, by their stem and by the names they hold, and both public queries look
 * mentions up there through Resolve. Of follows mentions a single step, while NeededAtStartUp
 * follows them until nothing new turns up. The bundles are kept by reference, so they must outlive
 * the object and stay as they were when indexed.
 */
#include "devtools/pack/dependencies.h"

namespace r47::pack {
namespace {

List<std::string> StartUpBundles() { return {Bundles::Login, Bundles::LoginScene, Bundles::Font}; }

}  // namespace

Dependencies::Dependencies(const Dict<std::string, Plan::Entries>& bundles) : bundles_(bundles) {
    for (const auto& [bundle, entries] : bundles) {
        for (const auto& [path, entry] : entries) {
            // Nothing refers to a table, and tables are called Item, Rank and the like.
            if (path.ends_with(".bytes")) {
                continue;
            }
            sources_.GetOrAdd(entry.Stem()).Add({bundle, path});
            for (const std::string& name : entry.holds) {
                sources_.GetOrAdd(name).Add({bundle, path});
            }
        }
    }
}

List<Dependencies::Source> Dependencies::Resolve(const std::string& name,
                                                 const std::string& bundle) const {
    const List<Source> all = sources_.GetOr(name);
    const List<Source> own = all.Where([&](const Source& found) { return found.bundle == bundle; });
    return own.IsEmpty() ? all : own;
}

List<std::string> Dependencies::Of(const std::string& bundle) const {
    // Start-up bundles list one another whatever they mention, so Login gets LoginScene and Font.
    if (StartUpBundles().Contains(bundle)) {
        return StartUpBundles().Where([&](const std::string& other) { return other != bundle; });
    }
    HashSet<std::string> needed;
    for (const auto& [path, entry] : bundles_[bundle]) {
        // Any template may use the theme without naming a file of it.
        if (!entry.mentions.IsEmpty()) {
            needed.Add(Bundles::Theme);
        }
        for (const std::string& name : entry.mentions) {
            for (const Source& source : Resolve(name, bundle)) {
                needed.Add(source.bundle);
            }
        }
    }
    // Own entries and the theme itself can put the bundle into its own list.
    needed.Remove(bundle);
    return needed.ToList();
}

List<Entry> Dependencies::NeededAtStartUp() const {
    List<Source> reached;
    HashSet<std::string> seen;
    const auto reach = [&](const Source& source) {
        // Paths are compared without their bundle, so a path found in two bundles is taken from
        // the one reached first.
        if (seen.Add(source.path)) {
            reached.Add(source);
        }
    };
    List<std::string> roots = StartUpBundles();
    roots.Add(Bundles::Theme);
    for (const std::string& bundle : roots) {
        for (const std::string& path : bundles_[bundle].Keys()) {
            reach({bundle, path});
        }
    }

    List<Entry> copies;
    // The list grows while it is walked, hence the index, and the copy of the source, which a
    // growing list could otherwise move.
    for (int next = 0; next < reached.Count(); ++next) {
        const Source source = reached[next];
        const Entry& entry = bundles_[source.bundle][source.path];
        // The theme is a root too, but not a start-up bundle, so its entries are copied.
        if (!StartUpBundles().Contains(source.bundle)) {
            copies.Add(entry);
        }
        for (const std::string& name : entry.mentions) {
            for (const Source& needed : Resolve(name, source.bundle)) {
                reach(needed);
            }
        }
    }
    return copies;
}

}  // namespace r47::pack
