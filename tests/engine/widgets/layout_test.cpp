#include "engine/templates/template.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/linear_layout.h"
#include "engine/widgets/size_fitter.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

// Wraps like a text whose lines are 20 high.
class Prose : public Component, public ILayoutContent {
public:
    float length = 0;

    float LayoutWidth() override { return length; }
    // A text of length 500 in a width of 200 needs ceil(2.5) = 3 lines and is 60 high.
    float LayoutHeight(float width) override { return std::ceil(length / width) * 20; }
};

R47_COMPONENT(Prose, Component, Fields(length));

class LayoutTest : public Stage {
protected:
    static Handle<Node> Box(const Handle<Node>& parent, Vector2 size = {}, float grow = 0) {
        const Handle<Node> node = Node::Create("box", parent);
        node->SetSizeDelta(size);
        // Without a share there is no LayoutElement at all, so a test that wants one on a plain
        // box has to add it.
        if (grow > 0) {
            node->AddComponent<LayoutElement>()->SetGrow(grow);
        }
        return node;
    }

    static Handle<Node> Text(const Handle<Node>& parent, float length, float grow = 0) {
        const Handle<Node> node = Box(parent, {}, grow);
        node->AddComponent<Prose>()->length = length;
        return node;
    }

    static void Rewrite(const Handle<Node>& text, float length) {
        text->GetComponent<Prose>()->length = length;
        // Writing the field tells the layout nothing, so the node has to be marked by hand.
        Layout::MarkDirty(*text);
    }

    template <class Group>
    static Handle<Group> Make(const Handle<Node>& parent, Vector2 size = {}) {
        return Box(parent, size)->AddComponent<Group>();
    }

    // Measured right and down from the parent's top left.
    static Rect Place(const Handle<Node>& node) {
        const Rect own = node->LocalRect();
        const Rect parent = node->Parent()->LocalRect();
        // Local positions run upwards from the pivot; taking the top edge from the parent's top
        // edge turns them into distances downwards.
        return {node->LocalPosition().x + own.x - parent.x,
                parent.Max().y - node->LocalPosition().y - own.Max().y, own.width, own.height};
    }
};

TEST_F(LayoutTest, RowKeepsGivenSizesFitsContentAndSharesTheRest) {
    const auto row = Make<HorizontalLayout>(root, {500, 100});
    row->SetPadding({10, 10, 10, 10});
    row->SetGap(10);
    const auto icon = Box(row->node(), {40, 40});
    const auto text = Text(row->node(), 110);
    const auto one = Text(row->node(), 900, 1);
    Box(row->node(), {99, 99})->SetActive(false);
    const auto badge = Box(row->node(), {5, 5});
    badge->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    const auto two = Box(row->node(), {}, 2);
    Frames();
    // The icon keeps its given height and is centred in the 80 left by the padding: 10 + (80 - 40)
    // / 2 = 30. The texts have no given height and are stretched to 80.
    EXPECT_EQ(Place(icon), (Rect{10, 30, 40, 40}));
    EXPECT_EQ(Place(text), (Rect{60, 10, 110, 80}));
    // Padding, three gaps, icon and text leave 500 - 20 - 30 - 150 = 300, shared 1 to 2. The
    // content length of 900 plays no part, and the hidden box and the badge take neither room nor
    // a gap.
    EXPECT_EQ(Place(one), (Rect{180, 10, 100, 80}));
    EXPECT_EQ(Place(two), (Rect{290, 10, 200, 80}));
    EXPECT_EQ(badge->AnchoredPosition(), Vector2(0));

    two->GetComponent<LayoutElement>()->SetMaxWidth(50);
    Frames();
    // What the second box may not take goes to the first: 300 - 50 = 250.
    EXPECT_EQ(one->Size().x, 250);
    EXPECT_EQ(two->Size().x, 50);
}

TEST_F(LayoutTest, JustifyAndAlignDealOutTheSpareRoom) {
    const auto row = Make<HorizontalLayout>(root, {160, 60});
    const auto first = Box(row->node(), {20, 20});
    const auto second = Text(row->node(), 20);
    // The boxes leave 120 to spare. SpaceAround gives each 60, half on either side, so the first
    // starts at 30 and the second at 110. SpaceEvenly makes three parts of 40. Stretch leaves the
    // first box at its given height, centred, and gives the second the full 60.
    const std::tuple<Justify, Align, Rect, Rect> cases[] = {
        {Justify::Start, Align::Start, {0, 0, 20, 20}, {20, 0, 20, 20}},
        {Justify::Center, Align::Center, {60, 20, 20, 20}, {80, 20, 20, 20}},
        {Justify::End, Align::End, {120, 40, 20, 20}, {140, 40, 20, 20}},
        {Justify::SpaceBetween, Align::Stretch, {0, 20, 20, 20}, {140, 0, 20, 60}},
        {Justify::SpaceAround, Align::Start, {30, 0, 20, 20}, {110, 0, 20, 20}},
        {Justify::SpaceEvenly, Align::Start, {40, 0, 20, 20}, {100, 0, 20, 20}},
    };
    for (const auto& [justify, align, firstPlace, secondPlace] : cases) {
        row->SetJustify(justify);
        row->SetAlign(align);
        Frames();
        EXPECT_EQ(Place(first), firstPlace);
        EXPECT_EQ(Place(second), secondPlace);
    }
}

TEST_F(LayoutTest, NestedGroupsFollowAWrappedTextBothWays) {
    const auto column = Make<VerticalLayout>(root, {300, 0});
    const auto row = Make<HorizontalLayout>(column->node());
    const auto caption = Text(row->node(), 100);
    const auto story = Text(row->node(), 500);
    const auto footer = Box(column->node(), {0, 30});
    Frames();
    EXPECT_EQ(Place(caption), (Rect{0, 0, 100, 60}));
    // The caption keeps its 100 and the story wraps in the 200 that are left, in 3 lines. Its
    // height of 60 then sets the row, the caption and the place of the footer.
    EXPECT_EQ(Place(story), (Rect{100, 0, 200, 60}));
    EXPECT_EQ(Place(footer), (Rect{0, 60, 300, 30}));
    EXPECT_EQ(column->node()->Size(), Vector2(300, 90));

    Rewrite(story, 50);
    Frames();
    EXPECT_EQ(Place(story), (Rect{100, 0, 50, 20}));
    EXPECT_EQ(column->node()->Size(), Vector2(300, 50));

    // Sizes set on the nodes themselves need no marking to be followed in the next frame.
    footer->SetHeight(70);
    column->node()->SetWidth(400);
    Frames();
    EXPECT_EQ(Place(footer), (Rect{0, 20, 400, 70}));
    Destroy(row->node());
    Frames();
    EXPECT_EQ(column->node()->Size(), Vector2(400, 70));
}

TEST_F(LayoutTest, APlainNodeIsAsLargeAsWhatFillsIt) {
    const auto row = Make<HorizontalLayout>(root);
    const auto button = Box(row->node());
    const auto caption = Text(button, 80);
    caption->Fill({5, 10, 5, 10});
    const auto loose = Text(root, 70);
    loose->SetSizeDelta({500, 500});
    loose->AddComponent<SizeFitter>()->SetFitHeight(true);
    Frames();
    // The button has no layout of its own. It takes the caption's 80 by 20 plus margins of 20
    // across and 10 down, and the row takes that from it.
    EXPECT_EQ(row->node()->Size(), Vector2(100, 30));
    // Only the height is fitted: the given width of 500 stays, and a length of 70 fills one line
    // of it.
    EXPECT_EQ(loose->Size(), Vector2(500, 20));

    Rewrite(caption, 40);
    Frames();
    EXPECT_EQ(button->Size(), Vector2(60, 30));
}

TEST_F(LayoutTest, ACloneStillKnowsWhichSizesWereGiven) {
    const auto row = Make<HorizontalLayout>(root);
    Text(row->node(), 80);
    Box(row->node(), {30, 30});
    // By now the layout has written a width of 80 to the text. The clone must still know that this
    // one was worked out and 30 was given, or the new text could not shrink it: 10 + 30 = 40.
    Frames();
    const Handle<Node> copy = Instantiate(row->node(), root);
    Rewrite(copy->Child(0), 10);
    Frames();
    EXPECT_EQ(copy->Size(), Vector2(40, 30));
}

// What a pool keeps: copies of a part, laid out only once each is shown.
TEST_F(LayoutTest, ACopyOfAPartGainsNothingWhenFirstLaidOut) {
    struct NoFiles : AssetSource {
        // The markup names no other asset, so a source that finds nothing is enough to decode it.
        Ref<Asset> FindAsset(std::string_view, const AssetType&) override { return nullptr; }
    };
    const Ref<NoFiles> files = New<NoFiles>();
    constexpr const char* Row =
        R"(<Node><HorizontalLayout gap="4"><Node size="40 40"/><Node size="60 40"/></HorizontalLayout></Node>)";
    const Ref<Template> part = AssetDecoders::Decode({"Row.xml", Row, files})[0].As<Template>();
    const Handle<Node> copy = part->Instantiate(root);
    // Counted after the copy is made and before its first layout, so anything the layout itself
    // created would show up below.
    const int parts = Object::LiveCount();
    Frames();
    EXPECT_EQ(Place(copy->Child(0)->Child(1)).x, 44) << "laid out";
    EXPECT_EQ(Object::LiveCount(), parts);
}

TEST_F(LayoutTest, CanBeForcedEvenWhileHiddenAndRestsWhenNothingChanges) {
    const auto column = Make<VerticalLayout>(root, {100, 0});
    const auto fixed = Text(Make<HorizontalLayout>(column->node(), {100, 20})->node(), 10);
    const auto text = Text(column->node(), 250);
    // No frame has run yet. Starting from the text, this must also place it below the row of 20
    // and wrap it to the column's 100.
    Layout::ForceRebuild(*text);
    EXPECT_EQ(Place(text), (Rect{0, 20, 100, 60}));

    column->SetActive(false);
    text->SetHeight(5);
    Layout::ForceRebuild(*column->node());
    // The text now has a given height, so the hidden column is 20 + 5 high.
    EXPECT_EQ(column->node()->Size().y, 25);

    column->SetActive(true);
    Frames();
    const int rebuilds = Layout::RebuildCount();
    Frames(5);
    EXPECT_EQ(Layout::RebuildCount(), rebuilds);
    // This text sits in a row with both sizes given, so its new length cannot change the column,
    // and one rebuild is enough.
    Rewrite(fixed, 30);
    Frames();
    EXPECT_EQ(Layout::RebuildCount(), rebuilds + 1);
}

TEST_F(LayoutTest, RowsAddedWhileHiddenArePlacedWhenShown) {
    const auto wrapper = Box(root, {100, 200});
    const auto column = Make<VerticalLayout>(wrapper, {100, 0});
    column->node()->AddComponent<SizeFitter>()->SetFitHeight(true);
    Box(column->node(), {100, 20});
    Frames();
    // Hides first the column itself, then its parent. The frames that run while it is hidden give
    // the layout the chance to drop the change before the column is shown again.
    for (const bool hideWrapper : {false, true}) {
        const Handle<Node> hidden = hideWrapper ? wrapper : column->node();
        hidden->SetActive(false);
        Frames();
        const auto added = Box(column->node(), {100, 30});
        Frames();
        hidden->SetActive(true);
        Frames();
        // The new box is the last one, so it must end at the column's lower edge: 50 - 30 = 20 in
        // the first round, 80 - 30 = 50 in the second.
        EXPECT_EQ(Place(added).y, column->node()->Size().y - 30) << hideWrapper;
        EXPECT_EQ(column->node()->Size().y, hideWrapper ? 80 : 50) << hideWrapper;
    }
}

TEST_F(LayoutTest, GridWrapsSharesItsWidthOrRunsDown) {
    const auto grid = Make<GridLayout>(root, {170, 0});
    grid->SetGap({10, 5});
    for (int i = 0; i < 4; ++i) {
        Text(grid->node(), 50);
    }
    const auto last = Box(grid->node(), {10, 10});
    Frames();
    // Cells take the largest content, 50 by 20. Three of them with gaps need 170, so the fourth
    // starts the second row at 20 + 5.
    EXPECT_EQ(Place(grid->node()->Child(3)), (Rect{0, 25, 50, 20}));
    // The smaller box keeps its size and is centred in the cell at 60, 25.
    EXPECT_EQ(Place(last), (Rect{80, 30, 10, 10}));
    EXPECT_EQ(grid->node()->Size().y, 45);

    grid->SetColumns(2);
    Frames();
    // With fixed columns the cells share the width: (170 - 10) / 2 = 80. Five children need three
    // rows, 3 * 20 + 2 * 5 = 70.
    EXPECT_EQ(Place(grid->node()->Child(3)), (Rect{90, 25, 80, 20}));
    EXPECT_EQ(grid->node()->Size().y, 70);

    grid->SetColumns(0);
    grid->SetRows(2);
    grid->SetCellSize({30, 30});
    // Hands the width back to the grid, which then fills column by column: five cells in two rows
    // need three columns, 3 * 30 + 2 * 10 = 110.
    grid->node()->SetWidth(0);
    Frames();
    EXPECT_EQ(Place(grid->node()->Child(2)), (Rect{40, 0, 30, 30}));
    EXPECT_EQ(grid->node()->Size(), Vector2(110, 65));
}

// A centred grid of fixed columns centres a row that fills fewer of them, as a lone reward, and
// keeps its columns' places once a row is full.
TEST_F(LayoutTest, ACentredGridCentresARowOfFewerThanItsColumns) {
    const auto grid = Make<GridLayout>(root, {300, 0});
    grid->SetColumns(5);
    grid->SetCellSize({40, 40});
    grid->SetGap({10, 10});
    grid->SetJustify(Justify::Center);
    Box(grid->node(), {40, 40});
    Frames();
    // A single cell stands at (300 - 40) / 2 = 130; five with their gaps take 240 and start at 30.
    EXPECT_EQ(Place(grid->node()->Child(0)), (Rect{130, 0, 40, 40}));
    for (int i = 1; i < 7; ++i) {
        Box(grid->node(), {40, 40});
    }
    Frames();
    EXPECT_EQ(Place(grid->node()->Child(0)), (Rect{30, 0, 40, 40}));
    // The second row holds only two cells but stays under the columns of the full one.
    EXPECT_EQ(Place(grid->node()->Child(5)), (Rect{30, 50, 40, 40}));
    EXPECT_EQ(Place(grid->node()->Child(6)), (Rect{80, 50, 40, 40}));
}

}  // namespace
}  // namespace r47
