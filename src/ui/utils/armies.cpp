/*
 * Translates between arm, land and building numbers through one table of four camps, words an
 * army's size, and estimates fighting power from the config tables. The estimates nest: a monster
 * sums its teams, a team sums its slots, and a slot takes the strongest or weakest hero type it
 * may hold. Nothing is kept between calls.
 */
#include "ui/utils/armies.h"

#include "app/language_manager.h"
#include "config/army_struct.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/scenario.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader_extension.h"
#include "texts/ui_utils.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using ParseExcelStringTool::GetIntVec2;

// Table rates count in ten-thousandths, so 2500 is a quarter.
constexpr float Whole = 10000;

struct Camp {
    int armType;
    int landId;
    int buildingType;
};

// The three numbers of a camp do not run in parallel, so none can be computed from another: arm 3
// has land 105 but building 10021.
constexpr Camp Swordsmen{1, 103, 10022};
constexpr Camp Spearmen{2, 104, 10024};
constexpr Camp Archers{3, 105, 10021};
constexpr Camp Cavalry{4, 102, 10023};

// The member pointer picks the column to search, so one loop serves lookups in either direction.
// An unknown value gives `fallback` rather than an error.
Camp FindCamp(int Camp::* column, int value, Camp fallback) {
    for (const Camp& camp : {Swordsmen, Spearmen, Archers, Cavalry}) {
        if (camp.*column == value) {
            return camp;
        }
    }
    return fallback;
}

// A running value of 0 stands for none yet.
template <class T>
T Extreme(T soFar, T next, bool max) {
    // Without the test for 0, a minimum would stay at its starting value: 0, 500, 300 must end at
    // 300.
    return soFar == 0 ? next : max ? std::max(soFar, next) : std::min(soFar, next);
}

// Soldiers and hero are added up before comparing, so the result belongs to one hero type and
// never mixes the best parts of two.
int SlotPower(int heroType, int able, bool max) {
    int power = 0;
    for (const Ref<ArmyHeroTypeDefine>& hero : ToArmyHeroTypeDefine(heroType)) {
        power = Extreme(
            power, UIUtils::GetSoldPower(hero, able, max) + UIUtils::GetHeroPower(hero, able), max);
    }
    return power;
}

}  // namespace

int UIUtils::GetSoldierTypeByLandId(int landId) {
    return FindCamp(&Camp::landId, landId, Spearmen).armType;
}

int UIUtils::GetLandIdBySoldierType(int soldierType) {
    return FindCamp(&Camp::armType, soldierType, Spearmen).landId;
}

// An unknown arm falls back to the archers here, and to the spearmen in the two lookups above.
int UIUtils::GetBuildTypeByArmType(int armType) {
    return FindCamp(&Camp::armType, armType, Archers).buildingType;
}

std::string UIUtils::GetSoldierCountDecs(int count) {
    // The first limit above `count` wins, so the entries must ascend. With limits 100 and 1000, a
    // count of 100 takes the second text.
    for (const auto& [textId, limit] :
         GetIntVec2(TabtoyLoader::GlobalConfig()->armyCountDescription)) {
        if (limit > count) {
            return Localized(textId);
        }
    }
    return Localized(Texts::CountlessSoldiers);
}

int UIUtils::GetMonsterTeamPower(int monsterId, bool max) {
    const Ref<MonsterModelDefine> monster = ToMonsterDefine(monsterId);
    int power = 0;
    for (int i = 0; i < monster->armys.Count(); ++i) {
        power += GetTeamPower(monster->armys[i], monster->armyAble * i, max);
    }
    return power;
}

int UIUtils::GetTeamPower(int teamId, int able, bool max) {
    const Ref<ArmyStruct> army = GetArmyStructById(teamId);
    // A team id without a row adds nothing to a monster's sum.
    if (!army) {
        return 0;
    }
    return army->Heros.Sum([&](const ArmyHeroStruct& hero) {
        return SlotPower(hero.HeroType, able + hero.HeroAble, max);
    });
}

int UIUtils::GetSoldPower(const Ref<ArmyHeroTypeDefine>& hero, int heroAble, bool max) {
    if (!hero || heroAble == 0) {
        return 0;
    }
    // Held in 64 bits because the product can outgrow an int: 300000 * 10000 is 3000000000, which
    // divided by `Whole` gives 300000 soldiers.
    const std::int64_t base = ToArmyHeroAbleDefine(heroAble)->sold;
    const int count =
        ToInt(static_cast<float>(base * (max ? hero->soldMax : hero->soldMin)) / Whole);
    return count * GetSoldPowerOne(hero->soldId, max);
}

int UIUtils::GetSoldPowerOne(const List<int>& soldIds, bool max) {
    float power = 0;
    for (const int id : soldIds) {
        power = Extreme(power, ToSoldierDefine(id)->power, max);
    }
    return ToInt(power);
}

int UIUtils::GetHeroPower(const Ref<ArmyHeroTypeDefine>& hero, int heroAble) {
    if (!hero || heroAble == 0) {
        return 0;
    }
    const List<IntPair> rates = GetIntVec2(hero->propsRate);
    // Each attribute is paired with the rate of the same property id, wherever that stands in its
    // list. The sum stays in floats and is converted once.
    return ToInt(GetIntVec2(ToArmyHeroAbleDefine(heroAble)->props).Sum([&](IntPair prop) {
        const int at = rates.FindIndex([&](IntPair rate) { return rate.x == prop.x; });
        return GetHeroPowerOne(prop, at < 0 ? std::nullopt : std::optional(rates[at]));
    }));
}

// An attribute without a rate counts in full. An amount of 200 at rate 5000 with a combat ratio of
// 3 gives 300.
float UIUtils::GetHeroPowerOne(IntPair able, std::optional<IntPair> pram) {
    const float rate = pram ? static_cast<float>(pram->y) / Whole : 1;
    return rate * static_cast<float>(able.y) * ToPropertyDefine(able.x)->combatRatio;
}

}  // namespace r47
