#include "game/world/windows/monster_detail.h"

#include <climits>

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(MonsterDetail, SearchesOneLevelAboveTheKillsOrTheMonstersOwnWithoutAny) {
    EXPECT_EQ(MonsterDetail::SearchLevel(3, 5), 4);
    EXPECT_EQ(MonsterDetail::SearchLevel(0, 5), 1);
    // A kind never killed counts as killed to the highest level; one above it would overflow.
    EXPECT_EQ(MonsterDetail::SearchLevel(INT_MAX, 5), 5);
}

TEST(MonsterDetail, NamesTheFourKinds) {
    EXPECT_EQ(MonsterDetail::KindName(12001), 4879);
    EXPECT_EQ(MonsterDetail::KindName(12004), 4016);
    EXPECT_EQ(MonsterDetail::KindName(12060), 0);
}

}  // namespace
}  // namespace r47
