/*
 * Looks up the configuration tables of equipment at each call and keeps no state of its own. A
 * lookup that finds no row mostly answers with null, 0 or an empty text, so callers that receive a
 * row must test it. GetEquitype reads a piece's type from its item row, and GetEquipTypeName turns
 * such a number into a name for display.
 */
#include "game/common/items/equip_tables.h"

#include <limits>

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/items/item_base.h"
#include "texts/forge.h"
#include "texts/heroes.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

namespace EquipTables {

Ref<EquipQHDefine> ToEquipQhDefineByLevel(int qhLevel, int position) {
    return TabtoyLoader::Config().EquipQH.Find([&](const Ref<EquipQHDefine>& row) {
        return row->pos == position && row->lvevl == qhLevel;
    });
}

int FindEquipQHMaxLevelByQuality(int quality, int position) {
    int most = 0;
    for (const Ref<EquipQHDefine>& row : TabtoyLoader::Config().EquipQH) {
        // Rows of lower qualities count too, so a better piece reaches whatever a lesser one does.
        // With level 3 at quality 2 and level 6 at quality 4, quality 3 gives 3 and quality 4
        // gives 6.
        if (row->pos == position && row->qual <= quality) {
            most = std::max(most, row->lvevl);
        }
    }
    return most;
}

Ref<EquipGemDefine> ToEquipGemDefine(int grade) {
    const Ref<EquipGemDefine> row = EquipGemByQuality.Find(grade);
    if (!row) {
        Log::Error("equipGm table is not correct ,can not find the line where grade =={0}", grade);
    }
    return row;
}

int GemHoles(int grade) {
    // A missing row has been logged by ToEquipGemDefine by the time 0 is returned.
    const Ref<EquipGemDefine> row = ToEquipGemDefine(grade);
    return row ? row->max : 0;
}

std::string GetHoleCosumByHoleIndex(int pos) {
    // The row is found by its pos column, not by its place in the table; the cost is returned as
    // the table's text, still to be parsed.
    const Ref<EquipGemXHDefine> row = TabtoyLoader::Config().EquipGemXH.Find(
        [&](const Ref<EquipGemXHDefine>& hole) { return hole->pos == pos; });
    return row ? row->consume : std::string();
}

int GetHoleRateByHoleIndex(int pos) {
    const Ref<EquipGemXHDefine> row = TabtoyLoader::Config().EquipGemXH.Find(
        [&](const Ref<EquipGemXHDefine>& hole) { return hole->pos == pos; });
    // A rate of 2500 means 25 percent; a socket without a row has no chance.
    return row ? row->rate : 0;
}

int GetHoleMiniGrade() {
    // Without socket rows no grade is offered.
    int least = std::numeric_limits<int>::max();
    for (const Ref<EquipGemDefine>& row : TabtoyLoader::Config().EquipGem) {
        least = std::min(least, row->quality);
    }
    return least;
}

Ref<EquipFMExtDefine> FumoSlotsOf(int quality) {
    return TabtoyLoader::Config().EquipFMExt.Find(
        [&](const Ref<EquipFMExtDefine>& row) { return row->quality == quality; });
}

int GetEquitype(const Ref<ItemBase>& equip) {
    const Ref<ItemDefine> row = equip->ItemDefine();
    // Data of "3,120" gives type 3. A missing item row and a first part that is no number both end
    // as no type.
    const std::optional<int> type = row ? TryParseInt(Split(row->data, ',').First()) : std::nullopt;
    if (!type) {
        Log::Error("道具id为{0}的装备没有类型信息", equip->ModelID());
    }
    return type.value_or(0);
}

std::string GetEquipTypeName(int type) {
    switch (type) {
    case 1:
        return Localized(Texts::EquipTypeWarrior);
    case 2:
        return Localized(Texts::HeroKindOther);
    case 3:
        return Localized(Texts::EquipTypeCommander);
    case 4:
        return Localized(Texts::EquipTypeMount);
    default:
        // The 0 that GetEquitype gives for a piece without a type is named here as well.
        return Localized(Texts::EquipTypeCommon);
    }
}

}  // namespace EquipTables
}  // namespace r47
