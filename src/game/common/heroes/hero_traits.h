// What an army's traits and bonds bring: which trait levels its heroes make active, their bonuses
// and the texts that describe them. Armies are lists of hero table ids.
#pragma once

#include "config/table_lists.h"
#include "core/pairs.h"

namespace r47 {

namespace HeroTraits {

// By property key: the flat amount, and the percentage in hundredths of a percent.
using Bonuses = Dict<int, Vec2<float, float>>;
// A trait level that is active, with the heroes of the army that hold its type.
using ActiveTrait = std::pair<Ref<HeroTeXinDefine>, List<int>>;

// Every level of a type is active that the army has enough heroes for.
List<ActiveTrait> GetTraitAndHeros(const List<int>& heros);
// Empty, with an error logged, for a row that does not parse.
Bonuses GetTraitPropsDic(const Ref<HeroTeXinDefine>& t);
// The coloured value texts of a row's bonuses, by property key.
List<Vec2<int, std::string>> GetTraitProps(const Ref<HeroTeXinDefine>& t);
Bonuses GetTraitPropsInArmy(const List<int>& heros);
Dict<Ref<HeroTeXinDefine>, Bonuses> GetTraiInfoOfArmy(const List<int>& heros);
Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> GetTraiInfoAndHeroOfArmy(
    const List<int>& heros);
// Only bonds without an opposing side count.
Bonuses GetJibansInArmy(const List<int>& heros);

std::string GetTraiTarByDefine(const Ref<HeroTeXinDefine>& t);
// The target, the bonuses, and the heroes' names in brackets.
List<std::string> GetTraitDesWithHeroNameTuple(const Ref<HeroTeXinDefine>& def,
                                               const List<int>& heros);
std::string GetTraitDes(const Ref<HeroTeXinDefine>& def);
std::string GetTraitDesWithHeroName(const Ref<HeroTeXinDefine>& def, const List<int>& heros);

// Colours for a rise and a fall, as a rich text's colour tag takes them.
std::string GetGreen();
std::string GetRed();

}  // namespace HeroTraits

namespace UIUtils {

// One text for each trait level that the army makes active: its name, the heroes it needs, and
// what it does for whom.
List<std::string> GetValidTeXinDescByArmyIDs(const List<int>& armyIds);
// The texts of the army's bonds that need no opponent, and of its active traits.
std::pair<List<std::string>, List<std::string>> GetTeamBuffStr(const List<int>& heros);

}  // namespace UIUtils
}  // namespace r47
