/*
 * Plays the three games of the dice window, a board, a wheel and reels, through their own views
 * and checks what shows while a playback runs. The fixtures log in, open the window, switch to a
 * tab and keep its view; the tests then press its buttons, or hand a result straight to the
 * playback, and read positions and flags as the pilot lets time pass. Requests go to a sandbox
 * server, which answers from its sample data unless a test sets the session's intercept. Messages
 * count cells from 1 and the widgets from 0, so point 4 is cell 3. The waits are cut close to the
 * animations' timings and must change with them.
 */
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/activity/dice_manager.h"
#include "game/activity/windows/dice_main_window.h"
#include "game/activity/windows/dice_tigger_view.h"
#include "game/activity/windows/dice_turn_table_view.h"
#include "game/activity/windows/dice_view.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Looked up at each call rather than kept, so that after a second Enter it gives the manager then
// in place.
DiceManager& Dice() { return Manager<DiceManager>(); }

struct DiceBoard : GameTest {
    DiceBoard() { Enter<PlayerManager, ItemManager, DiceManager>(); }

    // Each call replaces `view`, and leaves it null if the window has no board view, so a test
    // that needs the board has to check it first.
    Handle<DiceMainWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<DiceMainWindow>();
        window->ShowUI();
        Pilot::Wait(0.5F);
        view = window->view_dice ? window->view_dice->GetComponent<DiceView>() : nullptr;
        return window;
    }

    // The cell that the piece stands over.
    int PieceCell() const {
        const Handle<DiceRound> board = view->roundpanel;
        // The piece is placed 100 units above the anchor of its cell, so the same offset is added
        // before comparing. A piece within 1 unit of no cell gives -1.
        const Vector2 piece = board->img_currentpos->node()->AnchoredPosition();
        for (int i = 0; i < board->tranlist.Count(); ++i) {
            if (glm::distance(board->tranlist[i]->anchorPos() + Vector2{0, 100}, piece) < 1) {
                return i;
            }
        }
        return -1;
    }

    // The cells that the piece goes over from the die's landing to the end of the playback.
    List<int> Path() {
        // The die is hidden before the roll's answer comes, so its appearance is awaited first;
        // the second wait alone would be over at once.
        Pilot::WaitUntil([this] { return view->die->node()->ActiveSelf(); }, "the die");
        Pilot::WaitUntil([this] { return !view->die->node()->ActiveSelf(); }, "the die to go");
        List<int> path;
        // canclose() turns true when the playback ends. A step takes 0.2 s and a sample 0.05 s, so
        // no cell is missed, and a cell seen several times in a row is noted once.
        while (!view->canclose()) {
            if (path.IsEmpty() || path.Last() != PieceCell()) {
                path.Add(PieceCell());
            }
            Pilot::Wait(0.05F);
        }
        // The piece may have moved during the last wait of the loop, after which the loop no
        // longer looks.
        if (path.Last() != PieceCell()) {
            path.Add(PieceCell());
        }
        return path;
    }

    // Answers the next roll with this.
    void Answer(wire::SC_Dice roll) {
        // Returning true marks the message as dealt with, so the sandbox does not roll as well;
        // other requests return false and go their usual way. A later call replaces this answer.
        Session().server->intercept = Unowned([roll](sandbox::Session& session, AnyMessage m) {
            if (!m.Is<wire::CS_Dice>()) {
                return false;
            }
            session.Push(roll);
            return true;
        });
    }

    Handle<DiceView> view;
};

TEST_F(DiceBoard, OnlyTheGamesThatRunHaveTabsAndWithNoneTheWindowCloses) {
    // The turntable's wheel is not asked for here.
    Session().server->intercept = Unowned([](sandbox::Session&, AnyMessage request) {
        return request.Is<wire::CS_DiceTurnTablePanel>();
    });
    // Only the turntable's id is set. The other ids stay 0, which means that those games do not
    // run, so their tabs must be hidden.
    Push(wire::SC_DiceTurnRollActInfo{.turnActId = 4});
    Handle<DiceMainWindow> window = Open();
    EXPECT_FALSE(window->toggle_dice->node()->ActiveSelf());
    EXPECT_TRUE(window->toggle_diceTurnTable->node()->ActiveSelf());
    EXPECT_FALSE(window->toggle_diceTigger->node()->ActiveSelf());
    window->FinishWindow();
    // Puts the manager back to the state before the server has named the running games. The window
    // must cope with null here and still close when asked.
    Dice().Data_DiceTurnInfo = nullptr;
    window = Open();
    EXPECT_FALSE(window->toggle_dice->node()->ActiveSelf()) << "nothing said yet: nothing on";
    window->OnClose();
    Settle();
    // A closed window may be gone or merely hidden, so the handle is tested before its node.
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy());
}

TEST_F(DiceBoard, ARollWalksCellByCellAndTheWindowWaitsForIt) {
    const Handle<DiceMainWindow> window = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text_round->Text(), "Lap 1");
    ASSERT_EQ(PieceCell(), 3) << "the sample piece is on point 4";
    // The sample's list of taken points is {2}, which is index 1 of the cells; a taken cell has
    // its number greyed.
    EXPECT_EQ(view->roundpanel->tranlist[1]->text_num->color(),
              Color::FromBytes(150, 150, 150, 255))
        << "point 2 was taken";
    view->OnClick_Normal();
    // The die shows for 2 s; then, after a pause of 0.2 s, the piece steps every 0.2 s: the
    // sample's first roll is a 3.
    Pilot::WaitUntil([this] { return view->die->node()->ActiveSelf(); }, "the die");
    // Stops just short of the die's two seconds, to catch a die that goes too early.
    Pilot::Wait(1.9F);
    EXPECT_TRUE(view->die->node()->ActiveSelf());
    Pilot::WaitUntil([this] { return !view->die->node()->ActiveSelf(); }, "the die to go");
    // The looks fall midway between steps: 0.1 s after the die goes is still within the pause, so
    // the piece is on cell 3, and 0.3, 0.5 and 0.7 s find it on 4, 5 and 6.
    for (const auto& [seconds, cell] :
         List<std::pair<float, int>>{{0.1F, 3}, {0.2F, 4}, {0.2F, 5}, {0.2F, 6}}) {
        Pilot::Wait(seconds);
        EXPECT_EQ(PieceCell(), cell);
    }
    // The piece has reached its last cell but the playback is not over yet, so both closing and a
    // further roll must still be refused.
    ASSERT_FALSE(view->canclose());
    window->OnClose();
    Pilot::Expect("\"Finish what you are doing on this page first.\"");
    view->OnClick_Gold();
    Settle();
    EXPECT_EQ(Sent<wire::CS_Dice>().Count(), 1) << "a roll during a roll";
    Pilot::WaitUntil([this] { return view->canclose(); }, "the walk");
    EXPECT_EQ(PieceCell(), 6);
    // The flag belongs to the item manager and not to the window, so it has to be on again once
    // the playback is over.
    EXPECT_TRUE(Manager<ItemManager>().showItemTips);
    window->OnClose();
    Settle();
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy());
}

TEST_F(DiceBoard, AWalkThatPassesTheEndStopsOnTheFirstCell) {
    Open();
    DiceRound& board = *view->roundpanel;
    // From cell 17 six steps would go past the last cell, 19. The piece does not carry the rest
    // into the next lap: it stops on cell 0.
    board.SetPos(17);
    board.Play_Run(6, false);
    Pilot::Wait(2);
    EXPECT_EQ(board.currentPos, 0);
    EXPECT_EQ(PieceCell(), 0);
}

TEST_F(DiceBoard, ALuckyCellMovesOnOnlyBackwardsAndASentPieceGoesEitherWay) {
    Open();
    // With type 1 the piece walks to a second point behind it, but is put straight on one ahead.
    // With type 2 it walks both ways. With type 0 it is put straight on the second point, even one
    // behind.
    for (const auto& [type, second, moved] : List<std::tuple<int, int, bool>>{
             {1, 12, false}, {1, 2, true}, {2, 15, true}, {2, 1, true}, {0, 3, false}}) {
        // From point 4 a roll of 3 walks to point 7; the server then says `second`.
        Dice().Data_DicePanel->point = 4;
        // The case before left the piece elsewhere; Init sets it back on cell 3 from the panel's
        // point.
        view->Init();
        Answer({.result = 1,
                .secondMove = Share(wire::DiceMoveData{.round = 1, .point = second}),
                .rollPoint = 3,
                .type = type,
                .diceType = 36});
        view->OnClick_Normal();
        List<int> expected = {3, 4, 5, 6};
        const int target = second - 1;
        if (moved) {
            // The cell is added after each step, so 6 is not repeated and the target is included.
            // For a second point of 2 the target is cell 1 and the whole path is 3, 4, 5, 6, 5, 4,
            // 3, 2, 1.
            for (int cell = 6; cell != target;) {
                cell += target > 6 ? 1 : -1;
                expected.Add(cell);
            }
        } else {
            expected.Add(target);
        }
        // Path() returns only when the playback has ended, so the next case can set the panel and
        // roll at once.
        EXPECT_EQ(Path(), expected) << type << "/" << second;
    }
}

TEST_F(DiceBoard, CellsAndPiecesThatTheBoardLacksAreLeftAlone) {
    Open();
    // The panels below name cells and a kind that the board does not have, and errors logged about
    // them are allowed here.
    TestLog::AllowErrors();
    // Of these rewards only 3 names a cell: 0 and -4 lie before the first, and 21 would be index
    // 20, one past the last.
    Push(wire::SC_DicePanel{.actId = 301,
                            .turn = 1,
                            .round = 1,
                            .point = 99,
                            .reward = {0, 21, -4, 3},
                            .diceType = 36});
    // The same panel is also set in the manager directly, so that the Init below surely reads this
    // one.
    Dice().Data_DicePanel = Share(wire::SC_DicePanel{.actId = 301,
                                                     .turn = 1,
                                                     .round = 1,
                                                     .point = 99,
                                                     .reward = {0, 21, -4, 3},
                                                     .diceType = 36});
    view->Init();
    // Point 99 is beyond the board, and the piece ends on the last cell.
    EXPECT_EQ(PieceCell(), 19);
    EXPECT_FALSE(view->roundpanel->isRuning);
    Dice().Data_DicePanel->diceType = 7;
    // Set by hand as though a playback were under way. Init must clear it even for a kind that it
    // cannot show, or the window would go on refusing to close.
    view->roundpanel->isRuning = true;
    view->Init();
    EXPECT_FALSE(view->roundpanel->isRuning) << "a board of the wrong kind is not stuck";
}

// The game of a tab of the dice window: its view's playing, closing and requests.
struct DiceGame {
    const char* name;
    // Tab and view are pointers to members, not handles, so that they can be applied to whichever
    // window an opening returns.
    Handle<Toggle> DiceMainWindow::* tab;
    Handle<Node> DiceMainWindow::* view;
    void (*play)(const Handle<Node>& view);
    // False while the game's playback runs.
    bool (*canClose)(const Handle<Node>& view);
    // Counts the game's requests since the session began, so a test compares it with an earlier
    // count.
    int (*sent)();
};

// View and Request cannot be deduced from the arguments and have to be named by the caller. The
// lambdas capture nothing, which is what lets them become the plain function pointers of DiceGame.
template <class View, class Request>
DiceGame GameOf(const char* name, Handle<Toggle> DiceMainWindow::* tab,
                Handle<Node> DiceMainWindow::* view, void (*play)(const Handle<Node>&)) {
    return {name,
            tab,
            view,
            play,
            [](const Handle<Node>& node) { return node->GetComponent<View>()->canclose(); },
            [] { return static_cast<int>(GameTest::Sent<Request>().Count()); }};
}

TEST_F(DiceBoard, AGameLeftByTheBackKeyDuringItsPlaybackPlaysAgainWhenItsWindowComesBack) {
    const DiceGame games[] = {
        GameOf<DiceView, wire::CS_Dice>(
            "board", &DiceMainWindow::toggle_dice, &DiceMainWindow::view_dice,
            [](const Handle<Node>& view) { view->GetComponent<DiceView>()->OnClick_Normal(); }),
        GameOf<DiceTurnTableView, wire::CS_DiceTurnTable>(
            "wheel", &DiceMainWindow::toggle_diceTurnTable, &DiceMainWindow::view_diceTurntable,
            [](const Handle<Node>& view) {
                view->GetComponent<DiceTurnTableView>()->OnClick_Ten();
            }),
        GameOf<DiceTiggerView, wire::CS_DiceTigger>(
            "reels", &DiceMainWindow::toggle_diceTigger, &DiceMainWindow::view_diceTiger,
            [](const Handle<Node>& view) {
                view->GetComponent<DiceTiggerView>()->OnClick_Normal();
            }),
    };
    for (const DiceGame& game : games) {
        // The game's view, on its tab of the window opened again.
        const auto show = [&] {
            // The dereference binds before the member pointer, so `*window.*game.tab` is the
            // toggle's handle; the outer brackets are needed for the arrow.
            const Handle<DiceMainWindow> window = Open();
            (*window.*game.tab)->SetOn(true);
            Pilot::Wait(0.5F);
            return std::pair{window, *window.*game.view};
        };
        const auto [window, view] = show();
        game.play(view);
        Settle();
        Pilot::Wait(1);
        // Asserted because the back key has to come in the middle of a playback; a game already at
        // rest would make the checks below prove nothing.
        ASSERT_FALSE(game.canClose(view)) << game.name;
        // The back key closes the window even during a playback, when OnClose refuses. The
        // playback is then cut short, and must still leave the tips switched on.
        static_cast<WindowBase&>(*window).CloseByBackKey();
        Pilot::Wait(0.5F);
        EXPECT_FALSE(window->node()->ActiveInHierarchy()) << game.name;
        EXPECT_TRUE(Manager<ItemManager>().showItemTips) << game.name;

        const int sent = game.sent();
        // The result is dropped and the first handles are used on: the back key hides the window,
        // and opening it again brings the same view back. A playing flag left over from the cut
        // playback would show in it here.
        show();
        EXPECT_TRUE(game.canClose(view)) << game.name << ": still again";
        game.play(view);
        Settle();
        EXPECT_EQ(game.sent(), sent + 1) << game.name;
        // Longer than the longest playback, which is the wheel's ten spins at 1.5 s and a pause of
        // 0.5 s each, 20 s in all.
        Pilot::Wait(30);
        EXPECT_TRUE(game.canClose(view)) << game.name;
        window->OnClose();
        Settle();
    }
}

struct DiceWheel : DiceBoard {
    // The base has logged in by the time this runs. A constructor cannot use the fatal assertions,
    // so a test checks the view for itself.
    DiceWheel() {
        const Handle<DiceMainWindow> window = Open();
        window->toggle_diceTurnTable->SetOn(true);
        Pilot::Wait(0.5F);
        wheel = window->view_diceTurntable->GetComponent<DiceTurnTableView>();
    }

    Handle<DiceTurnTableView> wheel;
};

TEST_F(DiceWheel, APrizeWonIsFoundOnTheWheelByKindItemAndCount) {
    ASSERT_TRUE(wheel);
    const Ref<wire::SC_DiceTurnTablePanel> panel = Dice().Data_DiceTurnTablePanel;
    const auto won = [](int type, int itemId, int itemNum) {
        return Share(wire::DiceTurnTablePanelData{
            .type = type,
            .reward = Share(wire::DiceTurnTableReward{.itemId = itemId, .itemNum = itemNum})});
    };
    // Taken from index 3 of the panel, so the first prize below has to be found there. The second
    // differs in kind and the third in count alone; both are left out of the result.
    const Ref<wire::DiceTurnTableReward> third = panel->reward[3]->reward;
    EXPECT_EQ(
        wheel->RewardIn({.reward = {won(1, third->itemId, third->itemNum),
                                    won(2, third->itemId, third->itemNum),
                                    won(1, third->itemId, third->itemNum + 1), panel->reward[0]}}),
        (List<int>{3, 0}));
}

TEST_F(DiceWheel, DoublePrizesDoubleTheCostAndTheCountsAndCannotChangeDuringASpin) {
    wheel->toggle_double->SetOn(true);
    // Ten spins at double the price.
    EXPECT_EQ(wheel->text_ten->Text(), "x20");
    const Ref<wire::DiceTurnTableReward> first = Dice().Data_DiceTurnTablePanel->reward[0]->reward;
    EXPECT_EQ(wheel->round->itemlist[0]->text_num->Text(), ToString(2 * first->itemNum));
    // The sample lord holds 90 dice points; a spin takes 10, doubled 20.
    Dice().DiceItemDic[DiceItemType::TURNNORMAL]->need = 46;
    // Doubled, a need of 46 asks for 92 of the 90 points held, so the spin is refused before
    // anything is sent.
    wheel->OnClick_One();
    Pilot::Expect("\"You have none to use.\"");
    EXPECT_TRUE(Sent<wire::CS_DiceTurnTable>().IsEmpty());
    // Doubled, 45 makes exactly the 90 points held, and an equal amount is enough.
    Dice().DiceItemDic[DiceItemType::TURNNORMAL]->need = 45;
    wheel->OnClick_One();
    Settle();
    ASSERT_EQ(Sent<wire::CS_DiceTurnTable>().Count(), 1);
    EXPECT_TRUE(Sent<wire::CS_DiceTurnTable>().Last()->double_);
    EXPECT_FALSE(wheel->canclose());
    // The request has gone out as a double one, so the toggle must keep saying so until the spin
    // is over.
    wheel->toggle_double->SetOn(false);
    EXPECT_TRUE(wheel->toggle_double->IsOn()) << "snapped back";
    wheel->OnClick_Ten();
    Pilot::Expect("\"Finish what you are doing on this page first.\"");
}

TEST_F(DiceWheel, OneSpinTurnsForFourSecondsAndTenForOneAndAHalfEach) {
    DiceTurnTableRound& round = *wheel->round;
    // A lone spin turns for 4 s and each of several for 1.5 s, with half a second after each. The
    // repeated 2 checks that a spin to the place where the wheel already stands still takes its
    // full turn.
    for (const auto& [targets, seconds] :
         List<std::pair<List<int>, float>>{{{5}, 4 + 0.5F}, {{2, 2, 7}, 3 * (1.5F + 0.5F)}}) {
        List<int> stops;
        round.Play_Run(targets, Unowned([&stops](int stop) { stops.Add(stop); }));
        // Looks 0.1 s before the last turn ends: at 3.9 s of the single spin with no stop told,
        // and at 5.4 s of the three with two told. The next look comes 0.2 s after the final
        // pause.
        Pilot::Wait(seconds - 0.6F);
        EXPECT_TRUE(round.isRuning);
        EXPECT_LT(stops.Count(), targets.Count());
        Pilot::Wait(0.8F);
        EXPECT_FALSE(round.isRuning);
        EXPECT_EQ(stops, targets);
        // The eight places are 45 degrees apart, so stop 5 rests at 225 and stop 7 at 315.
        EXPECT_NEAR(round.rotaParent->LocalEulerAngles().z, 45.0F * targets.Last(), 0.05F);
    }
}

struct DiceReels : DiceBoard {
    // Runs after the base has logged in, and leaves the board's `view` set as well.
    DiceReels() {
        const Handle<DiceMainWindow> window = Open();
        window->toggle_diceTigger->SetOn(true);
        Pilot::Wait(0.5F);
        reels = window->view_diceTiger->GetComponent<DiceTiggerView>();
    }

    Handle<DiceTiggerView> reels;
};

TEST_F(DiceReels, AReelSpeedsUpRunsAndSlowsDownOverTwentySixSteps) {
    // The figures are seconds for each step and not speeds, so a larger one is slower. The total
    // fits ramps of 0.5, 0.4, 0.3 and 0.2 at both ends, 1.4 s each, around eighteen steps of 0.1
    // s.
    const List<float> steps = DiceTiggerCloumnItem::SpeedProfile();
    ASSERT_EQ(steps.Count(), 26);
    EXPECT_FLOAT_EQ(steps[0], 0.5F);
    EXPECT_FLOAT_EQ(steps[3], 0.2F);
    EXPECT_FLOAT_EQ(steps[4], 0.1F);
    EXPECT_FLOAT_EQ(steps[12], 0.1F);
    EXPECT_FLOAT_EQ(steps[22], 0.2F);
    EXPECT_FLOAT_EQ(steps[25], 0.5F);
    float total = 0;
    for (const float step : steps) {
        total += step;
    }
    EXPECT_NEAR(total, 4.6F, 0.001F);
}

TEST_F(DiceReels, ANormalPullTurnsTheMiddleReelsAndEachStopsOnItsRowAtTheMiddle) {
    ASSERT_TRUE(reels);
    const Handle<DiceTigerRound> round = reels->roundPanel;
    reels->OnClick_Normal();
    Settle();
    EXPECT_TRUE(round->isRuning);
    // A normal pull leaves the two outer reels out, and they are shown as disabled.
    EXPECT_TRUE(round->itemlist[0]->obj_disable->ActiveSelf());
    EXPECT_TRUE(round->itemlist[4]->obj_disable->ActiveSelf());
    EXPECT_FALSE(Manager<ItemManager>().showItemTips);
    // The last of the three reels starts 0.4 s after the first and turns for about 4.6 s.
    Pilot::Wait(4.8F);
    EXPECT_TRUE(round->isRuning);
    Pilot::WaitUntil([&] { return !round->isRuning; }, "the reels");
    EXPECT_TRUE(Manager<ItemManager>().showItemTips);
    for (int reel = 1; reel <= 3; ++reel) {
        const DiceTiggerCloumnItem& column = *round->itemlist[reel];
        // Counted so that a reel that stopped between two rows fails; the check inside the loop
        // alone would pass when no cell is at height 0.
        int atMiddle = 0;
        for (const DiceTiggerCloumnItem::ItemInfo& cell : column.itemlist) {
            if (std::abs(cell.img_bg->node()->AnchoredPosition().y) < 0.01F) {
                ++atMiddle;
                EXPECT_EQ(cell.currentDefine, column._select) << reel;
            }
        }
        EXPECT_EQ(atMiddle, 1) << reel;
    }
}

// The prizes of a pull come as item tips, each times the pull's multiplier, an unexpected one too.
TEST_F(DiceReels, TheTipsOfAPullAreItsPrizesTimesItsMultiplier) {
    // Reads the tips on the screen in the order of the hierarchy. The counts are trimmed since
    // only the number matters.
    const auto tipsShown = [] {
        List<std::string> counts;
        for (const Handle<TipsItem>& tip :
             UICanvasRoot::Instance()->tipsItemMsg->node()->GetComponentsInChildren<TipsItem>()) {
            counts.Add(Trim(tip->num->Text()));
        }
        return counts;
    };
    for (const auto& [per, counts] : List<std::pair<int, List<std::string>>>{
             {1, {"10", "20", "50"}}, {3, {"30", "60", "150"}}, {7, {"70", "140", "350"}}}) {
        // Seven is not a multiplier that the view expects: it logs an error, yet still multiplies
        // the prizes by it.
        if (per == 7) {
            TestLog::ExpectError("不应该出现这个倍数 7");
        }
        // Goes straight to the playback without a request, so the rows and the multiplier are the
        // test's own.
        reels->ShowResult({.result = 1, .per = per, .index = {2, 5, 10}});
        Pilot::WaitUntil([&] { return !reels->roundPanel->isRuning; }, "the reels");
        // Lets the tips appear after the reels have stopped; the 3 s at the end let them go, so
        // that the next case reads only its own.
        Pilot::Wait(0.7F);
        EXPECT_EQ(tipsShown(), counts) << "times " << per;
        Pilot::Wait(3);
    }
}

TEST_F(DiceReels, APullOfAnotherCountOfRowsTurnsNothing) {
    TestLog::ExpectError("返回中奖道具列表数量不对");
    // A normal pull turns three reels and this answer has two rows. It must be turned down before
    // the running flag is set or the tips are held back, as no playback would follow to undo
    // either.
    reels->ShowResult({.result = 1, .per = 2, .index = {1, 2}});
    EXPECT_FALSE(reels->roundPanel->isRuning);
    EXPECT_TRUE(Manager<ItemManager>().showItemTips);
}

// The stand-in's board is each lord's own: the sample lord's piece on its fourth cell with a cell
// taken, a new lord's at the start with none.
TEST_F(DiceBoard, TheServerSetsANewLordsPieceAtTheStartWithNoCellTaken) {
    // Asks the server each time and reads what the manager then holds. A missing panel gives a
    // round and point of 0, which neither expected value has, so it fails the comparison.
    const auto piece = [] {
        EXPECT_TRUE(Pilot::Await(Dice().Send_CS_DicePanel()));
        const Ref<wire::SC_DicePanel> panel = Dice().Data_DicePanel;
        return std::tuple(panel ? panel->round : 0, panel ? panel->point : 0,
                          panel ? panel->reward : List<int>());
    };
    EXPECT_EQ(piece(), std::tuple(1, 4, List<int>{2}));
    Enter<PlayerManager, ItemManager, DiceManager>("new lord");
    EXPECT_EQ(piece(), std::tuple(1, 1, List<int>{}));
}

}  // namespace
}  // namespace r47
