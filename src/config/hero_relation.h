// A bond between heroes: who must stand on the own side, and who, if anyone, on the other.
#pragma once

#include "config/tables/heroes.h"

namespace r47 {

class HeroRelation {
public:
    explicit HeroRelation(Ref<HeroJiBanDefine> row);

    // Whether two armies, given as hero table ids, bring the bond about.
    bool RelationExisit(const List<int>& selfArmyHeroIds, const List<int>& tarArmyHeroIds) const;

    Ref<HeroJiBanDefine> define;
    List<int> selfHeroIdLists;
    List<int> tarHeroIdLists;
    List<int> allHeroIdLists;
};

}  // namespace r47
