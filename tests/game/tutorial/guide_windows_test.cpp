/*
 * Drives the two tutorial windows that show slides. One parses its pages from the config and pages
 * through them by its arrow handlers; the other runs its pages in a task that waits for taps.
 * Frames are stepped between the calls, so that a window can open, redraw or close before it is
 * looked at.
 */
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/windows/guide_book_window.h"
#include "game/tutorial/windows/ppt_tutorial_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct GuideWindows : GameTest {
    GuideWindows() { Enter<PlayerManager>(); }
};

TEST_F(GuideWindows, TheSlidesOfAKindGoPageByPageUnderTheFirstTitle) {
    const PPTTutorialWindow::TutorialObj slides = PPTTutorialWindow::ParsePPTCofig(2);
    EXPECT_EQ(slides.Title, "The war map");
    ASSERT_EQ(slides.Pages.Count(), 2);
    EXPECT_EQ(slides.Pages[0].SubTitle, "Moving");
    EXPECT_EQ(slides.Pages[0].Items.Count(), 2);
    EXPECT_EQ(slides.Pages[1].Items.Count(), 1);
    EXPECT_TRUE(PPTTutorialWindow::ParsePPTCofig(999).Pages.IsEmpty());
}

TEST_F(GuideWindows, TheArrowsTurnThePagesAndCloseTheSlidesAtEitherEnd) {
    Jumps::Open("ShowPPTTutorial", {.texts = {"2"}});
    Pilot::Step(2);
    const Handle<PPTTutorialWindow> window = UIManager::Instance().FindWindow<PPTTutorialWindow>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->LeftArrow->ActiveSelf());
    EXPECT_TRUE(window->RightArrow->ActiveSelf());
    // Two slides, so index 1 is the last: the right arrow is hidden there, yet calling its handler
    // once more closes the window.
    window->OnClickRight();
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_FALSE(window->rightObj->ActiveSelf());
    EXPECT_FALSE(window->RightArrow->ActiveSelf());
    window->OnClickRight();
    Pilot::Step(30);
    EXPECT_FALSE(UIManager::Instance().FindWindow<PPTTutorialWindow>());
}

TEST_F(GuideWindows, TheGuideBookTypesAPageThatATapCompletesAndTheNextTapTurns) {
    const Handle<GuideBookWindow> book =
        UIManager::Instance().OpenWindow<GuideBookWindow>({.oldTop = OldTop::Keep});
    ASSERT_TRUE(book);
    book->ShowPPT(2);
    ASSERT_EQ(book->Books().Count(), 3);
    // The task is held and not awaited, since the play goes on by the taps given below and ends
    // with OnClick.
    const Task<> played = book->PlayPPT();
    Pilot::Step(2);
    EXPECT_EQ(book->pageText->Text(), "1/3");
    book->OnNext();
    Pilot::Step(2);
    EXPECT_EQ(book->pageText->Text(), "1/3");
    book->OnNext();
    Pilot::Step(2);
    EXPECT_EQ(book->pageText->Text(), "2/3");
    book->OnClick();
    Pilot::Step(40);
    EXPECT_TRUE(played.IsCompleted());
}

}  // namespace
}  // namespace r47
