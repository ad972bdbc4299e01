/*
 * Tests a grid that fills a list of cells from data, a tab group that keeps one tab selected, and
 * a scroll view that glides until a child sits in its middle. The grid is read back through a cell
 * class that just remembers its word. The tab and scrolling cases mix direct calls with taps and
 * drags, and wait for the glide to end before comparing positions.
 */
#include "ui/lists/easy_grid.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "tests/support/ui/stage_test.h"
#include "ui/lists/center_on_child.h"
#include "ui/lists/easy_tab_toggle.h"

namespace r47 {

// A cell that stores its word for the test to read. Overriding SetData hides the base's other
// overloads of that name, so the using declaration keeps them callable.
class WordCell : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    std::string word;

    void SetData(const Any& data) override { word = data.As<std::string>(); }
};

R47_COMPONENT(WordCell, EasyGridItem);

namespace {

using testing::ElementsAre;

struct EasyGridTest : StageTest {
    // Gives the cells in list order, with "-" for a hidden one, whose word may be left from
    // earlier data. Every cell must be a WordCell.
    static List<std::string> Words(const Handle<EasyGrid>& grid) {
        return grid->ui.list.Select([](const Handle<EasyGridItem>& cell) {
            return cell->node()->ActiveSelf() ? cell.As<WordCell>()->word : "-";
        });
    }
};

TEST_F(EasyGridTest, FillsItsCellsAndHidesOrMakesTheRest) {
    const Handle<Node> node = Build(R"(
<Row class="EasyGrid" ui.list="#c0, #c1, #c2, #c3, #c4">
  <Node name="c0" class="WordCell"/><Node name="c1" class="WordCell"/>
  <Node name="c2" class="WordCell"/><Node name="c3" class="WordCell"/>
  <Node name="c4" class="WordCell"/>
</Row>)");
    const auto grid = node->GetComponent<EasyGrid>();
    List<std::string> told;
    // The callback runs once for each word, in order, and not for the two cells without data.
    grid->UpdateList(List<std::string>{"wei", "shu", "wu"},
                     Unowned([&](const std::string& word) { told.Add(word); }));
    EXPECT_THAT(Words(grid), ElementsAre("wei", "shu", "wu", "-", "-"));
    EXPECT_THAT(told, ElementsAre("wei", "shu", "wu"));

    // Only c0 and c1 stay in the list, so four words need two more cells, which are made from c4.
    grid->ui.list.RemoveRange(2, 3);
    grid->ui.UsePool = true;
    grid->ui.template_ = node->FindDescendant("c4");
    grid->UpdateList(List<std::string>{"a", "b", "c", "d"});
    EXPECT_THAT(Words(grid), ElementsAre("a", "b", "c", "d"));
    // New cells go to the front of the row, the latest first, so the order of the nodes differs
    // from that of the list.
    EXPECT_EQ(node->Child(0), grid->ui.list[3]->node());
    EXPECT_EQ(node->Child(1), grid->ui.list[2]->node());
}

TEST_F(EasyGridTest, ATabGroupKeepsOneSelected) {
    const Handle<Node> node = Build(R"(
<Row name="tabs" class="EasyTabToggleGroup">
  <Button name="a" class="EasyTabToggle" group="#tabs" onSelectTextId="90001" unSelectTextId="90002"
          onSelectTextColor="#FFD700" objMode="false"><Label name="caption"/></Button>
  <Button name="b" class="EasyTabToggle" group="#tabs" objMode="true" targetObj="#page"/>
  <Node name="page"/>
</Row>)");
    const auto group = node->GetComponent<EasyTabToggleGroup>();
    const auto a = node->FindDescendant("a")->GetComponent<EasyTabToggle>();
    const auto b = node->FindDescendant("b")->GetComponent<EasyTabToggle>();
    // The toggles joined through their group attribute, without a call from the test.
    ASSERT_EQ(group->toggles.Count(), 2);
    // The page belongs to tab b, which is not selected yet.
    EXPECT_FALSE(node->FindDescendant("page")->ActiveSelf());

    // With two tabs the default is the first.
    group->SetDefault();
    EXPECT_TRUE(a->isOn);
    EXPECT_EQ(a->text->color(), *Color::TryParse("#FFD700"));
    Pilot::Tap("b");
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(node->FindDescendant("page")->ActiveSelf());
    EXPECT_EQ(a->text->Text(), Localized(90002));

    group->RemoveToggle(a);
    // Clears b, which the tap had selected, so that SetDefault starts with nothing chosen.
    group->CancelSelect();
    group->SetDefault();
    EXPECT_FALSE(b->isOn) << "one tab alone is not selected by default";
}

TEST_F(EasyGridTest, AScrollViewGlidesToTheNearestChild) {
    const Handle<Node> node = Build(R"(
<ScrollView name="scroller" class="UGUICenterOnChild" size="300 100" content="#content" horizontal="true"
            vertical="false" Dir="Horizontal" add="Graphic" color="clear">
  <RectMask name="viewport" anchor="fill">
    <Row name="content" anchor="left fill-y" gap="20">
      <Node size="100 100"/><Node size="100 100"/><Node size="100 100"/><Node size="100 100"/>
    </Row>
  </RectMask>
</ScrollView>)");
    const auto center = node->GetComponent<UGUICenterOnChild>();
    const Handle<Node> content = node->FindDescendant("content");
    center->Center(1);
    // Asking again for the same child must not upset the glide already under way.
    center->Center(1);
    Pilot::Wait(2);
    // The second child spans 120 to 220; the view's middle is at 150.
    EXPECT_NEAR(content->AnchoredPosition().x, -20, 0.05);
    EXPECT_EQ(center->CurCenterChildItem(), content->Child(1));

    center->ToRight();
    center->ToRight();
    // From child 1 the third step would lead past the last child, so the index stops at 3.
    center->ToRight();
    Pilot::Wait(2);
    EXPECT_EQ(center->CurCenterChildIndex(), 3);
    // Child 3 has its middle at 3 * 120 + 50 = 410, and 150 - 410 = -260.
    EXPECT_NEAR(content->AnchoredPosition().x, 100 - 3 * 120, 0.05);

    // Which child ends up nearest depends on the drag's length in pixels, so the checks compare
    // position with the reported index instead of a fixed child.
    Pilot::Drag("@0.5,0.5", "+0.05,0");
    Pilot::Wait(2);
    EXPECT_FALSE(center->IsCentering());
    EXPECT_EQ(center->CurCenterChildItem(), content->Child(center->CurCenterChildIndex()));
    EXPECT_NEAR(content->AnchoredPosition().x, 100 - center->CurCenterChildIndex() * 120, 0.05);
}

}  // namespace
}  // namespace r47
