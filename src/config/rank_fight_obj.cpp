/*
 * Gathers the rows of one ranktype into tiers sorted by last place, from which a place's rewards
 * are read.
 */
#include "config/rank_fight_obj.h"

#include "config/tables/rally.h"
#include "config/tabtoy_loader.h"

namespace r47 {
namespace {

IntPair ReadReward(const std::string& text) {
    const List<std::string> parts = Split(text, '#');
    return {ParseInt(parts[0]), ParseInt(parts.GetOr(1))};
}

}  // namespace

RankFightObj::RankFightObj(int type) : Type(type) {
    for (const Ref<RankFightDefine>& row : TabtoyLoader::Config().RankFight) {
        if (row->ranktype == type) {
            tiers_.Add({row->index, Split(row->rewards, ';').Select(ReadReward)});
        }
    }
    // GetReward takes the first tier that reaches the place, so it needs this order: with last
    // places 1, 3 and 10, place 2 gets the tier of 3.
    tiers_.SortBy([](const Tier& tier) { return tier.lastPlace; });
}

List<IntPair> RankFightObj::GetReward(int index) const {
    return tiers_.Find([&](const Tier& tier) { return index > 0 && index <= tier.lastPlace; })
        .rewards;
}

int RankFightObj::GetMaxIndex() const { return tiers_.IsEmpty() ? 0 : tiers_.Last().lastPlace; }

}  // namespace r47
