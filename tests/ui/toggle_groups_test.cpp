/*
 * Builds a tabs group and a select group from markup, then drives them by taps and direct calls to
 * see which choices are reported, which item looks chosen and which child nodes are active. The
 * fixture's listener on OnSelect gathers the reported values in told, and the assertions compare
 * that list after a run of actions, so a choice reported twice or not at all shows up there.
 */
#include "ui/lists/toggle_groups.h"

#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using testing::ElementsAre;

struct ToggleGroupsTest : StageTest {
    ToggleGroupsTest() {
        root = Build(R"(
<Column>
  <Tabs name="tabs" class="UIToggleGroup" NormalColor="#FFFFFF" SelectColor="#FFD700">
    <Tab name="wei" text="Wei" class="UIToggleItem" value="wei" objs="#weiFlag" isOn="true">
      <Node name="weiFlag"/>
    </Tab>
    <Tab name="shu" text="Shu" class="UIToggleItem" value="shu"/>
    <Tab name="wu" text="Wu" class="UIToggleItem" value="wu"/>
    <Tab name="jin" text="Jin" class="UIToggleItem" value="jin"/>
  </Tabs>
  <Row name="choices" class="UISelectGroup">
    <Node name="a"/><Node name="b"/><Node name="c"/>
  </Row>
</Column>)");
        group = root->FindDescendant("tabs")->GetComponent<UIToggleGroup>();
        group->OnSelect.Add(Unowned([this](const std::string& value) { told.Add(value); }));
    }

    Handle<Node> root;
    Handle<UIToggleGroup> group;
    List<std::string> told;
};

TEST_F(ToggleGroupsTest, ARowReportsEachNewChoiceOnce) {
    EXPECT_EQ(group->defaultIndex, 0);
    // Wei starts on, so the first tap on Shu is a new choice and is told; the second changes
    // nothing and stays silent. Leaving Wei also switches off weiFlag, the node its objs names.
    Pilot::Tap("\"Shu\"");
    Pilot::Tap("\"Shu\"");
    EXPECT_THAT(told, ElementsAre("shu"));
    EXPECT_FALSE(root->FindDescendant("weiFlag")->ActiveSelf());

    // With repeatClick the item already chosen is told again, by a tap and by Select(1) alike.
    // Index 4 lies past the four items, 0 to 3, and adds nothing.
    group->repeatClick = true;
    Pilot::Tap("\"Shu\"");
    group->Select(1);
    group->Select(4);
    EXPECT_THAT(told, ElementsAre("shu", "shu", "shu"));

    // The silent choice moves value, text colour, toggles and weiFlag as a told one does; only
    // told keeps its three entries.
    group->SelectWithoutCallback(0);
    EXPECT_EQ(told.Count(), 3);
    EXPECT_EQ(group->value, "wei");
    EXPECT_TRUE(root->FindDescendant("weiFlag")->ActiveSelf());
    EXPECT_EQ(group->items()[0]->txt->color(), *Color::TryParse("#FFD700"));
    EXPECT_FALSE(group->items()[1]->toggle->IsOn());
    Pilot::Tap("\"Wu\"");
    EXPECT_EQ(told.Last(), "wu");

    // Two texts for four items: the first two items are reused for them, and item 2, left without
    // a text, is deactivated.
    group->SetList({"Qin", "Han"});
    EXPECT_TRUE(group->items()[1]->node()->ActiveSelf());
    EXPECT_FALSE(group->items()[2]->node()->ActiveSelf());
    EXPECT_EQ(group->items()[1]->txt->Text(), "Han");
}

TEST_F(ToggleGroupsTest, AToggleTakenOutOfItsGroupLeavesTheOthersOn) {
    group->Select(2);
    // Outside the group Jin can turn on without turning Wu off, so both end up on.
    group->items()[3]->EnableToggle(false);
    Pilot::Tap("\"Jin\"");
    EXPECT_TRUE(group->items()[2]->toggle->IsOn());
    EXPECT_TRUE(group->items()[3]->toggle->IsOn());
}

TEST_F(ToggleGroupsTest, AMaskShowsItsChildren) {
    const auto choices = root->FindDescendant("choices")->GetComponent<UISelectGroup>();
    // 5 is binary 101: bit 0 shows a, bit 1 is clear and hides b, and bit 2 shows c, the last one
    // shown and so the currentItem.
    choices->Show(5);
    EXPECT_TRUE(root->FindDescendant("a")->ActiveSelf());
    EXPECT_FALSE(root->FindDescendant("b")->ActiveSelf());
    EXPECT_EQ(choices->currentItem->node(), root->FindDescendant("c"));
    EXPECT_EQ(choices->GetChildrens().Count(), 3);
}

}  // namespace
}  // namespace r47
