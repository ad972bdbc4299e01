/*
 * Drives a tabbed window, a strip of tabs, a page hub, a hosted view and a title controller
 * through small drill components, and checks what they show and report. The fixture fills the
 * window with five pages whose template names choose how a page behaves: MakeContent names the
 * content node after the template, and DrillPage reads that name back when it is asked to show or
 * to let the player go. Buttons and Shown then read the outcome from the active nodes of the
 * scene. A test that opens a slow or breaking page has to let its second pass before it checks the
 * result.
 */
#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "tests/support/ui/stage_test.h"
#include "texts/ui.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/pages/spring_view_base.h"
#include "ui/pages/tab_board_group.h"
#include "ui/pages/tab_page_controller.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/game_facts.h"

namespace r47 {

// A page that answers as the test says: "slow" waits a second, "refuses" will not be shown, "stays"
// keeps the player, "breaks" fails while it waits.
class DrillPage : public Component, public ITabPageTemplate {
public:
    // Counts the OnAddPage calls; it stays at 1 when the window reuses a page it has already made.
    int added = 0;

    // Only "slow" and "breaks" suspend, which gives a test time to see the window loading. The
    // other kinds finish without waiting, and "refuses" then answers false.
    Task<bool> WaitForShow() override {
        const std::string kind = node()->name;
        if (kind == "slow" || kind == "breaks") {
            co_await Wait::Seconds(1, node());
        }
        // Thrown after the wait, so the failure comes out of a resumed task and not out of the
        // first call.
        if (kind == "breaks") {
            throw Error("the page's data did not come");
        }
        co_return kind != "refuses";
    }
    bool AllowExit() override { return node()->name != "stays"; }
    void OnAddPage(int, const Any&) override { ++added; }
};

class DrillTabWindow : public CommonTabPageWindow {
protected:
    // Makes a bare node instead of loading a template. The node has to carry the template's name,
    // since DrillPage takes its behaviour from it.
    Handle<Node> MakeContent(const TabPage& page, const Handle<Node>& parent) override {
        const Handle<Node> content = Node::Create(page.template_, parent);
        content->AddComponent<DrillPage>();
        return content;
    }
};

// A title whose page is the node named in `page`.
class DrillTitle : public Component, public ITabTitle {
public:
    // Set from the markup, where page="#p0" refers to a node by name; this is why the registration
    // below lists the field.
    Handle<Node> page;
    int depth = 0;
    bool selected = false;
    Handle<TabPageController> controller;

    void SetContainer(const Handle<TabPageController>& container) override {
        controller = container;
    }
    Handle<Node> TitleSceneObject() const override { return node(); }
    Handle<Node> TitlePage() const override { return page; }
    void SetDepth(int i) override { depth = i; }
    void OnSelected(bool b) override { selected = b; }
};

// Hears that its title was chosen.
class DrillSwitch : public Component {
public:
    int switches = 0;
    // DrillSwitch implements no interface for this call, so the method is listed under Methods in
    // its registration.
    void OnSwitchTitle(Handle<Component>) { ++switches; }
};

// A host of event views that remembers what its views asked of it.
class DrillHost : public Component, public ISpringViewHost {
public:
    int ActiveId() const override { return 7; }
    void SetItemShow(int num, const std::string& spriteName) override {
        shown = Format("{0} {1}", num, spriteName);
    }
    void JumpToActive(int) override {}
    void CloseUI() override { closed = true; }

    // Starts as "none" so that a call with an empty sprite name, which gives "-1 ", can be told
    // from no call at all.
    std::string shown = "none";
    bool closed = false;
};

R47_COMPONENT(DrillPage, Component);
R47_COMPONENT(DrillHost, Component);
R47_COMPONENT(DrillTitle, Component, Fields(page));
R47_COMPONENT(DrillSwitch, Component, Methods(OnSwitchTitle));
R47_COMPONENT(DrillTabWindow, CommonTabPageWindow);

namespace {

using testing::ElementsAre;

// Page codes: 1 and 2 at the top, 11 and 12 under parent 5, and 9, whose activity is closed.
struct TabPagesTest : StageTest {
    TabPagesTest() {
        // Activity 9 alone is closed. This is answered before the window is built and page 9 is
        // added.
        facts::isActivityOpen.Answer(Unowned([](int code) { return code != 9; }));
        window = Build(R"(<Node class="DrillTabWindow" anchor="fill" TitleNameCode="10474"/>)")
                     ->GetComponent<DrillTabWindow>();
        // The arguments are the page code, the parent code (0 for the top level), the id of the
        // label text and the template name that DrillPage acts on.
        window->AddPageByCode(1, 0, 90001, "plain");
        window->AddPageByCode(11, 5, 10421, "slow");
        window->AddPageByCode(12, 5, 10422, "refuses");
        window->AddPageByCode(9, 0, 10423, "plain");
        window->AddPageByCode(2, 0, 90002, "stays");
        Pilot::Step();
    }

    // Lists the visible buttons in order, each as its page code, then "*" if highlighted and "_"
    // if its bottom line shows. "5*_" is parent 5 with both; hidden buttons are left out.
    List<std::string> Buttons() const {
        List<std::string> shown;
        for (const Ref<Node>& child : window->TabPageRoot->ButtonNode->Children()) {
            if (child->ActiveSelf()) {
                const auto button = child->GetComponent<TabPageWindowButton>();
                shown.Add(Format("{0}{1}{2}", button->PageCode,
                                 button->Highlight->ActiveSelf() ? "*" : "",
                                 button->BottomLine->ActiveSelf() ? "_" : ""));
            }
        }
        return shown;
    }

    // Gives the first active page node, or null when no page is shown.
    Handle<Node> Shown() const {
        for (const Ref<Node>& child : window->TabPageRoot->PageNode->Children()) {
            if (child->ActiveSelf()) {
                return child;
            }
        }
        return nullptr;
    }

    Handle<DrillTabWindow> window;
};

TEST_F(TabPagesTest, GroupsOpenUnderTheirParentAndClosedActivitiesHide) {
    EXPECT_EQ(window->TabPageRoot->Title->Text(), Localized(Texts::DialTab));
    window->ShowPage(1);
    // Page 9 is missing because its activity is closed, and 11 and 12 because their group is still
    // shut. Parent 5 stands where its first child was added, between 1 and 2.
    EXPECT_THAT(Buttons(), ElementsAre("1*_", "5_", "2"));
    EXPECT_EQ(Shown()->name, "plain");
    const auto parent =
        window->TabPageRoot->ButtonNode->Child(1)->GetComponent<TabPageWindowButton>();
    // The parent has no text of its own here: it bears label 10421, that of its first child, page
    // 11.
    EXPECT_EQ(parent->ButtonLabel->Text(), Localized(10421));
    EXPECT_EQ(parent->ParentSymbol->LocalEulerAngles().z, 90);

    // This label is the parent's. Tapping it opens the group and starts its first page, 11, which
    // is "slow" and so leaves the window loading.
    Pilot::Tap("\"Connecting…\"");
    EXPECT_TRUE(window->IsLoading());
    Pilot::Tap("\"Yes\"");
    EXPECT_EQ(window->CurrentPageCode(), 11) << "nothing changes while a page is loading";
    // A little more than the one second that the slow page waits.
    Pilot::Wait(1.1F);
    EXPECT_FALSE(window->IsLoading());
    // Within the open group 11 has a bottom line and 12, the last child, has none; 2, the last of
    // the column, has none either.
    EXPECT_THAT(Buttons(), ElementsAre("1_", "5*_", "11*_", "12", "2"));
    EXPECT_EQ(Shown()->name, "slow");
    EXPECT_EQ(parent->ParentSymbol->LocalEulerAngles().z, 0);

    // Page 12 answers false without waiting, so a single step is enough for the window to settle
    // back on 11.
    window->ShowPage(12);
    Pilot::Step();
    EXPECT_EQ(window->CurrentPageCode(), 11) << "a page that refuses keeps the last one";
    EXPECT_EQ(Shown()->name, "slow");
}

TEST_F(TabPagesTest, APageIsMadeOnceAndAStubbornOneKeepsThePlayer) {
    // Page 2 is the "stays" page: its AllowExit answers false, so the change of page, the close
    // button and the back key must all leave it in place.
    window->ShowPage(2);
    window->ShowPage(1);
    EXPECT_EQ(window->CurrentPageCode(), 2);
    EXPECT_TRUE(Pilot::Expect(Format("\"{0}\"", Localized(Texts::StayOnPage))));
    window->OnClickClose();
    EXPECT_TRUE(window->IsActiveAndEnabled());
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Step();
    EXPECT_NE(window->winStatus, WindowStatus::End) << "the back key asks the page too";

    const Handle<Node> content = Shown();
    // Switching the window off and on must not rebuild the page: the same node comes back and
    // OnAddPage has still run just once.
    window->SetActive(false);
    window->SetActive(true);
    window->ShowPage(2);
    EXPECT_EQ(Shown(), content);
    EXPECT_EQ(content->GetComponent<DrillPage>()->added, 1);
}

TEST_F(TabPagesTest, AnUnknownOrFailingPageLeavesTheWindowUsable) {
    // Both errors are announced before the calls that log them.
    TestLog::ExpectError("has no page 77");
    TestLog::ExpectError("the page's data did not come");
    // Opens page 1 through the call that takes its arguments as strings; it is the page the window
    // must still show after both failures.
    window->DynamicCall({"1"});
    window->ShowPage(77);
    EXPECT_FALSE(window->IsLoading());
    window->AddPageByCode(3, 0, 90001, "breaks");
    window->ShowPage(3);
    // The page throws only after its one-second wait. The loading state has to be cleared then as
    // well, or the window could not be closed below.
    Pilot::Wait(1.1F);
    EXPECT_FALSE(window->IsLoading());
    EXPECT_EQ(window->CurrentPageCode(), 1);
    EXPECT_EQ(Shown()->name, "plain");
    window->OnClickClose();
    Pilot::Step();
    EXPECT_EQ(window->winStatus, WindowStatus::End);
}

TEST_F(TabPagesTest, ALongColumnOfTabsScrollsAndShowsTheTabOfThePageShown) {
    // Twenty more tabs, 20 to 39, make the column longer than its viewport.
    for (int code = 20; code < 40; ++code) {
        window->AddPageByCode(code, 0, 90001, "plain");
    }
    const Handle<Node> buttons = window->TabPageRoot->ButtonNode;
    const Handle<Node> viewport = buttons->Parent();
    // Whether the whole tab of a page lies within the column's viewport.
    const auto inView = [&](int pageCode) {
        // A step lets the layout and the scroll position settle before the corners are read.
        Pilot::Step();
        Handle<Node> tab;
        // The code must belong to a page that was added, otherwise tab is never set and the lines
        // below have no node to measure.
        for (const CommonTabPageWindow::TabPage& page : window->Pages()) {
            tab = page.PageCode == pageCode ? page.Button->node() : tab;
        }
        // Two opposite corners are brought into the viewport's own space, where they can be
        // compared with its rectangle. Only the height counts, with half a unit of tolerance for
        // rounding.
        const Vector3 low = viewport->WorldToLocal() * Vector4(tab->WorldCorners()[0], 1);
        const Vector3 high = viewport->WorldToLocal() * Vector4(tab->WorldCorners()[2], 1);
        const Rect view = viewport->LocalRect();
        return low.y >= view.Min().y - 0.5F && high.y <= view.Max().y + 0.5F;
    };
    window->ShowPage(1);
    EXPECT_TRUE(inView(1));
    EXPECT_FALSE(inView(39));
    window->ShowPage(39);
    EXPECT_TRUE(inView(39)) << "shown from code, the last page brings its tab into view";
    window->ShowPage(1);
    EXPECT_TRUE(inView(1));

    const float top = buttons->AnchoredPosition().y;
    // Dragging up moves the column up, so its anchored y grows; the wheel then has to bring it
    // below the dragged value again.
    Pilot::Drag("tabScroll", "+0,0.3");
    Pilot::Wait(1);
    EXPECT_GT(buttons->AnchoredPosition().y, top + 50) << "dragged up";
    const float dragged = buttons->AnchoredPosition().y;
    Pilot::Wheel("tabScroll", 3);
    Pilot::Step();
    EXPECT_LT(buttons->AnchoredPosition().y, dragged) << "the wheel turned back";
}

TEST_F(TabPagesTest, ALeftTabStripSelectsOneAndMayAllowNone) {
    const Handle<Node> node = Build(R"(
<Column class="TabBoardGroup" basetab="#tab" allowEmpty="false">
  <Button name="tab" class="LeftTabBoard" img_select="#on" text_label="#label"
          click="OnTabClick" size="200 50" add="Graphic" color="#00000001">
    <Node name="on"/><Label name="label" anchor="fill"/>
  </Button>
</Column>)");
    const auto group = node->GetComponent<TabBoardGroup>();
    List<std::string> told;
    const auto tell = Unowned(
        [&](bool selected, int type) { told.Add(Format("{0}{1}", type, selected ? "+" : "-")); });
    // Neither tab has type 7, and the first one is reported as selected.
    group->InitTabs({{"Wei", 1, 0}, {"Shu", 2, 0}}, tell, 7);
    EXPECT_THAT(told, ElementsAre("1+"));
    Pilot::Tap("\"Shu\"");
    // The old tab is told of its loss before the new one is told of its choice.
    EXPECT_THAT(told, ElementsAre("1+", "1-", "2+"));
    Pilot::Tap("\"Shu\"");
    // While allowEmpty is false, a tap on the selected tab reports nothing; once it is true, the
    // same tap clears the choice and reports "2-".
    EXPECT_EQ(told.Count(), 3);

    group->allowEmpty = true;
    Pilot::Tap("\"Shu\"");
    EXPECT_EQ(told.Last(), "2-");
    EXPECT_FALSE(group->selectTab);
    EXPECT_EQ(group->tabs[1]->text_label->FontSize(), 25);
}

TEST_F(TabPagesTest, TheHubAsksTheActivitiesWhetherAPageIsOpen) {
    TabPageHub::Init();
    TabPageHub::HotRegisters().Add(
        {4, "DrillTabWindow", Unowned([](int code, Handle<CommonTabPageWindow> window) {
             window->AddPageByCode(code, 0, 90001, "plain");
         })});
    // Init runs again after the new register has been added, and the page with code 4 ends up last
    // in the window.
    TabPageHub::Init();
    TabPageHub::AddPagesFromHub(window);
    EXPECT_EQ(window->Pages().Last().PageCode, 4);

    EXPECT_TRUE(TabPageHub::IsOpen(BusinessActivity::DialCode, TabCaseCodeEnum::Dial));
    // With None the page code itself is asked about, and activity 9 is closed. With WeeklyGoal
    // activity 72 is asked about instead, which the fixture reports open.
    EXPECT_FALSE(TabPageHub::IsOpen(9, TabCaseCodeEnum::None));
    EXPECT_TRUE(TabPageHub::IsOpen(9, TabCaseCodeEnum::WeeklyGoal)) << "activity 72 decides";
    TestLog::ExpectError("TabPageHub::Open pageCode:4444 not found");
    TabPageHub::Open(4444);
}

TEST_F(TabPagesTest, AHostedViewHidesItsHostsCounterAndStandsAloneWithoutOne) {
    const Handle<Node> node =
        Build(R"(<Node class="DrillHost"><Node class="SpringViewBase"/></Node>)");
    const auto host = node->GetComponent<DrillHost>();
    const auto view = node->Child(0)->GetComponent<SpringViewBase>();
    EXPECT_FALSE(view->Host());
    // Init is what links the view to its host; Host is empty before it. It also makes the call
    // that leaves "-1 " in the host.
    view->Init(host, view);
    EXPECT_EQ(view->Host()->ActiveId(), 7);
    EXPECT_EQ(host->shown, "-1 ");
    view->CloseWindow();
    EXPECT_FALSE(host->closed) << "the base closes nothing by itself";
}

TEST_F(TabPagesTest, AControllerShowsThePageOfTheChosenTitle) {
    const Handle<Node> node = Build(R"(
<Node class="TabPageController" TopDepth="10">
  <Node name="t0" class="DrillTitle" page="#p0"/>
  <Node name="t1" class="DrillTitle" page="#p1"/>
  <Node name="t2" class="DrillTitle" page="#p2"/>
  <Node name="p0" active="false"/><Node name="p1"/><Node name="p2" class="DrillSwitch" active="false"/>
</Node>)");
    const auto controller = node->GetComponent<TabPageController>();
    const auto title = [&](int i) {
        return node->FindDescendant(Format("t{0}", i))->GetComponent<DrillTitle>();
    };
    // Only p1 is active in the markup, so the controller starts with t1 and nothing has to be
    // selected by hand.
    EXPECT_EQ(controller->SelectedTitle, title(1)) << "the title whose page was shown";
    EXPECT_EQ(title(0)->controller, controller);

    controller->SelectTitle(title(2), true);
    EXPECT_FALSE(node->FindDescendant("p1")->ActiveSelf());
    EXPECT_TRUE(node->FindDescendant("p2")->ActiveSelf());
    EXPECT_EQ(node->FindDescendant("p2")->GetComponent<DrillSwitch>()->switches, 1);
    // With TopDepth 10 the chosen t2 gets 10, and t0, two places before it, gets 8.
    EXPECT_EQ(title(0)->depth, 8);
    EXPECT_EQ(title(2)->depth, 10);
    EXPECT_TRUE(title(2)->selected && !title(1)->selected);
    // Selecting the current title again must not send a second OnSwitchTitle to its page.
    controller->SelectTitle(title(2), true);
    EXPECT_EQ(node->FindDescendant("p2")->GetComponent<DrillSwitch>()->switches, 1);
}

}  // namespace
}  // namespace r47
