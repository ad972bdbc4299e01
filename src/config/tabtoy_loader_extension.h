// The one header for finding table rows: the lookups by key, those that follow a rule, and the
// conversions of table values into what the player sees. Rows are only declared here; include
// config/tables/<feature>.h to read their fields.
#pragma once

#include "config/map_access.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"

namespace r47 {

class CityBtnUnlockData;
class HeroRelation;
class RankFightObj;
class Sprite;
enum class ScenesCatalogItem;

namespace wire {
enum class propKey : int;
}

namespace TabtoyLoaderExtension {

// Indexes the tables: a task of the start-up, and also done by any lookup that comes before it.
// Throws for two rows with one key and for a bad `dispatchResBuildPos`.
void Bake();

// Like those of table_lookups.h, these give null and a warning for a missing key.
Ref<PropertyDefine> ToPropertyDefine(int id);
Ref<PropertyDefine> ToPropertyDefine(wire::propKey id);
Ref<FomationDefine> ToFormationDefine(int id);
Ref<PlayerShowDefine> ToPlayerShow(const std::string& avatarName);
Ref<CityBtnUnlockData> ToCityBtnUnlockData(int id);
Ref<HeroRelation> ToJiBanData(int id);
Ref<RankFightObj> ToRankFightObjDefine(int type);
Ref<SkillConifgDefine> GetSkillDefineByGroupIdAndLv(int groupId, int lv);

// These log a missing key as an error.
Ref<ItemQuatityDefine> ToItemQuatityDefine(int itemQuatity);
Ref<EquipGemDefine> ToEquipGemDefine(int grade);
Ref<ItemMakeDefine> ToItemMakeDefine(int itemMakeDefineId);
Ref<BuildingCellDefine> ToCellDefine(int level);
bool IsItemExsists(int id);

// These are silent when nothing fits.
Ref<PlotFightTimeDefine> ToPlotFightTimeDefine(int id);
Ref<EquipQHDefine> ToEquipQhDefineByLevel(int qhLevel, int position);
int FindEquipQHMaxLevelByQuality(int quality, int position);
// The formation that exactly these arms make up at a building level.
Ref<FomationDefine> ToFormationDefine(int lv, const List<int>& soldiers);
List<Ref<ForceFlagDefine>> ToForceFlagDefineList(int type);
bool IsDispatchResBuildPos(int buildingPos);

// The reward tier that a rank falls into; null above the first.
Ref<ActivityRankingDefine> ToActivityRankDefine(int activityId, int rank);
// Throws for a battle type without a row, and for a scene that is not catalogued.
ScenesCatalogItem ToBattleSceneItem(int battleType);
List<IntPair> ToSevenDayConfigReward(const Ref<SevenDayConfigDefine>& define);
// GetArmyStructById, one shared preset for each army id, stands beside ArmyStruct in
// config/army_struct.h.

// Whole maps, in table order.
const Dict<int, Ref<HonorDefine>>& HonorDefineDic();
const Dict<int, Ref<GangScienceDefine>>& GangScienceDic();
const Dict<int, List<Ref<GodsWarDefine>>>& GodsWarChapterDic();
const Dict<int, List<Ref<DropGroupDefine>>>& GetDropGroupDic();
const Dict<int, List<Ref<EquipOnlyDefine>>>& GetEquipOnly();
// By group, then by level.
const Dict<int, Dict<int, Ref<SkillConifgDefine>>>& GetSkillLvDic();
const List<Ref<HeroRelation>>& JiBanDatasLists();

// What the cards give each day. The coin of a month card is copper, that of a week card food.
int LowMonthCardDailyGold();
int LowMonthCardDailyCoin();
int AdvanceMonthCardDailyGold();
int AdvanceMonthCardDailyCoin();
int LowWeekCardDailyGold();
int LowWeekCardDailyCoin();
int AdvanceWeekCardDailyGold();
int AdvanceWeekCardDailyCoin();

// The name in the colour of its quality. Without such a colour an item's is empty, a hero's plain.
std::string ItemNameWithColor(const Ref<ItemDefine>& define);
std::string HeroNameWithColor(const Ref<HeroDefine>& define);

std::string ToHeroTypeStr(int heroType);
// Melee or ranged.
std::string ToHeroLeixingStr(int heroLeixing);
Ref<Sprite> ToHeroLeixingIcon(int heroLeixing);
std::string ToSoldierTypeStr(int soldierType);

// A bonus as its row wants it shown, rounded down; `withFormat` applies the row's divisor.
std::string ToAdditiveValueString(int id, int value, bool withFormat = true);
// The same for the row's own value.
std::string ToAdditiveValueString(int id);

// A text of the asset CsvConfig.
std::string GetCsvById(std::string_view id);

}  // namespace TabtoyLoaderExtension
}  // namespace r47
