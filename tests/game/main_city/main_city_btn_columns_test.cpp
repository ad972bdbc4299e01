/*
 * Checks where a column container puts its buttons and how it shrinks them when there are too
 * many. The fixture builds the room, the tests fill it with buttons named by single letters from
 * "a" on, and a frame is stepped before each place is read so that the layout has run. One test
 * compares cells by column and row; the other compares sizes and looks for buttons that overlap or
 * leave the room.
 */
#include "game/main_city/windows/main_city_btn_columns.h"

#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using testing::ElementsAre;

// A room 316 wide and 420 high: four rows of cells 100 high with gaps of 4, and three columns.
struct MainCityBtnColumnsTest : StageTest {
    explicit MainCityBtnColumnsTest() {
        room = Build(R"(
<Node size="1000 420">
  <Node class="MainCityBtnColumns" anchor="right fill-y" width="316" cellSize="100 100"
        gap="8 4" maxColumns="3"/>
</Node>)")
                   ->Child(0);
    }

    void Buttons(int count) {
        for (int i = 0; i < count; ++i) {
            Node::Create(std::string(1, static_cast<char>('a' + i)), room)->SetSizeDelta({76, 76});
        }
    }

    Handle<Node> Button(char name) const { return room->FindDescendant(std::string(1, name)); }

    // The button's rectangle, right and down from the room's top right.
    Rect Place(const Handle<Node>& button) const {
        Pilot::Step();
        // The anchored position is that of the pivot, with y growing upwards, so the pivot's share
        // of the size is taken off and y is negated. Taking off the room's width below makes x
        // negative, counted from the right edge.
        const Vector2 corner(
            button->AnchoredPosition().x - button->Size().x * button->Pivot().x,
            -button->AnchoredPosition().y - button->Size().y * (1 - button->Pivot().y));
        return {corner.x - room->Size().x, corner.y, button->Size().x, button->Size().y};
    }

    // Where each shown button stands, as "name column,row" counted from the right and the top.
    List<std::string> Cells() const {
        List<std::string> cells;
        for (const Ref<Node>& button : room->Children()) {
            if (button->ActiveSelf()) {
                const Rect rect = Place(button);
                // Dividing by a cell and its gap, 108 across and 104 down, gives the cell: a right
                // edge at -120 is 120 / 108, so column 1.
                cells.Add(Format("{0} {1},{2}", button->name, FloorToInt(-rect.Max().x / 108),
                                 FloorToInt(rect.y / 104)));
            }
        }
        return cells;
    }

    Handle<Node> room;
};

TEST_F(MainCityBtnColumnsTest, ShownButtonsRunDownTheRightColumnFirstAndHiddenOnesLeaveNoGap) {
    Buttons(7);
    Button('c')->SetActive(false);
    EXPECT_THAT(Cells(), ElementsAre("a 0,0", "b 0,1", "d 0,2", "e 0,3", "f 1,0", "g 1,1"));
    EXPECT_EQ(Place(Button('a')), (Rect{-88, 0, 76, 76})) << "at the top of its cell, centred";

    Button('b')->SetActive(false);
    Button('c')->SetActive(true);
    EXPECT_THAT(Cells(), ElementsAre("a 0,0", "c 0,1", "d 0,2", "e 0,3", "f 1,0", "g 1,1"));
}

TEST_F(MainCityBtnColumnsTest, MoreButtonsThanTheRoomHoldsShrinkAndKeepToIt) {
    // Twelve fill the four rows of three. Thirteen need a fifth row, 516 high with its gaps, and
    // 76 * 420 / 516 is 61.9; sixteen need six rows, 620 high, and 76 * 420 / 620 is 51.5.
    for (const auto& [count, side] :
         List<std::pair<int, float>>{{12, 76}, {13, 61.9F}, {16, 51.5F}}) {
        for (const Ref<Node>& child : room->Children()) {
            Destroy(child);
        }
        Pilot::Step();
        Buttons(count);
        // Rounded a little inwards, as positions are.
        const Rect whole{-room->Size().x - 0.01F, -0.01F, room->Size().x + 0.02F,
                         room->Size().y + 0.02F};
        List<Rect> placed;
        for (const Ref<Node>& button : room->Children()) {
            const Rect rect = Place(button);
            EXPECT_NEAR(rect.width, side, 0.1F) << count;
            EXPECT_TRUE(whole.Contains(rect.Min()) && whole.Contains(rect.Max()))
                << button->name << " of " << count;
            for (const Rect& other : placed) {
                EXPECT_FALSE(other.Overlaps(rect)) << button->name << " of " << count;
            }
            placed.Add(rect);
        }
    }
}

}  // namespace
}  // namespace r47
