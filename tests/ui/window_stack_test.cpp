#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ask_with_img_window.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

namespace {

struct WindowStack : StageTest {
    UIManager& windows = UIManager::Instance();
};

TEST_F(WindowStack, OrdersMasksHidesAndRestores) {
    const auto bottom = windows.OpenWindow<MessageBoxWindow>();
    const auto middle = windows.OpenWindow<CommonTabPageWindow>();
    const auto top = windows.OpenWindow<MsgWindow>(PopUp);
    int order = 0;
    for (const Handle<WindowBase>& window : List<Handle<WindowBase>>{bottom, middle, top}) {
        EXPECT_EQ(window->canvas->SortingOrder(), order += 10);
        EXPECT_EQ(window->node()->Child(0), window->maskLayer);
    }
    EXPECT_FALSE(bottom->IsActiveAndEnabled());
    EXPECT_TRUE(middle->IsActiveAndEnabled());

    middle->FinishWindow();
    EXPECT_EQ(windows.WindowCount(), 3);
    Pilot::Tap("ConfirmBtn");
    EXPECT_EQ(windows.WindowCount(), 1);
    EXPECT_TRUE(bottom->IsActiveAndEnabled());
}

// A window that hides the one below hides all that that one kept in sight, and gives it back.
TEST_F(WindowStack, AWindowThatHidesTheOneBelowHidesAllThatWasInSightUnderIt) {
    const auto bottom = windows.OpenWindow<MessageBoxWindow>();
    const auto popUp = windows.OpenWindow<AskWithImgWindow>(PopUp);
    EXPECT_TRUE(bottom->IsActiveAndEnabled());
    const auto screen = windows.OpenWindow<CommonTabPageWindow>();
    EXPECT_FALSE(popUp->IsActiveAndEnabled());
    EXPECT_FALSE(bottom->IsActiveAndEnabled());
    screen->FinishWindow();
    EXPECT_TRUE(popUp->IsActiveAndEnabled());
    EXPECT_TRUE(bottom->IsActiveAndEnabled());

    // Moved up from below, it hides all that it stood over.
    EXPECT_EQ(windows.OpenWindow<CommonTabPageWindow>(PopUp), screen);
    const auto over = windows.OpenWindow<MsgWindow>(PopUp);
    ASSERT_TRUE(bottom->IsActiveAndEnabled());
    EXPECT_EQ(windows.OpenWindow<CommonTabPageWindow>(), screen);
    EXPECT_FALSE(over->IsActiveAndEnabled());
    EXPECT_FALSE(popUp->IsActiveAndEnabled());
    EXPECT_FALSE(bottom->IsActiveAndEnabled());
    // One that takes the place of the window it closes covers what that one covered.
    windows.OpenWindow<MsgWindow>(PopUp);
    windows.OpenWindow<AskWithImgWindow>({.oldTop = OldTop::Close});
    EXPECT_EQ(windows.WindowCount(), 3);
    EXPECT_TRUE(screen->IsActiveAndEnabled());
    EXPECT_FALSE(bottom->IsActiveAndEnabled());
}

// Only a window that covers the screen takes what lies below it out of sight. A box in the middle
// that dims what is behind it leaves that drawn, or it would stand over a black screen: the window
// that it was asked to hide is hidden all the same, disabled, and comes back as a hidden one does,
// on top again or taken up from below. A box that does not dim hides what it was asked to.
TEST_F(WindowStack, ABoxThatDimsWhatIsBehindItLeavesThatDrawn) {
    const auto screen = windows.OpenWindow<CommonTabPageWindow>();
    windows.OpenWindow<AskWithImgWindow>({.loadMaskLayer = false});
    EXPECT_FALSE(screen->node()->ActiveInHierarchy());
    windows.FinishWindow<AskWithImgWindow>();
    ASSERT_TRUE(screen->IsActiveAndEnabled());

    const auto box = windows.OpenWindow<MsgWindow>();
    EXPECT_TRUE(box->TakesEveryPress());
    EXPECT_TRUE(screen->node()->ActiveInHierarchy());
    EXPECT_FALSE(screen->IsActiveAndEnabled());
    EXPECT_EQ(screen->winStatus, WindowStatus::Hide);
    windows.OpenWindow<AskWithImgWindow>(PopUp);
    EXPECT_TRUE(screen->node()->ActiveInHierarchy());
    windows.FinishWindow<AskWithImgWindow>();
    EXPECT_FALSE(screen->IsActiveAndEnabled());
    box->FinishWindow();
    EXPECT_TRUE(screen->IsActiveAndEnabled());
    EXPECT_EQ(screen->winStatus, WindowStatus::Active);
    windows.OpenWindow<MsgWindow>();
    EXPECT_EQ(windows.OpenWindow<CommonTabPageWindow>(PopUp), screen);
    EXPECT_TRUE(screen->IsActiveAndEnabled());
    windows.FinishWindow<CommonTabPageWindow>();
    windows.FinishAllWindow();

    // Dimmed under a box and then hidden by a screen, it is drawn again under the box once the
    // screen has gone; emptied from the stack, it opens again enabled.
    const auto under = windows.OpenWindow<MessageBoxWindow>();
    windows.OpenWindow<AskWithImgWindow>();
    windows.OpenWindow<CommonTabPageWindow>();
    EXPECT_FALSE(under->node()->ActiveInHierarchy());
    windows.FinishWindow<CommonTabPageWindow>();
    EXPECT_TRUE(under->node()->ActiveInHierarchy());
    EXPECT_FALSE(under->IsActiveAndEnabled());
    windows.FinishAllWindow();
    EXPECT_TRUE(windows.OpenWindow<MessageBoxWindow>()->IsActiveAndEnabled());
    windows.FinishAllWindow();

    // Nor does a box that takes the place of a screen it closes hide what that screen covered.
    windows.OpenWindow<CommonTabPageWindow>();
    const auto bottom = windows.OpenWindow<MessageBoxWindow>({.oldTop = OldTop::Close});
    windows.OpenWindow<CommonTabPageWindow>();
    ASSERT_FALSE(bottom->IsActiveAndEnabled());
    windows.OpenWindow<MsgWindow>({.oldTop = OldTop::Close});
    EXPECT_EQ(windows.WindowCount(), 2);
    EXPECT_TRUE(bottom->IsActiveAndEnabled());
}

// A window that a box dimmed, drawn under it all along, is only enabled again as the box goes: its
// parts stay as they were, and what it draws is not batched anew.
TEST_F(WindowStack, AWindowDimmedUnderABoxDrawsOnAsItWasWhenTheBoxGoes) {
    const auto screen = windows.OpenWindow<CommonTabPageWindow>();
    Pilot::Step();
    Canvases::Prepare();
    const auto box = windows.OpenWindow<MsgWindow>();
    Pilot::Step();
    Canvases::Prepare();
    ASSERT_TRUE(screen->node()->ActiveInHierarchy());
    ASSERT_FALSE(screen->IsActiveAndEnabled());
    const int batched = Canvases::Stats().canvasesBatched;
    box->FinishWindow();
    Pilot::Step();
    Canvases::Prepare();
    EXPECT_TRUE(screen->IsActiveAndEnabled());
    EXPECT_EQ(screen->winStatus, WindowStatus::Active);
    EXPECT_EQ(Canvases::Stats().canvasesBatched, batched);
}

// What a window keeps its looks current with is heard while a box dims it, drawn under the box,
// and while a screen over that box hides it; enabled again, the window begins anew, and hidden by a
// screen or gone from the stack it hears nothing.
TEST_F(WindowStack, AWindowDimmedUnderABoxHearsWhatKeepsItCurrent) {
    Event<> news;
    int heard = 0;
    const auto screen = windows.OpenWindow<CommonTabPageWindow>();
    const auto listen = [&] { news.Add(screen->WhileShown(), [&] { ++heard; }); };
    const auto told = [&] {
        news.Invoke();
        return std::exchange(heard, 0);
    };
    listen();
    const auto box = windows.OpenWindow<MsgWindow>();
    ASSERT_FALSE(screen->IsActiveAndEnabled());
    EXPECT_EQ(told(), 1) << "dimmed";
    windows.OpenWindow<MaskWindow>();
    ASSERT_FALSE(screen->node()->ActiveInHierarchy());
    EXPECT_EQ(told(), 1) << "out of sight over the box";
    windows.FinishWindow<MaskWindow>();
    box->FinishWindow();
    ASSERT_TRUE(screen->IsActiveAndEnabled());
    EXPECT_EQ(told(), 0) << "enabled anew";

    listen();
    windows.OpenWindow<AskWithImgWindow>({.loadMaskLayer = false});
    ASSERT_FALSE(screen->node()->ActiveInHierarchy());
    EXPECT_EQ(told(), 0) << "hidden";
    windows.FinishWindow<AskWithImgWindow>();
    listen();
    windows.OpenWindow<MsgWindow>();
    windows.FinishAllWindow();
    EXPECT_EQ(told(), 0) << "gone from the stack";
}

// A window that covers the screen and takes the place of a box that dims hides what the box was
// asked to hide, and what the box kept drawn is drawn again once the screen goes back to the box.
TEST_F(WindowStack, AScreenThatTakesThePlaceOfADimmingBoxHidesWhatTheBoxDimmed) {
    const auto screen = windows.OpenWindow<CommonTabPageWindow>();
    windows.OpenWindow<MsgWindow>();
    ASSERT_TRUE(screen->node()->ActiveInHierarchy());
    const auto cover = windows.OpenWindow<MaskWindow>({.oldTop = OldTop::Close});
    EXPECT_EQ(windows.WindowCount(), 2);
    EXPECT_FALSE(screen->node()->ActiveInHierarchy());
    EXPECT_FALSE(screen->IsActiveAndEnabled());
    cover->FinishWindow();
    EXPECT_TRUE(screen->IsActiveAndEnabled());
}

// A box that comes back from hiding opens again with its bounce; one that a box above only dimmed,
// and that stood in sight all along, does not jump when that box goes.
TEST_F(WindowStack, ABoxBouncesWhenItComesBackFromHidingButNotFromUnderABoxThatDimmedIt) {
    const auto box = windows.OpenWindow<MessageBoxWindow>();
    Pilot::Wait(1);
    const auto largest = [&] {
        float scale = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Pilot::Step();
            scale = std::max(scale, box->mainRoot->LocalScale().x);
        }
        return scale;
    };
    windows.OpenWindow<MsgWindow>();
    ASSERT_TRUE(box->node()->ActiveInHierarchy());
    Pilot::Wait(1);
    windows.FinishWindow<MsgWindow>();
    ASSERT_TRUE(box->IsActiveAndEnabled());
    EXPECT_EQ(largest(), 1);

    windows.OpenWindow<CommonTabPageWindow>();
    ASSERT_FALSE(box->node()->ActiveInHierarchy());
    windows.FinishWindow<CommonTabPageWindow>();
    ASSERT_TRUE(box->IsActiveAndEnabled());
    EXPECT_GT(largest(), 1.05F);

    // Dimmed, and then out of sight under a screen that takes the place of the box above, it comes
    // back as from hiding.
    windows.OpenWindow<MsgWindow>();
    windows.OpenWindow<CommonTabPageWindow>({.oldTop = OldTop::Close});
    ASSERT_FALSE(box->node()->ActiveInHierarchy());
    Pilot::Wait(1);
    windows.FinishWindow<CommonTabPageWindow>();
    ASSERT_TRUE(box->IsActiveAndEnabled());
    EXPECT_GT(largest(), 1.05F);
}

// A window closed while another stands over it waits on the stack until it comes to the top, out
// of sight and hiding nothing: what it covered comes back under the one above, and a window that
// opens over them all shows no closed window behind it.
TEST_F(WindowStack, AWindowClosedUnderAnotherLeavesSightAtOnceAndHidesNothing) {
    const auto bottom = windows.OpenWindow<MaskWindow>();
    const auto closed = windows.OpenWindow<CommonTabPageWindow>();
    const auto popUp = windows.OpenWindow<MsgWindow>(PopUp);
    ASSERT_FALSE(bottom->IsActiveAndEnabled());
    ASSERT_TRUE(closed->IsActiveAndEnabled());
    closed->FinishWindow();
    EXPECT_EQ(windows.WindowCount(), 3);
    EXPECT_FALSE(closed->IsActiveAndEnabled());
    EXPECT_TRUE(bottom->IsActiveAndEnabled());
    EXPECT_TRUE(popUp->IsActiveAndEnabled());

    EXPECT_EQ(windows.OpenWindow<MaskWindow>(), bottom);
    EXPECT_FALSE(popUp->IsActiveAndEnabled());
    EXPECT_FALSE(closed->IsActiveAndEnabled());
    bottom->FinishWindow();
    EXPECT_TRUE(popUp->IsActiveAndEnabled());
    EXPECT_FALSE(closed->IsActiveAndEnabled());
    popUp->FinishWindow();
    EXPECT_EQ(windows.WindowCount(), 0);
}

// Opened again by its name before it came to the top, a window closed under another is taken back
// to the top and shown.
TEST_F(WindowStack, AWindowClosedUnderAnotherAndOpenedAgainComesBackOnTop) {
    const auto closed = windows.OpenWindow<CommonTabPageWindow>();
    const auto popUp = windows.OpenWindow<MsgWindow>(PopUp);
    closed->FinishWindow();
    EXPECT_EQ(windows.OpenWindow<CommonTabPageWindow>(), closed);
    EXPECT_EQ(windows.ReturnPeekWin(), closed);
    EXPECT_TRUE(closed->IsActiveAndEnabled());
    EXPECT_FALSE(popUp->IsActiveAndEnabled());
    EXPECT_EQ(windows.WindowCount(), 2);
}

// A finger on its way to a window that goes by itself, with no tap or key of the player's, meets
// nothing where the window stood for a moment, as the player aimed at the window; a press that
// comes once the player can have seen it go, or after a window the player's own tap or back key
// closed, is heard.
TEST_F(WindowStack, APressJustAfterAWindowWentByItselfReachesNothingBeneathIt) {
    int clicks = 0;
    const auto button = Build(R"(<Button size="300 120" text="Muster"/>)");
    button->GetComponent<Button>()->onClick.Add(Unowned([&] { ++clicks; }));
    const Vector2 middle = Canvases::ScreenRect(button).Center();
    // A press of a person's length.
    const auto press = [&] {
        RawInput::MouseDown(middle);
        Pilot::Step();
        Pilot::Wait(0.2F);
        RawInput::MouseUp(middle);
        Pilot::Step(2);
    };
    for (const auto& [after, heard] : List<std::pair<float, int>>{{0, 0}, {0.2F, 0}, {0.4F, 1}}) {
        clicks = 0;
        windows.OpenWindow<MsgWindow>();
        Pilot::Step();
        windows.FinishWindow<MsgWindow>();
        Pilot::Wait(after);
        press();
        EXPECT_EQ(clicks, heard) << after << " s after the window went";
    }
    clicks = 0;
    windows.OpenWindow<MsgWindow>();
    Pilot::Tap("ConfirmBtn");
    ASSERT_EQ(windows.WindowCount(), 0);
    press();
    EXPECT_EQ(clicks, 1) << "the player's tap closed it";
    // The back key is told in the frame's events, and the window goes later in that frame, as the
    // shell's answer to it.
    clicks = 0;
    windows.OpenWindow<MsgWindow>();
    RawInput::KeyDown(Key::Escape);
    Pilot::Step();
    ASSERT_TRUE(Input::BackPressed());
    windows.FinishWindow<MsgWindow>();
    RawInput::KeyUp(Key::Escape);
    press();
    EXPECT_EQ(clicks, 1) << "the back key closed it";
    // As code that polls the pointer closes it, in the frame of the player's press.
    clicks = 0;
    windows.OpenWindow<MsgWindow>();
    RawInput::MouseDown(middle);
    Pilot::Step();
    windows.FinishWindow<MsgWindow>();
    RawInput::MouseUp(middle);
    Pilot::Step();
    press();
    EXPECT_EQ(clicks, 1) << "the player's press closed it";
    // And in the frame of the player's release.
    clicks = 0;
    windows.OpenWindow<MsgWindow>();
    RawInput::MouseDown(middle);
    Pilot::Step();
    RawInput::MouseUp(middle);
    Pilot::Step();
    ASSERT_EQ(windows.WindowCount(), 1);
    windows.FinishWindow<MsgWindow>();
    press();
    EXPECT_EQ(clicks, 1) << "the player's release closed it";
}

// Each open that changes the stack is told, and each window that leaves it, once.
TEST_F(WindowStack, TellsOfEachWindowOpenedAndClosed) {
    List<std::string> told;
    signals::windowOpened.Listen(Unowned([&](const std::string& name) { told.Add("+" + name); }));
    signals::windowClosed.Listen(Unowned([&](const std::string& name) { told.Add("-" + name); }));
    windows.OpenWindow<MessageBoxWindow>();
    windows.OpenWindow<MsgWindow>(PopUp);
    // Already on top: nothing changes.
    windows.OpenWindow<MsgWindow>(PopUp);
    windows.OpenWindow<AskWithImgWindow>({.oldTop = OldTop::Close});
    windows.FinishAllWindow();
    EXPECT_EQ(told,
              (List<std::string>{"+MessageBoxWindow", "+MsgWindow", "-MsgWindow",
                                 "+AskWithImgWindow", "-AskWithImgWindow", "-MessageBoxWindow"}));
}

TEST_F(WindowStack, ReusesWhatIsOpenOrCached) {
    const auto first = windows.OpenWindow<MessageBoxWindow>();
    const auto second = windows.OpenWindow<AskWithImgWindow>();
    EXPECT_EQ(windows.OpenWindow<MessageBoxWindow>({.oldTop = OldTop::Close}), first);
    EXPECT_EQ(windows.WindowCount(), 1);
    EXPECT_EQ(first->Order.Value(), 10);

    EXPECT_EQ(windows.OpenWindow<AskWithImgWindow>(), second);
    second->CacheType = UICacheType::NoCache;
    EXPECT_EQ(windows.BackToWindow<MessageBoxWindow>(), first);
    Pilot::Step();
    EXPECT_FALSE(second);
}

TEST_F(WindowStack, AWindowThatCannotOpenLeavesTheStackAlone) {
    const auto shown = windows.OpenWindow<MessageBoxWindow>();
    windows.RegisterWindowsOpenCondition("MsgWindow", [] { return false; });
    windows.RegisterWindowsOpenCondition("MsgWindow", [] { return true; });
    TestLog::ExpectError("NoSuchWindow 加载失败");
    TestLog::ExpectError("maskLayer 没有在物体上找到 WindowBase");
    for (const char* name : {"MsgWindow", "NoSuchWindow", "maskLayer"}) {
        EXPECT_FALSE(windows.OpenWindowReturnWin(name, {.oldTop = OldTop::Close})) << name;
        EXPECT_TRUE(shown->IsActiveAndEnabled()) << name;
    }
}

TEST_F(WindowStack, AQuestionSurvivesBeingCovered) {
    const Task<bool> answer = UIUtils::MsgWindowAskAwait("March?");
    windows.OpenWindow<CommonTabPageWindow>();
    Pilot::ExpectGone("\"March?\"");
    windows.FinishWindow<CommonTabPageWindow>();
    Pilot::Expect("\"March?\"");
    Pilot::Tap("\"Confirm\"");
    EXPECT_TRUE(Pilot::Await(answer));
}

TEST_F(WindowStack, AQuestionAskedByAnAnswerIsShown) {
    UIUtils::MsgWindowAsk("March?", [] { UIUtils::MsgWindowConfirm("The army marches."); });
    Pilot::Tap("\"Confirm\"");
    Pilot::Expect("\"The army marches.\"");
    Pilot::ExpectGone("\"Cancel\"");
    Pilot::Tap("\"Confirm\"");
    EXPECT_EQ(windows.WindowCount(), 0);
}

TEST_F(WindowStack, AQuestionClosedWithoutAButtonEndsWithNo) {
    const Task<bool> answer = UIUtils::MsgWindowAskAwait("March?");
    windows.FinishAllWindow();
    EXPECT_FALSE(Pilot::Await(answer));
}

TEST_F(WindowStack, TipsRiseAndGoAndAWindowStopsThosePending) {
    UIUtils::SimpleTips("first");
    const Handle<Node> first = Pilot::Expect("\"first\"");
    const float start = ScreenPointOf(first).y;
    Pilot::Wait(1.2F);
    EXPECT_GT(ScreenPointOf(first).y, start + 50);
    Pilot::ExpectGone("\"first\"");

    UIUtils::SimpleTips("second");
    windows.OpenWindow<MessageBoxWindow>();
    Pilot::Step(3);
    EXPECT_TRUE(Select("\"second\"").IsEmpty());
}

}  // namespace
}  // namespace r47
