// The preset armies that no player owns, as the army tables give them: the enemy of each
// break-through stage, and the opponents that other features name by an army id. One structure is
// made for each army id on its first request and shared by every reader; none changes it.
#pragma once

#include "base/dict.h"
#include "base/list.h"
#include "base/ref.h"

namespace r47 {

inline namespace tables {
struct ArmyDefine;
}

// One hero of a preset army.
struct ArmyHeroStruct {
    // The key of his rows of ArmyHeroType; 0 marks an empty slot.
    int HeroType = 0;
    // His row of ArmyHeroAble.
    int HeroAble = 0;
    // Column * 1000 + row of the top-left cell of his 2 x 2 block on the formation grid.
    int pos = 0;

    // The ability's properties, each scaled by the type's rate in ten-thousandths; a property
    // without a rate keeps its value, and a rate without a property adds none. Throws for a type
    // or ability without a row, and for a property named twice in one text.
    Dict<int, float> GetProps() const;
    // The properties weighted by their combat ratios.
    float GetPower() const;
};

struct ArmyStruct {
    explicit ArmyStruct(Ref<r47::ArmyDefine> armyDef);

    Ref<r47::ArmyDefine> ArmyDefine;
    // In slot order 1 to 5, without the empty slots.
    List<ArmyHeroStruct> Heros;

    float GetPower() const;
};

namespace TabtoyLoaderExtension {
// The shared structure of an army id; null, with the lookup's warning, for an id without a row.
Ref<ArmyStruct> GetArmyStructById(int id);
}  // namespace TabtoyLoaderExtension

}  // namespace r47
