#include "tests/support/game/jump_faults.h"

#include "base/type_registry.h"
#include "catalog/ac_ui.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"

namespace r47 {

std::string JumpFault(const List<std::string>& data) {
    const std::string kind = data.GetOr(0);
    const std::string name = data.GetOr(1);
    if (kind == "1" || kind == "6") {
        return AC_UI::IsIn_AC_UI(name) && TypeRegistry::Find(name) ? "" : "no window " + name;
    }
    if (kind == "2") {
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
    if (kind == "3") {
        return name == "1" ? "" : "an unknown sub-kind " + name;
    }
    return "an unknown kind " + kind;
}

}  // namespace r47
