/*
 * Checks that UGUIListView keeps cells only for the entries in view, and that its arrows and its
 * ListViewSlider follow it. Make builds the list from ListXml with a chosen number of columns, and
 * UpdateList binds the entries. The tests then scroll by drags, throws or SetScrollPercent and
 * compare the live cells with RangeStart and RangeEnd. Entries are plain numbers equal to their
 * own index, so a cell's number can be held against the range directly. Arrows and bars are read
 * after a step, which lets them catch up.
 */
#include "ui/lists/list_view.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "tests/support/ui/stage_test.h"
#include "ui/lists/list_view_parts.h"

namespace r47 {

// A cell that shows its number, and remembers which numbers left the view.
class NumberCell : public BaseListViewItem {
public:
    Handle<Label> label;
    int shown = -1;
    // Static, so that it covers the cells of the whole list and can be read without a cell at
    // hand; Make empties it for each new list.
    inline static List<int> virtualized;

    void SetData(const Any& data, Handle<ListView> listView) override {
        BaseListViewItem::SetData(data, listView);
        shown = data.As<int>();
        label->SetText(ToString(shown));
    }
    // The cell still holds the number it showed, so the record tells which entry left the view.
    void Virtualize() override { virtualized.Add(shown); }
};

// Naming label here lets the layout fill it through field="label".
R47_COMPONENT(NumberCell, BaseListViewItem, Fields(label));

namespace {

// Two cells a row, 50 high, in a view 300 high: six rows in sight.
constexpr std::string_view ListXml = R"(
<Node size="420 300">
  <UGUIListView name="list" add="Graphic" color="clear" anchor="fill" content="#content" ListViewItem="#cell" Mask="#viewport">
    <RectMask name="viewport" anchor="fill">
      <Node name="content" anchor="fill">
        <Node name="cell" class="NumberCell" LineCount="$columns" ItemWidth="200" ItemHeight="50"
              size="190 44">
          <Label field="label" anchor="fill"/>
        </Node>
      </Node>
    </RectMask>
  </UGUIListView>
  <ListViewArrow IsDown="false" Symbol="#up" ListView="#list"><Node name="up"/></ListViewArrow>
  <ListViewArrow IsDown="true" Symbol="#down" ListView="#list"><Node name="down"/></ListViewArrow>
</Node>)";

List<int> Numbers(int count) {
    List<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.Add(i);
    }
    return numbers;
}

struct ListViewTest : StageTest {
    Handle<UGUIListView> Make(int columns = 2) {
        NumberCell::virtualized.Clear();
        std::string xml(ListXml);
        // The 8 is the length of "$columns", which stands once in the layout as the value of
        // LineCount.
        xml.replace(xml.find("$columns"), 8, ToString(columns));
        root = Build(xml);
        return root->FindDescendant("list")->GetComponent<UGUIListView>();
    }

    // Searching active nodes only leaves out the template cell and those put aside. Make must have
    // run first, since root is empty until then.
    List<Handle<NumberCell>> Alive() const {
        return root->GetComponentsInChildren<NumberCell>(Search::Active);
    }

    bool Shows(std::string_view name) const { return root->FindDescendant(name)->ActiveSelf(); }

    Handle<Node> root;
};

TEST_F(ListViewTest, AThousandEntriesHaveCellsOnlyWhileInView) {
    const auto list = Make();
    list->UpdateList(Numbers(1000));
    // Six rows of two cells fill the view, and the range counts both its ends: 0 to 11.
    EXPECT_EQ(Alive().Count(), 12);
    EXPECT_EQ(list->RangeStart(), 0);
    EXPECT_EQ(list->RangeEnd(), 11);
    Pilot::Step();
    EXPECT_FALSE(Shows("up"));
    EXPECT_TRUE(Shows("down"));

    for (int drags = 0; drags < 4; ++drags) {
        Pilot::Drag("list", "+0,0.3");
    }
    // Lets the throw that the last drag started run out, so the range stands still while the cells
    // are compared with it.
    Pilot::Wait(1);
    EXPECT_GT(list->RangeStart(), 20);
    // Stopped between two rows, the view cuts one at the top and one at the bottom: seven rows, 14
    // cells.
    EXPECT_LE(Alive().Count(), 14);
    for (const Handle<NumberCell>& cell : Alive()) {
        EXPECT_GE(cell->shown, list->RangeStart());
        EXPECT_LE(cell->shown, list->RangeEnd());
        EXPECT_EQ(cell->label->Text(), ToString(cell->shown));
    }
    EXPECT_TRUE(NumberCell::virtualized.Contains(0));
    EXPECT_TRUE(Shows("up"));
    EXPECT_GT(list->ScrollPercent(), 0);

    list->SetScrollPercent(1);
    EXPECT_EQ(list->RangeEnd(), 999);
    EXPECT_TRUE(list->IsAtLastIndex());
    Pilot::Step();
    EXPECT_FALSE(Shows("down"));
}

TEST_F(ListViewTest, ARowOfOneCellFillsTheListsWidthAndRowsOfMoreKeepTheirPitch) {
    // The cells' template is 190 wide, in a list 420 wide.
    const struct {
        int columns;
        List<float> lefts;
        float width;
    } cases[] = {{1, {0}, 420}, {2, {0, 200}, 190}};
    for (const auto& [columns, lefts, width] : cases) {
        const auto list = Make(columns);
        list->UpdateList(Numbers(10));
        Pilot::Step();
        const Handle<NumberCell> first = Alive().First();
        const Handle<Node> row = first->node()->Parent();
        for (int column = 0; column < columns; ++column) {
            const Handle<Node> cell = row->Child(column);
            EXPECT_NEAR(cell->LocalRect().width, width, 0.01) << columns;
            // Gives the distance from the row's left edge to the cell's: the cell's position in
            // the row's space, less the pivot's share of its width, less the row's own left. With
            // a pivot of 0.5, a cell 190 wide that lies 295 into the row starts at 200.
            EXPECT_NEAR(row->InverseTransformPoint(cell->Position()).x -
                            cell->LocalRect().width * cell->Pivot().x - row->LocalRect().x,
                        lefts[column], 0.01)
                << columns << " " << column;
        }
        Destroy(root);
        Pilot::Step();
    }
}

TEST_F(ListViewTest, ASecondBindKeepsThePlaceWithinTheNewEnd) {
    const auto list = Make();
    list->UpdateList(Numbers(100));
    list->SetScrollPercent(1);
    // At the end of 100 entries the list is scrolled by 50 rows of 50 less the view, 2,200.
    // Fifteen entries need 8 rows, 400 high, so the place must come back to 100.
    list->UpdateList(Numbers(15));
    EXPECT_EQ(list->RangeEnd(), 14);
    EXPECT_EQ(list->ContentHeight(), 400);
    // The last row holds one cell.
    EXPECT_EQ(Alive().Count() % 2, 1);

    // With no entries both ends count as reached, so neither arrow has anything to point to.
    list->UpdateList(List<int>{});
    EXPECT_TRUE(Alive().IsEmpty());
    EXPECT_TRUE(list->IsAtFirstIndex() && list->IsAtLastIndex());
    Pilot::Step();
    EXPECT_FALSE(Shows("up") || Shows("down"));
}

TEST_F(ListViewTest, ThrowsOnlyOnceBoundAndTellsTheOwnerOfEachFilledCell) {
    const auto list = Make(1);
    // Nothing is bound yet, so the throw brings a warning.
    list->OnScroll(10);
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "ListView haven't updated list yet"));

    List<int> filled;
    list->UpdateList<int, NumberCell>(Numbers(100),
                                      Unowned([&](int entry, Handle<NumberCell> cell) {
                                          // The owner's callback comes after SetData, so it may
                                          // rely on the cell already showing its entry.
                                          EXPECT_EQ(cell->shown, entry);
                                          filled.Add(entry);
                                      }));
    EXPECT_EQ(filled, Numbers(6));
    list->OnScroll(40);
    Pilot::Wait(1);
    const int start = list->RangeStart();
    EXPECT_GE(start, 8);
    filled.Clear();
    // Without arguments the same entries are bound again in place: each cell in view is filled
    // once more through the same callback, from the first in range to the last.
    list->UpdateList();
    EXPECT_EQ(filled.First(), start);
    EXPECT_EQ(filled.Count(), list->RangeEnd() - start + 1);
}

TEST_F(ListViewTest, ABarShowsThePartInViewAndMovesTheList) {
    const auto list = Make();
    list->UpdateList(Numbers(1000));
    const Handle<Node> node = Build(R"(
<Node name="bar" add="Slider" class="ListViewSlider" ListViewSlider.slider="#"
      ListViewSlider.handle="#knob" bgImg="#track" MaxInViewCount="5" size="40 300">
  <Image name="track" anchor="fill"/><Image name="knob" size="40 100"/>
</Node>)");
    const auto bar = node->GetComponent<ListViewSlider>();
    bar->listView = list;
    // The bar holds 5 in view, and 5 of 100 would make the knob 2 of its 40 wide; it stops at a
    // tenth, 4.
    bar->SetMaxCount(100);
    Pilot::Step();
    EXPECT_EQ(node->FindDescendant("knob")->Size(), Vector2(4, 100)) << "never under a tenth";
    EXPECT_EQ(node->FindDescendant("knob")->GetComponent<Image>()->color().a, 1);
    list->OnScroll(30);
    Pilot::Wait(1);
    EXPECT_GT(list->RangeStart(), 10) << "a bar that follows does not stop a throw";
    EXPECT_NEAR(bar->Val.Value(), list->ScrollPercent(), 0.001F);
    bar->Val.SetValue(0.5F);
    EXPECT_NEAR(list->ScrollPercent(), 0.5F, 0.01F);
    // Half of the way is (500 rows * 50 - 300) / 2 = 12,350, which is row 247 and so about entry
    // 494.
    EXPECT_GT(list->RangeStart(), 400);

    // As many as fit in view: there is nothing to scroll, so the knob turns transparent and goes
    // back to its full width.
    bar->SetMaxCount(5);
    Pilot::Step();
    EXPECT_EQ(node->FindDescendant("knob")->GetComponent<Image>()->color().a, 0);
    EXPECT_EQ(node->FindDescendant("knob")->Size(), Vector2(40, 100));
}

}  // namespace
}  // namespace r47
