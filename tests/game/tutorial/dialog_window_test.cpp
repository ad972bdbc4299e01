/*
 * Plays dialogues in the real window and checks what is shown and how each one ends. Play starts a
 * coroutine that asks for a dialogue, steps a frame and finds the window; the other helpers work
 * on that window, so Play has to come first. Tests then tap, wait or interfere, and read the
 * window together with the Outcome that the coroutine fills in. An answer of -1 means that the
 * dialogue ended without a choice, be it by running out of lines, by being cancelled or by being
 * replaced. The last tests start from a server message and look at the reply instead.
 */
#include "game/tutorial/windows/dialog_window.h"

#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/windows/dialog_parts.h"
#include "net/wire/tutorial.h"
#include "tests/support/game/game_test.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

// What became of a dialogue that a feature asked for.
struct Outcome {
    // Empty until the dialogue has ended; -1 then stands for no choice, and 0 or more is the index
    // of the answer chosen.
    std::optional<int> answer;
    bool ended = false;
    bool failed = false;
};

// The outcome is passed as a shared reference by value, so the coroutine keeps it alive even after
// the fixture has moved on to another. Errors are turned into a flag here, which lets a test check
// a failure without the task rethrowing it.
Task<> Ask(int dialogId, float autoCloseTime, Ref<Outcome> outcome) {
    try {
        outcome->answer = co_await UIUtils::ShowDialog(dialogId, autoCloseTime);
        outcome->ended = true;
    } catch (const Error&) {
        outcome->failed = true;
    }
}

struct DialogWindows : GameTest {
    DialogWindows() { Enter<PlayerManager, ItemManager, DialogManager>(); }

    // Starts a dialogue as the other features do; what comes of it lands in `outcome`.
    void Play(int dialogId, float autoCloseTime = 0) {
        // A fresh Outcome for each dialogue: an earlier one that is still finishing writes to its
        // own and cannot mark the new one as ended.
        outcome = Share(Outcome{});
        run = Ask(dialogId, autoCloseTime, outcome);
        // The window is looked up only after a frame has passed, so that the request has had its
        // chance to open it.
        Pilot::Step(1);
        window = UIManager::Instance().FindWindow<DialogWindow>();
        ASSERT_TRUE(window);
    }

    std::string Shown() const { return window->Typer->WordText->Text(); }
    // Whether the line that begins so is shown, whole or as far as it is typed.
    bool IsOn(std::string_view line) const {
        // Compares both ways because the text may be shorter or longer than the line given: "The
        // ye" and "The year is 184. The Yellow" both count for "The year is 184.". Empty text is
        // ruled out first, since every line starts with an empty string.
        const std::string shown = Shown();
        return !shown.empty() && (line.starts_with(shown) || shown.starts_with(line));
    }
    // Taps until the line is typed out, and once more to go on.
    void Next() {
        // The first tap only completes a line still being typed. The frame in between lets the
        // typer react, so that the second tap is taken as the wish to go on.
        window->OnClickNext();
        Pilot::Step(1);
        window->OnClickNext();
        Pilot::Step(2);
    }
    bool IsOpen() const { return window->winStatus != WindowStatus::End; }

    Task<> run;
    Ref<Outcome> outcome = Share(Outcome{});
    Handle<DialogWindow> window;
};

TEST_F(DialogWindows, TheLinesComeInTheScriptsOrderEachOnItsSideWithItsSpeaker) {
    Play(1001);
    const std::string lord = Manager<PlayerManager>().mPlayerData()->name;
    struct Line {
        bool right;
        std::string name;  // empty: no name shown
        bool guide, player, model;
        std::string start;
    };
    // The six lines of dialogue 1001 in order. The first is narration with neither name nor
    // figure; after that, exactly one of guide, player and model is true on each line.
    const List<Line> lines{
        {false, "", false, false, false, "The year is 184."},
        {false, Localized(Texts::GuideName), true, false, false, "Welcome to Xinye, "},
        {true, lord, false, true, false, "Then let us set"},
        {false, Localized(Texts::ShadowHeroName), false, false, true, "Word has spread"},
        {false, LanguageManager::ToLanguage(74003), false, false, true, "I, Guan Yunchang."},
        {false, Localized(Texts::GuideName), true, false, false, "First raise a"},
    };
    // Each pass taps twice: once to complete the line, so that its start can be compared, and once
    // to move on after the checks.
    for (int i = 0; i < lines.Count(); ++i) {
        const Line& line = lines[i];
        window->OnClickNext();
        Pilot::Step(1);
        EXPECT_TRUE(Shown().starts_with(line.start)) << i << ": " << Shown();
        const Handle<DialogLayoutGroup> side = line.right ? window->RightGroup : window->LeftGroup;
        const Handle<DialogLayoutGroup> other = line.right ? window->LeftGroup : window->RightGroup;
        EXPECT_TRUE(side->node()->ActiveSelf()) << i;
        EXPECT_FALSE(other->node()->ActiveSelf()) << i;
        EXPECT_EQ(side->NameTxt->node()->ActiveSelf(), !line.name.empty()) << i;
        if (!line.name.empty()) {
            EXPECT_EQ(side->NameTxt->Text(), line.name) << i;
        }
        EXPECT_EQ(side->GuideRoleTrans->ActiveSelf(), line.guide) << i;
        EXPECT_EQ(side->PlayerRoleTrans->ActiveSelf(), line.player) << i;
        EXPECT_EQ(side->RenderTargetImage->node()->ActiveSelf(), line.model) << i;
        // Checked before the second tap, so on the last pass this proves that the dialogue ends
        // with that tap and not when the last line appears.
        EXPECT_FALSE(outcome->ended) << i;
        window->OnClickNext();
        Pilot::Step(2);
    }
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, -1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DialogWindows, ATapWhileTypingShowsTheWholeLineAndASecondGoesOn) {
    Play(1001);
    Pilot::Step(2);
    const std::string partial = Shown();
    const std::string whole =
        "The year is 184. The Yellow Turbans rise, and the house of Han totters.";
    // Proves that typing is still under way; without it the tap below could pass on a line that
    // was already whole.
    EXPECT_LT(partial.size(), whole.size());
    EXPECT_TRUE(whole.starts_with(partial));
    window->OnClickNext();
    Pilot::Step(2);
    EXPECT_EQ(Shown(), whole);
    // The symbol shows that the window is now waiting for a tap to go on.
    EXPECT_TRUE(window->ClickSymbol->ActiveSelf());
    window->OnClickNext();
    Pilot::Step(2);
    EXPECT_FALSE(Shown().starts_with("The year"));
}

TEST_F(DialogWindows, ATagAndTheWordItWrapsAreTypedInOneStep) {
    const Handle<Node> node = Node::Create("typer");
    const Handle<DialogTyper> typer = node->AddComponent<DialogTyper>();
    typer->WordText = node->AddComponent<Label>();
    // One second for each step, matching the Wait(1) in the loop, so each sample sees exactly one
    // more step.
    typer->TextInterval = 1;
    List<std::string> steps;
    const Task<> typing = typer->Run("a<b>cd</b>e");
    // The first sample is taken before any waiting, so Run must show "a" at once. The wrapped "cd"
    // then comes in together with its tags, which keeps a half-open tag off the screen. The fourth
    // sample repeats the third: the finished text stays.
    for (int i = 0; i < 4; ++i) {
        steps.Add(typer->WordText->Text());
        Pilot::Wait(1);
    }
    EXPECT_EQ(steps, (List<std::string>{"a", "a<b>cd</b>", "a<b>cd</b>e", "a<b>cd</b>e"}));
}

TEST_F(DialogWindows, WithAnAutoCloseTimeLinesGoOnByThemselvesButTheAnswersWaitForAChoice) {
    Play(1001, 3);
    // After 5 seconds the first line is still on although the closing time is 3, so the time is
    // not counted from the moment the line appears. Three seconds later the second line has taken
    // over.
    Pilot::Wait(5);
    EXPECT_TRUE(IsOn("The year is 184.")) << Shown();
    Pilot::Wait(3);
    EXPECT_TRUE(IsOn("Welcome to Xinye")) << Shown();
    Pilot::Wait(60);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, -1);

    Play(1002, 3);
    // Long enough for the lines to pass by themselves, as the first half showed. The dialogue is
    // nevertheless still open, because the answers are not subject to the closing time.
    Pilot::Wait(60);
    EXPECT_FALSE(outcome->ended);
    ASSERT_EQ(window->AnswerButtons().Count(), 2);
}

TEST_F(DialogWindows, AnAnswerNeedingItemsHeldIsChosenAndOneNeedingMoreShowsTheTip) {
    // The trade asks for two of item 4501. The number held is read from the save, so the
    // expectations below follow it instead of assuming one side.
    const int silk = UIUtils::GetItemNumByConfigId(4501);
    Play(1002);
    // Two lines come before the answers, so two rounds of taps bring up the buttons.
    Next();
    Next();
    const List<Handle<Node>> buttons = window->AnswerButtons();
    ASSERT_EQ(buttons.Count(), 2);
    const Handle<AnswerItemView> trade = buttons[0]->GetComponent<AnswerItemView>();
    EXPECT_EQ(trade->IsItemEnaugh(), silk >= 2);
    EXPECT_THAT(trade->ButtonText->Text(),
                testing::HasSubstr(
                    Localized(silk >= 2 ? Texts::AnswerItemsHeld : Texts::AnswerItemsLacking)));
    EXPECT_EQ(buttons[1]->GetComponent<AnswerItemView>()->ButtonText->Text(),
              Localized(Texts::MerchantRefuse));

    // Far more than any lord holds.
    trade->Answer.consumeItems = List<IntPair>{{4501, 1'000'000}};
    // The requirement was changed after the button was built, so the tap has to count the items
    // anew. It refuses, shows the tip and rewrites the button's text, and the dialogue stays open.
    trade->OnItemClick();
    Pilot::Expect("\"" + Localized(Texts::NothingToUse) + "\"");
    EXPECT_THAT(trade->ButtonText->Text(),
                testing::HasSubstr(Localized(Texts::AnswerItemsLacking)));
    Pilot::Step(2);
    EXPECT_FALSE(outcome->ended);

    // A need of zero is met by any stock, so the same button now goes through and gives its index,
    // 0, as the answer.
    trade->Answer.consumeItems = List<IntPair>{{4501, 0}};
    trade->OnItemClick();
    Pilot::Step(2);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, 0);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DialogWindows, ANewerDialogueOverridesTheOneShownWhichLeavesTheWindowOpen) {
    Play(1001);
    // Asked for directly and not through Play, which would replace the outcome and window that are
    // checked next.
    Task<std::optional<int>> newer = DialogManager::ShowDialog(1002, 0, std::nullopt);
    Pilot::Step(3);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, -1);
    // The overridden dialogue must not close the window on its way out, because the newer one is
    // already using it.
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(!newer.IsCompleted());
    window->OnClickNext();
    Pilot::Step(1);
    EXPECT_TRUE(IsOn("A merchant")) << Shown();
}

TEST_F(DialogWindows, CancellingDuringTheAnswersEndsWithNoAnswerAndClosesTheWindow) {
    Play(1002);
    Next();
    Next();
    ASSERT_EQ(window->AnswerButtons().Count(), 2);
    // Unlike being replaced, a cancelled dialogue has no successor, so here the window closes as
    // well.
    UIUtils::CancelDialog();
    Pilot::Step(2);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, -1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DialogWindows, HidingTheWindowCancelsTheDisplayAndTheNextBeginsAtOnce) {
    Play(1001);
    window->node()->SetActive(false);
    Pilot::Step(2);
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->answer, -1);
    // No display may be left behind as the current one, or the next dialogue would have something
    // stale to deal with.
    EXPECT_FALSE(window->CurrentTask());
    Play(1002);
    window->OnClickNext();
    Pilot::Step(1);
    EXPECT_TRUE(IsOn("A merchant")) << Shown();
}

TEST_F(DialogWindows, ADisplayHiddenAndOvertakenAtOnceLeavesTheNextItsLines) {
    Play(1001);
    // Kept aside because Play puts a new Outcome in the fixture.
    const Ref<Outcome> first = outcome;
    // Hidden, and the next dialogue asked for in the same frame, before the first has seen it.
    window->node()->SetActive(false);
    Play(1002);
    Pilot::Wait(1);
    EXPECT_TRUE(first->ended);
    // Being hidden counts as an ordinary end with -1; the cancellation must not reach the feature
    // that asked as an error.
    EXPECT_FALSE(first->failed);
    EXPECT_EQ(first->answer, -1);
    window->OnClickNext();
    Pilot::Step(1);
    EXPECT_TRUE(IsOn("A merchant")) << Shown();
}

TEST_F(DialogWindows, ARowThatNoTableHasFailsBeforeAnythingIsShown) {
    // Uses Ask directly, since Play insists on a window and none is expected here.
    const Ref<Outcome> tried = Share(Outcome{});
    const Task<> trying = Ask(4242, 0, tried);
    Pilot::Step(1);
    EXPECT_TRUE(tried->failed);
    const Handle<DialogWindow> shown = UIManager::Instance().FindWindow<DialogWindow>();
    // Either no window was made at all, or one exists that has already ended; both mean that
    // nothing is on screen.
    EXPECT_TRUE(!shown || shown->winStatus == WindowStatus::End);
}

TEST_F(DialogWindows, TheServersHeroDialogueTakesHero10086AndIsAnsweredWithItsId) {
    Push(wire::SC_Dialog{.dialogId = 1001, .type = 1});
    Pilot::Step(1);
    window = UIManager::Instance().FindWindow<DialogWindow>();
    ASSERT_TRUE(window);
    // Nobody taps, so the lines have to go on by themselves for the reply to be sent within this
    // time.
    Pilot::Wait(60);
    const List<Ref<wire::CS_Dialog>> sent = Sent<wire::CS_Dialog>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->answerIndex, -1);
    // The reply carries the dialogue's id in its type field: 1001, not the 1 that came in as the
    // message's type.
    EXPECT_EQ(sent[0]->type, 1001);
}

TEST_F(DialogWindows, AServersDialogueThatNoTableHasOrWhoseHeroNoneKnowsIsNotAnswered) {
    // The first message names a row that is in no table. The second names a real row, whose script
    // takes the hero's id as its argument and then fails at the lookup of 77777.
    for (const auto& [dialogue, said] :
         {std::pair{wire::SC_Dialog{.dialogId = 4242},
                    "The server sent a dialogue that no table knows: 4242"},
          std::pair{wire::SC_Dialog{.dialogId = 1003, .heroId = 77777},
                    "The server sent a dialogue that cannot be shown: Hero id not found! 77777"}}) {
        SCOPED_TRACE(said);
        TestLog::ExpectError(said);
        Push(dialogue);
        // Leaves time for a late reply or window, so that their absence below means something.
        Pilot::Wait(5);
        EXPECT_TRUE(Sent<wire::CS_Dialog>().IsEmpty());
        const Handle<DialogWindow> shown = UIManager::Instance().FindWindow<DialogWindow>();
        EXPECT_TRUE(!shown || shown->winStatus == WindowStatus::End);
    }
}

}  // namespace
}  // namespace r47
