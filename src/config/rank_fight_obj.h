// The rewards of one ranking of the rank fight, by place.
#pragma once

#include "config/parse_excel_string_tool.h"

namespace r47 {

class RankFightObj {
public:
    // Throws for a row whose rewards are not "item#count;...".
    explicit RankFightObj(int type);

    // Item ids and counts; none for a place that is not rewarded.
    List<IntPair> GetReward(int index) const;
    // The last place that is rewarded.
    int GetMaxIndex() const;

    const int Type;

private:
    struct Tier {
        int lastPlace = 0;
        List<IntPair> rewards;
    };

    List<Tier> tiers_;
};

}  // namespace r47
