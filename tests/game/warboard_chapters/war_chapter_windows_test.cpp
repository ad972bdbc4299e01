// The war chapters' list and a chapter's details against the sample game: two groups, the first of
// three chapters opened one by the next, the second opened by the last of the first; the lord is
// of level 12 and holds twelve rations, an attempt's cost.
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/chapters/war_chapter_info_window.h"
#include "game/warboard/chapters/war_chapter_window.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/common.h"
#include "net/wire/warboard.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// Drives the chapter list and the details window with progress records pushed as the server's,
// then reads the widgets, the manager's state and the requests that went out. A record built by
// Progress goes through Tell into the game; OpenList and OpenInfo open the two windows and let
// time pass before a test looks at them. After a push the tests call ShowData on the list
// themselves, while an open details window is expected to follow the push unaided. The later tests
// press the actions of the details window and check either the tip shown or the message sent.
Ref<wire::GodsWarJindu> Progress(int id, int left, int stars, int bought = 0) {
    return Share(wire::GodsWarJindu{
        .insId = id, .surplusNum = left, .bestScore = stars, .buyNumMax = 2, .buyNum = bought});
}

// TEST_F builds this fixture anew for each test, so the constructor enters the game with these
// managers before the first line of a test runs.
struct WarChapters : GameTest {
    WarChapters() {
        Enter<PlayerManager, ItemManager, DropManager, SoldierManager, HeroTrainManager,
              DrillGroundManager, GodsWarManager>();
    }

    // The records go out together as one message, so a test can set several chapters at once and
    // no window sees a state halfway between them.
    static void Tell(List<Ref<wire::GodsWarJindu>> records) {
        Push(wire::SC_GodsWarJindu{.data = std::move(records)});
    }

    // Opens the list by its name with string parameters, the way jump data reaches it. The window
    // is looked up afterwards rather than returned by the opening, so a list that did not open
    // comes back as an empty handle; callers assert on it first.
    static Handle<WarChapterWindow> OpenList(List<std::string> param = {}) {
        UIManager::Instance().OpenWindowByStrAndParam("WarChapterWindow", param);
        Settle();
        Pilot::Wait(0.2F);
        return UIManager::Instance().FindWindow<WarChapterWindow>();
    }

    // Opening alone names no chapter: ShowData(id) fills the window. It may be called again within
    // a test, as the lord level test does to redraw after changing the level.
    static Handle<WarChapterInfoWindow> OpenInfo(int id) {
        const auto window = UIManager::Instance().OpenWindow<WarChapterInfoWindow>();
        window->ShowData(id);
        Pilot::Wait(0.2F);
        return window;
    }
};

TEST_F(WarChapters, TheListOpensTheFirstGroupAndLocksTheSecondUntilItsChapterIsWon) {
    const auto window = OpenList();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->items.Count(), 2);
    // The items are keyed by the group's number, 1 and 2, not by a position from zero; the cells
    // inside a group are counted from zero.
    const Handle<WarChapterItem> first = window->items[1];
    const Handle<WarChapterItem> second = window->items[2];
    EXPECT_TRUE(first->isActive);
    EXPECT_TRUE(first->data.toggle->IsOn());
    EXPECT_FALSE(second->isActive);
    EXPECT_TRUE(second->data.lockObj->ActiveSelf());
    // A locked group never opens out.
    second->data.toggle->SetOn(true);
    // Switching the toggle on from code goes past any block on taps, so this checks that the group
    // itself refuses to unfold, and that the first keeps its expanded width.
    EXPECT_FALSE(second->data.expandItem->ActiveSelf());
    EXPECT_EQ(first->data.rect->SizeDelta().x, WarChapterItem::expand);

    // The first chapter is open, its followers grey and deaf; none has stars yet.
    const List<Handle<WarChapterCampItem>> cells = first->Cells();
    ASSERT_EQ(cells.Count(), 3);
    // In lockGroup, index 1 is the look of an open chapter and 2 that of a locked one. With
    // raycastTarget off, the icon takes no taps.
    EXPECT_EQ(cells[0]->data.lockGroup->index, 1);
    EXPECT_EQ(cells[1]->data.lockGroup->index, 2);
    EXPECT_FALSE(cells[1]->data.icon->raycastTarget);
    EXPECT_EQ(cells[0]->data.lvGrid->ItemUsed.Count(), 0);
    EXPECT_FALSE(cells[0]->data.scoreBg->ActiveSelf());
    EXPECT_EQ(cells[0]->data.count->Text(), "3/3");

    // The star on 10003, the last chapter of the first group, opens the second group. 10001 has 1
    // attempt left and 2 stars, so its cell shows two stars, one mark and "1/3", and its win opens
    // 10002.
    Tell({Progress(10001, 1, 2), Progress(10002, 3, 3), Progress(10003, 0, 1)});
    window->ShowData();
    EXPECT_TRUE(window->items[2]->isActive);
    const List<Handle<WarChapterCampItem>> won = window->items[1]->Cells();
    EXPECT_EQ(won[0]->data.lvGrid->ItemUsed.Count(), 2);
    EXPECT_EQ(won[0]->data.countGrid->ItemUsed.Count(), 1);
    EXPECT_EQ(won[0]->data.count->Text(), "1/3");
    EXPECT_TRUE(won[0]->data.scoreBg->ActiveSelf());
    EXPECT_EQ(won[1]->data.lockGroup->index, 1);

    // The first group is open even when none of its chapters is.
    const Ref<GodsWarDefine> opener = TabtoyLoaderExtension::ToGodsWarDefine(10001);
    // Makes 10001 wait for a chapter not won here. With no stars on 10001 and 10002 their
    // followers stay shut too, so no chapter of the first group is open.
    opener->needId = 20002;
    Tell({Progress(10001, 3, 0), Progress(10002, 3, 0), Progress(10003, 3, 0)});
    window->ShowData();
    // The row belongs to the table, not to this test. It is put back before the expectations, once
    // ShowData has read it, so the changed condition does not outlast this redraw.
    opener->needId = 0;
    EXPECT_TRUE(window->items[1]->isActive);
    EXPECT_FALSE(window->items[1]->data.lockObj->ActiveSelf());
    EXPECT_FALSE(window->items[2]->isActive);
}

// A box over the list dims it, drawn under it: the energy in the title bar follows the rations
// gained meanwhile, rather than when the box goes.
TEST_F(WarChapters, TheEnergyOfTheListUnderABoxShowsTheRationsGainedMeanwhile) {
    constexpr int Rations = 5001003;
    const auto window = OpenList();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->energyCount->Text(), "12");
    const Handle<MsgWindow> box = UIManager::Instance().OpenWindow<MsgWindow>();
    ASSERT_TRUE(box);
    // These two lines pin down the state under test: the list's node is still active in the scene,
    // yet its component is disabled, so work that runs only while it is enabled would miss the
    // grant.
    ASSERT_TRUE(window->node()->ActiveInHierarchy());
    ASSERT_FALSE(window->IsActiveAndEnabled());
    sandbox::Grant(Session(), {{Rations, 2}});
    Settle();
    // 12 held and 2 granted give 14 while the box is still open. After it closes, spending 5 gives
    // 9, which shows that the enabled list keeps following as well.
    EXPECT_EQ(window->energyCount->Text(), "14");
    box->FinishWindow();
    Settle();
    ASSERT_TRUE(window->IsActiveAndEnabled());
    ASSERT_TRUE(sandbox::Spend(Session(), {{Rations, 5}}));
    Settle();
    EXPECT_EQ(window->energyCount->Text(), "9");
}

// A star and a mark are copies of their own: the server's counts stop at the best score's three
// stars and the day's three attempts in the list and in the details, and below zero show none.
TEST_F(WarChapters, AChaptersStarsStopAtThreeAndItsMarksAtTheDaysAttempts) {
    struct Case {
        int count;
        int shown;
    };
    const auto list = OpenList();
    ASSERT_TRUE(list);
    const auto details = OpenInfo(10001);
    for (const Case& c : {Case{4, 3}, Case{1000, 3}, Case{2, 2}, Case{-1, 0}}) {
        SCOPED_TRACE(c.count);
        // The same number serves as attempts left and as best score, so one push tests both
        // limits: 4 and 1000 show three, 2 shows two, -1 shows none.
        Tell({Progress(10001, c.count, c.count)});
        list->ShowData();
        const Handle<WarChapterCampItem> cell = list->items[1]->Cells()[0];
        EXPECT_EQ(cell->data.lvGrid->ItemUsed.Count(), c.shown);
        EXPECT_EQ(cell->data.countGrid->ItemUsed.Count(), c.shown);
        // The star grid and the text for no score take turns: with at least one star the grid is
        // active, with none the text is. The grid's items are counted only while it is shown.
        EXPECT_EQ(details->scoreCount->node()->ActiveSelf(), c.shown > 0);
        EXPECT_EQ(details->scoreText->node()->ActiveSelf(), c.shown == 0);
        if (c.shown > 0) {
            EXPECT_EQ(details->scoreCount->ItemUsed.Count(), c.shown);
        }
    }
}

TEST_F(WarChapters, AChapterGivenByJumpDataIsCurrentWhenOpenAndTheNewestOpenOneOtherwise) {
    List<Handle<Node>> pointed;
    // Takes the place of the guide's hand and notes each node it is asked to point at, so the test
    // can tell both how often and where.
    facts::pointGuideHandAt.Answer(Unowned([&](Handle<Node> target) { pointed.Add(target); }));
    struct Case {
        List<std::string> param;
        int current;
        bool hand;
    };
    // One star on 10001 opens 10002, but 10003 still waits for 10002. So "10001" is taken as
    // given, while "10003", "0" and "chapter" fall back to 10002. The hand depends on a parameter
    // being given, not on its being usable.
    for (const Case& opening : List<Case>{{{}, 10002, false},
                                          {{"10001"}, 10001, true},
                                          {{"10003"}, 10002, true},
                                          {{"0"}, 10002, true},
                                          // Jump data that is no number names no chapter.
                                          {{"chapter"}, 10002, true}}) {
        // The window of the case before is closed, and the flag and the noted targets are cleared,
        // so that each case sees a fresh opening and nothing left over.
        UIManager::Instance().FinishWindow<WarChapterWindow>();
        Pilot::Wait(0.1F);
        Manager<GodsWarManager>().ShowChapterHand = false;
        pointed.Clear();
        // The list asks for the progress anew each time: the first chapter has been won.
        Tell({Progress(10001, 3, 1)});
        UIManager::Instance().OpenWindowByStrAndParam("WarChapterWindow", opening.param);
        // Read straight after the opening, without OpenList and its waits, because the flag is
        // dropped once the hand has been shown.
        EXPECT_EQ(Manager<GodsWarManager>().CurrentChapterId(), opening.current)
            << opening.param.GetOr(0, "none");
        EXPECT_EQ(Manager<GodsWarManager>().ShowChapterHand, opening.hand);
        Pilot::Wait(0.3F);
        // The hand is shown once for an opening with a chapter, on the current chapter's cell.
        EXPECT_FALSE(Manager<GodsWarManager>().ShowChapterHand);
        // An assertion rather than an expectation, since pointed[0] is read next and must exist.
        ASSERT_EQ(pointed.Count(), opening.hand ? 1 : 0) << opening.param.GetOr(0, "none");
        if (opening.hand) {
            const Handle<WarChapterCampItem> cell = pointed[0]->GetComponent<WarChapterCampItem>();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->WarDefine()->id, opening.current);
        }
    }
}

TEST_F(WarChapters, TheGuidePointsAtTheFirstOpenChapterNotYetWonAfterTheFirst) {
    const auto window = OpenList();
    ASSERT_TRUE(window);
    // Only the first chapter is open: it is the target.
    EXPECT_EQ(window->GetCurrentItem()->WarDefine()->id, 10001);
    Tell({Progress(10001, 3, 3), Progress(10002, 3, 0)});
    window->ShowData();
    window->InitData();
    // 10001 has its stars and 10002 is open with none, so the target moves on to 10002.
    EXPECT_EQ(window->GetCurrentItem()->WarDefine()->id, 10002);
    Tell({Progress(10001, 3, 3), Progress(10002, 3, 2), Progress(10003, 3, 1)});
    window->ShowData();
    // With all three chapters of the first group won, none is left to point at there, and the
    // target falls back to the first.
    EXPECT_EQ(window->GetCurrentItem()->WarDefine()->id, 10001);
    for (const Handle<WarChapterItem>& group : window->items.Values()) {
        group->data.toggle->SetOn(false);
    }
    // With every group folded there is no cell to point at, so callers of GetCurrentItem must be
    // ready for an empty handle.
    EXPECT_FALSE(window->GetCurrentItem());
}

TEST_F(WarChapters, AChapterNeverPlayedShowsItsFullAttemptsAndItsFirstWinsRewards) {
    const auto window = OpenInfo(10001);
    // The attempts left are green while there are some and red at zero; the day's total after the
    // slash stays uncoloured.
    EXPECT_EQ(window->allowTimes->Text(), "<color=#67D940FF>3</color>/3");
    EXPECT_TRUE(window->scoreText->node()->ActiveSelf());
    EXPECT_FALSE(window->scoreCount->node()->ActiveSelf());
    EXPECT_FALSE(window->quickFight->ActiveSelf());
    // Index 1 is the usable look of the fight button; the next test finds index 2 when no attempt
    // is left.
    EXPECT_EQ(window->fightGroup->index, 1);
    ASSERT_FALSE(window->Rewards.IsEmpty());
    for (const Handle<Node>& cell : window->rewardCount->ItemUsed) {
        EXPECT_EQ(cell->GetComponent<WarChapterInfoAwardItem>()->types->index, 1);
    }
    // With every attempt left there is none to buy.
    EXPECT_FALSE(window->addTimesBtn->graphic->raycastTarget);
    EXPECT_EQ(window->heroIds, (List<int>{1008, 1009}));
}

TEST_F(WarChapters, AWonChapterShowsSureThenPossibleRewardsAndOffersTheSweepWithThreeStars) {
    Tell({Progress(10001, 0, 2)});
    const auto window = OpenInfo(10001);
    EXPECT_EQ(window->allowTimes->Text(), "<color=#C3362FFF>0</color>/3");
    // Two stars are one short of the three that the sweep asks for, so it stays hidden whatever
    // the attempts.
    EXPECT_FALSE(window->quickFight->ActiveSelf());
    EXPECT_EQ(window->fightGroup->index, 2);
    EXPECT_EQ(window->scoreCount->ItemUsed.Count(), 2);
    List<int> kinds;
    for (const Handle<Node>& cell : window->rewardCount->ItemUsed) {
        kinds.Add(cell->GetComponent<WarChapterInfoAwardItem>()->types->index);
    }
    // Index 2 marks a sure reward and 4 a possible one. Looking at both ends of the row checks the
    // order without tying the test to the number of rewards.
    EXPECT_EQ(kinds.First(), 2);
    EXPECT_EQ(kinds.Last(), 4);
    // The buy button wakes once an attempt is spent and while one of the two may be bought.
    for (const auto& [left, bought, usable] : List<std::tuple<int, int, bool>>{
             {0, 0, true}, {2, 1, true}, {0, 2, false}, {3, 0, false}}) {
        // With two purchases allowed, 0 left and 0 bought may buy, and so may 2 left and 1 bought.
        // 0 left with 2 bought has used up the purchases, and 3 left has spent nothing to replace.
        Tell({Progress(10001, left, 2, bought)});
        EXPECT_EQ(window->addTimesBtn->graphic->raycastTarget, usable)
            << left << " left, " << bought << " bought";
    }

    // Three stars offer the sweep, usable while an attempt is left.
    for (const auto& [left, text, look] : List<std::tuple<int, std::string, int>>{
             {1, "<color=#67D940FF>1</color>/3", 1}, {0, "<color=#C3362FFF>0</color>/3", 2}}) {
        Tell({Progress(10001, left, 3)});
        EXPECT_TRUE(window->quickFight->ActiveSelf());
        EXPECT_EQ(window->quickFightGroup->index, look) << left;
        EXPECT_EQ(window->allowTimes->Text(), text);
    }
}

TEST_F(WarChapters, FightRefusesWithoutAttemptsOrBelowTheLevelAndOpensTheDrillGround) {
    Tell({Progress(10001, 0, 1)});
    // The lord's level 12 is enough here, so the missing attempts alone must cause the refusal.
    // The next case turns this round: three attempts, but level 4 against the 5 asked for.
    OpenInfo(10001)->Fight();
    Pilot::Expect("~\"No attempts are left today.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow<DrillGroundWindow>());

    Manager<PlayerManager>().mPlayerData()->playerLevel = 4;
    Tell({Progress(10003, 3, 0)});
    OpenInfo(10003)->Fight();
    Pilot::Expect("~\"Reach lord level 5\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow<DrillGroundWindow>());

    Manager<PlayerManager>().mPlayerData()->playerLevel = 12;
    OpenInfo(10003)->Fight();
    Pilot::Wait(0.5F);
    const auto drill = UIManager::Instance().FindWindow<DrillGroundWindow>();
    ASSERT_TRUE(drill);
    // The drill ground gets a temporary team, mirrored and without automatic saving.
    EXPECT_EQ(drill->CallData()->teamType, TeamType::Temp);
    EXPECT_TRUE(drill->CallData()->mirrorData);
    EXPECT_FALSE(drill->CallData()->autoSave);
}

TEST_F(WarChapters, TheLordLevelNeededIsGreenFromThatLevelOnAndRedBelowIt) {
    Tell({Progress(10003, 3, 0)});
    // The third chapter asks for level 5.
    for (const auto& [level, text] :
         List<std::pair<int, std::string>>{{4, "Lv.<color=#C3362FFF>5</color>"},
                                           {5, "Lv.<color=#67D940FF>5</color>"},
                                           {12, "Lv.<color=#67D940FF>5</color>"}}) {
        // The level is set before the window is filled. 5 against 5 is already green, so the bound
        // is inclusive; only 4 is red.
        Manager<PlayerManager>().mPlayerData()->playerLevel = level;
        EXPECT_EQ(OpenInfo(10003)->playerLv->Text(), text) << level;
    }
}

TEST_F(WarChapters, AnArmyWithAnEmptyGroupOrNoGroupSendsNothingAndAFullOneSendsEachGroup) {
    const auto window = OpenInfo(10001);
    const auto group = [](int heroId, int soldiers, int soldId = 101) {
        return Share(wire::GroupInfo{.heroId = heroId, .soldId = soldId, .soldNum = soldiers});
    };
    // One group without soldiers holds back the whole army, though the groups on either side of it
    // are filled. The empty list is the other refusal and has its own tip.
    for (const auto& [groups, tip] : List<std::pair<List<Ref<wire::GroupInfo>>, std::string>>{
             {{group(1003, 500), group(1004, 0), group(1005, 300)}, "needs soldiers"},
             {{}, "at least one general"}}) {
        const auto team = New<ArmyFormation>(Share(wire::ArmyInfoOne{.armyInfo = groups}));
        Pilot::Await(window->ArmySubmit(team));
        Pilot::Expect(Format("~\"{0}\"", tip));
    }
    EXPECT_TRUE(Sent<wire::CS_GodsWarJoin>().IsEmpty());

    const auto team = New<ArmyFormation>(
        Share(wire::ArmyInfoOne{.armyInfo = {group(1003, 500, 101), group(1005, 300, 201)}}));
    // Not awaited: the request is already out when the call returns, so it can be read without the
    // server's answer.
    window->ArmySubmit(team);
    const List<Ref<wire::CS_GodsWarJoin>> joins = Sent<wire::CS_GodsWarJoin>();
    ASSERT_EQ(joins.Count(), 1);
    EXPECT_EQ(joins.First()->insId, 10001);
    ASSERT_EQ(joins.First()->teams.Count(), 2);
    const auto sent = joins.First()->teams.Select([](const Ref<wire::HeroTeamInfo>& each) {
        return std::tuple(each->heroId, each->soldId, each->soldNum);
    });
    // Each group becomes one team in the same order, with its general, soldier kind and number
    // kept together: 1003 with 500 of 101, then 1005 with 300 of 201.
    EXPECT_EQ(sent, (List<std::tuple<int, int, int>>{{1003, 101, 500}, {1005, 201, 300}}));
}

// The server judges the cost: a lord without a ration is refused, told that an attempt takes the
// cost shown, and keeps his attempt; with one, he sets out and spends it.
TEST_F(WarChapters, AJoinWithoutTheRationIsRefusedWithItsReasonAndKeepsTheAttempt) {
    constexpr int Rations = 5001003;
    sandbox::Session& server = Session();
    // Spends exactly what is held, so the lord is left with none whatever the sample gives him.
    ASSERT_TRUE(sandbox::Spend(server, {{Rations, sandbox::Held(server, Rations)}}));
    // The progress is fetched first so that GetChapter has a record to read the attempts from
    // before the refused join.
    ASSERT_TRUE(Pilot::Await(Manager<GodsWarManager>().QuestChapterProgress()));
    const int attempts = Manager<GodsWarManager>().GetChapter(10001)->surplusNum;
    const auto team = New<ArmyFormation>(Share(wire::ArmyInfoOne{
        .armyInfo = {Share(wire::GroupInfo{.heroId = 1003, .soldId = 101, .soldNum = 500})}}));
    // The army has a general and 500 soldiers, so it passes the window's own checks and the
    // refusal must come from the server.
    Pilot::Await(OpenInfo(10001)->ArmySubmit(team));
    Pilot::Expect("~\"an attempt takes the cost shown\"");
    EXPECT_EQ(Manager<GodsWarManager>().GetChapter(10001)->surplusNum, attempts);

    sandbox::Grant(server, {{Rations, 1}});
    // This join goes through the manager directly. One ration is granted and one spent, so none is
    // left and the attempts drop by one.
    EXPECT_TRUE(Pilot::Await(Manager<GodsWarManager>().JoinMap(
        10001, {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500})})));
    Settle();
    EXPECT_EQ(Manager<GodsWarManager>().GetChapter(10001)->surplusNum, attempts - 1);
    EXPECT_EQ(sandbox::Held(server, Rations), 0);
}

TEST_F(WarChapters, ASecondPressOfTheSweepWhileTheFirstWaitsSendsNothing) {
    Tell({Progress(10001, 2, 3)});
    const auto window = OpenInfo(10001);
    // Three stars and two attempts allow the sweep, so the second press is stopped by the first
    // still waiting, not by the chapter's state.
    window->QuickFight();
    window->QuickFight();
    EXPECT_EQ(Sent<wire::CS_GodsWarClear>().Count(), 1);
    Pilot::Wait(0.5F);
    // Answered, the sweep may be pressed again.
    window->QuickFight();
    // Sent counts the whole test, so 2 means one request from the first pair of presses and one
    // from the press after the answer.
    EXPECT_EQ(Sent<wire::CS_GodsWarClear>().Count(), 2);
}

TEST_F(WarChapters, ABoughtAttemptSendsOnlyTheChapter) {
    Tell({Progress(10001, 0, 1)});
    const auto window = OpenInfo(10001);
    // A count of 5 still makes a single message, not five; the chapter's id is what the server is
    // told.
    Pilot::Await(window->BuyTimesWithCount(5));
    const List<Ref<wire::CS_GodsWarBuy>> buys = Sent<wire::CS_GodsWarBuy>();
    ASSERT_EQ(buys.Count(), 1);
    EXPECT_EQ(buys.First()->insId, 10001);
}

}  // namespace
}  // namespace r47
