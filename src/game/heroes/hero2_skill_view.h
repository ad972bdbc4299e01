// The skill tab of the hero window, and its slot cells. What other screens ask of them: the cost
// of raising a skill, and the first level of a skill's group.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"

namespace r47 {

class Hero2SkillView {
public:
    // Item id and count. Empty for a skill at its last level; a malformed entry throws.
    static List<IntPair> GetSkillUpCostList(const Ref<SkillConifgDefine>& skill);
};

class Hero2SigleSkill {
public:
    // Null when the group has no first level. The id must have a row.
    static Ref<SkillConifgDefine> GetBaseSkillBySkillId(int skillId);
};

}  // namespace r47
