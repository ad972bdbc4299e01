// What registers itself by name, taken in the order of a table that lists every name once: the
// managers, a hub's pop-ups. A table is the whole list, so that adding one is one line of it.
#pragma once

#include <span>

#include "base/base.h"

namespace r47 {

// A name that none registered, a name listed twice, or one registered that the table leaves out
// is an error that names `what`.
template <class T>
List<T> InTableOrder(std::span<const std::string_view> table,
                     const Dict<std::string, T>& registered, std::string_view what) {
    List<T> ordered;
    HashSet<std::string> listed;
    for (const std::string_view view : table) {
        const std::string name(view);
        if (!listed.Add(name)) {
            throw Error(Format("the table of {0} lists {1} twice", what, name));
        }
        const T* found = registered.Find(name);
        if (!found) {
            throw Error(Format("the table of {0} lists {1}, which none registered", what, name));
        }
        ordered.Add(*found);
    }
    for (const std::string& name : registered.Keys()) {
        if (!listed.Contains(name)) {
            throw Error(Format("{1} has no place in the table of {0}", what, name));
        }
    }
    return ordered;
}

}  // namespace r47
