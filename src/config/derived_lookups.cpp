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

struct SkillLevels {
    SkillLevels() {
        for (const Ref<SkillConifgDefine>& skill : TabtoyLoader::Config().SkillConifg) {
            if (!byGroup.GetOrAdd(skill->groupid).TryAdd(skill->skilllevel, skill)) {
                Log::Error("存在相同等级的技能:id:{0}", skill->id);
            }
        }
    }

    Dict<int, Dict<int, Ref<SkillConifgDefine>>> byGroup;
};

template <class Row>
Ref<Row> FindOrComplain(const RowLookup<Row, int>& lookup, int key, std::string_view complaint) {
    const Ref<Row> row = lookup.Find(key);
    if (!row) {
        Log::Error(complaint, key);
    }
    return row;
}

}  // namespace

Ref<PropertyDefine> ToPropertyDefine(int id) { return PropertyById(id); }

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

Ref<SkillConifgDefine> GetSkillDefineByGroupIdAndLv(int groupId, int lv) {
    const auto* levels = GetSkillLvDic().Find(groupId);
    const Ref<SkillConifgDefine> skill = levels ? levels->GetOr(lv) : nullptr;
    if (!skill) {
        Log::Warning("找不到技能:groupId ={0}   skillLevel = {1}", groupId, lv);
    }
    return skill;
}

Ref<ItemQuatityDefine> ToItemQuatityDefine(int itemQuatity) {
    return FindOrComplain(QualityByLevel, itemQuatity, "找不到品质为{0}图标的背景图片");
}

Ref<EquipGemDefine> ToEquipGemDefine(int grade) {
    return FindOrComplain(EquipGemByQuality, grade,
                          "equipGm table is not correct ,can not find the line where grade =={0}");
}

Ref<ItemMakeDefine> ToItemMakeDefine(int itemMakeDefineId) {
    return FindOrComplain(ItemMakeById, itemMakeDefineId, "找不到索引为{0}的打造装备");
}

Ref<BuildingCellDefine> ToCellDefine(int level) {
    return FindOrComplain(CellByLevel, level, "BuildingCell中找不到level为{0}的数据");
}

bool IsItemExsists(int id) {
    return FindOrComplain(ToItemDefine, id, "道具id：{0}不存在！") != nullptr;
}

Ref<PlotFightTimeDefine> ToPlotFightTimeDefine(int id) { return PlotFightTimeById.Find(id); }

Ref<EquipQHDefine> ToEquipQhDefineByLevel(int qhLevel, int position) {
    return TabtoyLoader::Config().EquipQH.Find([&](const Ref<EquipQHDefine>& row) {
        return row->pos == position && row->lvevl == qhLevel;
    });
}

int FindEquipQHMaxLevelByQuality(int quality, int position) {
    int highest = 0;
    for (const Ref<EquipQHDefine>& row : TabtoyLoader::Config().EquipQH) {
        if (row->pos == position && row->qual <= quality) {
            highest = std::max(highest, row->lvevl);
        }
    }
    return highest;
}

Ref<FomationDefine> ToFormationDefine(int lv, const List<int>& soldiers) {
    return TabtoyLoader::Config().Fomation.Find([&](const Ref<FomationDefine>& row) {
        return row->buildlv == lv && row->needsold.Count() == soldiers.Count() &&
               row->needsold.All([&](int arm) { return soldiers.Contains(arm); });
    });
}

List<Ref<ForceFlagDefine>> ToForceFlagDefineList(int type) {
    return TabtoyLoader::Config().ForceFlag.Where(
        [&](const Ref<ForceFlagDefine>& part) { return part->type == type; });
}

Ref<ActivityRankingDefine> ToActivityRankDefine(int activityId, int rank) {
    return ToActivityRankingDefines(activityId)
        .FindLast([&](const Ref<ActivityRankingDefine>& tier) { return tier->rank <= rank; });
}

AC_Scenes::Items ToBattleSceneItem(int battleType) {
    return AC_Scenes::ParseToScenesItemQuick(ToBattleSceneConfig(battleType)->sceneName);
}

List<IntPair> ToSevenDayConfigReward(const Ref<SevenDayConfigDefine>& define) {
    return ParseExcelStringTool::GetIntVec2(define->reward);
}

}  // namespace r47::TabtoyLoaderExtension
