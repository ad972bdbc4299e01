/*
 * Tests a scrolling list whose rows differ in height, and a fitter that sizes a node to its shown
 * children. Cases build nodes from markup, call the component directly and compare row indices,
 * sizes and screen rectangles. The list's rows get their heights from plain integers through a
 * cell class defined and registered here, so the expected positions follow from the data.
 */
#include "ui/lists/content_fitters.h"

#include "engine/canvas/canvas.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {

// A chat line as high as its entry says.
class LineCell : public DiffItemAdapt::ItemBase {
public:
    // The entry must hold an int. The height is written only when the caller asks for it.
    void SetData(const Any& obj, bool setHheight) override {
        if (setHheight) {
            SetmHeight(static_cast<float>(obj.As<int>()));
        }
    }
};

R47_COMPONENT(LineCell, DiffItemAdapt::ItemBase);

namespace {

struct ContentFittersTest : StageTest {};

TEST_F(ContentFittersTest, CellsOfManyHeightsStackAndTheLastCanBeBroughtToTheTop) {
    const Handle<Node> node = Build(R"(
<Node class="DiffItemAdapt::ContentContainer" name="chat" size="400 300" content="#content" top="10" bottom="10" spacing="5">
  <RectMask name="viewport" anchor="fill">
    <Node name="content" anchor="fill"><Node name="line" class="LineCell"/></Node>
  </RectMask>
</Node>)");
    const auto chat = node->GetComponent<DiffItemAdapt::ContentContainer>();
    List<int> heights;
    for (int i = 0; i < 40; ++i) {
        // Heights run 40, 70, 100 and repeat, so entry 39 is 40 high.
        heights.Add(40 + (i % 3) * 30);
    }
    chat->SetDataList(heights, 39);
    const Handle<ListRow> last = chat->ShownRow(39);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->node()->Size().y, heights[39]);
    // A row takes 75 on average with its spacing, so a 300 high view needs few of the 40.
    EXPECT_LT(chat->ShownRows().Count(), 12);
    const Rect view = Canvases::ScreenRect(node);
    // Screen y grows upwards: the last row rests on the bottom padding of 10.
    EXPECT_NEAR(Canvases::ScreenRect(last->node()).y, view.y + 10, 0.5) << "clamped at the end";

    chat->ShowItem(0);
    EXPECT_EQ(chat->ShownRows().First()->Index(), 0);
    // 50 + 5 + 60 plus 20 of padding is 135, well inside the view.
    chat->SetDataList(List<int>{50, 60}, 1);
    EXPECT_EQ(chat->ShownRows().Count(), 2) << "a short list does not scroll";
    chat->Clear();
    EXPECT_TRUE(chat->ShownRows().IsEmpty());
}

TEST_F(ContentFittersTest, AGridOrColumnIsAsHighAsItsShownChildren) {
    const Handle<Node> node = Build(R"(
<Node>
  <Grid name="grid" class="UIContentHeightFitter" grid="#" columns="2" cellSize="100 40" gap="10 6"
        padding="8">
    <Node/><Node/><Node/><Node/><Node/><Node active="false"/>
  </Grid>
  <Column name="column" class="UIContentHeightFitter" vertical="#" gap="4" minHeight="30">
    <Node height="20" active="false"/>
  </Column>
</Node>)");
    const auto grid = node->FindDescendant("grid")->GetComponent<UIContentHeightFitter>();
    grid->SetHeight();
    // Five shown children in two columns make three rows: 3 * 40 + 2 * 6 + 16 = 148.
    EXPECT_EQ(grid->node()->Size().y, 3 * 46 - 6 + 16);
    const auto column = node->FindDescendant("column")->GetComponent<UIContentHeightFitter>();
    column->SetHeight();
    // The one child is hidden, so minHeight decides.
    EXPECT_EQ(column->node()->Size().y, 30);
}

}  // namespace
}  // namespace r47
