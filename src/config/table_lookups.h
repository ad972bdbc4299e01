// Finds rows by key: `TabtoyLoaderExtension::ToItemDefine(id)`. The key is the column `id` unless
// a comment names others. Each group says which header has the rows' fields.
#pragma once

#include "config/table_index.h"
#include "config/table_lists.h"

namespace r47::TabtoyLoaderExtension {

// config/tables/activities.h
extern const RowLookup<ActivityDefine, int> ToActivityDefine;
// Rows here may share an actId, so the lookup gives all of them. A RowLookup stands for one row a
// key, and two rows with the same key make Bake throw. When only the tier of one rank is wanted,
// ToActivityRankDefine finds it.
extern const GroupLookup<ActivityRankingDefine> ToActivityRankingDefines;  // actId
extern const RowLookup<BanditDefine, int> ToBanditDefine;
extern const RowLookup<LoginRewardAddDefine, int> ToLoginRewardAddDefine;
extern const RowLookup<LoginRewardDefine, int> ToLoginRewardDefine;
extern const RowLookup<LoginTotalRewardDefine, int> ToLoginTotalRewardDefine;
extern const RowLookup<TaskDefine, int> ToTaskDefine;
extern const RowLookup<WellbeingDefine, int> ToWellBeingDefine;

// config/tables/army.h
extern const RowLookup<SoldierDefine, int> ToSoldierDefine;
// The guild sciences are a separate table behind ToGangScienceDefine. Both lookups take a plain
// int, so the compiler does not notice an id passed to the wrong one.
extern const RowLookup<ScienceDefine, int> ScienceById;
// The lookups are objects, and an object cannot share its name with functions of the same
// namespace. ToFormationDefine is already a pair of overloads in tabtoy_loader_extension.h, hence
// the different name here.
extern const RowLookup<FomationDefine, int> FormationById;

// config/tables/battle.h
extern const RowLookup<BattleScenesDefine, int> ToBattleSceneConfig;  // battleType
extern const RowLookup<BufferConifgDefine, int> ToBufferConfig;
extern const RowLookup<MasterSkillConfigDefine, int> ToMasterSkillConfig;

// config/tables/city.h
extern const RowLookup<BuildingConfigDefine, int> ToBuildingConfigDefine;
extern const RowLookup<BuildingFunctionDefine, int> ToBuildingFunctionDefine;
extern const RowLookup<BuildingSpaceConfigDefine, int> ToBuildingSpaceConfigDefine;
// Takes a level, not the id of a building. Both are ints, so a mix-up compiles and finds another
// row or none.
extern const RowLookup<BuildingTrainCampDefine, int> ToBuildingTrainCampDefine;  // buildLevel
extern const RowLookup<BuildingWareHouseDefine, int> ToBuildingWareHouseDefine;  // level
extern const RowLookup<QueueConfigDefine, int> ToQueueConfigDefine;
extern const RowLookup<QueueItemConfigDefine, int> ToQueueItemConfigDefine;
extern const RowLookup<BuildingWallDefine, int> ToWallDefine;  // level
// Named apart from the function ToCellDefine, which gives the same type of row but logs a missing
// level as an error, not as a warning.
extern const RowLookup<BuildingCellDefine, int> CellByLevel;   // level

// config/tables/common.h
extern const RowLookup<AdditiveDefine, int> ToAdditiveDefine;
extern const RowLookup<TipMsgDefine, int> ToTipDefine;
// ToPropertyDefine is the name of two functions, one for an int and one for a wire::propKey. Code
// that holds the enum value should call that one, as this lookup is keyed by int.
extern const RowLookup<PropertyDefine, int> PropertyById;

// config/tables/equipment.h
extern const RowLookup<EquipFMDefine, int> ToEquipFMDefine;
extern const RowLookup<EquipOnlyStarDefine, int> ToEquipOnlyStarDefine;
extern const RowLookup<EquipWorthDefine, int> ToEquipWorthDefine;
// Each lowId can stand in one row only, so a gem has at most one recipe that starts from it.
extern const RowLookup<GemMakeDefine, int> ToGemMakeDefine;  // lowId
extern const RowLookup<PlayerTreasurePosDefine, int> ToPlayerTreasurePosDefine;
// ToItemMakeDefine gives the same type of row and reports a missing id as an error. Choose between
// the two by how serious a missing row is.
extern const RowLookup<ItemMakeDefine, int> ItemMakeById;
// Takes a quality and not the id of a gem. ToEquipGemDefine, which calls its argument a grade,
// logs a missing one as an error.
extern const RowLookup<EquipGemDefine, int> EquipGemByQuality;  // quality
// The id is no unique key in this table: rows that share one belong together and come as a group.
// GetEquipOnly gives the whole map of such groups.
extern const GroupLookup<EquipOnlyDefine> EquipOnlyById;

// config/tables/escort.h
extern const RowLookup<EscortDefine, int> ToEscortDefine;  // type
extern const RowLookup<PersonCarGradeDefine, int> ToPersonCarGradeDefine;
extern const RowLookup<PersonCarTypeDefine, int> ToPersonCarTypeDefine;

// config/tables/guild.h
extern const RowLookup<ForceFlagDefine, int> ToForceFlagDefine;
// The key is the id of the monster, so an id taken from another column of the row does not fit
// here.
extern const RowLookup<GangBossDefine, int> ToGangBossDefine;      // monsterId
extern const RowLookup<GangCastleDefine, int> ToGangCastleDefine;  // level
extern const RowLookup<GangDutyDefine, int> ToGangDutyDefine;
// Keyed by the goods on sale, so a caller that knows only the goodsId needs no search through the
// shop.
extern const RowLookup<GangFundShopDefine, int> ToGangFundShopDefine;  // goodsId
extern const RowLookup<GangLvDefine, int> ToGangLvDefine;              // lv
extern const RowLookup<GangScienceDefine, int> ToGangScienceDefine;
// The pair must be unique, while an id may recur with other levels. Both parts are ints, so their
// order matters: (3, 5) asks for level 5 of science 3, and (5, 3) for level 3 of science 5.
extern const RowLookup<GangScienceLvDefine, int, int> ToGangScienceLvDefine;  // id, lv

// config/tables/harem.h
extern const RowLookup<HaremBeautyDefine, int> ToHaremBeautyDefine;
extern const RowLookup<HaremHouseDefine, int> ToHaremHouseDefine;
extern const RowLookup<HaremOperDefine, int> ToHaremOperDefine;

// config/tables/heroes.h
extern const RowLookup<HeroDefine, int> ToHeroDefine;
extern const RowLookup<HeroExpDefine, int> ToHeroExpDefine;  // lv
// Finds a single row by its own id. The next lookup reads the same type of row by another column,
// so the two take different numbers.
extern const RowLookup<HeroTeXinDefine, int> ToHeroTeXinDefine;
// Gives every row with this texin value, where ToHeroTeXinDefine gives one row by id.
extern const GroupLookup<HeroTeXinDefine> ToHeroTeXinTypeLists;      // texin
// Although the column is called group, a value may occur in one row only, and the result is that
// row and not a list.
extern const RowLookup<PartyRewardDefine, int> ToPartyRewardDefine;  // group
// Needs the id of the exact row. With a skill group and a level at hand, use
// GetSkillDefineByGroupIdAndLv, or GetSkillLvDic for all levels of a group.
extern const RowLookup<SkillConifgDefine, int> ToSkillConfig;
extern const RowLookup<VisitRewardDefine, int> ToVisitRewardDefine;

// config/tables/invasion.h
extern const RowLookup<WokouFGMapDefine, int, int> ToWaidiFGMapDefine;  // id, landId
extern const RowLookup<WokouDefine, int> ToWokouDefine;
extern const RowLookup<WokouFGDefine, int> ToWokouFGDefine;
extern const RowLookup<WokouFGEventDefine, int> ToWokouFGEventDefine;
// Groups the rows by id alone, so it gives all lands of one id. ToWaidiFGMapDefine takes the
// landId as well and gives one of these rows.
extern const GroupLookup<WokouFGMapDefine> ToWokouFGMapListDefine;
// All three parts must match one row. They are all ints, so swapped arguments compile and simply
// look for another key.
extern const RowLookup<WokouJXDefine, int, int, int> ToWokouJXDefine;  // id, funcType, kind
extern const RowLookup<WokouNpcDefine, int> ToWokouNpcDefine;

// config/tables/items.h
extern const GroupLookup<DropGroupDefine> ToDropGroupDefine;  // teamId
// The argument is matched with the column gropId, spelled as in the table, and the result is every
// row that carries it.
extern const GroupLookup<DropItemDefine> ToDropItemDefine;    // gropId
extern const RowLookup<ItemDefine, int> ToItemDefine;
// ToItemQuatityDefine gives the same type of row but logs a missing quality as an error. It is a
// function, so this object needs a name of its own.
extern const RowLookup<ItemQuatityDefine, int> QualityByLevel;  // level

// config/tables/officials.h
extern const RowLookup<GuanZhiBuyDefine, int> ToGuanzhiBuyDefine;
extern const RowLookup<GuanzhiCelueDefine, int> ToGuanzhiCelueDefine;
extern const RowLookup<GuanZhiDefine, int> ToGuanZhiDefine;
extern const RowLookup<GuanZhiTargetDefine, int> ToGuanZhiTargetDefine;
// Takes a number of stars and not the id of a hero, so all heroes with equally many stars share a
// row.
extern const RowLookup<HeroStarLevelDefine, int> ToHeroStarDefine;  // star
extern const RowLookup<KingBuffDefine, int> ToKingBuff;

// config/tables/player.h
extern const RowLookup<CommonBuffDefine, int> ToCommonBuffDefines;
extern const RowLookup<PlayerLevelDefine, int> ToPlayerLevelDefine;        // level
// The one lookup here with a text key: the name must match the avatarName of the row, and a
// numeric id does not compile.
extern const RowLookup<PlayerShowDefine, std::string> ToPlayerShowDefine;  // avatarName
extern const RowLookup<PlayerTitleDefine, int> ToPlayerTitleDefine;

// config/tables/quests.h
extern const RowLookup<HonorDefine, int> ToHonorDefine;
extern const RowLookup<QuestsChapterDefine, int> ToQuestsChapterDefine;
extern const RowLookup<QuestsDefine, int> ToQuestsDefine;
extern const RowLookup<SevenDayConfigDefine, int> ToSevenDayConfigDefine;
// Gives a SevenDayDefine, whereas ToSevenDayConfigDefine above gives a SevenDayConfigDefine. The
// names are close but the tables differ, and so do their ids.
extern const RowLookup<SevenDayDefine, int> ToSevenDayTargetDefine;
extern const RowLookup<XuanShangDefine, int> ToXuanShangDefine;

// config/tables/rally.h
extern const RowLookup<RankDefine, int> ToRankDefine;  // rankId

// config/tables/scenario.h
extern const RowLookup<ArmyDefine, int> ToArmyDefine;
// The key is ableId, unlike the lookup for skills below, which goes by id.
extern const RowLookup<ArmyHeroAbleDefine, int> ToArmyHeroAbleDefine;  // ableId
extern const RowLookup<ArmyHeroSkillDefine, int> ToArmyHeroSkillDefine;
// A type may have several rows, so callers must be ready for more than one and choose among them.
extern const GroupLookup<ArmyHeroTypeDefine> ToArmyHeroTypeDefine;  // type
extern const RowLookup<ChallengeHeroBoxDefine, int> ToChallengeHeroBoxDefine;
extern const RowLookup<ChallengeHeroDefine, int> ToChallengeHeroDefine;
extern const RowLookup<ChallengeHeroJinNangBuffDefine, int> ToChallengeHeroJinNangBuffDefine;
extern const RowLookup<ChallengeHeroJinNangDefine, int> ToChallengeHeroJinNangDefine;
// Rows are grouped by pos, so one position can yield several cities. The roads between cities go
// by a pair of city ids instead, not by positions.
extern const GroupLookup<PlotFightCityDefine> ToPlotFightCityDefine;  // pos
// By cityIdOne, cityIdTwo.
extern const RowLookup<PlotFightCityRoadDefine, int, int> ToPlotFightCityRoadDefine;
extern const RowLookup<PlotFightEventDefine, int> ToPlotFightEventDefine;
// Warns about a missing id. Where an absent row is normal, call ToPlotFightTimeDefine, which stays
// silent.
extern const RowLookup<PlotFightTimeDefine, int> PlotFightTimeById;

// config/tables/seasonal.h
extern const RowLookup<DayDreamRewardDefine, int> ToDayDreamRewardDefine;
extern const RowLookup<TiggerHeroDefine, int> ToTiggerHeroDefine;
extern const RowLookup<TiggerHeroTargetDefine, int> ToTiggerHeroTargetDefine;
extern const RowLookup<WishPoolDefine, int> ToWishPoolDefine;
extern const RowLookup<WishPoolItemDefine, int> ToWishPoolItemDefine;
extern const RowLookup<WishPoolShopDefine, int> ToWishPoolShopDefine;
extern const RowLookup<WishPoolTotalDefine, int> ToWishPoolTotalDefine;

// config/tables/shop.h
extern const RowLookup<DailyRechargeDefine, int> ToDailyRechargeDefine;
extern const RowLookup<FundDefine, int> ToFundDefine;
extern const RowLookup<MarketDefine, int> ToMarketDefine;
// Gives all goods of one marketType. ToMarketDefine goes by the id of a market row, so its
// argument is not interchangeable with this one.
extern const GroupLookup<MarketGoodsDefine> ToMarketGoodsTypeDefine;  // marketType
extern const RowLookup<PayRewardDefine, int> ToPayRewardDefine;
extern const RowLookup<RmbShopDefine, int> ToRmbShopDefine;
// The lower-case r is part of the name, so a search for ToRmbShop does not find this lookup.
extern const RowLookup<RmbShopTimeDefine, int> TormbShopTimeDefine;
// Gives the whole row and not the text of a label.
extern const RowLookup<RmbShopType1LabelDefine, int> ToRmbShopType1Label;

// config/tables/social.h
extern const RowLookup<ChatDefine, int> ToChatDefine;  // type

// config/tables/tripartite.h
extern const RowLookup<HeroesWarCityDefine, int> ToHeroesWarCityDefine;  // cityId
// By cityIdOne, cityIdTwo.
extern const RowLookup<HeroesWarCityRelDefine, int, int> ToHeroesWarCityRelDefine;
extern const RowLookup<HeroesWarTaskDefine, int> ToHeroesWarTaskDefine;
extern const RowLookup<WarOperationDefine, int> ToWarOperationDefine;

// config/tables/tutorial.h
extern const RowLookup<DialogDefine, int> ToDialogDefine;
extern const RowLookup<GuideConditionDefine, int> ToGuideConditionDefine;
extern const RowLookup<GuideGroupDefine, int> ToGuideGroupDefine;
extern const RowLookup<GuideStepDefine, int> ToGuideStepDefine;

// config/tables/ui.h
extern const RowLookup<CityBtnUnlockDefine, int> ToCityBtnUnlockDefine;

// config/tables/warboard.h
extern const GroupLookup<GodsWarAreaDefine> ToGodsWarAreaDefines;
// Keyed by armyType, so armies of one type share an icon row.
extern const RowLookup<GodsWarArmyIconDefine, int> ToGodsWarArmyIconDefine;  // armyType
extern const RowLookup<GodsWarBuffDefine, int> ToGodsWarBuffDefine;
// Reads the same type of row as ToGodsWarDefine, but by chapter and as a group. GodsWarChapterDic
// gives all chapters at once.
extern const GroupLookup<GodsWarDefine> ToGodsWarChapters;  // chapter
// Finds one row by its id, so a chapter number passed here looks for an unrelated key.
extern const RowLookup<GodsWarDefine, int> ToGodsWarDefine;
extern const RowLookup<GodsWarOperDefine, int> ToGodsWarOperDefine;
extern const RowLookup<GodsWarTimeDefine, int> ToGodsWarTimeDefine;

// config/tables/worldmap.h
extern const RowLookup<MapFavoriteDefine, int> ToFavoriteDefine;  // typeId
extern const RowLookup<MapCityDefine, int> ToMapCityDefine;
extern const RowLookup<MapResDescriptionDefine, int> ToMapResDesDefine;  // type
// Goes by type, as does ToMapResDesDefine, but in another table.
extern const RowLookup<MapSearchDefine, int> ToMapSearchDefine;          // type
extern const RowLookup<MonsterModelDefine, int> ToMonsterDefine;
extern const RowLookup<NpcDefine, int> ToNpcDefine;
// The row type has a different name from the lookup, so search for both when tracing who uses this
// table.
extern const RowLookup<WorldYiJiTargetDefine, int> ToRelicDefine;
extern const RowLookup<ResourcesModelDefine, int> ToResourceDefine;
extern const RowLookup<RoleEventDefine, int> ToRoleEventDefine;
extern const RowLookup<WorldTrendDefine, int> ToWorldTrendDefine;

}  // namespace r47::TabtoyLoaderExtension
