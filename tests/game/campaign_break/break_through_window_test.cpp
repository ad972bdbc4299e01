// The break-through window against the sample game: fifteen stages of the normal difficulty on
// pages of ten, the sample lord past the fourth with eleven stars on the first page, whose boxes
// open at ten, twenty and thirty stars.
#include "game/campaign/break/windows/break_through_window.h"

#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "game/campaign/break/break_through_manager.h"
#include "game/campaign/break/windows/army_formation_ui.h"
#include "game/campaign/break/windows/break_game_end_window.h"
#include "game/campaign/break/windows/challenge_windows.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"

namespace r47 {
namespace {

using wire::ChallengeState;

// Drives the break-through window from outside: a test opens it on the sample game, hands it an
// answer or presses a button, then reads its public state and the requests sent. Most tests begin
// with Open, which clears the remembered stage and waits for the first layout; Answer, Army and
// direct writes to fields then change what the window works from. The manager returned here is
// shared by tests and window: its army, remembered stage and shouldOpen flag live outside the
// window, so they are set before the step that reads them. The last tests turn to the battle's end
// window and the way back from it.
BreakThroughManager& Ladder() { return Manager<BreakThroughManager>(); }

struct BreakThroughWindowTest : GameTest {
    BreakThroughWindowTest() {
        // Stored settings go before the managers are entered, so that nothing saved by an earlier
        // test can steer what they load.
        StoredSettings::DeleteAll();
        Enter<PlayerManager, ItemManager, DropManager, SoldierManager, HeroTrainManager,
              BreakThroughManager>();
    }

    // Opens the window as on a first visit. The remembered stage is set to -1 because the manager
    // holds it outside the window, and an older stage left there would be selected instead of the
    // newest. The wait after Settle gives the opening time to finish before a test reads pages and
    // points.
    static Handle<BreakThroughWindow> Open() {
        Ladder().InChallengStageId = -1;
        const auto window = UIManager::Instance().OpenWindow<BreakThroughWindow>();
        window->Show(-1);
        Settle();
        Pilot::Wait(0.6F);
        return window;
    }

    // Hands the window an answer directly, in place of one from the server. Without a current
    // stage the data stays null, which the window takes as all stages passed. Stars go by
    // position: the first belongs to stage 1, the second to stage 2.
    static void Answer(const Handle<BreakThroughWindow>& window, std::optional<int> current,
                       List<int> stars = {}) {
        wire::SC_GetAllChallengeInfo info{.star = std::move(stars)};
        if (current) {
            info.data = Share(wire::ChallengeBase{.id = *current});
        }
        window->OnAllData(Share(std::move(info)), -1);
    }

    // Replaces the whole army with one group for each count, on every second position and with
    // heroes counted up from 1003: {300, 200} puts hero 1003 at position 0 and hero 1004 at
    // position 2. A count of zero still makes a group, which is how a hero without soldiers is set
    // up.
    static void Army(List<int> soldiers) {
        Ladder().Army = Share(wire::ArmyInfoOne{});
        int pos = 0;
        for (const int count : soldiers) {
            Ladder().Army->armyInfo.Add(Share(wire::GroupInfo{
                .pos = pos, .heroId = 1003 + pos / 2, .soldId = 101, .soldNum = count}));
            pos += 2;
        }
    }

    // Whether a short tip with the text comes on the screen, after those before it.
    static bool Shown(const std::string& text) {
        // A frame passes before each look, so a tip asked for just now gets the chance to appear.
        // The search ends with the first frame that shows the text, or fails after 120 frames;
        // either way the game has moved on by the frames it took.
        for (int frame = 0; frame < 120; ++frame) {
            Pilot::Step(1);
            if (OnScreen(text)) {
                return true;
            }
        }
        return false;
    }

    // Looks for the exact text among the labels under the parent of the tips' node, so labels
    // beside that node are found too. Only nodes named "Content" count, which keeps other labels
    // with the same words from passing as a tip.
    static bool OnScreen(const std::string& text) {
        for (const Handle<Label>& label : UICanvasRoot::Instance()
                                              ->tipsMsg->node()
                                              ->Parent()
                                              ->GetComponentsInChildren<Label>()) {
            if (label->node()->name == "Content" && label->Text() == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BreakThroughWindowTest, StagesBelowTheCurrentArePassedAndThoseAboveLocked) {
    const Handle<BreakThroughWindow> window = Open();
    EXPECT_EQ(window->Stage(4)->State(), ChallengeState::Pass);
    EXPECT_EQ(window->Stage(5)->State(), ChallengeState::Challenge);
    EXPECT_EQ(window->Stage(6)->State(), ChallengeState::Unlock);
    EXPECT_EQ(window->Stage(4)->Star, 2);
    EXPECT_EQ(window->SelectedStageId(), 5) << "the newest";
    // Pages reach as far as the newest stage, not to the end of the table: stage 5 fits on one
    // page of ten although fifteen stages exist, while stage 15 below needs a second.
    EXPECT_EQ(window->GetPageNum(), 1);

    Answer(window, std::nullopt);
    EXPECT_EQ(window->Stage(15)->State(), ChallengeState::Pass) << "no current stage: all passed";
    EXPECT_EQ(window->GetMostNewStageId(), 15);
    EXPECT_EQ(window->GetPageNum(), 2);
    EXPECT_EQ(window->Stage(1001)->State(), ChallengeState::Unlock) << "another difficulty";

    Answer(window, 1, {3});
    EXPECT_EQ(window->Stage(1)->State(), ChallengeState::Challenge);
    EXPECT_EQ(window->Stage(2)->Star, 0) << "a star that the list lacks is none";
}

TEST_F(BreakThroughWindowTest, AReopenedWindowKeepsAnOlderStageButNotTheOneJustWon) {
    const Handle<BreakThroughWindow> window = Open();
    // Each pair is the remembered stage and the one then selected, with 5 as the current stage.
    // Stage 4 is the one just won, so the selection moves on to 5; 3 and 1 are older and stay.
    // 1003 belongs to another difficulty and -1 means none, so both fall back to 5.
    for (const auto& [last, selected] :
         List<std::pair<int, int>>{{4, 5}, {3, 3}, {1, 1}, {1003, 5}, {-1, 5}}) {
        // The remembered stage has to be in place before the answer comes, since handling the
        // answer is what chooses the selection.
        Ladder().InChallengStageId = last;
        Answer(window, 5, {3, 3, 3, 2});
        EXPECT_EQ(window->SelectedStageId(), selected) << last;
    }
}

TEST_F(BreakThroughWindowTest, ThePageSelectorCountsTenStagesAPageFromTheLast) {
    const Handle<BreakThroughWindow> window = Open();
    Answer(window, std::nullopt);
    window->ShowSelection();
    const List<Handle<Node>>& entries = window->StageSelectList->ItemUsed;
    ASSERT_EQ(entries.Count(), 2);
    // The label names the full ten places of a page, so the last one reads 11-20 although the
    // stages end at 15.
    EXPECT_EQ(entries[0]->GetComponent<StageSelectItem>()->text->Text(), "Stages 11-20");
    EXPECT_EQ(entries[1]->GetComponent<StageSelectItem>()->text->Text(), "Stages 1-10");
}

TEST_F(BreakThroughWindowTest, ABoxOpensOnceThePagesStarsReachItAndStaysOpenedOnceTaken) {
    const Handle<BreakThroughWindow> window = Open();
    // Reads the box states of the first page from what is laid out. The page views are siblings of
    // the list's template item, so the search goes through its parent's children and passes over
    // the template, hidden pages and pages with another index.
    const auto states = [&] {
        List<ChallengeBoxState> found;
        for (const Ref<Node>& page :
             window->HlistView->ListViewItem->node()->Parent()->Children()) {
            const Handle<BreakThroughPage> view = page->GetComponent<BreakThroughPage>();
            if (view && page->ActiveSelf() && view->Index == 0) {
                for (const Handle<Node>& box : view->boxes->ItemUsed) {
                    found.Add(box->GetComponent<ChallengeBoxView>()->State());
                }
            }
        }
        return found;
    };
    // Eleven stars reach the box at ten but not those at twenty and thirty.
    EXPECT_EQ(states(),
              (List<ChallengeBoxState>{ChallengeBoxState::CanOpen, ChallengeBoxState::CanNotOpen,
                                       ChallengeBoxState::CanNotOpen}));
    // Six threes and a two make exactly 20 stars, so the second box shows that reaching the
    // threshold is enough. Box 1 comes with state 2, already taken, and must not show as open to
    // claim again.
    wire::SC_GetAllChallengeInfo info{.data = Share(wire::ChallengeBase{.id = 5}),
                                      .star = {3, 3, 3, 3, 3, 3, 2}};
    info.box.Add(Share(wire::ChallengeBox{.boxId = 1, .state = 2}));
    window->OnAllData(Share(std::move(info)), -1);
    // The list is refreshed and given two frames, so that the boxes read next are those laid out
    // from the new answer.
    window->HlistView->UpdateCount(window->GetPageNum());
    Pilot::Step(2);
    EXPECT_EQ(states(),
              (List<ChallengeBoxState>{ChallengeBoxState::Opened, ChallengeBoxState::CanOpen,
                                       ChallengeBoxState::CanNotOpen}));
}

TEST_F(BreakThroughWindowTest, ABoxOpenedThatTheLastAnswerDidNotListIsKeptAsOpened) {
    const Handle<BreakThroughWindow> window = Open();
    // Box 1 must be absent at first: the claim then has to add an entry of its own instead of
    // changing one that the answer brought.
    ASSERT_FALSE(window->boxes.ContainsKey(1));
    Handle<ChallengeBoxView> box;
    for (const Ref<Node>& page : window->HlistView->ListViewItem->node()->Parent()->Children()) {
        const Handle<BreakThroughPage> view = page->GetComponent<BreakThroughPage>();
        if (view && page->ActiveSelf() && view->Index == 0) {
            box = view->boxes->ItemUsed[0]->GetComponent<ChallengeBoxView>();
        }
    }
    ASSERT_TRUE(box);
    Pilot::Await(box->AskReward(1, {{12, 20000}}));
    EXPECT_EQ(Sent<wire::CS_OpenChallengeBox>().Count(), 1);
    ASSERT_TRUE(window->boxes.ContainsKey(1));
    EXPECT_EQ(window->boxes[1]->state, 2);
    EXPECT_EQ(box->State(), ChallengeBoxState::Opened);
    // The first page has eleven stars and box 2 needs twenty, so the claim fails with a tip and
    // must leave no entry behind; an entry would show the box as taken.
    Pilot::Await(box->AskReward(2, {}));
    EXPECT_TRUE(Shown("The reward could not be claimed.")) << "twenty stars are not there";
    EXPECT_FALSE(window->boxes.ContainsKey(2));
}

TEST_F(BreakThroughWindowTest, TheTutorialsPointIsTheSelectedOneElseTheNewestOpen) {
    const Handle<BreakThroughWindow> window = Open();
    ASSERT_TRUE(window->GetPoint());
    EXPECT_EQ(window->GetPoint()->Id(), 5);
    // Both the window's selected id and the mark on each point are cleared, since a point still
    // marked could be returned as the selected one and hide the fallback.
    window->SetSelectedStageId(-1);
    window->HlistView->UpdateCount(window->GetPageNum());
    for (const Ref<Node>& page : window->HlistView->ListViewItem->node()->Parent()->Children()) {
        if (const Handle<BreakThroughPage> view = page->GetComponent<BreakThroughPage>()) {
            for (const Handle<BreakThroughPoint>& point : view->points) {
                point->SetSelect(false);
            }
        }
    }
    EXPECT_EQ(window->GetPoint()->Id(), 5) << "the highest stage that is not locked";
    EXPECT_EQ(BreakThroughWindow::GetConsum(5), (IntPair{25, 5}));
    // A stage missing from the table gives a pair of zeros rather than an error, so a caller can't
    // tell it from a stage that costs nothing.
    EXPECT_EQ(BreakThroughWindow::GetConsum(77), (IntPair{0, 0})) << "no such stage";
}

TEST_F(BreakThroughWindowTest, EveryPointsHeadIsCutByItsMaskAndTheSameHeadsShareOneMaterial) {
    const Handle<BreakThroughWindow> window = Open();
    const Handle<BreakThroughPage> page =
        window->GetPoint()->node()->GetComponentInParent<BreakThroughPage>();
    ASSERT_TRUE(page);
    // Each distinct material is kept once, compared by address. Fewer materials than points proves
    // that at least two points share one; it does not check which heads do.
    List<Material*> materials;
    for (const Handle<BreakThroughPoint>& point : page->points) {
        ASSERT_TRUE(point->HeroIcon->material()) << point->Id();
        EXPECT_TRUE(point->HeroIcon->material()->GetTexture("_MultiplyTex")) << point->Id();
        if (!materials.Contains(point->HeroIcon->material().Get())) {
            materials.Add(point->HeroIcon->material().Get());
        }
    }
    EXPECT_LT(materials.Count(), page->points.Count()) << "heads that look alike share";
}

TEST_F(BreakThroughWindowTest, AChallengeIsRefusedWithoutItsPriceAnArmyOrSoldiers) {
    const Handle<BreakThroughWindow> window = Open();
    window->SetSelectedStageId(5);
    // An army object without groups stands for a player who has set up none; the check is on its
    // groups, not just on the pointer.
    Ladder().Army = Share(wire::ArmyInfoOne{});
    Pilot::Await(window->OnBtnRightClick());
    EXPECT_TRUE(Shown("Set up an army first."));
    // One hero without soldiers is enough to refuse the whole army, although the other has 300.
    Army({300, 0});
    Pilot::Await(window->OnBtnRightClick());
    EXPECT_TRUE(Shown("Every hero of the army needs soldiers."));
    // Checked after both refusals, so neither of them may have sent a challenge.
    EXPECT_TRUE(Sent<wire::CS_Challenge>().IsEmpty());
    Army({300, 200});
    Pilot::Await(window->OnBtnRightClick());
    const List<Ref<wire::CS_Challenge>> sent = Sent<wire::CS_Challenge>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->army.Count(), 2);
    // The granted challenge raises this flag, which OnSceneIn later reads to bring the window back
    // after the battle.
    EXPECT_TRUE(Ladder().shouldOpen);
}

TEST_F(BreakThroughWindowTest, AStagePageShowsRecordHoldersOnEveryFifthStageOnly) {
    const Handle<BreakThroughWindow> window = Open();
    window->SetSelectedStageId(5);
    Pilot::Await(window->OpenStagePage(5));
    Settle();
    ASSERT_TRUE(window->StagePage->ActiveSelf());
    EXPECT_TRUE(window->rankRoot->ActiveSelf());
    EXPECT_TRUE(window->keyBtnObj->ActiveSelf());
    ASSERT_EQ(window->rankList->ItemUsed.Count(), 2);
    const Handle<RankOverviewItem> fastest =
        window->rankList->ItemUsed[1]->GetComponent<RankOverviewItem>();
    // Milliseconds are cut down to whole seconds, not rounded: 19999 / 1000 gives 19, where
    // rounding would show 20s.
    EXPECT_EQ(fastest->timeTxt->Text(), "19s") << "19999 milliseconds";
    EXPECT_EQ(fastest->lableTxt->Text(), "Fastest");
    EXPECT_EQ(window->canFightNumTxt->Text(), "Unlimited until cleared");
    EXPECT_FALSE(window->FightBtn1->ActiveSelf()) << "no sweep before a pass";

    // Stage 1 is passed and not a multiple of five, so it turns each of the checks above around:
    // no record holders, a counted number of attempts, and a sweep on offer.
    window->SetSelectedStageId(1);
    Pilot::Await(window->OpenStagePage(1));
    Settle();
    EXPECT_FALSE(window->rankRoot->ActiveSelf());
    EXPECT_FALSE(window->keyBtnObj->ActiveSelf());
    EXPECT_EQ(window->canFightNumTxt->Text(), "Attempts left: 3");
    EXPECT_TRUE(window->FightBtn1->ActiveSelf());
    EXPECT_EQ(window->encourageTxt->Text(), "Attack and defence +10%");
}

// Until its first pass a stage lists what that pass pays, with counts; once passed, what each
// win may pay, without counts, and only then may attempts be bought.
TEST_F(BreakThroughWindowTest, AStagesRewardsAreItsFirstPassUntilPassedAndThenWhatAWinMayPay) {
    const Handle<BreakThroughWindow> window = Open();
    // Collects the item id and the count's text from each cell in use, in the order shown, so the
    // comparisons below cover order as well as content.
    const auto cells = [&] {
        List<std::pair<int, std::string>> shown;
        for (const Handle<Node>& cell : window->scrollRect->ItemUsed) {
            const Handle<ItemShowView> view = cell->GetComponentInChildren<ItemShowView>();
            shown.Add({view->Controler->ConfigID(), view->vNum->Text()});
        }
        return shown;
    };
    // The grey look of the button's graphic stands for attempts that cannot be bought.
    const auto grey = [&] {
        return window->AddChallengeBtn->GetComponentInChildren<Graphic>()->Grey();
    };
    window->SetSelectedStageId(5);
    Pilot::Await(window->OpenStagePage(5));
    Settle();
    EXPECT_EQ(window->rewardLabelTxt->Text(), "First clear rewards");
    // Large counts are shortened for display, so this compares the text "12K" and not a number.
    EXPECT_EQ(cells(), (List<std::pair<int, std::string>>{{10, "18"}, {12, "12K"}, {3011, "1"}}));
    EXPECT_TRUE(grey());

    window->SetSelectedStageId(1);
    Pilot::Await(window->OpenStagePage(1));
    Settle();
    EXPECT_EQ(window->rewardLabelTxt->Text(), "Rewards");
    EXPECT_EQ(cells(), (List<std::pair<int, std::string>>{{12, ""}, {25, ""}}));
    EXPECT_FALSE(grey());
}

TEST_F(BreakThroughWindowTest, ALockedStagesPageShowsWithoutAskingAndAsNotBought) {
    const Handle<BreakThroughWindow> window = Open();
    // Stage 10 lies on the first page but above the current stage 5, so it can be picked while
    // still locked. Its page is built without a request, which is why no Settle follows.
    window->SetSelectedStageId(10);
    Pilot::Await(window->OpenStagePage(10));
    EXPECT_TRUE(Sent<wire::CS_GetChallengeInfo>().IsEmpty());
    EXPECT_TRUE(window->StagePage->ActiveSelf());
    EXPECT_TRUE(window->keyCloseObj->ActiveSelf());
    EXPECT_FALSE(window->FightBtn2->ActiveSelf());
}

TEST_F(BreakThroughWindowTest, TheEnemyLeadsTheMeanOfItsSoldierRatesAndPairsWithItsPreset) {
    const Ref<ChallengeHeroDefine> row = TabtoyLoaderExtension::ToChallengeHeroDefine(5);
    // The leader's count comes from the mean of both rates: (8000 + 12000) / 2 = 10000, which is
    // the whole of 400. Its own rate of 8000 alone would give 320.
    const Ref<wire::ArmyInfoOne> enemy = BreakThroughWindow::EnemyArmy(*row);
    ASSERT_EQ(enemy->armyInfo.Count(), 2);
    // Soldier rates 8000 and 12000 of an ability of 400 soldiers.
    EXPECT_EQ(enemy->armyInfo[0]->soldNum, 400);
    EXPECT_EQ(enemy->armyInfo[1]->pos, 2);
}

TEST_F(BreakThroughWindowTest, TheSweepOffersEveryChallengeLeftButOneAtLeast) {
    const Handle<BreakThroughWindow> window = Open();
    Pilot::Await(window->OpenStagePage(1));
    Settle();
    const auto sweep = UIManager::Instance().OpenWindow<ChanlelengeWindow>(PopUp);
    sweep->Show(window->Stage(1));
    EXPECT_EQ(sweep->rightButtonText->Text(), "Sweep 3x");
    // The price grows with the number of sweeps: three at 5 each make 15.
    EXPECT_EQ(sweep->costNum->Text(), "15");
    // One attempt is left now. The button was worded for three, so SetRightBtn has to run again to
    // take up the new number.
    window->Stage(1)->FullData->fightTime = 1;
    sweep->SetRightBtn();
    EXPECT_EQ(sweep->rightButtonText->Text(), "Sweep 1x");
    Pilot::Await(sweep->Send(1));
    const List<Ref<wire::CS_QuickChallenge>> sent = Sent<wire::CS_QuickChallenge>();
    ASSERT_EQ(sent.Count(), 1);
    // A single sweep travels as time 0, so this field is not a plain count of sweeps.
    EXPECT_EQ(sent[0]->time, 0);
    EXPECT_EQ(sweep->ElemMod->ItemUsed.Count(), 1);
}

TEST_F(BreakThroughWindowTest, AFormationLeavesOutAGroupOffTheGridAndMarksACardWithTheFamilyName) {
    const Handle<BreakThroughWindow> window = Open();
    Pilot::Await(window->OpenStagePage(5));
    Settle();
    Ladder().Army = Share(wire::ArmyInfoOne{});
    // Of these four positions only 4008 lies on the grid. The others fall off it in different
    // ways, -1 below zero among them, and their groups are dropped without stopping the rest, so
    // one card remains.
    for (const int pos : {4008, 5000, 9, -1}) {
        Ladder().Army->armyInfo.Add(
            Share(wire::GroupInfo{.pos = pos, .heroId = 1003, .soldId = 101, .soldNum = 10}));
    }
    window->myArmy->Show(Ladder().Army, nullptr);
    ASSERT_EQ(window->myArmy->heroes->ItemUsed.Count(), 1);
    // Guan Yu's card is marked with his family name.
    EXPECT_EQ(window->myArmy->heroes->ItemUsed[0]
                  ->GetComponent<ArmyFormationUIOneHero>()
                  ->HeroShortName->Text(),
              "Guan");
    EXPECT_TRUE(ArmyFormationUI::OnTheGrid(4008));
    EXPECT_FALSE(ArmyFormationUI::OnTheGrid(5000));
}

TEST_F(BreakThroughWindowTest, InTestModeTheStagesComeMadeUpAndNothingIsAsked) {
    const auto window = UIManager::Instance().OpenWindow<BreakThroughWindow>();
    // Set before Show, because Show is what starts asking for the stages. That is why this test
    // opens the window by hand instead of through Open.
    window->isTest = true;
    window->Show(-1);
    Pilot::Wait(1.5F);
    EXPECT_TRUE(Sent<wire::CS_GetAllChallengeInfo>().IsEmpty());
    EXPECT_EQ(window->Stage(15)->State(), ChallengeState::Pass)
        << "the made-up current stage is 88";
    // The made-up current stage 88 lies past the end of the table, so the selection is held to the
    // last stage there is, 15.
    EXPECT_EQ(window->SelectedStageId(), 15);
    Pilot::Await(window->OpenStagePage(15));
    Pilot::Wait(0.6F);
    EXPECT_TRUE(Sent<wire::CS_GetChallengeInfo>().IsEmpty());
    EXPECT_TRUE(window->StagePage->ActiveSelf());
}

TEST_F(BreakThroughWindowTest, AHarderDifficultyOpensWithAPostThatReachesIt) {
    EXPECT_TRUE(BreackDifficultUI::CanDiffOpen(0));
    EXPECT_TRUE(BreackDifficultUI::CanDiffOpen(3)) << "the sample lord's post opens four";
    // The post is changed in place and CanDiffOpen follows it at once. Post 1 is enough for
    // difficulty 1, difficulty 2 needs post 3, and difficulty 0 stays open even at post 0.
    Manager<PlayerManager>().mPlayerData()->trueGuanzhi = 1;
    EXPECT_TRUE(BreackDifficultUI::CanDiffOpen(1));
    EXPECT_FALSE(BreackDifficultUI::CanDiffOpen(2));
    EXPECT_EQ(BreackDifficultUI::GetMiniOfficialLevelOpenDifficult(2), 3);
    Manager<PlayerManager>().mPlayerData()->trueGuanzhi = 0;
    EXPECT_FALSE(BreackDifficultUI::CanDiffOpen(1)) << "no post";
    EXPECT_TRUE(BreackDifficultUI::CanDiffOpen(0));
}

TEST_F(BreakThroughWindowTest, TheEndLightsAStarForEachStepAboveFive) {
    // The result is the index of the last lit star: the value less 6, held to the last of three.
    // So 7 gives 1, which lights two stars, and 12 gives 6, cut to 2. There is no lower bound: 5
    // gives -1 and 0 gives -6, and a negative index means that no star is lit.
    for (const auto& [star, lit] :
         List<std::pair<int, int>>{{8, 2}, {7, 1}, {6, 0}, {5, -1}, {0, -6}, {12, 2}}) {
        EXPECT_EQ(BreakGameEndWindow::LastLitStar(star, 3), lit) << star;
    }
    // The window is named here by plain text, which the compiler does not tie to the type;
    // renaming the type means changing this name too.
    EXPECT_EQ(facts::challengeEndWindow(), "BreakGameEndWindow");
}

TEST_F(BreakThroughWindowTest, AnEndsStarsAndConditionsLightUpToTheStarsWon) {
    const Handle<BreakGameEndWindow> window =
        UIManager::Instance().OpenWindow<BreakGameEndWindow>();
    ASSERT_TRUE(window);
    // A star value of 7 makes index 1 the last lit, so the first two stars and conditions count as
    // won and the third does not.
    Task<> shown = window->ShowStars(GameEndData{.IsWinner = true, .Star = 7});
    Pilot::Await(shown);
    ASSERT_EQ(window->stars.Count(), 3);
    EXPECT_FLOAT_EQ(window->stars[1]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(window->stars[2]->LocalScale().x, 0) << "two stars of three";
    EXPECT_TRUE(window->conditions[1]->starImg->node()->ActiveSelf());
    EXPECT_FALSE(window->conditions[2]->starImg->node()->ActiveSelf());
    EXPECT_EQ(window->conditions[2]->isOkTxt->Text(), "<color=red>Not reached</color>");
    EXPECT_EQ(window->conditions[0]->isOkTxt->Text(), "<color=green>Achieved</color>");
    Pilot::Wait(1);  // the rows grow into place
    EXPECT_FLOAT_EQ(Canvases::ScreenRect(window->conditions[2]->conditonTxt->node()).x,
                    Canvases::ScreenRect(window->conditions[1]->conditonTxt->node()).x)
        << "the words of a condition not met stand in line with those of one met";

    const Handle<Image> star = window->stars[2]->GetComponent<Image>();
    // The third star was left at scale 0, so its entrance can be played alone. The task is held
    // instead of awaited at once, which lets one frame in the middle be looked at before the end
    // values are checked.
    Task<> entrance = window->SymbolAnim(window->stars[2], star);
    Pilot::Step(1);
    EXPECT_GT(window->stars[2]->LocalScale().x, 1) << "it comes in large";
    Pilot::Await(entrance);
    EXPECT_FLOAT_EQ(window->stars[2]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(star->color().a, 1);
}

TEST_F(BreakThroughWindowTest, TheBackKeyOnTheEndGoesOnAsATapOnceItsTipShows) {
    const Handle<BreakGameEndWindow> window =
        UIManager::Instance().OpenWindow<BreakGameEndWindow>();
    ASSERT_TRUE(window);
    // The task is kept and not awaited here: it completes once the player goes on from the end,
    // and that is what the back key is meant to bring about below.
    const Task<> shown = window->ShowGameEnd(GameEndData{.IsWinner = true, .Star = 7});
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(window) << "before the tip the back key leaves the window as it is";
    // The same key press counts from here on, so the test waits for the tip itself and not for a
    // fixed time that a change to the entrance would upset.
    Pilot::WaitUntil([&] { return window->TapScreenTip->ActiveSelf(); }, "the tip", 30);
    window->CloseByBackKey();
    Pilot::Step(2);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(BreakThroughWindowTest, TheWayBackReopensTheWindowOnlyAfterAGrantedChallenge) {
    // No challenge was granted yet, so coming back to the scene must leave the window closed.
    Pilot::Await(Ladder().OnSceneIn(false));
    EXPECT_FALSE(UIManager::Instance().FindWindow<BreakThroughWindow>());
    // The flag alone would reopen the window. Raising the signal for a link taken at the battle's
    // end, before the scene comes in, calls that off.
    Ladder().shouldOpen = true;
    signals::battleEndLinkTaken.Raise(1);
    Pilot::Await(Ladder().OnSceneIn(false));
    EXPECT_FALSE(UIManager::Instance().FindWindow<BreakThroughWindow>()) << "a link was taken";
    // Raised again for the plain way back, this time with no link taken in between.
    Ladder().shouldOpen = true;
    Pilot::Await(Ladder().OnSceneIn(false));
    Settle();
    Pilot::Wait(0.6F);
    const Handle<BreakThroughWindow> window =
        UIManager::Instance().FindWindow<BreakThroughWindow>();
    ASSERT_TRUE(window);
    // Reopening uses the flag up; left raised, it would open the window again on the next entry to
    // the scene.
    EXPECT_FALSE(Ladder().shouldOpen);
    EXPECT_EQ(window->SelectedStageId(), 5);
}

}  // namespace
}  // namespace r47
