// The defence's score rewards: which entries of the column count, what a reward's texts say, and
// when the list scrolls.
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/player/player_manager.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/foreign_score_reward_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Each test opens the real window in a fresh session and hands it a panel built by hand, so the
// scores come from the test and not from a server reply.
struct ScoreRewards : GameTest {
    ScoreRewards() { Enter<PlayerManager, ForeignMnager>(); }

    // A null defence is allowed and leaves the panel's stageDY empty while its stage is still 2.
    static Handle<ForeignScoreRewardWindow> Open(Ref<wire::StageDataDY> defence) {
        const Handle<ForeignScoreRewardWindow> window =
            UIManager::Instance().OpenWindow<ForeignScoreRewardWindow>(PopUp);
        window->ShowData(
            Share(wire::SC_WKMainPanel{.waidiId = 3, .stage = 2, .stageDY = std::move(defence)}));
        return window;
    }

    // The index is a place in the grid's used items, which follow the order of the window's
    // rewards; it must be below their count.
    static Handle<ForeignScoreRewardItem> Item(const Handle<ForeignScoreRewardWindow>& window,
                                               int index) {
        return window->data.itemGrid->ItemUsed[index]->GetComponent<ForeignScoreRewardItem>();
    }
};

TEST(ForeignScoreRewardTest, OnlyEntriesOfFourNumbersOrMoreCount) {
    EXPECT_EQ(ForeignScoreRewardWindow::ParseRewards("1001:5:10:200,1002:1:3"),
              List<List<int>>({{1001, 5, 10, 200}}));
    // A part that is no number is dropped before the count is taken, so 1:2:x:3:4 still yields
    // four numbers and stays. The empty entry between the commas yields none and goes, and a fifth
    // number is kept.
    EXPECT_EQ(ForeignScoreRewardWindow::ParseRewards("1:2:x:3:4,,5:6:7:8:9"),
              List<List<int>>({{1, 2, 3, 4}, {5, 6, 7, 8, 9}}));
    EXPECT_TRUE(ForeignScoreRewardWindow::ParseRewards("").IsEmpty());
}

TEST_F(ScoreRewards, ARewardShowsItsStepTheMostAndWhatWasEarnedOfIt) {
    const Handle<ForeignScoreRewardWindow> window = Open(Share(wire::StageDataDY{
        .jifen = 1350, .jifenawards = {Share(wire::WKKeyValue{.id = 12, .num = 30000})}}));
    EXPECT_EQ(window->data.currentScore->Text(), "1350");
    ASSERT_EQ(window->rewards.Count(), 4);
    EXPECT_EQ(Item(window, 0)->data.score->Text(), "200 points=5KCopper");
    // The most is abbreviated, but the earned amount below is written in full: 50K against 30000.
    EXPECT_EQ(Item(window, 0)->data.maxNum->Text(), "50K");
    EXPECT_EQ(Item(window, 0)->data.currentNum->Text(), "30000");
    EXPECT_EQ(Item(window, 1)->data.currentNum->Text(), "0") << "grain was not earned";
    EXPECT_TRUE(window->data.scorll->Enabled()) << "four rewards scroll";
    // Three entries of four numbers each replace the row's four. The column has to be parsed again
    // before the list is set, since the scrolling depends on the new count.
    window->define = Share(WokouDefine{.id = 3, .dyJifenAward = "12:1:9:10,13:1:9:10,23:1:9:10"});
    window->AnalysisReward();
    window->SetReward();
    EXPECT_FALSE(window->data.scorll->Enabled()) << "three rewards do not";
}

TEST_F(ScoreRewards, WithoutTheDefenceTheScoreAndEveryEarningAreNought) {
    const Handle<ForeignScoreRewardWindow> window = Open(nullptr);
    EXPECT_EQ(window->data.currentScore->Text(), "0");
    // Index 3 is the last of the row's four rewards: the list is filled from the table even when
    // no defence came.
    EXPECT_EQ(Item(window, 3)->data.currentNum->Text(), "0");
}

}  // namespace
}  // namespace r47
