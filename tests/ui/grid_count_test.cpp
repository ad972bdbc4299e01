/*
 * Checks how a UIGridCount fills itself with copies of a template, how the GamePool reuses items,
 * and how UIScrollRectEvent switches its arrows. The tests build a layout from XML, fill the grid
 * through SetCount with a list or with a number and a callback, and read the copies back from
 * ItemUsed. Positions and sizes are read after Pilot::Step, which gives the layout a chance to
 * settle. NameItem turns an entry into visible text, so a test can tell which entry a copy was
 * given.
 */
#include "ui/lists/grid_count.h"

#include <cmath>

#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/scrollbar.h"
#include "tests/support/ui/stage_test.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/scroll_events.h"

namespace r47 {

class NameItem : public UIGridItemBase {
public:
    // The type is written as r47::Label in the body because this method has the same name and
    // hides it inside the class.
    Handle<Label> Label() const { return node()->GetComponentInChildren<r47::Label>(); }

    // The entry must hold a std::string, so this item suits grids that are filled from a list of
    // strings.
    void ShowData(const Any& data) override { Label()->SetText(data.As<std::string>()); }
};

R47_COMPONENT(NameItem, UIGridItemBase);

// Empties its grid as it is disabled, as a battle's window empties its tallies.
class EmptiesGrid : public Component {
public:
    // Must be set before the component is disabled, as OnDisable uses it unchecked.
    Handle<UIGridCount> grid;

protected:
    void OnDisable() override { grid->SetCount(0); }
};

R47_COMPONENT(EmptiesGrid, Component);

namespace {

using testing::ElementsAre;

struct GridCountTest : StageTest {
    // The argument becomes the attributes of the template node, which lets a test build a template
    // that carries no item class.
    Handle<UIGridCount> Make(std::string_view item = R"(class="NameItem")") {
        const Handle<Node> node = Build(Format(R"(
<Column class="UIGridCount" Template="#item" gap="4">
  <Node name="item" {0} size="160 30"><Label anchor="fill"/></Node>
</Column>)",
                                               item));
        return node->GetComponent<UIGridCount>();
    }

    // The texts come in the order of ItemUsed, so a comparison checks the order of the copies as
    // well as their data. Each copy must carry a NameItem.
    static List<std::string> Texts(const Handle<UIGridCount>& grid) {
        return grid->ItemUsed.Select([](const Handle<Node>& copy) {
            return copy->GetComponent<NameItem>()->Label()->Text();
        });
    }
};

TEST_F(GridCountTest, AFillReusesTheCopiesOfTheLastOne) {
    const auto grid = Make();
    grid->SetCount(List<std::string>{"Guan Yu", "Zhang Fei", "Zhao Yun", "Ma Chao", "Huang Zhong"});
    // The five nodes of the longer fill, kept to show that the three of the next fill are found
    // among them.
    const List<Handle<Node>> first = grid->ItemUsed;
    grid->SetCount(List<std::string>{"Cao Cao", "Sun Quan", "Liu Bei"});
    EXPECT_THAT(Texts(grid), ElementsAre("Cao Cao", "Sun Quan", "Liu Bei"));
    for (const Handle<Node>& copy : grid->ItemUsed) {
        EXPECT_TRUE(first.Contains(copy));
        EXPECT_TRUE(copy->ActiveInHierarchy());
    }
    Pilot::Step();
    // The copies lie one under another, with the pool taking no room among them.
    EXPECT_EQ(grid->ItemUsed[1]->AnchoredPosition().y - grid->ItemUsed[2]->AnchoredPosition().y,
              34);

    List<int> indices;
    // With a number in place of a list, the callback fills the items. The item's own index is set
    // before the callback runs, so both values agree: 0, 0, 1, 1.
    grid->SetCount(2, Unowned([&](Handle<UIGridItemBase> item, int i) {
                       indices.Add(item->index);
                       indices.Add(i);
                   }));
    EXPECT_THAT(indices, ElementsAre(0, 0, 1, 1));
    grid->SetCount(List<std::string>{});
    EXPECT_TRUE(grid->ItemUsed.IsEmpty());
}

// A grid that never woke, emptied as the window that holds it goes at the end of the game, has
// nothing to release and makes no pool on its dying node, where that logged an error.
TEST_F(GridCountTest, AGridThatNeverWokeIsEmptiedQuietlyAsItsWindowGoes) {
    const Handle<Node> window = Build(R"(
<Node>
  <Column name="tally" class="UIGridCount" Template="#item" active="false">
    <Node name="item" class="NameItem" size="160 30"><Label anchor="fill"/></Node>
  </Column>
</Node>)");
    const Handle<UIGridCount> grid = window->FindDescendant("tally")->GetComponent<UIGridCount>();
    // The grid's node is inactive, so nothing has woken it. Destroying the window disables this
    // component, whose OnDisable then calls SetCount(0) on the grid while the window is going.
    window->AddComponent<EmptiesGrid>()->grid = grid;
    Destroy(window);
    Pilot::Step();
    EXPECT_FALSE(window);
}

// A grid on a scroll view fills its content: however many entries come, the list keeps to its
// frame, and what does not fit lies below the viewport, to be scrolled to.
TEST_F(GridCountTest, AGridOnAScrollViewKeepsToItsFrameAtAnyLength) {
    const Handle<Node> frame = Build(R"(
<Column size="300 240">
  <Scroll class="UIGridCount" Template="#item" grow="1" gap="4">
    <Node name="item" class="NameItem" size="160 30"><Label anchor="fill"/></Node>
  </Scroll>
</Column>)");
    const auto grid = frame->GetComponentInChildren<UIGridCount>();
    const Handle<ScrollView> scroll = grid->node()->GetComponent<ScrollView>();
    List<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        names.Add("Guan Yu");
    }
    grid->SetCount(names);
    Pilot::Step(2);
    ASSERT_EQ(grid->ItemUsed.Count(), 2000);
    // The copies go under the scroll's content and not under the grid's own node; that is what
    // lets the node stay 240 high while the content grows.
    EXPECT_EQ(grid->ItemUsed.Last()->Parent(), scroll->content);
    EXPECT_EQ(grid->node()->Size().y, 240);
    EXPECT_GT(scroll->content->Size().y, 2000 * 30);
    scroll->SetVerticalPosition(0);
    Pilot::Step();
    // 2,000 rows of 30 and 1,999 gaps of 4 make 67,996; less the 240 in view, about 67,756 is left
    // to scroll, well past this bound.
    EXPECT_GT(std::abs(scroll->content->AnchoredPosition().y), 60000);
}

// A scroll that is as high as its few rows shows all of them, with no bar to scroll by; past its
// highest it scrolls.
TEST_F(GridCountTest, AScrollAsHighAsItsRowsShowsThemAllAndAHigherOneScrolls) {
    const Handle<Node> frame = Build(R"(
<Column width="300">
  <Scroll class="UIGridCount" Template="#item" gap="4" maxHeight="200">
    <Node name="item" class="NameItem" size="160 30"><Label anchor="fill"/></Node>
  </Scroll>
</Column>)");
    const auto grid = frame->GetComponentInChildren<UIGridCount>();
    const Handle<ScrollView> scroll = grid->node()->GetComponent<ScrollView>();
    grid->SetCount(List<std::string>{"Guan Yu", "Zhang Fei", "Zhao Yun"});
    Pilot::Step(3);
    // Three rows and two gaps make 98, under the maxHeight of 200, so the scroll need not cut
    // anything off.
    EXPECT_EQ(scroll->content->Size().y, 3 * 30 + 2 * 4);
    EXPECT_GE(scroll->Viewport()->Size().y, scroll->content->Size().y);
    EXPECT_FALSE(scroll->verticalBar->node()->ActiveSelf());

    List<std::string> many;
    for (int i = 0; i < 20; ++i) {
        many.Add("Ma Chao");
    }
    // Twenty rows and nineteen gaps make 676, so here the height stops at 200 and the bar appears.
    grid->SetCount(many);
    Pilot::Step(3);
    EXPECT_EQ(grid->node()->Size().y, 200);
    EXPECT_TRUE(scroll->verticalBar->node()->ActiveSelf());
}

TEST_F(GridCountTest, ATemplateWithoutAnItemKeepsNoCopy) {
    const auto grid = Make("");
    TestLog::ExpectError("UIGridCount can't Instantiate Item");
    grid->SetCount(2, nullptr);
    EXPECT_TRUE(grid->ItemUsed.IsEmpty());
    grid->SetCount(List<std::string>{"Lü Bu"});
    EXPECT_TRUE(grid->ItemUsed.IsEmpty());
}

TEST_F(GridCountTest, APoolHandsOutWhatWasGivenBackLastAndHidesTheRestOnRequest) {
    const Handle<Node> parent = Build("<Node/>");
    const Handle<Node> model = Node::Create("item", parent);
    model->AddComponent<NameItem>();
    GamePool<NameItem> pool(model, parent, 1);
    List<Handle<NameItem>> items;
    for (int i = 0; i < 4; ++i) {
        items.Add(pool.GetItem());
    }
    // The model and the four items share this parent, so the model itself is not among those
    // handed out.
    EXPECT_EQ(parent->ChildCount(), 5);
    for (const Handle<NameItem>& item : items) {
        pool.RecycleItem(item);
    }
    // Items come back last in, first out: items[3] was returned last and leaves first.
    EXPECT_EQ(pool.GetItem(), items[3]);
    EXPECT_EQ(pool.GetItem(), items[2]);
    // A returned item stays active until ClearTmpRecycledItem, so one that is taken again at once
    // need not be hidden and shown in between.
    EXPECT_TRUE(items[0]->node()->ActiveSelf());
    pool.ClearTmpRecycledItem();
    EXPECT_FALSE(items[0]->node()->ActiveSelf() || items[1]->node()->ActiveSelf());
    // Hiding the waiting items leaves them in the pool and in the same order.
    EXPECT_EQ(pool.GetItem(), items[1]);
}

TEST_F(GridCountTest, ArrowsShowWhereTheContentGoesOn) {
    const Handle<Node> node = Build(R"(
<ScrollView class="UIScrollRectEvent" size="300 200" content="#content" horizontal="false"
            objs.0.anchor="TopCenter" objs.0.arrow="#up" objs.1.anchor="BottomCenter"
            objs.1.arrow="#down" objs.2.anchor="MiddleLeft" objs.2.arrow="#left">
  <RectMask name="viewport" anchor="fill">
    <Node name="content" anchor="top fill-x" height="600"/>
  </RectMask>
  <Node name="up"/><Node name="down"/><Node name="left"/>
</ScrollView>)");
    Pilot::Step(2);
    const auto shown = [&](std::string_view name) {
        return node->FindDescendant(name)->ActiveSelf();
    };
    // The content is 600 high in a view of 200 and starts at its top, so it goes on only
    // downwards.
    EXPECT_FALSE(shown("up"));
    EXPECT_TRUE(shown("down"));
    EXPECT_FALSE(shown("left"));

    // Position 0 is the bottom end of the content.
    node->GetComponent<ScrollView>()->SetVerticalPosition(0);
    Pilot::Step();
    EXPECT_TRUE(shown("up"));
    EXPECT_FALSE(shown("down"));

    // At 100 the content is lower than the view. The handler is told a position halfway, yet both
    // arrows hide, so the sizes decide before the position does.
    node->FindDescendant("content")->SetHeight(100);
    node->GetComponent<UIScrollRectEvent>()->OnValueChange({0, 0.5F});
    EXPECT_FALSE(shown("up") || shown("down"));
}

}  // namespace
}  // namespace r47
