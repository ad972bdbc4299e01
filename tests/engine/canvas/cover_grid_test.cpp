/*
 * Checks CoverGrid against a plain scan of every box. The random tests feed the same boxes to the
 * grid and to a vector, and a box's place in that vector is the index by which Move and
 * Overlapping name it. SomeBox supplies boxes and questions alike, and Overlap decides what the
 * scan counts. The seeds are fixed, so a failure comes back on the next run. The last two tests
 * use hand-picked values for the choice of cell size, for touching edges and for Reset.
 */
#include "engine/canvas/cover_grid.h"

#include <limits>
#include <random>

#include "tests/support/test.h"

namespace r47 {
namespace {

// The comparisons are strict, so boxes that merely share an edge do not overlap, while a point
// strictly inside a box does. A NaN coordinate makes a comparison false, so such a box overlaps
// nothing.
bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

// Boxes of every kind that a canvas can hold: small ones close together, wide ones, lines and
// points, and ones that no cell can take.
Rect SomeBox(std::mt19937& random) {
    std::uniform_real_distribution<float> place(-300, 300);
    std::uniform_real_distribution<float> small(0, 40);
    const float x = place(random);
    const float y = place(random);
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Cases 0 to 7 are the odd shapes; the other four of the twelve results give ordinary small
    // boxes.
    switch (random() % 12) {
    case 0:
        return {x, y, 0, small(random)};
    case 1:
        return {x, y, 0, 0};
    case 2:
        return {x, y, 900, 700};
    case 3:
        return {-1e30F, y, 2e30F, 10};
    case 4:
        return {x, y, Infinity, 5};
    case 5:
        return {std::nanf(""), y, 5, 5};
    case 6:
        return {x, y, -20, 20};
    case 7:
        // Snaps the box to multiples of 25, so that its edges fall on the cell borders of a grid
        // of side 25: an x of -30 becomes floor(-1.2) * 25 = -50.
        return {std::floor(x / 25) * 25, std::floor(y / 25) * 25, 25, 25};
    default:
        return {x, y, small(random), small(random)};
    }
}

TEST(CoverGridTest, FindsTheGreatestNumberAndWhetherAnyCoversAsAScanOfEveryBoxDoesWhileBoxesMove) {
    std::mt19937 random(47);
    // The side must affect only speed, never an answer: 0.5 spreads a box over many cells, 1e6 is
    // far wider than the whole range of places, and 0 and NaN make no usable cell.
    for (const float side : {25.0F, 0.5F, 1e6F, 0.0F, std::nanf("")}) {
        SCOPED_TRACE(side);
        CoverGrid grid;
        grid.Reset(side, 10);
        std::vector<std::pair<Rect, std::uint32_t>> all;
        for (int i = 0; i < 400; ++i) {
            const Rect box = SomeBox(random);
            // Numbers rise, but not always, as graphics join earlier batches.
            const auto number = static_cast<std::uint32_t>(i / 8 + random() % 5);
            grid.Add(box, number);
            all.emplace_back(box, number);
            // A box that moves keeps its number, and leaves its cells to boxes of smaller ones.
            if (random() % 4 == 0) {
                // The box just added can be picked too, as it is already in both the grid and the
                // vector.
                const auto moved = static_cast<std::uint32_t>(random() % all.size());
                all[moved].first = SomeBox(random);
                grid.Move(moved, all[moved].first);
            }

            const Rect asked = SomeBox(random);
            // Reaches as high as the greatest number possible at this step: at i = 80 both the
            // numbers and this bound go up to 14, so some questions leave out nearly every box.
            const auto least = static_cast<std::uint32_t>(random() % (i / 8 + 5));
            std::optional<std::uint32_t> expected;
            for (const auto& [other, otherNumber] : all) {
                // Only the number is compared, so it does not matter which of several boxes with
                // equal numbers is found.
                if (otherNumber >= least && Overlap(other, asked) &&
                    (!expected || otherNumber > *expected)) {
                    expected = otherNumber;
                }
            }
            ASSERT_EQ(grid.Greatest(asked, least), expected)
                << "box " << i << " asked " << asked.x << " " << asked.y << " " << asked.width
                << " " << asked.height;
            ASSERT_EQ(grid.Covers(asked, least), expected.has_value()) << "box " << i;
        }
    }
}

// Patches move boxes as their graphics move, and ask which lie under a box.
TEST(CoverGridTest, FindsWhatOverlapsABoxAsAScanDoesWhileBoxesMove) {
    std::mt19937 random(48);
    for (const float side : {25.0F, 0.5F, 0.0F}) {
        SCOPED_TRACE(side);
        CoverGrid grid;
        grid.Reset(side, 10);
        std::vector<Rect> all;
        // Kept across the steps, so Overlapping has to replace what the last call left in it; a
        // leftover index would fail the comparison.
        std::vector<std::uint32_t> found;
        for (int i = 0; i < 600; ++i) {
            // The first step has to add, since there is nothing to move yet and a remainder by
            // zero is undefined.
            if (all.empty() || random() % 3 == 0) {
                all.push_back(SomeBox(random));
                grid.Add(all.back(), 0);
            } else {
                const auto moved = static_cast<std::uint32_t>(random() % all.size());
                all[moved] = SomeBox(random);
                grid.Move(moved, all[moved]);
            }
            const Rect asked = SomeBox(random);
            std::vector<std::uint32_t> expected;
            // Collects indices in rising order and each once, so the grid must return them sorted
            // and without repeats, even for a box that lies in several cells.
            for (std::uint32_t placed = 0; placed < all.size(); ++placed) {
                if (Overlap(all[placed], asked)) {
                    expected.push_back(placed);
                }
            }
            grid.Overlapping(asked, found);
            ASSERT_EQ(found, expected) << "step " << i;
        }
    }
}

// Of the sizes that can make a cell, the middle one; of many, the middle of an even spread.
TEST(CoverGridTest, TakesTheMiddleSizeForItsCells) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Only 5, 1 and 3 can be a side; sorted they are 1, 3, 5, and the middle is 3. Zero, negative,
    // NaN and infinite sizes are passed over.
    std::vector<float> few{5, 0, 1, std::nanf(""), 3, -2, Infinity};
    EXPECT_EQ(CoverGrid::SideFor(few), 3);
    std::vector<float> none{0, std::nanf(""), -1};
    EXPECT_EQ(CoverGrid::SideFor(none), 0);
    std::mt19937 random(49);
    std::vector<float> many;
    for (int i = 0; i < 20000; ++i) {
        many.push_back(float(1 + random() % 100));
    }
    // The sizes run evenly from 1 to 100, so the middle is near 50. The margin of ten either way
    // leaves room for a result taken from a sample.
    const float side = CoverGrid::SideFor(many);
    EXPECT_GE(side, 40);
    EXPECT_LE(side, 60);
}

TEST(CoverGridTest, TouchingEdgesDoNotOverlapAndResetForgets) {
    CoverGrid grid;
    grid.Reset(10, 4);
    grid.Add({0, 0, 10, 10}, 3);
    EXPECT_EQ(grid.Greatest({10, 0, 10, 10}, 0), std::nullopt);
    EXPECT_EQ(grid.Greatest({0, 10, 10, 10}, 0), std::nullopt);
    // Reaches half a unit into the box at its corner, which is enough to count. The next question
    // asks for numbers from 4 up and so misses number 3.
    EXPECT_EQ(grid.Greatest({9.5F, 9.5F, 10, 10}, 0), 3U);
    EXPECT_EQ(grid.Greatest({9.5F, 9.5F, 10, 10}, 4), std::nullopt);
    grid.Reset(10, 4);
    EXPECT_EQ(grid.Greatest({0, 0, 10, 10}, 0), std::nullopt);
}

}  // namespace
}  // namespace r47
