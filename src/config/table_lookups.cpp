/*
 * Defines constants that find table rows by key, each naming a row type and the column or columns
 * that make its key. Constructing one only registers it and takes a slot; the rows are sorted in
 * by a bake, at the latest on the first lookup. A RowLookup refuses a repeated key unless told
 * otherwise: BuildAll then throws, and the indexes after it are not built in that pass. A
 * GroupLookup accepts repeats and returns the rows together. The order of the definitions sets the
 * order of their slots, and so the order in which BuildAll takes them.
 */
#include "config/table_lookups.h"

#include "config/tables/activities.h"
#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/escort.h"
#include "config/tables/guild.h"
#include "config/tables/harem.h"
#include "config/tables/heroes.h"
#include "config/tables/invasion.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "config/tables/player.h"
#include "config/tables/quests.h"
#include "config/tables/rally.h"
#include "config/tables/scenario.h"
#include "config/tables/seasonal.h"
#include "config/tables/shop.h"
#include "config/tables/social.h"
#include "config/tables/tripartite.h"
#include "config/tables/tutorial.h"
#include "config/tables/ui.h"
#include "config/tables/warboard.h"
#include "config/tables/worldmap.h"

namespace r47::TabtoyLoaderExtension {

// A const at namespace scope has internal linkage unless an extern declaration comes before it, so
// a lookup added here needs one in an included header, or other source files cannot link to it.
// The key types in the template must match the columns, since the constructor takes pointers to
// members of just those types.
const RowLookup<ActivityDefine, int> ToActivityDefine(&ActivityDefine::id);
// Grouped because several rows may share an actId. The call puts the rows into a new list, so
// adding to or sorting that list leaves the index as it is.
const GroupLookup<ActivityRankingDefine> ToActivityRankingDefines(&ActivityRankingDefine::actId);
const RowLookup<BanditDefine, int> ToBanditDefine(&BanditDefine::id);
const RowLookup<LoginRewardAddDefine, int> ToLoginRewardAddDefine(&LoginRewardAddDefine::id);
const RowLookup<LoginRewardDefine, int> ToLoginRewardDefine(&LoginRewardDefine::id);
const RowLookup<LoginTotalRewardDefine, int> ToLoginTotalRewardDefine(&LoginTotalRewardDefine::id);
const RowLookup<TaskDefine, int> ToTaskDefine(&TaskDefine::id);
const RowLookup<WellbeingDefine, int> ToWellBeingDefine(&WellbeingDefine::id);

const RowLookup<SoldierDefine, int> ToSoldierDefine(&SoldierDefine::id);
const RowLookup<ScienceDefine, int> ScienceById(&ScienceDefine::id);
const RowLookup<FomationDefine, int> FormationById(&FomationDefine::id);

// The key is battleType, so a second row for the same battleType makes the bake fail, even if its
// other columns differ.
const RowLookup<BattleScenesDefine, int> ToBattleSceneConfig(&BattleScenesDefine::battleType);
const RowLookup<BufferConifgDefine, int> ToBufferConfig(&BufferConifgDefine::id);
const RowLookup<MasterSkillConfigDefine, int> ToMasterSkillConfig(&MasterSkillConfigDefine::id);

const RowLookup<BuildingConfigDefine, int> ToBuildingConfigDefine(&BuildingConfigDefine::id);
const RowLookup<BuildingFunctionDefine, int> ToBuildingFunctionDefine(&BuildingFunctionDefine::id);
const RowLookup<BuildingSpaceConfigDefine, int> ToBuildingSpaceConfigDefine(
    &BuildingSpaceConfigDefine::id);
// The buildLevel is matched exactly: with rows for 1 to 10, asking for 11 gives null and a
// warning, not the row of the highest level.
const RowLookup<BuildingTrainCampDefine, int> ToBuildingTrainCampDefine(
    &BuildingTrainCampDefine::buildLevel);
const RowLookup<BuildingWareHouseDefine, int> ToBuildingWareHouseDefine(
    &BuildingWareHouseDefine::level);
const RowLookup<QueueConfigDefine, int> ToQueueConfigDefine(&QueueConfigDefine::id);
const RowLookup<QueueItemConfigDefine, int> ToQueueItemConfigDefine(&QueueItemConfigDefine::id);
const RowLookup<BuildingWallDefine, int> ToWallDefine(&BuildingWallDefine::level);
const RowLookup<BuildingCellDefine, int> CellByLevel(&BuildingCellDefine::level);

const RowLookup<AdditiveDefine, int> ToAdditiveDefine(&AdditiveDefine::id);
const RowLookup<TipMsgDefine, int> ToTipDefine(&TipMsgDefine::id);
const RowLookup<PropertyDefine, int> PropertyById(&PropertyDefine::id);

const RowLookup<EquipFMDefine, int> ToEquipFMDefine(&EquipFMDefine::id);
const RowLookup<EquipOnlyStarDefine, int> ToEquipOnlyStarDefine(&EquipOnlyStarDefine::id);
const RowLookup<EquipWorthDefine, int> ToEquipWorthDefine(&EquipWorthDefine::id);
// The key is the lowId column, so a caller passes a lowId, and two rows with the same one are
// refused.
const RowLookup<GemMakeDefine, int> ToGemMakeDefine(&GemMakeDefine::lowId);
const RowLookup<PlayerTreasurePosDefine, int> ToPlayerTreasurePosDefine(
    &PlayerTreasurePosDefine::id);
const RowLookup<ItemMakeDefine, int> ItemMakeById(&ItemMakeDefine::id);
const RowLookup<EquipGemDefine, int> EquipGemByQuality(&EquipGemDefine::quality);
// Unlike the id lookups above, this one lets id repeat and returns the rows of that id in table
// order. As a plain RowLookup it would end the bake with a KeyError at the second row of an id.
const GroupLookup<EquipOnlyDefine> EquipOnlyById(&EquipOnlyDefine::id);

const RowLookup<EscortDefine, int> ToEscortDefine(&EscortDefine::type);
const RowLookup<PersonCarGradeDefine, int> ToPersonCarGradeDefine(&PersonCarGradeDefine::id);
const RowLookup<PersonCarTypeDefine, int> ToPersonCarTypeDefine(&PersonCarTypeDefine::id);

const RowLookup<ForceFlagDefine, int> ToForceFlagDefine(&ForceFlagDefine::id);
// Keyed by monsterId. Another kind of number compiles just as well, being an int, and finds a
// different row or none.
const RowLookup<GangBossDefine, int> ToGangBossDefine(&GangBossDefine::monsterId);
const RowLookup<GangCastleDefine, int> ToGangCastleDefine(&GangCastleDefine::level);
const RowLookup<GangDutyDefine, int> ToGangDutyDefine(&GangDutyDefine::id);
const RowLookup<GangFundShopDefine, int> ToGangFundShopDefine(&GangFundShopDefine::goodsId);
const RowLookup<GangLvDefine, int> ToGangLvDefine(&GangLvDefine::lv);
const RowLookup<GangScienceDefine, int> ToGangScienceDefine(&GangScienceDefine::id);
// Only the pair must be unique: rows (3, 1) and (3, 2) stand side by side, while a second (3, 2)
// is refused. Arguments follow the order of the columns, id and then lv; swapping them compiles
// and looks up (2, 3) instead.
const RowLookup<GangScienceLvDefine, int, int> ToGangScienceLvDefine(&GangScienceLvDefine::id,
                                                                     &GangScienceLvDefine::lv);

const RowLookup<HaremBeautyDefine, int> ToHaremBeautyDefine(&HaremBeautyDefine::id);
const RowLookup<HaremHouseDefine, int> ToHaremHouseDefine(&HaremHouseDefine::id);
const RowLookup<HaremOperDefine, int> ToHaremOperDefine(&HaremOperDefine::id);

const RowLookup<HeroDefine, int> ToHeroDefine(&HeroDefine::id);
// One row for each lv. A lv past the last row gives null, which a caller that asks for the next
// level has to expect.
const RowLookup<HeroExpDefine, int> ToHeroExpDefine(&HeroExpDefine::lv);
// HeroTeXinDefine has two indexes. This one demands a unique iD, and the next gathers the same
// table by texin, so a new row needs a fresh iD but may reuse a texin.
const RowLookup<HeroTeXinDefine, int> ToHeroTeXinDefine(&HeroTeXinDefine::iD);
const GroupLookup<HeroTeXinDefine> ToHeroTeXinTypeLists(&HeroTeXinDefine::texin);
// In spite of the column's name, nothing is grouped here: a second row with the same group value
// is refused.
const RowLookup<PartyRewardDefine, int> ToPartyRewardDefine(&PartyRewardDefine::group);
const RowLookup<SkillConifgDefine, int> ToSkillConfig(&SkillConifgDefine::id);
const RowLookup<VisitRewardDefine, int> ToVisitRewardDefine(&VisitRewardDefine::id);

// The pair of id and landId must be unique, while ToWokouFGMapListDefine below collects the rows
// of one id. With rows (5, 1) and (5, 2), a call here with 5 and 2 gives the second, and the list
// for 5 holds both.
const RowLookup<WokouFGMapDefine, int, int> ToWaidiFGMapDefine(&WokouFGMapDefine::id,
                                                               &WokouFGMapDefine::landId);
const RowLookup<WokouDefine, int> ToWokouDefine(&WokouDefine::id);
const RowLookup<WokouFGDefine, int> ToWokouFGDefine(&WokouFGDefine::id);
const RowLookup<WokouFGEventDefine, int> ToWokouFGEventDefine(&WokouFGEventDefine::id);
const GroupLookup<WokouFGMapDefine> ToWokouFGMapListDefine(&WokouFGMapDefine::id);
// Here alone a repeated key is let through: of several rows with the same id, funcType and kind,
// the first in the table is found, so the order of the rows matters. The later ones stay in the
// index, but this lookup never returns them. Three columns are also the most that RowKey has room
// for.
const RowLookup<WokouJXDefine, int, int, int> ToWokouJXDefine(&WokouJXDefine::id,
                                                              &WokouJXDefine::funcType,
                                                              &WokouJXDefine::kind,
                                                              Repeats::FirstWins);
const RowLookup<WokouNpcDefine, int> ToWokouNpcDefine(&WokouNpcDefine::id);

// Both drop tables are grouped, by teamId here and by gropId in the next lookup, so a further row
// with a known key extends its list and is not refused as a repeat.
const GroupLookup<DropGroupDefine> ToDropGroupDefine(&DropGroupDefine::teamId);
const GroupLookup<DropItemDefine> ToDropItemDefine(&DropItemDefine::gropId);
const RowLookup<ItemDefine, int> ToItemDefine(&ItemDefine::id);
const RowLookup<ItemQuatityDefine, int> QualityByLevel(&ItemQuatityDefine::level);

const RowLookup<GuanZhiBuyDefine, int> ToGuanzhiBuyDefine(&GuanZhiBuyDefine::id);
const RowLookup<GuanzhiCelueDefine, int> ToGuanzhiCelueDefine(&GuanzhiCelueDefine::id);
const RowLookup<GuanZhiDefine, int> ToGuanZhiDefine(&GuanZhiDefine::id);
const RowLookup<GuanZhiTargetDefine, int> ToGuanZhiTargetDefine(&GuanZhiTargetDefine::id);
// The lookup gives no number a special meaning: star 0 is found only if the table has a row for
// it.
const RowLookup<HeroStarLevelDefine, int> ToHeroStarDefine(&HeroStarLevelDefine::star);
const RowLookup<KingBuffDefine, int> ToKingBuff(&KingBuffDefine::id);

const RowLookup<CommonBuffDefine, int> ToCommonBuffDefines(&CommonBuffDefine::id);
const RowLookup<PlayerLevelDefine, int> ToPlayerLevelDefine(&PlayerLevelDefine::level);
// The only lookup here with a text for its key. The text is compared as it stands, so a different
// case or a stray space in avatarName finds no row.
const RowLookup<PlayerShowDefine, std::string> ToPlayerShowDefine(&PlayerShowDefine::avatarName);
const RowLookup<PlayerTitleDefine, int> ToPlayerTitleDefine(&PlayerTitleDefine::id);

const RowLookup<HonorDefine, int> ToHonorDefine(&HonorDefine::id);
const RowLookup<QuestsChapterDefine, int> ToQuestsChapterDefine(&QuestsChapterDefine::id);
const RowLookup<QuestsDefine, int> ToQuestsDefine(&QuestsDefine::id);
const RowLookup<SevenDayConfigDefine, int> ToSevenDayConfigDefine(&SevenDayConfigDefine::id);
const RowLookup<SevenDayDefine, int> ToSevenDayTargetDefine(&SevenDayDefine::id);
const RowLookup<XuanShangDefine, int> ToXuanShangDefine(&XuanShangDefine::id);

const RowLookup<RankDefine, int> ToRankDefine(&RankDefine::rankId);

const RowLookup<ArmyDefine, int> ToArmyDefine(&ArmyDefine::id);
const RowLookup<ArmyHeroAbleDefine, int> ToArmyHeroAbleDefine(&ArmyHeroAbleDefine::ableId);
const RowLookup<ArmyHeroSkillDefine, int> ToArmyHeroSkillDefine(&ArmyHeroSkillDefine::id);
// A type without rows gives an empty list and not null, so a caller can loop over the result
// without a check.
const GroupLookup<ArmyHeroTypeDefine> ToArmyHeroTypeDefine(&ArmyHeroTypeDefine::type);
const RowLookup<ChallengeHeroBoxDefine, int> ToChallengeHeroBoxDefine(&ChallengeHeroBoxDefine::id);
const RowLookup<ChallengeHeroDefine, int> ToChallengeHeroDefine(&ChallengeHeroDefine::id);
const RowLookup<ChallengeHeroJinNangBuffDefine, int> ToChallengeHeroJinNangBuffDefine(
    &ChallengeHeroJinNangBuffDefine::id);
const RowLookup<ChallengeHeroJinNangDefine, int> ToChallengeHeroJinNangDefine(
    &ChallengeHeroJinNangDefine::id);
// Several rows may share a pos; a caller that wants one of them must choose from the list.
const GroupLookup<PlotFightCityDefine> ToPlotFightCityDefine(&PlotFightCityDefine::pos);
// The two ids form an ordered key: a row with cityIdOne 3 and cityIdTwo 7 is found by (3, 7) and
// not by (7, 3). A caller that does not know the direction has to try both, the first time with
// Find, which does not warn.
const RowLookup<PlotFightCityRoadDefine, int, int> ToPlotFightCityRoadDefine(
    &PlotFightCityRoadDefine::cityIdOne, &PlotFightCityRoadDefine::cityIdTwo);
const RowLookup<PlotFightEventDefine, int> ToPlotFightEventDefine(&PlotFightEventDefine::id);
const RowLookup<PlotFightTimeDefine, int> PlotFightTimeById(&PlotFightTimeDefine::id);

const RowLookup<DayDreamRewardDefine, int> ToDayDreamRewardDefine(&DayDreamRewardDefine::id);
const RowLookup<TiggerHeroDefine, int> ToTiggerHeroDefine(&TiggerHeroDefine::id);
const RowLookup<TiggerHeroTargetDefine, int> ToTiggerHeroTargetDefine(&TiggerHeroTargetDefine::id);
const RowLookup<WishPoolDefine, int> ToWishPoolDefine(&WishPoolDefine::id);
const RowLookup<WishPoolItemDefine, int> ToWishPoolItemDefine(&WishPoolItemDefine::id);
const RowLookup<WishPoolShopDefine, int> ToWishPoolShopDefine(&WishPoolShopDefine::id);
const RowLookup<WishPoolTotalDefine, int> ToWishPoolTotalDefine(&WishPoolTotalDefine::id);

const RowLookup<DailyRechargeDefine, int> ToDailyRechargeDefine(&DailyRechargeDefine::id);
const RowLookup<FundDefine, int> ToFundDefine(&FundDefine::id);
const RowLookup<MarketDefine, int> ToMarketDefine(&MarketDefine::id);
// Rows of one marketType need not be neighbours in the table; they are gathered from wherever they
// stand and keep their order.
const GroupLookup<MarketGoodsDefine> ToMarketGoodsTypeDefine(&MarketGoodsDefine::marketType);
const RowLookup<PayRewardDefine, int> ToPayRewardDefine(&PayRewardDefine::id);
const RowLookup<RmbShopDefine, int> ToRmbShopDefine(&RmbShopDefine::id);
const RowLookup<RmbShopTimeDefine, int> TormbShopTimeDefine(&RmbShopTimeDefine::id);
const RowLookup<RmbShopType1LabelDefine, int> ToRmbShopType1Label(&RmbShopType1LabelDefine::id);

const RowLookup<ChatDefine, int> ToChatDefine(&ChatDefine::type);

const RowLookup<HeroesWarCityDefine, int> ToHeroesWarCityDefine(&HeroesWarCityDefine::cityId);
// The order counts here too, cityIdOne first. Rows (3, 7) and (7, 3) have different keys, so both
// may exist.
const RowLookup<HeroesWarCityRelDefine, int, int> ToHeroesWarCityRelDefine(
    &HeroesWarCityRelDefine::cityIdOne, &HeroesWarCityRelDefine::cityIdTwo);
const RowLookup<HeroesWarTaskDefine, int> ToHeroesWarTaskDefine(&HeroesWarTaskDefine::id);
const RowLookup<WarOperationDefine, int> ToWarOperationDefine(&WarOperationDefine::id);

const RowLookup<DialogDefine, int> ToDialogDefine(&DialogDefine::id);
const RowLookup<GuideConditionDefine, int> ToGuideConditionDefine(&GuideConditionDefine::id);
const RowLookup<GuideGroupDefine, int> ToGuideGroupDefine(&GuideGroupDefine::id);
const RowLookup<GuideStepDefine, int> ToGuideStepDefine(&GuideStepDefine::id);

const RowLookup<CityBtnUnlockDefine, int> ToCityBtnUnlockDefine(&CityBtnUnlockDefine::id);

// An id may span several rows here, whereas ToGodsWarBuffDefine and ToGodsWarDefine below refuse a
// repeated id.
const GroupLookup<GodsWarAreaDefine> ToGodsWarAreaDefines(&GodsWarAreaDefine::id);
const RowLookup<GodsWarArmyIconDefine, int> ToGodsWarArmyIconDefine(
    &GodsWarArmyIconDefine::armyType);
const RowLookup<GodsWarBuffDefine, int> ToGodsWarBuffDefine(&GodsWarBuffDefine::id);
// GodsWarDefine is read twice, grouped by chapter here and singly by id in the next lookup. A
// missing chapter gives an empty list, a missing id null.
const GroupLookup<GodsWarDefine> ToGodsWarChapters(&GodsWarDefine::chapter);
const RowLookup<GodsWarDefine, int> ToGodsWarDefine(&GodsWarDefine::id);
const RowLookup<GodsWarOperDefine, int> ToGodsWarOperDefine(&GodsWarOperDefine::id);
const RowLookup<GodsWarTimeDefine, int> ToGodsWarTimeDefine(&GodsWarTimeDefine::id);

// This lookup allows one row for a typeId, as ToMapResDesDefine and ToMapSearchDefine below do for
// a type. Each index has its own dictionary, so the same number in two of the tables does not
// clash.
const RowLookup<MapFavoriteDefine, int> ToFavoriteDefine(&MapFavoriteDefine::typeId);
const RowLookup<MapCityDefine, int> ToMapCityDefine(&MapCityDefine::id);
const RowLookup<MapResDescriptionDefine, int> ToMapResDesDefine(&MapResDescriptionDefine::type);
const RowLookup<MapSearchDefine, int> ToMapSearchDefine(&MapSearchDefine::type);
const RowLookup<MonsterModelDefine, int> ToMonsterDefine(&MonsterModelDefine::id);
const RowLookup<NpcDefine, int> ToNpcDefine(&NpcDefine::id);
const RowLookup<WorldYiJiTargetDefine, int> ToRelicDefine(&WorldYiJiTargetDefine::id);
const RowLookup<ResourcesModelDefine, int> ToResourceDefine(&ResourcesModelDefine::id);
const RowLookup<RoleEventDefine, int> ToRoleEventDefine(&RoleEventDefine::id);
// Its slot comes after those of the lookups above, so a key refused in one of them stops BuildAll
// before this index is built.
const RowLookup<WorldTrendDefine, int> ToWorldTrendDefine(&WorldTrendDefine::id);

}  // namespace r47::TabtoyLoaderExtension
