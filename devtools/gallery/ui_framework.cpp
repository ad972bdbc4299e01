#include "devtools/gallery/gallery.h"
#include "ui/framework/ask_with_img_window.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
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

}  // namespace r47
