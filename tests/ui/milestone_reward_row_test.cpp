/*
 * Checks how a MilestoneRewardRow turns a state into its marks and what its two buttons ask for.
 * The fixture builds a row with a look button, a claim button and a claimed label in one select
 * group, and a test sets the state through Show. RecordedRewardRow overrides ShowReward to note
 * the flag it gets, so no panel is needed to see which button was answered.
 */
#include "ui/widgets/milestone_reward_row.h"

#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

// A row that records how its reward panel was asked for.
class RecordedRewardRow : public MilestoneRewardRow {
public:
    // One entry for each call, in order: true to take the reward, false only to look at it.
    List<bool> opened;

    // Gives the tests a public way to the row's own ShowState.
    void Show(int state) { ShowState(state); }

protected:
    void ShowReward(bool canGot) override { opened.Add(canGot); }
};

R47_COMPONENT(RecordedRewardRow, MilestoneRewardRow);

namespace {

using testing::ElementsAre;

struct MilestoneRewardRowTest : StageTest {
    MilestoneRewardRowTest() {
        root = Build(R"(
<Column>
  <Row name="row" class="RecordedRewardRow" valueLbl="#need" selectGroup="#marks" gotBtn="#claim"
       unCompleteBtn="#look" completeObj="#ready">
    <Node name="ready"/>
    <Label name="need" text="10 wishes"/>
    <Node name="marks" class="UISelectGroup">
      <Button name="look" Index="1" add="UISelectItem" text="Look"/>
      <Button name="claim" Index="2" add="UISelectItem" text="Claim"/>
      <Label Index="4" add="UISelectItem" text="Claimed"/>
    </Node>
  </Row>
</Column>)");
        row = root->FindDescendant("row")->GetComponent<RecordedRewardRow>();
    }

    Handle<Node> root;
    Handle<RecordedRewardRow> row;
};

TEST_F(MilestoneRewardRowTest, EachStateHasItsMarkAndOnlyAReachedOneItsSign) {
    for (const auto& [state, mask, ready] : List<std::tuple<int, int, bool>>{
             {MilestoneRewardRow::STATE_DOING, MilestoneRewardRow::DOING, false},
             {MilestoneRewardRow::STATE_FINISH, MilestoneRewardRow::FINISH, true},
             {MilestoneRewardRow::STATE_RECIEVED, MilestoneRewardRow::RECIEVED, false},
             // A state from a newer server looks under way.
             {7, MilestoneRewardRow::DOING, false}}) {
        row->Show(state);
        // The group holds a mask and not the state itself, and the buttons below show or hide with
        // that mask.
        EXPECT_EQ(row->selectGroup->index, mask) << state;
        EXPECT_EQ(row->completeObj->ActiveSelf(), ready) << state;
        EXPECT_EQ(row->unCompleteBtn->node()->ActiveSelf(), mask == MilestoneRewardRow::DOING)
            << state;
        EXPECT_EQ(row->gotBtn->node()->ActiveSelf(), mask == MilestoneRewardRow::FINISH) << state;
    }
}

TEST_F(MilestoneRewardRowTest, TheClaimOpensTheRewardToTakeAndTheOtherOnlyToLook) {
    row->Show(MilestoneRewardRow::STATE_FINISH);
    Pilot::Tap("\"Claim\"");
    row->Show(MilestoneRewardRow::STATE_DOING);
    Pilot::Tap("\"Look\"");
    EXPECT_THAT(row->opened, ElementsAre(true, false));

    // Hidden, the row does not answer; shown again, it answers once a click.
    row->node()->SetActive(false);
    // Invoked directly, as a tap needs a button that is in sight. The row must have let go of its
    // listener while hidden.
    row->unCompleteBtn->onClick.Invoke();
    row->node()->SetActive(true);
    Pilot::Tap("\"Look\"");
    // A listener added again on showing, without the old one removed, would leave a fourth entry
    // here.
    EXPECT_THAT(row->opened, ElementsAre(true, false, false));
}

}  // namespace
}  // namespace r47
