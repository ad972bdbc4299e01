// What Bake derives from the tables besides the plain indexes, and the lookups that read it.
#include "config/city_btn_unlock_data.h"
#include "config/hero_relation.h"
#include "config/rank_fight_obj.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/guild.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "config/tables/rally.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/items.h"

namespace r47::TabtoyLoaderExtension {
namespace {

using wire::ItemResType;

// What a card gives a day. The coin is copper for the month cards and food for the week cards, as
// ReadCards chooses.
struct DailyAmounts {
    int gold = 0;
    int coin = 0;
};

// Everything that Bake derives, kept together as one piece of application state. The lookups at
// the end of the file read it through Baked.
struct BakedTables {
    // Set as the last step of Bake. If a first bake throws on the way, this stays false and the
    // next lookup bakes again.
    bool complete = false;
    Dict<int, Ref<HonorDefine>> honors;
    Dict<int, Ref<GangScienceDefine>> gangSciences;
    Dict<int, List<Ref<GodsWarDefine>>> godsWarChapters;
    Dict<int, List<Ref<DropGroupDefine>>> dropGroups;
    Dict<int, List<Ref<EquipOnlyDefine>>> equipOnlys;
    Dict<int, Ref<CityBtnUnlockData>> cityBtnUnlocks;
    Dict<int, Ref<RankFightObj>> rankFights;
    Dict<int, Ref<HeroRelation>> bonds;
    List<Ref<HeroRelation>> bondList;
    HashSet<int> dispatchResBuildPos;
    DailyAmounts lowMonthCard;
    DailyAmounts advanceMonthCard;
    DailyAmounts lowWeekCard;
    DailyAmounts advanceWeekCard;
};

// Bakes on first use, so a lookup also works before the start-up task has run. Bake fills the same
// state object that the reference names, which is why it can be returned without being fetched
// again.
const BakedTables& Baked() {
    const BakedTables& baked = AppState<BakedTables>();
    if (!baked.complete) {
        Bake();
    }
    return baked;
}

// One value for each distinct key, made from the first row that has it.
template <class Row, class Make>
auto MapRows(const List<Ref<Row>>& rows, int Row::* column, Make make) {
    // The call to First stands inside decltype and is never run; it only gives the value type. An
    // empty table therefore yields an empty map.
    Dict<int, decltype(make(rows.First()))> map;
    for (const Ref<Row>& row : rows) {
        // The key is tested before make is called, so later rows with the same key are dropped
        // without a log line and build no object.
        if (const int key = *row.*column; !map.ContainsKey(key)) {
            map.Add(key, make(row));
        }
    }
    return map;
}

// Reads a comma-separated list of numbers; "3,5,3" gives the set of 3 and 5.
HashSet<int> ReadPositions(const std::string& text) {
    HashSet<int> positions;
    for (const std::string& piece : Split(text, ',')) {
        positions.Add(ParseInt(piece));
    }
    return positions;
}

// The first item with the resource's key counts, and further ones are not added to it. A missing
// resource throws, which ReadCard turns into a false result.
int AmountOf(const List<ParseExcelStringTool::Paras>& items, ItemResType resource) {
    for (const ParseExcelStringTool::Paras& item : items) {
        if (item.key == static_cast<int>(resource)) {
            // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
            return RoundHalfEvenToInt(item.val);
        }
    }
    throw KeyError(Format("the card gives no {0}", resource));
}

// Gives whether the text could be read: a bad one leaves the amounts that it does not reach as they
// were, for the caller to log.
bool ReadCard(DailyAmounts& card, const std::string& text, ItemResType coin) {
    return Guard("reading a card", [&] {
        const auto items = ParseExcelStringTool::ParseItemStrToListParas(text);
        // Gold is stored before the coin is looked for, so a text with gold but no coin still
        // updates the gold, although the card is reported as unread.
        card.gold = AmountOf(items, ItemResType::Gold);
        card.coin = AmountOf(items, coin);
    });
}

// Each card is read on its own: a bad text is logged and the others are still read, so one faulty
// card does not stop the bake.
void ReadCards(BakedTables& baked, const GlobalConfigDefine& constants) {
    if (!ReadCard(baked.lowMonthCard, constants.everyMonthCradLower, ItemResType::Copper)) {
        Log::Error("解析初级月卡信息报错:{0}", constants.everyMonthCradLower);
    }
    if (!ReadCard(baked.advanceMonthCard, constants.everyMonthCradHigh, ItemResType::Copper)) {
        Log::Error("解析高级月卡信息报错:{0}", constants.everyMonthCradHigh);
    }
    if (!ReadCard(baked.lowWeekCard, constants.everyWeekCradLower, ItemResType::Food)) {
        Log::Error("解析初级周卡信息报错:{0}", constants.everyWeekCradLower);
    }
    if (!ReadCard(baked.advanceWeekCard, constants.everyWeekCradHigh, ItemResType::Food)) {
        Log::Error("解析高级周卡信息报错:{0}", constants.everyWeekCradHigh);
    }
}

}  // namespace

// May be called again, for instance after a reload: each map and list is then replaced. The
// amounts of a card whose text can't be read are the exception, as they keep what an earlier bake
// gave, or 0 on the first.
void Bake() {
    const ConfigFacade& config = TabtoyLoader::Config();
    // Has to come before the ToDict calls below, which copy from the indexes that it builds.
    TableIndex::BuildAll();

    BakedTables& baked = AppState<BakedTables>();
    // For the maps that keep the row itself instead of an object made from it.
    const auto itself = [](const auto& row) { return row; };
    baked.honors = MapRows(config.Honor, &HonorDefine::id, itself);
    baked.gangSciences = MapRows(config.GangScience, &GangScienceDefine::id, itself);
    baked.godsWarChapters = ToGodsWarChapters.ToDict();
    baked.dropGroups = ToDropGroupDefine.ToDict();
    baked.equipOnlys = EquipOnlyById.ToDict();
    baked.cityBtnUnlocks = MapRows(config.CityBtnUnlock, &CityBtnUnlockDefine::id,
                                   [](const auto& row) { return New<CityBtnUnlockData>(row); });
    // Several rows can share a rank type. One RankFightObj is made for each type, and it is given
    // the type alone, not the row.
    baked.rankFights = MapRows(config.RankFight, &RankFightDefine::ranktype,
                               [](const auto& row) { return New<RankFightObj>(row->ranktype); });
    baked.bonds = MapRows(config.HeroJiBan, &HeroJiBanDefine::iD,
                          [](const auto& row) { return New<HeroRelation>(row); });
    // Holds the same objects as the map, for readers that go through all the bonds.
    baked.bondList = baked.bonds.Values();

    const Ref<GlobalConfigDefine> constants = TabtoyLoader::GlobalConfig();
    baked.dispatchResBuildPos = ReadPositions(constants->dispatchResBuildPos);
    ReadCards(baked, *constants);
    baked.complete = true;
}

Ref<CityBtnUnlockData> ToCityBtnUnlockData(int id) { return GetValue(Baked().cityBtnUnlocks, id); }

Ref<HeroRelation> ToJiBanData(int id) { return GetValue(Baked().bonds, id); }

// The key is the rank type, not the id of a row.
Ref<RankFightObj> ToRankFightObjDefine(int type) { return GetValue(Baked().rankFights, type); }

bool IsDispatchResBuildPos(int buildingPos) {
    return Baked().dispatchResBuildPos.Contains(buildingPos);
}

// This and the getters below hand out the baked collection itself, not a copy. The next Bake
// assigns new contents to it, so pointers and iterators into it must not be kept across a bake.
const Dict<int, Ref<HonorDefine>>& HonorDefineDic() { return Baked().honors; }
const Dict<int, Ref<GangScienceDefine>>& GangScienceDic() { return Baked().gangSciences; }
const Dict<int, List<Ref<GodsWarDefine>>>& GodsWarChapterDic() { return Baked().godsWarChapters; }
const Dict<int, List<Ref<DropGroupDefine>>>& GetDropGroupDic() { return Baked().dropGroups; }
const Dict<int, List<Ref<EquipOnlyDefine>>>& GetEquipOnly() { return Baked().equipOnlys; }
const List<Ref<HeroRelation>>& JiBanDatasLists() { return Baked().bondList; }

// This and the amounts below are 0 when the card's text could not be read in the first bake.
int LowMonthCardDailyGold() { return Baked().lowMonthCard.gold; }
int LowMonthCardDailyCoin() { return Baked().lowMonthCard.coin; }
int AdvanceMonthCardDailyGold() { return Baked().advanceMonthCard.gold; }
int AdvanceMonthCardDailyCoin() { return Baked().advanceMonthCard.coin; }
int LowWeekCardDailyGold() { return Baked().lowWeekCard.gold; }
// Food, where the month cards' coin is copper.
int LowWeekCardDailyCoin() { return Baked().lowWeekCard.coin; }
int AdvanceWeekCardDailyGold() { return Baked().advanceWeekCard.gold; }
int AdvanceWeekCardDailyCoin() { return Baked().advanceWeekCard.coin; }

}  // namespace r47::TabtoyLoaderExtension
