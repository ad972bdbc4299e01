// The lookups that follow a rule, or have their own way of reporting a miss.
#include "catalog/ac_scenes.h"
#include "config/tables/activities.h"
#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/equipment.h"
#include "config/tables/guild.h"
#include "config/tables/heroes.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader_extension.h"

namespace r47::TabtoyLoaderExtension {
namespace {

// Skills by group and then by level. The constructor goes through the whole table, so the cost is
// paid once for this state and later lookups are two dictionary reads.
struct SkillLevels {
    SkillLevels() {
        for (const Ref<SkillConifgDefine>& skill : TabtoyLoader::Config().SkillConifg) {
            // GetOrAdd makes the group's map on its first skill. When two skills share a group and
            // a level, the first in the table stays and the later one is only logged.
            if (!byGroup.GetOrAdd(skill->groupid).TryAdd(skill->skilllevel, skill)) {
                Log::Error("存在相同等级的技能:id:{0}", skill->id);
            }
        }
    }

    Dict<int, Dict<int, Ref<SkillConifgDefine>>> byGroup;
};

}  // namespace

Ref<PropertyDefine> ToPropertyDefine(int id) { return PropertyById(id); }

// For callers that hold the wire's enum; its number is the property's id.
Ref<PropertyDefine> ToPropertyDefine(wire::propKey id) {
    return PropertyById(static_cast<int>(id));
}

Ref<FomationDefine> ToFormationDefine(int id) { return FormationById(id); }

Ref<PlayerShowDefine> ToPlayerShow(const std::string& avatarName) {
    return ToPlayerShowDefine(avatarName);
}

const Dict<int, Dict<int, Ref<SkillConifgDefine>>>& GetSkillLvDic() {
    return AppState<SkillLevels>().byGroup;
}

// An unknown group and an unknown level end the same way, with one warning that names both numbers
// and a null result.
Ref<SkillConifgDefine> GetSkillDefineByGroupIdAndLv(int groupId, int lv) {
    const auto* levels = GetSkillLvDic().Find(groupId);
    const Ref<SkillConifgDefine> skill = levels ? levels->GetOr(lv) : nullptr;
    if (!skill) {
        Log::Warning("找不到技能:groupId ={0}   skillLevel = {1}", groupId, lv);
    }
    return skill;
}

// A miss is logged as an error and returned as null, so callers have to test the result. The
// lookups for gems, item making and building cells below follow the same pattern.
Ref<ItemQuatityDefine> ToItemQuatityDefine(int itemQuatity) {
    const Ref<ItemQuatityDefine> row = QualityByLevel.Find(itemQuatity);
    if (!row) {
        Log::Error("找不到品质为{0}图标的背景图片", itemQuatity);
    }
    return row;
}

Ref<EquipGemDefine> ToEquipGemDefine(int grade) {
    const Ref<EquipGemDefine> row = EquipGemByQuality.Find(grade);
    if (!row) {
        Log::Error("equipGm table is not correct ,can not find the line where grade =={0}", grade);
    }
    return row;
}

Ref<ItemMakeDefine> ToItemMakeDefine(int itemMakeDefineId) {
    const Ref<ItemMakeDefine> row = ItemMakeById.Find(itemMakeDefineId);
    if (!row) {
        Log::Error("找不到索引为{0}的打造装备", itemMakeDefineId);
    }
    return row;
}

Ref<BuildingCellDefine> ToCellDefine(int level) {
    const Ref<BuildingCellDefine> row = CellByLevel.Find(level);
    if (!row) {
        Log::Error("BuildingCell中找不到level为{0}的数据", level);
    }
    return row;
}

// Logs an error on a miss, so it suits ids that ought to exist rather than a quiet probe.
bool IsItemExsists(int id) {
    if (!ToItemDefine.Find(id)) {
        Log::Error("道具id：{0}不存在！", id);
        return false;
    }
    return true;
}

// Unlike its neighbours it adds no log line for a miss.
Ref<PlotFightTimeDefine> ToPlotFightTimeDefine(int id) { return PlotFightTimeById.Find(id); }

// Goes through the table on each call and takes the first row in which both position and level
// match. Quality plays no part.
Ref<EquipQHDefine> ToEquipQhDefineByLevel(int qhLevel, int position) {
    return TabtoyLoader::Config().EquipQH.Find([&](const Ref<EquipQHDefine>& row) {
        return row->pos == position && row->lvevl == qhLevel;
    });
}

// Rows of lower qualities count too. If a position has level 10 at quality 1 and level 20 at
// quality 3, asking for quality 2 gives 10. Without a matching row the result is 0.
int FindEquipQHMaxLevelByQuality(int quality, int position) {
    int highest = 0;
    for (const Ref<EquipQHDefine>& row : TabtoyLoader::Config().EquipQH) {
        if (row->pos == position && row->qual <= quality) {
            highest = std::max(highest, row->lvevl);
        }
    }
    return highest;
}

// The order of the soldiers does not matter: a row that needs 1, 2 matches 2, 1. The counts are
// compared as well, because otherwise a row that needs only some of the given soldiers would
// match.
Ref<FomationDefine> ToFormationDefine(int lv, const List<int>& soldiers) {
    return TabtoyLoader::Config().Fomation.Find([&](const Ref<FomationDefine>& row) {
        return row->buildlv == lv && row->needsold.Count() == soldiers.Count() &&
               row->needsold.All([&](int arm) { return soldiers.Contains(arm); });
    });
}

// The parts keep their order in the table; a type without rows gives an empty list.
List<Ref<ForceFlagDefine>> ToForceFlagDefineList(int type) {
    return TabtoyLoader::Config().ForceFlag.Where(
        [&](const Ref<ForceFlagDefine>& part) { return part->type == type; });
}

// A tier's rank is the first place that it covers. With tiers at 1, 4 and 11, place 7 fits the
// first two, and the last of those, 4, is taken. This relies on the tiers standing in ascending
// order.
Ref<ActivityRankingDefine> ToActivityRankDefine(int activityId, int rank) {
    return ToActivityRankingDefines(activityId)
        .FindLast([&](const Ref<ActivityRankingDefine>& tier) { return tier->rank <= rank; });
}

// The battle type must have a row, since the scene's name is read from it directly.
AC_Scenes::Items ToBattleSceneItem(int battleType) {
    return AC_Scenes::ParseToScenesItemQuick(ToBattleSceneConfig(battleType)->sceneName);
}

// Parses the reward text anew on each call.
List<IntPair> ToSevenDayConfigReward(const Ref<SevenDayConfigDefine>& define) {
    return ParseExcelStringTool::GetIntVec2(define->reward);
}

}  // namespace r47::TabtoyLoaderExtension
