/*
 * Exercises a scrolling list that fills rows only for the part in view and takes them from
 * templates below its content node. The fixture builds such a list and notes which indices it asks
 * to have filled; drags, jumps, new counts and new sizes then move the view. Expected places
 * follow from the row heights, measured on the screen from the bottom up. Further tests cover
 * filling callbacks that misbehave, a long random run and a subclass that overrides the hooks.
 */
#include "engine/widgets/recycling_list.h"

#include <random>

#include "engine/widgets/linear_layout.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

using testing::ElementsAre;

// A list 200 wide and 400 high, whose first row template is 100 high.
class RecyclingListTest : public Stage {
protected:
    RecyclingListTest() {
        const Handle<Node> node = Panel(root, {0, 0, 200, 400});
        // Inactive while it is put together, so that the list first becomes active with its
        // content and both templates in place.
        node->SetActive(false);
        list = node->AddComponent<RecyclingList>();
        list->content = Node::Create("content", node);
        Panel(list->content, {0, 0, 0, 100}, "Item");
        const Handle<Node> note = Panel(list->content, {}, "Note");
        note->AddComponent<VerticalLayout>();
        Panel(note, {});
        node->SetActive(true);
    }

    void Show(int count, bool toStart = true) {
        // Passing false keeps the place the list is scrolled to.
        list->Show<Image>(count, Unowned([this](Handle<Image>, int index) { filled.Add(index); }),
                          toStart);
    }

    List<int> Shown() const {
        return list->ShownRows().Select([](const Handle<ListRow>& row) { return row->Index(); });
    }

    Rect RectOf(int index) const { return Canvases::ScreenRect(list->ShownRow(index)->node()); }

    Handle<RecyclingList> list;
    List<int> filled;
};

TEST_F(RecyclingListTest, FillsOnlyWhatComesIntoViewAndReusesItsRows) {
    const auto created = Record(list->onRowCreated);
    const auto clicked = Record(list->onRowClick);
    // Rows of 100 by the billion are far beyond what a float can tell apart, so the exact places
    // at the far end below show that a row's place does not suffer from its distance to the start.
    Show(std::numeric_limits<int>::max());
    EXPECT_THAT(filled, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(RectOf(1), (Rect{0, 200, 200, 100}));

    Drag({50, 50}, {50, 300});
    // Scrolled by 250, the view covers 250 to 650, which is rows 2 to 6. Only the three new ones
    // are filled; those still in view are left alone.
    EXPECT_THAT(filled, ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(Shown(), ElementsAre(2, 3, 4, 5, 6));
    Tap({50, 300});
    EXPECT_THAT(*clicked, ElementsAre(3));

    const int last = list->Count() - 1;
    list->ScrollTo(last);
    // Nothing follows the last row, so it stops at the lower edge instead of going to the top.
    EXPECT_EQ(RectOf(last), (Rect{0, 0, 200, 100}));
    Drag({50, 100}, {50, 300});
    // The drag pulls the list beyond its end; these frames let it spring back.
    Frames(90);
    EXPECT_NEAR(RectOf(last).y, 0, 0.02);
    list->SetVerticalPosition(0.5F);
    EXPECT_NEAR(Shown().First(), last / 2, 2);
    EXPECT_LE(created->Count(), 6);
}

TEST_F(RecyclingListTest, ANewCountKeepsThePlaceOnlyWhenAskedAndAsFarAsItCan) {
    list->padding = {10, 10, 10, 10};
    list->gap = 10;
    Show(50);
    // Puts the top of row 20 30 above the view. Rows follow every 110, so row 21 starts 80 below
    // the top and its lower edge is at 400 - 180 = 220.
    list->ScrollTo(20, -30);
    const Handle<ListRow> row = list->ShownRow(21);
    const int hidings = row->node()->Deactivations();
    filled.Clear();
    Show(60, false);
    EXPECT_THAT(filled, ElementsAre(20, 21, 22, 23));
    EXPECT_EQ(RectOf(21), (Rect{10, 220, 180, 100}));
    EXPECT_EQ(list->ShownRow(21), row);
    // A row that stays in view must not be switched off and on again by the refill.
    EXPECT_EQ(row->node()->Deactivations(), hidings);

    Show(10, false);
    // Row 20 no longer exists, so the list moves back to its new end, with the padding of 10 below
    // the last row.
    EXPECT_EQ(RectOf(9).y, 10);
    Show(2, false);
    // Two rows do not fill the view and lie at its top, below the padding.
    EXPECT_EQ(RectOf(0).Max().y, 390);
    Drag({50, 20}, {50, 390});
    Frames(90);
    EXPECT_NEAR(RectOf(0).Max().y, 390, 0.02);
    Show(0);
    // The one active node is the content itself; neither templates nor rows without data may show.
    EXPECT_EQ(list->content->Subtree(Search::Active).Count(), 1);
}

TEST_F(RecyclingListTest, MixesTemplatesAndFollowsTheRowsHeights) {
    list->Show(30, [](Handle<RecyclingList> from, int index) {
        const Handle<ListRow> row = from->TakeRow(index % 2 ? "Note" : "Item");
        // A reused row still has the height of its former index, so the height is set at each
        // filling.
        if (index % 2) {
            row->node()->Child(0)->SetHeight(index * 10);
        }
        return row;
    });
    // Rows 0 to 3 are 100, 10, 100 and 30 high, so row 3 ends 240 below the top.
    EXPECT_EQ(RectOf(3), (Rect{0, 160, 200, 30}));
    list->ShownRow(1)->node()->Child(0)->SetHeight(50);
    Frames();
    EXPECT_EQ(RectOf(3).y, 120);

    list->ScrollToEnd();
    EXPECT_EQ(RectOf(29), (Rect{0, 0, 200, 290}));
    list->node()->SetOffsets({0, 0}, {300, 700});
    Frames();
    EXPECT_EQ(RectOf(29), (Rect{0, 0, 300, 290}));
    // The end stays at the lower edge as the view grows: 290 + 100 + 270 leave 40 of the 700 for
    // row 26.
    EXPECT_THAT(Shown(), ElementsAre(26, 27, 28, 29));
}

TEST_F(RecyclingListTest, ReportsItsEndsAndHowFarItIsPulled) {
    Frames();
    const auto top = Record(list->onTop);
    const auto bottom = Record(list->onBottom);
    const auto releases = CountOf(list->onEndDrag);
    Show(5);
    EXPECT_FALSE(list->IsLastRowShown());
    Pull({50, 50}, {50, 350});
    // The rows exceed the view by only 100, so most of the pull of 300 goes beyond the end, where
    // it moves the list less than the pointer.
    EXPECT_GT(list->RoomAfter(list->ShownRow(4)), 80);
    Release({50, 350});
    Frames(90);
    EXPECT_THAT(*top, ElementsAre(true, false));
    EXPECT_THAT(*bottom, ElementsAre(false, true));
    EXPECT_EQ(*releases, 1);
}

TEST_F(RecyclingListTest, AFillingMayChangeTheCountFailOrGiveNothing) {
    list->Show(100, [](Handle<RecyclingList> from, int index) {
        const Handle<ListRow> row = from->TakeRow();
        if (index >= 2) {
            // Shortens the list from within its own filling; the row taken for index 2 must then
            // not appear.
            from->SetCount(2, false);
        }
        return row;
    });
    EXPECT_THAT(Shown(), ElementsAre(0, 1));

    TestLog::ExpectError("no data");
    list->Show(100, [](Handle<RecyclingList> from, int index) -> Handle<ListRow> {
        const Handle<ListRow> row = from->TakeRow();
        if (index == 1) {
            throw Error("no data");
        }
        return index < 3 ? row : nullptr;
    });
    // The failed row 1 is logged and keeps its place, while the null for index 3 ends the filling.
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
    // The content and three rows. The row taken for index 3 was not given back by the callback and
    // must not stay visible.
    EXPECT_EQ(list->content->Subtree(Search::Active).Count(), 4);

    TestLog::ExpectError("no row template \"Missing\"");
    list->rowTemplate = "Missing";
    Show(3);
    EXPECT_TRUE(Shown().IsEmpty());
}

TEST_F(RecyclingListTest, RunsSidewaysAndCanBeFilledWhileHidden) {
    list->horizontal = true;
    list->content->Child(0)->SetSize({80, 0});
    list->SetActive(false);
    Show(9);
    // The width of 200 holds two and a half rows of 80, and they are filled though the list is
    // hidden.
    EXPECT_THAT(filled, ElementsAre(0, 1, 2));
    list->SetActive(true);
    Drag({190, 50}, {20, 50});
    EXPECT_NEAR(RectOf(3).x, 70, 0.1);
    EXPECT_EQ(RectOf(3).height, 400);
}

TEST_F(RecyclingListTest, AlwaysCoversItsViewWhateverIsDoneToIt) {
    list->Show(40, [](Handle<RecyclingList> from, int index) {
        const Handle<ListRow> row = from->TakeRow();
        // Every seventh row is higher than the view can get; the others are between 1.7 and 90.7
        // high.
        row->node()->SetHeight(index % 7 == 3 ? 950.3F : 1.7F + index * 37 % 90);
        return row;
    });
    // The fixed seed lets a failing step be reached again.
    std::minstd_rand random(47);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    for (int step = 0; step < 400; ++step) {
        switch (below(5)) {
        case 0:
            list->SetCount(1 + below(below(2) ? 4 : 200), false);
            break;
        case 1:
            // Reaches below 0 and past the largest count, with offsets larger than the view.
            list->ScrollTo(below(220) - 10, below(2000) - 1000);
            break;
        case 2:
            list->SetVerticalPosition(below(11) / 10.0F);
            break;
        case 3:
            list->node()->SetOffsets({0, 0}, {200, 50 + below(600)});
            break;
        default:
            list->velocity.y = below(40000) - 20000;
        }
        Frames();
        for (int frame = 0; frame < 600 && !list->IsAtRest(); ++frame) {
            Frames();
        }
        const List<int> shown = Shown();
        const float height = list->node()->Size().y;
        ASSERT_TRUE(list->IsAtRest()) << step;
        // Rows in view must follow one another without a gap. The count never drops to 0, so there
        // is a first and a last one.
        ASSERT_EQ(shown.Last() - shown.First() + 1, shown.Count()) << step;
        ASSERT_GT(RectOf(shown.First()).Max().y, height - 1) << step;
        // Either all rows fit and start at the top, or the last one shown must reach the lower
        // edge, give or take 1.
        const bool allFit = shown.Count() == list->Count() && RectOf(0).Max().y < height + 1;
        ASSERT_TRUE(allFit || RectOf(shown.Last()).y < 1) << step;
    }
}

class HookedList : public RecyclingList {
public:
    std::string calls;

private:
    void InitItem(Handle<ListRow>) override { calls += "new "; }
    void SetItemData(Handle<ListRow>, int index) override { calls += Format("fill{0} ", index); }
    void ItemOnClick(Handle<ListRow> row) override { calls += Format("tap{0} ", row->Index()); }
};

R47_COMPONENT(HookedList, RecyclingList);

TEST_F(RecyclingListTest, ASubclassGetsTheHooksAlsoInAClone) {
    const Handle<Node> node = list->node();
    const Handle<Node> content = list->content;
    // The plain list goes first, so that only the subclass works on this node and its content.
    DestroyImmediate(list);
    node->SetActive(false);
    const Ref<HookedList> made = New<HookedList>();
    made->content = content;
    node->AddComponent(made);
    made->SetCount(3);

    const Handle<HookedList> hooked = Instantiate(Handle<HookedList>(made), root);
    hooked->SetActive(true);
    // The three rows of the original leave no trace in the clone's calls, which begin with the two
    // made here. Refresh then fills both again without making new ones.
    hooked->SetCount(2);
    hooked->Refresh();
    Frames();
    Tap({50, 250});
    // Two rows of 100 end at 200 from below, so this tap hits none and adds no call.
    Tap({50, 150});
    EXPECT_EQ(hooked->calls, "new fill0 new fill1 fill0 fill1 tap1 ");
}

}  // namespace
}  // namespace r47
