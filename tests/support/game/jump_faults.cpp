#include "tests/support/game/jump_faults.h"

#include "base/type_registry.h"
#include "catalog/ac_ui.h"
#include "config/tables/tutorial.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"

namespace r47 {
namespace {

bool IsWindow(const std::string& name) {
    return AC_UI::IsIn_AC_UI(name) && TypeRegistry::Find(name);
}

std::string SearchFault(const List<std::string>& data) {
    const std::string name = data.GetOr(1);
    const int type = TryParseInt(name).value_or(0);
    const int level = TryParseInt(data.GetOr(2)).value_or(0);
    if (type < 1) {
        return "";
    }
    const Ref<MapSearchDefine> search = TabtoyLoader::Config().MapSearch.Find(
        [&](const Ref<MapSearchDefine>& row) { return row->type == type; });
    if (!search) {
        return "no search " + name;
    }
    // A monster is found at its level only, a field at any level.
    const bool monsters = type >= 12000 && type < 13000;
    return !monsters || (level >= std::max(search->min, 1) && level <= search->level)
               ? ""
               : "no monster of level " + data.GetOr(2);
}

// A building's level-up, an item's window (or the bag where the lord has none of the items), an
// army for a battle, or the bag at a kind.
std::string BuildingItemOrBattleFault(const List<std::string>& data) {
    const std::string sub = data.GetOr(1);
    if (sub == "1" || sub == "3") {
        return "";
    }
    if (sub == "2") {
        if (data.Count() < 6) {
            return "an item's jump of " + std::to_string(data.Count()) + " entries, not six";
        }
        return IsWindow(data[4]) ? "" : "no window " + data[4];
    }
    if (sub == "openBackPackByType") {
        return TryParseInt(data.GetOr(2)) ? "" : "no kind of the bag \"" + data.GetOr(2) + "\"";
    }
    return "an unknown sub-kind " + sub;
}

std::string TutorialFault(const List<std::string>& data) {
    if (data.Count() != 2 && data.Count() != 3) {
        return "a tutorial's jump of " + std::to_string(data.Count()) + " entries";
    }
    const std::optional<int> type = TryParseInt(data[1]);
    const std::optional<int> group = data.Count() == 3 ? TryParseInt(data[2]) : std::optional(0);
    if (!type || !group) {
        return "no tutorial " + data[1] + (data.Count() == 3 ? " from " + data[2] : "");
    }
    const bool found = TabtoyLoader::Config().GuideGroup.Exists(
        [&](const Ref<GuideGroupDefine>& row) { return row->type == *type && row->id >= *group; });
    return found ? "" : "no tutorial " + data[1] + (data.Count() == 3 ? " from " + data[2] : "");
}

}  // namespace

std::string JumpFault(const List<std::string>& data) {
    const std::string kind = data.GetOr(0);
    if (kind == "1" || kind == "6") {
        return IsWindow(data.GetOr(1)) ? "" : "no window " + data.GetOr(1);
    }
    if (kind == "2") {
        return SearchFault(data);
    }
    if (kind == "3") {
        return BuildingItemOrBattleFault(data);
    }
    if (kind == "5") {
        return TutorialFault(data);
    }
    // The chapter's quests close, or the downloaded scripts take the name and its parameters.
    if (kind == "4" || kind == "hot") {
        return "";
    }
    return "an unknown kind " + kind;
}

}  // namespace r47
