#include "devtools/gallery/gallery.h"
#include "engine/canvas/label.h"
#include "ui/framework/ask_with_img_window.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_GALLERY(MsgWindow) {
    UIUtils::MsgWindowAskAwait("Spend <color=#A82F24>120 gold</color> to finish the granary now?",
                               "Do not ask again today");
}

R47_GALLERY(MessageBoxWindow) {
    const std::string rule =
        "An army on the march eats twice the grain of one in camp. Fill the granary before you set "
        "out, and leave enough behind to feed the wall.";
    UIUtils::ShowMessageBox("On provisions", Join("\n\n", List<std::string>::Repeat(rule, 6)));
}

R47_GALLERY(AskWithImgWindow) {
    UIManager::Instance().OpenWindow<AskWithImgWindow>(PopUp)->Show(
        "My lord, the envoy from Wu still waits at the gate. Shall I let him in?", nullptr);
}

R47_GALLERY(MaskWindow) { UIManager::Instance().OpenWindow<MaskWindow>(); }

R47_GALLERY(WaitingView) {
    UICanvasRoot::Instance()->waitingView->Set(WaitingView::WaitType::Loading, true, "Mustering…");
    UIUtils::SimpleTips("Not enough timber.");
}

R47_GALLERY(CommonTabPageWindow) {
    // The tabs of pages whose events have closed hide.
    Facts().isActivityOpen = [](int) { return true; };
    const auto window = UIManager::Instance().OpenWindow<CommonTabPageWindow>();
    window->TabPageRoot->Title->SetText("Festival of Lanterns");
    const List<std::pair<std::string, std::string>> pages{
        {"Daily gifts", "Sign in each day of the festival to receive grain, silver and a lantern."},
        {"Lantern riddles",
         "Answer the riddles hung in the market; each right answer earns a token."},
        {"Exchange", "Trade tokens for speed-ups and hero fragments before the festival ends."},
    };
    window->AddPageByCode(1, 0, 10572, "TabPageSample");
    window->AddPageByCode(2, 5, 10572, "TabPageSample");
    window->AddPageByCode(3, 5, 10572, "TabPageSample");
    for (int i = 0; i < pages.Count(); ++i) {
        window->ShowPage(i + 1);
        const auto& page = window->Pages()[i];
        page.Button->ButtonLabel->SetText(pages[i].first);
        page.Content->FindDescendant("heading")->GetComponent<Label>()->SetText(pages[i].first);
        page.Content->FindDescendant("body")->GetComponent<Label>()->SetText(pages[i].second);
    }
    window->Pages()[1].ParentButton->ButtonLabel->SetText("Riddles and trade");
    window->ShowPage(2);
}

R47_GALLERY(TipsItemMsg) {
    for (const int id : {10, 11, 12}) {
        UIUtils::SimpleItemTips(id, id * 25);
    }
    UIUtils::ShowScrollTips("Lord Sun Ce has taken Jianye! Their banner flies over the walls.",
                            false);
    UIUtils::SimpleTips("The granary is full.");
}

}  // namespace r47
