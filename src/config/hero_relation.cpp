/*
 * Splits a bond's heroes by side once, at construction, then tests two armies against them. The
 * bond holds when each side's heroes are all present in the matching army.
 */
#include "config/hero_relation.h"

#include "config/parse_excel_string_tool.h"

namespace r47 {
namespace {

constexpr int OwnSide = 1;
constexpr int OpposingSide = 2;

// A hero is counted once, so a side that names one twice is never complete.
bool IsComplete(const List<int>& side, const List<int>& army) {
    HashSet<int> present;
    return side.All([&](int heroId) { return army.Contains(heroId) && present.Add(heroId); });
}

}  // namespace

HeroRelation::HeroRelation(Ref<HeroJiBanDefine> row) : define(std::move(row)) {
    // Each pair is a side and a hero id. A side other than 1 or 2 puts the hero in the full list
    // alone, so he is not required for the bond.
    for (const auto [side, heroId] : ParseExcelStringTool::GetIntVec2(define->hero)) {
        allHeroIdLists.Add(heroId);
        if (side == OwnSide) {
            selfHeroIdLists.Add(heroId);
        } else if (side == OpposingSide) {
            tarHeroIdLists.Add(heroId);
        }
    }
}

bool HeroRelation::RelationExisit(const List<int>& selfArmyHeroIds,
                                  const List<int>& tarArmyHeroIds) const {
    // An empty side counts as complete, so without this test a bond that names no heroes for
    // either side would hold for any two armies.
    if (selfHeroIdLists.IsEmpty() && tarHeroIdLists.IsEmpty()) {
        return false;
    }
    // A bond with heroes on one side only depends on that army alone.
    return IsComplete(selfHeroIdLists, selfArmyHeroIds) &&
           IsComplete(tarHeroIdLists, tarArmyHeroIds);
}

}  // namespace r47
