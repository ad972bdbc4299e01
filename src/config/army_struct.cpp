/*
 * Turns rows of the army table into structures with their filled hero slots, and works out the
 * power of an army from its heroes. GetArmyStructById makes and caches the structures. Properties
 * and power are not cached: each GetPower call parses the property texts again, scales them by the
 * hero type's rates and sums them by combat ratio.
 */
#include "config/army_struct.h"

#include "base/app_state.h"
#include "base/error.h"
#include "config/tables/common.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// Each id once; a structure whose row a new set of tables has replaced is made anew.
struct ArmyStructs {
    // Keyed by army id. An entry is current only while it holds the very row that the table lookup
    // gives.
    Dict<int, Ref<ArmyStruct>> byId;
};

Dict<int, float> PropertyMap(const std::string& text, std::string_view what) {
    Dict<int, float> values;
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseAttrStrToListParas(text)) {
        // TryAdd refuses a key that is already there, so a repeated property stops the parse
        // instead of one value silently replacing the other.
        if (!values.TryAdd(pair.key, pair.val)) {
            throw FormatError(
                Format("The {0} \"{1}\" names the property {2} twice", what, text, pair.key));
        }
    }
    return values;
}

}  // namespace

// Within the struct the name ArmyDefine means the member, so the row's type has to be written
// r47::ArmyDefine. The row must not be null, as it is read at once.
ArmyStruct::ArmyStruct(Ref<r47::ArmyDefine> armyDef) : ArmyDefine(std::move(armyDef)) {
    const r47::ArmyDefine& row = *ArmyDefine;
    const ArmyHeroStruct slots[] = {{row.heroType1, row.heroAble1, row.pos1},
                                    {row.heroType2, row.heroAble2, row.pos2},
                                    {row.heroType3, row.heroAble3, row.pos3},
                                    {row.heroType4, row.heroAble4, row.pos4},
                                    {row.heroType5, row.heroAble5, row.pos5}};
    // Closes the gaps: with only slots 1 and 3 filled, Heros has two entries at indexes 0 and 1.
    // An index in Heros is therefore not a slot number.
    for (const ArmyHeroStruct& slot : slots) {
        if (slot.HeroType != 0) {
            Heros.Add(slot);
        }
    }
}

float ArmyStruct::GetPower() const {
    float power = 0;
    for (const ArmyHeroStruct& hero : Heros) {
        power += hero.GetPower();
    }
    return power;
}

Dict<int, float> ArmyHeroStruct::GetProps() const {
    const Ref<ArmyHeroAbleDefine> able = ToArmyHeroAbleDefine(HeroAble);
    const List<Ref<ArmyHeroTypeDefine>> types = ToArmyHeroTypeDefine(HeroType);
    if (!able || types.IsEmpty()) {
        throw FormatError(
            Format("A preset hero of type {0} and ability {1} has no rows", HeroType, HeroAble));
    }
    const Dict<int, float> base = PropertyMap(able->props, "ability's properties");
    // A hero type can have several rows; the rates come from the first.
    const Dict<int, float> rates = PropertyMap(types.First()->propsRate, "type's rates");
    Dict<int, float> result;
    for (const auto& [id, value] : base) {
        const float* rate = rates.Find(id);
        // A rate of 12000 turns a value of 50 into 12000 / 10000 * 50 = 60. The rate is a float,
        // so the division keeps its fraction.
        result.Set(id, (rate ? *rate / 10000 : 1.0F) * value);
    }
    return result;
}

float ArmyHeroStruct::GetPower() const {
    float power = 0;
    for (const auto& [id, value] : GetProps()) {
        // A property without a row of its own has no combat ratio and adds nothing. With a ratio
        // of 2, a scaled value of 60 adds 120.
        if (const Ref<PropertyDefine> property = ToPropertyDefine(id)) {
            power += property->combatRatio * value;
        }
    }
    return power;
}

Ref<ArmyStruct> TabtoyLoaderExtension::GetArmyStructById(int id) {
    const Ref<ArmyDefine> row = ToArmyDefine(id);
    if (!row) {
        return nullptr;
    }
    // A reference into the cache, so the assignment below fills the entry itself. For a new id it
    // starts out null.
    Ref<ArmyStruct>& shared = AppState<ArmyStructs>().byId.GetOrAdd(id);
    // Compares the rows by identity: after a reload the same id gives another row object, and the
    // structure is rebuilt from it. The earlier structure is replaced, not changed.
    if (!shared || shared->ArmyDefine != row) {
        shared = Share(ArmyStruct(row));
    }
    return shared;
}

}  // namespace r47
