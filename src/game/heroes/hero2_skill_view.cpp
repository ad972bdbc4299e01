#include "game/heroes/hero2_skill_view.h"

#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"

namespace r47 {

List<IntPair> Hero2SkillView::GetSkillUpCostList(const Ref<SkillConifgDefine>& skill) {
    List<IntPair> costs;
    const std::string& text = skill->lvCost;
    if (CommonUtils::IsNullOrAllSpace(text) || text.find_first_not_of(" \r") == std::string::npos) {
        return costs;
    }
    for (const std::string& entry : Split(text, ',')) {
        const List<std::string> parts = Split(entry, ':');
        if (parts.Count() < 2) {
            throw FormatError(Format("A skill cost needs an item and a count: {0}", entry));
        }
        costs.Add({ParseInt(parts[0]), ParseInt(parts[1])});
    }
    return costs;
}

Ref<SkillConifgDefine> Hero2SigleSkill::GetBaseSkillBySkillId(int skillId) {
    const int group = TabtoyLoaderExtension::ToSkillConfig(skillId)->groupid;
    return TabtoyLoader::Config().SkillConifg.Find([&](const Ref<SkillConifgDefine>& row) {
        return row->groupid == group && row->skilllevel == 1;
    });
}

}  // namespace r47
