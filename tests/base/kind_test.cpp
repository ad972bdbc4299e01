/*
 * Checks that IsKind answers as a dynamic cast would, over many classes and when asked repeatedly.
 * The templates make 150 distinct classes whose number fixes the right answer: multiples of 3 are
 * Blades and even numbers are Tools.
 */
#include "base/kind.h"

#include <memory>
#include <utility>
#include <vector>

#include "tests/support/test.h"

namespace r47 {
namespace {

struct Thing {
    virtual ~Thing() = default;
};
struct Tool {
    virtual ~Tool() = default;
};
struct Blade : Thing {};

// Classes enough that several share a place among the kept answers.
template <int N>
struct Numbered : std::conditional_t<N % 3 == 0, Blade, Thing> {};
// Tool is a second base unrelated to Thing, so from a Thing it is found only by looking at the
// object's real class.
template <int N>
struct Handy : Numbered<N>, Tool {};

template <int... N>
std::vector<std::unique_ptr<Thing>> MakeAll(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Thing>> made;
    (made.push_back(N % 2 == 0 ? std::unique_ptr<Thing>(new Handy<N>)
                               : std::unique_ptr<Thing>(new Numbered<N>)),
     ...);
    return made;
}

TEST(Kind, AnswersAsTheCastForEachClassWhenAskedAgainAndInTurnsAcrossManyClasses) {
    const std::vector<std::unique_ptr<Thing>> things =
        MakeAll(std::make_integer_sequence<int, 150>());
    // Later rounds ask again after all the other classes, so an answer kept for the wrong class
    // would show.
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < static_cast<int>(things.size()); ++n) {
            Thing& thing = *things[static_cast<std::size_t>(n)];
            EXPECT_EQ(IsKind<Blade>(thing), n % 3 == 0) << n;
            EXPECT_EQ(IsKind<Tool>(thing), n % 2 == 0) << n;
            EXPECT_TRUE(IsKind<Thing>(thing)) << n;
            const Thing& constant = thing;
            EXPECT_EQ(IsKind<Tool>(constant), n % 2 == 0) << n;
        }
    }
}

TEST(Kind, TellsABaseFromItsDerivedClassAndAnUnrelatedOne) {
    Thing thing;
    Blade blade;
    EXPECT_FALSE(IsKind<Blade>(thing));
    EXPECT_TRUE(IsKind<Blade>(blade));
    EXPECT_TRUE(IsKind<Thing>(blade));
    EXPECT_FALSE(IsKind<Tool>(blade));
    // Asked again after a Blade said true, which must not change the answer for a plain Thing.
    EXPECT_FALSE(IsKind<Blade>(thing));
}

}  // namespace
}  // namespace r47
