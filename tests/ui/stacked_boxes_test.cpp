#include "ui/utils/stacked_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace r47 {
namespace {

// Boxes 40 by 10 placed before, a gap of 2, columns over -100 to 100 across, and where a box steps
// to from where it stands.
struct Case {
    std::string name;
    float columnWidth;
    std::vector<Rect> placed;
    Rect box;
    int side;
    float y;
    int sideAfter;
    int passed;
};

TEST(StackedBoxes, ABoxStepsPastThoseInItsWayOnItsSideOrTheNearerOne) {
    const std::vector<Case> cases{
        {"on one another, up", 42, {{0, 0, 40, 10}}, {0, 0, 40, 10}, 1, 12, 1, 1},
        {"up past a pile", 42, {{0, 0, 40, 10}, {5, 12, 40, 10}}, {3, 1, 40, 10}, 1, 24, 1, 2},
        {"nearer below", 42, {{0, 0, 40, 10}}, {10, -3, 40, 10}, 0, -12, -1, 1},
        {"down past a pile",
         42,
         {{0, 0, 40, 10}, {0, -12, 40, 10}},
         {0, -1, 40, 10},
         -1,
         -24,
         -1,
         2},
        {"within the gap beside", 42, {{0, 0, 40, 10}}, {41, 0, 40, 10}, 1, 12, 1, 1},
        {"clear beside", 42, {{0, 0, 40, 10}}, {42, 0, 40, 10}, 1, 0, 1, 0},
        {"clear above", 42, {{0, 0, 40, 10}}, {0, 12, 40, 10}, 0, 12, 0, 0},
        {"a wide box far to its left", 5, {{-200, 0, 240, 10}}, {30, 4, 40, 10}, 0, 12, 1, 1},
        {"in the next column", 42, {{0, 0, 40, 10}}, {-30, 5, 40, 10}, 1, 12, 1, 1},
        {"beyond the span",
         42,
         {{500, 0, 40, 10}, {300, 0, 40, 10}},
         {495, 3, 40, 10},
         1,
         12,
         1,
         1},
        {"before the span", 42, {{-500, 0, 40, 10}}, {-480, 3, 40, 10}, 1, 12, 1, 1},
    };
    for (const Case& test : cases) {
        StackedBoxes boxes;
        boxes.Clear(test.columnWidth, 2, -100, 100);
        for (const Rect& box : test.placed) {
            boxes.Add(box);
        }
        Rect box = test.box;
        int side = test.side;
        EXPECT_EQ(boxes.StepOff(box, side), test.passed) << test.name;
        EXPECT_FLOAT_EQ(box.y, test.y) << test.name;
        EXPECT_FLOAT_EQ(box.x, test.box.x) << test.name;
        EXPECT_EQ(side, test.sideAfter) << test.name;
    }
}

// A crowd in one place piles as high as it is let; past that a box is told there is no room, and
// a cleared set forgets the boxes of the frame before.
TEST(StackedBoxes, ACrowdPilesAsHighAsItIsLetAndAClearedSetIsEmpty) {
    StackedBoxes boxes;
    boxes.Clear(42, 2, 0, 40);
    for (int i = 0; i < 4; ++i) {
        Rect box{0, 0, 40, 10};
        int up = 1;
        ASSERT_EQ(boxes.StepOff(box, up, 2), i < 3 ? i : -1) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(box.y, 12.0F * static_cast<float>(i)) << i;
            boxes.Add(box);
        }
    }
    EXPECT_EQ(boxes.Count(), 3);
    boxes.Clear(42, 2, 0, 40);
    Rect box{0, 0, 40, 10};
    int up = 1;
    EXPECT_EQ(boxes.StepOff(box, up, 2), 0);
    EXPECT_FLOAT_EQ(box.y, 0);
}

// A label among fixed boxes, such as the names of a map's cities, and boxes placed before it: the
// first fixed box in its way chooses the nearer side, and it goes on that way past every fixed and
// placed box there, whatever order they are listed in; one that meets no fixed box goes past the
// placed ones on the side it is given.
TEST(StackedBoxes, ALabelStepsClearOfFixedBoxesToTheNearerSideAndOnPastThePlacedOnes) {
    struct Step {
        std::string name;
        std::vector<Rect> fixed;
        std::vector<Rect> placed;
        Rect box;
        int otherwise;
        float y;
        int passed;
    };
    const std::vector<Step> cases{
        {"nearer above a fixed one", {{0, 0, 40, 10}}, {}, {0, 6, 40, 10}, -1, 12, 0},
        {"nearer below a fixed one", {{0, 0, 40, 10}}, {}, {0, -3, 40, 10}, 1, -12, 0},
        // Past the lower one it stands on the upper, listed first: it passes that one too.
        {"up past two fixed ones",
         {{0, 17, 40, 10}, {0, 0, 40, 10}},
         {},
         {0, 6, 40, 10},
         -1,
         29,
         0},
        {"past a fixed one onto a placed one and on past both",
         {{0, 0, 40, 10}},
         {{0, 12, 40, 10}},
         {0, 6, 40, 10},
         -1,
         24,
         1},
        {"past a placed one onto a fixed one and on past it",
         {{0, 12, 40, 10}},
         {{0, 0, 40, 10}},
         {0, 0, 40, 10},
         1,
         24,
         1},
        {"no fixed one in its way goes the side given",
         {{100, 0, 40, 10}},
         {{0, 0, 40, 10}},
         {0, 2, 40, 10},
         -1,
         -12,
         1},
    };
    for (const Step& test : cases) {
        StackedBoxes placed;
        placed.Clear(42, 2, -100, 100);
        for (const Rect& box : test.placed) {
            placed.Add(box);
        }
        Rect box = test.box;
        EXPECT_EQ(StepClear(box, test.fixed, 2, &placed, test.otherwise), test.passed) << test.name;
        EXPECT_FLOAT_EQ(box.y, test.y) << test.name;
    }
    // Where the placed ones are more than it may pass, there is no room.
    StackedBoxes placed;
    placed.Clear(42, 2, -100, 100);
    placed.Add({0, 12, 40, 10});
    placed.Add({0, 24, 40, 10});
    Rect box{0, 6, 40, 10};
    EXPECT_EQ(StepClear(box, std::vector<Rect>{{0, 0, 40, 10}}, 2, &placed, 1, 1), -1);
}

}  // namespace
}  // namespace r47
