// The base of the windows that show one of several pages behind a column of tabs. Pages are
// registered from outside, and made the first time they are shown:
//
//     window->AddPageByCode(7, 0, Texts::Daily, "DailyPage", param);
//
// A page's root component may be an ITabPageTemplate, to make the window wait until it is ready
// and to keep the player on it.
#pragma once

#include "catalog/ac_ui.h"
#include "ui/framework/window_base.h"
#include "ui/pages/tab_page_root.h"

namespace r47 {

class ITabPageTemplate {
public:
    virtual ~ITabPageTemplate() = default;
    // False keeps the page from being shown.
    virtual Task<bool> WaitForShow() { return Tasks::FromResult(true); }
    // False keeps the player on the page.
    virtual bool AllowExit() { return true; }
    // Once, when its content has been made.
    virtual void OnAddPage(int /*pageCode*/, const Any& /*param*/) {}
    // Its window is on top again, with this page shown.
    virtual void OnReactive() {}
};

class CommonTabPageWindow : public WindowBase {
public:
    struct TabPage {
        int PageCode = 0;
        // 0 for a page of the top level.
        int ParentCode = 0;
        Handle<Node> Content;
        Handle<TabPageWindowButton> Button;
        Handle<TabPageWindowButton> ParentButton;
        Any param;
        std::string template_;
    };

    int TitleNameCode = 0;
    Handle<r47::TabPageRoot> TabPageRoot;
    Action<> OnReactive;

    // Pages under a parent share one button that opens their group, labelled after the first.
    void AddPageByCode(int pageCode, int parentCode, int nameId, std::string template_,
                       Any param = {}, TabCaseCodeEnum caseCode = TabCaseCodeEnum::None);
    void AddPage(int pageCode, int parentCode, int nameId, AC_UI::Items template_, Any param = {},
                 TabCaseCodeEnum caseCode = TabCaseCodeEnum::None);

    // Starts at once. Nothing happens while a page is being prepared.
    void ShowPage(int pageCode);
    template <class T>
    Handle<T> GetPage() const {
        for (const TabPage& page : pages_) {
            if (const Handle<T> found = page.Content ? page.Content->GetComponent<T>() : nullptr) {
                return found;
            }
        }
        return nullptr;
    }
    const List<TabPage>& Pages() const { return pages_; }
    int CurrentPageCode() const { return curPageCode_; }

    void OnClickClose();
    void CloseByBackKey() override { OnClickClose(); }

    bool IsLoading() const { return isLoading_; }
    void SetIsLoading(bool loading);

    // Shows the page whose code is the first text.
    void DynamicCall(const List<std::string>& param) override;

protected:
    void OnAwake() override;
    void DoDisable() override;
    void DoReactive() override;
    void DoDisactive() override { DoDisactiveHot(); }

    void DoReactiveHot() {}
    void DoDisactiveHot() {}

    // The content of a page, under `parent`: an instance of its template from the UI container.
    virtual Handle<Node> MakeContent(const TabPage& page, const Handle<Node>& parent);

private:
    struct ButtonGroup {
        Handle<TabPageWindowButton> key;
        // Only for a parent button.
        std::optional<List<Handle<TabPageWindowButton>>> children;
    };

    Task<> ShowPageAsync(int pageCode);
    Handle<TabPageWindowButton> MakeButton(AC_UI::Items kind, int pageCode, int nameId,
                                           TabCaseCodeEnum caseCode, bool opensGroup);
    // Scrolls the column of tabs to the page's tab.
    void BringTabIntoView(const TabPage& page);
    TabPage* FindPage(int pageCode);
    void AddContentToWindow(TabPage& page);
    static ITabPageTemplate* TemplateOf(const Handle<Node>& content);
    bool CurrentPageIsAllowExit();
    void OnClickParentButton(int parentCode);
    List<ButtonGroup> GetButtonTree() const;
    void UpdateButtonState();
    void ShowOrClosePageNode(bool show) { TabPageRoot->PageNode->SetActive(show); }

    int curPageCode_ = 0;
    List<TabPage> pages_;
    bool isLoading_ = false;
};

}  // namespace r47
