/*
 * Parses the split config strings of a node's requirements into ids, or into ids with levels.
 */
#include "game/common/army/block_data.h"

namespace r47 {

BlockPreCondition::BlockPreCondition(const List<std::string>& ids) {
    for (const std::string& id : ids) {
        if (!id.empty()) {
            lists.Add(ParseInt(id));
        }
    }
}

BlockPreConditionLevel::BlockPreConditionLevel(const List<std::string>& entries) {
    for (const std::string& entry : entries) {
        const List<std::string> parts = Split(entry, ':');
        if (parts.Count() != 2) {
            continue;
        }
        const int id = TryParseInt(parts[0]).value_or(0);
        // Also drops an id that is no number, since it reads as 0: "x:3" adds nothing.
        if (id != 0) {
            dics.Add(id, TryParseInt(parts[1]).value_or(0));
        }
    }
}

}  // namespace r47
