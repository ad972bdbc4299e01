/*
 * Checks a list that serves many items with a few reused views, through its controller as well as
 * through its own calls and drags. PagedListTest builds one tree with a horizontal pager and a
 * vertical column that share a port and a touch panel. An item's place is its index times its
 * size, and positions run negative as the list moves on, down to an end at port size minus content
 * length. Tests set a count first, then move the list and read its index, position or views.
 */
#include "ui/lists/paged_list.h"

#include "tests/support/ui/stage_test.h"

namespace r47 {

class PageCell : public PagedListItem {
public:
    int shown = -1;
    int fills = 0;

    void SetData(int index) override {
        shown = index;
        ++fills;
    }
};

class RowCell : public PagedListItem {
public:
    void SetData(int) override {}
};

// The layout in PagedListTest refers to both classes by these names.
R47_COMPONENT(PageCell, PagedListItem);
R47_COMPONENT(RowCell, PagedListItem);

namespace {

using testing::ElementsAre;

// A pager whose port is 700 wide and whose pages are 200 wide: five views.
struct PagedListTest : StageTest {
    // Five views are needed because a port 700 wide can cut across five pages: from 150 to 850 it
    // touches pages 0 to 4.
    PagedListTest() {
        root = Build(R"(
<Node size="700 200">
  <Node name="port" anchor="fill"/>
  <Node name="panel" class="TouchablePanel" add="Graphic" color="clear" anchor="fill"/>
  <PagedList name="pager" ListViewRectTransform="#port" ListViewItem="#page" TouchablePanel="#panel"
             AutoFit="true" Speed="10"/>
  <Node name="page" class="PageCell" list="#pager" anchor="left" pivot="0 0.5" size="200 200"/>
  <PagedList name="column" axis="Vertical" ListViewRectTransform="#port" ListViewItem="#row"
             TouchablePanel="#panel" Speed="10"/>
  <Node name="row" class="RowCell" list="#column" size="200 50"/>
</Node>)");
        pager = root->FindDescendant("pager")->GetComponent<PagedList>();
    }

    // The template node is itself a PageCell, so it is left out by its name.
    List<Handle<PageCell>> Views() const {
        return root->GetComponentsInChildren<PageCell>(Search::All)
            .Where([](const Handle<PageCell>& cell) { return cell->node()->name != "page"; });
    }

    Handle<Node> root;
    Handle<PagedList> pager;
};

TEST_F(PagedListTest, FiveViewsServeAnyNumberOfPagesInTurn) {
    HListViewControler<int> pages(pager);
    pages.UpdateList(12);
    EXPECT_EQ(pages.Views().Count(), 5);
    // 12 pages * 200 = 2400. Less the port's 700, that leaves 1700 to scroll.
    EXPECT_EQ(pages.GetMaxLength(), 2400);
    EXPECT_EQ(pages.GetEndPos(), -1700);

    pages.SetPos(-450);
    const List<int> shown = pages.Views().Select(
        [](const Handle<IHListViewItem>& view) { return view.As<PageCell>()->shown; });
    // At -450 the first page in sight is 2 (450 / 200), and the views hold pages 2 to 6. Page i
    // goes to view i % 5, so views 0 and 1 have moved on to 5 and 6.
    EXPECT_THAT(shown, ElementsAre(5, 6, 2, 3, 4));
    EXPECT_THROW(pages.GetPosByIndex(12), RangeError);

    pages.UpdateList(3);
    // Three pages take 600 of the port's 700, so there is nothing to scroll.
    EXPECT_EQ(pages.GetEndPos(), 0);
    pages.UpdateList(0);
    pages.SetPos(-450);
    pages.SetScrolPosition(0.5F);
    EXPECT_EQ(pages.PercentPosition(), 0) << "an empty list stays at its start";
    for (const Handle<IHListViewItem>& view : pages.Views()) {
        EXPECT_FALSE(view->node()->ActiveSelf());
    }
}

TEST_F(PagedListTest, ASwipeSnapsToTheNearestPageAndTheEndsHold) {
    pager->UpdateCount(12);
    List<std::pair<int, int>> told;
    pager->OnIndexChangeAction = Unowned([&](int index) { told.Add({index, 0}); });

    pager->ToggleToIndex(3);
    Pilot::Wait(2);
    EXPECT_EQ(pager->GetInIndexByPos(), 3);
    EXPECT_EQ(
        Views().Count([](const Handle<PageCell>& cell) { return cell->node()->ActiveSelf(); }), 5);
    // The indices run from 0 to 11. One outside them leaves the list where it is.
    pager->ToggleToIndex(12);
    pager->ToggleToIndex(-1);
    EXPECT_EQ(pager->InIndex(), 3);

    // Two pages and a bit to the left, then let go.
    Pilot::Drag("@0.6,0.5", Format("+{0},0", -430.0F / 1280));
    Pilot::Wait(2);
    // From page 3 at -600 the drag leads to -1030, which is 5.15 pages, and the nearest is 5.
    EXPECT_EQ(pager->InIndex(), 5);
    EXPECT_EQ(pager->GetInIndexByPos(), 5);

    pager->ToggleToIndexQuik(11);
    // Page 11 is the last, so there is no next one and the index holds.
    pager->PageNext();
    EXPECT_EQ(pager->InIndex(), 11);
    Pilot::Drag("@0.4,0.5", "+0.4,0");
    Pilot::Wait(2);
    EXPECT_LE(pager->GetInIndexByPos(), 11);
    EXPECT_FALSE(told.IsEmpty());

    pager->UpdateCount(0);
    Pilot::Step(3);
    EXPECT_EQ(pager->GetInIndexByPos(), 0);
}

struct Actor : Object, ISimActor {
    int statics = 0;
    void Tell(const Any& mes, const Handle<ISimActor>&) override {
        // The comparison adds 1 for a "static" message and 0 for another text.
        statics += mes.As<std::string>() == "static";
    }
};

TEST_F(PagedListTest, AColumnComesToRestOnceAndHoldsAtItsEnds) {
    const auto column = root->FindDescendant("column")->GetComponent<PagedList>();
    const Ref<Actor> actor = New<Actor>();
    column->UpdateCount(30);
    Pilot::Step();
    // Added once the list is set up, so that the count covers just the moves below.
    column->ActorListeners.Add(actor);

    column->ToggleToIndex(10);
    EXPECT_EQ(column->InIndex(), 10);
    Pilot::Wait(3);
    EXPECT_EQ(column->GetMoveState(), PagedList::MoveState::InStatic);
    EXPECT_EQ(column->GetPos(), -500);
    EXPECT_EQ(actor->statics, 1);

    column->ToggleToIndexQuik(29);
    Pilot::Drag("@0.5,0.4", "+0,0.3");
    Pilot::Wait(3);
    EXPECT_EQ(column->GetPos(), column->GetEndPos()) << "pulled past its end, it holds there";
    EXPECT_EQ(actor->statics, 2);
    // The end lies at -(30 * 50 - 200) = -1300, where row 26 stands first, so the index cannot
    // stay at the 29 asked for.
    EXPECT_EQ(column->InIndex(), column->GetInIndexByPos()) << "at rest it shows the nearest row";
}

}  // namespace
}  // namespace r47
