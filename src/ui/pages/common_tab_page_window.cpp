/*
 * Keeps a list of registered pages, each with a tab button, and shows one at a time. Adding a page
 * makes only its buttons; the content is made from the template when the page is first asked for,
 * and then kept. Clicks and DynamicCall end in ShowPageAsync, which moves the highlight at once,
 * waits for the page's ITabPageTemplate, then swaps contents or goes back. These steps share
 * curPageCode_, where 0 stands for no page. TabPageRoot must be bound before pages are added,
 * since buttons are made under its ButtonNode.
 */
#include "ui/pages/common_tab_page_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "texts/ui.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/tips.h"

namespace r47 {

using TabPage = CommonTabPageWindow::TabPage;
R47_COMPONENT(CommonTabPageWindow, WindowBase, Fields(TitleNameCode), Optional(TabPageRoot),
              Methods(ShowPage, OnClickClose));

void CommonTabPageWindow::AddPageByCode(int pageCode, int parentCode, int nameId,
                                        std::string template_, Any param,
                                        TabCaseCodeEnum caseCode) {
    TabPage page{.PageCode = pageCode,
                 .ParentCode = parentCode,
                 .param = std::move(param),
                 .template_ = std::move(template_)};
    // The parent's button is made with its first child and takes that child's nameId and caseCode.
    // Later children find it by ParentCode, so pages 11 and 12 under parent 10 share one button,
    // made with code 10.
    if (parentCode != 0) {
        const int sibling = pages_.FindIndex([&](const TabPage& other) {
            return other.ParentButton && other.ParentCode == parentCode;
        });
        page.ParentButton = sibling >= 0 ? pages_[sibling].ParentButton
                                         : MakeButton(AC_UI::Items::TabPageWindowButton, parentCode,
                                                      nameId, caseCode, true);
    }
    page.Button = MakeButton(parentCode == 0 ? AC_UI::Items::TabPageWindowButton
                                             : AC_UI::Items::TabPageWindowButton_Child,
                             pageCode, nameId, caseCode, false);
    pages_.Add(std::move(page));
}

void CommonTabPageWindow::AddPage(int pageCode, int parentCode, int nameId, AC_UI::Items template_,
                                  Any param, TabCaseCodeEnum caseCode) {
    AddPageByCode(pageCode, parentCode, nameId, AC_UI::ToStringQuick(template_), std::move(param),
                  caseCode);
}

void CommonTabPageWindow::ShowPage(int pageCode) { ShowPageAsync(pageCode); }

void CommonTabPageWindow::OnClickClose() {
    // While a page loads, curPageCode_ already names the new page, so AllowExit would be asked of
    // one that is not shown yet.
    if (isLoading_) {
        return;
    }
    if (CurrentPageIsAllowExit()) {
        FinishWindow();
    } else {
        UIUtils::SimpleTips(Texts::StayOnPage);
    }
}

void CommonTabPageWindow::SetIsLoading(bool loading) {
    isLoading_ = loading;
    if (TabPageRoot->LoadingSymbol) {
        TabPageRoot->LoadingSymbol->SetActive(loading);
    }
}

void CommonTabPageWindow::DynamicCall(const List<std::string>& param) {
    if (!param.IsEmpty()) {
        ShowPage(ParseInt(param.First()));
    }
}

void CommonTabPageWindow::OnAwake() {
    // A root bound beforehand keeps its own title; TitleNameCode is used only for one made here.
    // Either way the root must exist before the calls below, which reach its nodes.
    if (!TabPageRoot) {
        TabPageRoot = AC_UI::GetAsset<r47::TabPageRoot>(AC_UI::Items::TabPageRoot, node());
        TabPageRoot->Title->SetText(Localized(TitleNameCode));
    }
    TabPageRoot->ClickBackBtnAction = {this, &CommonTabPageWindow::OnClickClose};
    ShowOrClosePageNode(false);
    SetIsLoading(false);
    TabPageHub::AddPagesFromHub(this);
}

void CommonTabPageWindow::DoDisable() {
    WindowBase::DoDisable();
    // With no current page, the next ShowPage of the same code is not dropped as a repeat.
    curPageCode_ = 0;
}

void CommonTabPageWindow::DoReactive() {
    DoReactiveHot();
    OnReactive();
    const TabPage* page = FindPage(curPageCode_);
    if (ITabPageTemplate* const current = page ? TemplateOf(page->Content) : nullptr) {
        current->OnReactive();
    }
}

// A page that cannot be found, made or awaited leaves the window as it was, and usable.
Task<> CommonTabPageWindow::ShowPageAsync(int pageCode) {
    // One load at a time: a second would take the first one's unconfirmed code as the page to go
    // back to.
    if (isLoading_ || pageCode == curPageCode_) {
        co_return;
    }
    if (!CurrentPageIsAllowExit()) {
        UIUtils::SimpleTips(Texts::StayOnPage);
        co_return;
    }
    if (!FindPage(pageCode)) {
        Log::Error("CommonTabPageWindow {0} has no page {1}", WinName(), pageCode);
        co_return;
    }
    const int previous = curPageCode_;
    curPageCode_ = pageCode;
    // Comes before scrolling, because a child tab is inactive until its group holds the current
    // page.
    UpdateButtonState();
    BringTabIntoView(*FindPage(pageCode));
    SetIsLoading(true);
    bool shown = false;
    const Handle<CommonTabPageWindow> self = this;
    // Runs on every way out from here. Unless shown was set, the old code and highlight come back:
    // with 7 on screen and 8 refusing, curPageCode_ goes 7, 8, 7, and 7 was never hidden. The
    // window may be gone after the wait, hence the test of self.
    const ScopeExit done([&] {
        Guard("tab page", [&] {
            if (self && !shown) {
                curPageCode_ = previous;
                UpdateButtonState();
            }
            if (self) {
                SetIsLoading(false);
            }
        });
    });
    TabPage& page = *FindPage(pageCode);
    if (!page.Content) {
        AddContentToWindow(page);
    }
    // Copied so that the steps after the wait need no reference into pages_, to which pages may be
    // added meanwhile.
    const Handle<Node> content = page.Content;
    if (ITabPageTemplate* const ready = TemplateOf(content)) {
        if (!co_await ready->WaitForShow()) {
            co_return;
        }
    }
    // The old page stays visible during the wait; the loop below switches it off and the new one
    // on together.
    shown = true;
    for (const TabPage& other : pages_) {
        if (other.Content) {
            other.Content->SetActive(other.Content == content);
        }
    }
    ShowOrClosePageNode(true);
}

Handle<TabPageWindowButton> CommonTabPageWindow::MakeButton(AC_UI::Items kind, int pageCode,
                                                            int nameId, TabCaseCodeEnum caseCode,
                                                            bool opensGroup) {
    const auto button = AC_UI::GetAsset<TabPageWindowButton>(kind, TabPageRoot->ButtonNode);
    button->SetPageCode(pageCode, nameId, caseCode);
    button->SetOnClick(opensGroup ? Action<int>(this, &CommonTabPageWindow::OnClickParentButton)
                                  : Action<int>(this, &CommonTabPageWindow::ShowPage));
    return button;
}

void CommonTabPageWindow::BringTabIntoView(const TabPage& page) {
    const Handle<ScrollView> scroll = TabPageRoot->ButtonNode->GetComponentInParent<ScrollView>();
    if (!scroll) {
        return;
    }
    scroll->BringIntoView(page.Button->node());
}

TabPage* CommonTabPageWindow::FindPage(int pageCode) {
    const int index =
        pages_.FindIndex([&](const TabPage& page) { return page.PageCode == pageCode; });
    return index >= 0 ? &pages_[index] : nullptr;
}

// The content is hidden after OnAddPage and stays so until WaitForShow agrees. If that refuses,
// the content is still kept in the page, so the next try neither makes it again nor repeats
// OnAddPage.
void CommonTabPageWindow::AddContentToWindow(TabPage& page) {
    page.Content = MakeContent(page, TabPageRoot->PageNode);
    if (ITabPageTemplate* const callee = TemplateOf(page.Content)) {
        callee->OnAddPage(page.PageCode, page.param);
    }
    page.Content->SetActive(false);
}

Handle<Node> CommonTabPageWindow::MakeContent(const TabPage& page, const Handle<Node>& parent) {
    return AC_UI::GetAssetFromUI<Node>(page.template_, parent);
}

// Looks only at the node's own components, not at its children, and takes the first that
// implements the interface.
ITabPageTemplate* CommonTabPageWindow::TemplateOf(const Handle<Node>& content) {
    if (!content) {
        return nullptr;
    }
    for (const Ref<Component>& component : content->Components()) {
        if (auto* const found = dynamic_cast<ITabPageTemplate*>(component.Get())) {
            return found;
        }
    }
    return nullptr;
}

bool CommonTabPageWindow::CurrentPageIsAllowExit() {
    const TabPage* page = FindPage(curPageCode_);
    ITabPageTemplate* const callee = page ? TemplateOf(page->Content) : nullptr;
    return !callee || callee->AllowExit();
}

// Opens the first page of the group: with 11 and 12 under 10, a click on 10 shows 11, even when 12
// is current.
void CommonTabPageWindow::OnClickParentButton(int parentCode) {
    for (const ButtonGroup& group : GetButtonTree()) {
        if (group.key->PageCode == parentCode) {
            if (group.children && !group.children->IsEmpty()) {
                ShowPage(group.children->First()->PageCode);
            }
            return;
        }
    }
}

// A group stands where its first page was added: pages 1, 11 (parent 10), 2, 12 (parent 10) give
// 1, then 10 with 11 and 12, then 2. A top-level page gets no children list at all, which is how
// UpdateButtonState tells the two kinds apart.
List<CommonTabPageWindow::ButtonGroup> CommonTabPageWindow::GetButtonTree() const {
    List<ButtonGroup> tree;
    for (const TabPage& page : pages_) {
        if (!page.ParentButton) {
            tree.Add({page.Button, std::nullopt});
            continue;
        }
        const int index = tree.FindIndex(
            [&](const ButtonGroup& entry) { return entry.key == page.ParentButton; });
        ButtonGroup& group =
            index >= 0 ? tree[index]
                       : tree.Add({page.ParentButton, List<Handle<TabPageWindowButton>>()});
        group.children->Add(page.Button);
    }
    return tree;
}

void CommonTabPageWindow::UpdateButtonState() {
    using Symbol = TabPageWindowButton::ParentSymbolState;
    // Closed groups are hidden first, so that ShowLine below counts only the open ones: with three
    // groups and the middle one closed, the last gets index 1 of 2.
    List<ButtonGroup> open;
    for (const ButtonGroup& group : GetButtonTree()) {
        const bool isOpen = TabPageHub::IsOpen(group.key->PageCode, group.key->CoseCode);
        if (isOpen) {
            open.Add(group);
            continue;
        }
        group.key->SetActive(false);
        for (const Handle<TabPageWindowButton>& child :
             group.children.value_or(List<Handle<TabPageWindowButton>>())) {
            child->SetActive(false);
        }
    }
    for (int i = 0; i < open.Count(); ++i) {
        const ButtonGroup& group = open[i];
        const Handle<TabPageWindowButton>& key = group.key;
        key->SetActive(true);
        key->ShowLine(i, open.Count());
        key->ShowRedPoint(TabPageHub::GetRedPoint(key->PageCode, key->CoseCode));
        if (!group.children) {
            key->SetHighlight(key->PageCode == curPageCode_);
            key->SetParentSymbolState(Symbol::Disable);
            continue;
        }
        const List<Handle<TabPageWindowButton>>& children = *group.children;
        // A group is expanded only while it holds the current page, so moving to another group
        // folds it.
        const bool selected = children.Exists([&](const Handle<TabPageWindowButton>& child) {
            return child->PageCode == curPageCode_;
        });
        for (int j = 0; j < children.Count(); ++j) {
            children[j]->ShowLine(j, children.Count());
            children[j]->SetHighlight(children[j]->PageCode == curPageCode_);
            children[j]->SetActive(selected);
        }
        key->SetHighlight(selected);
        key->SetParentSymbolState(selected ? Symbol::Expand : Symbol::Normal);
    }
}

}  // namespace r47
