#include "ui/utils/tips.h"

#include "app/language_manager.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

void UIUtils::SimpleTips(std::string msg, float durationTime, float fadeOutTime) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsMsg->Show(std::move(msg), durationTime, fadeOutTime);
    }
}

void UIUtils::SimpleTips(int textId) { SimpleTips(Localized(textId)); }

void UIUtils::StopTips() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsMsg->Stop();
    }
}

void UIUtils::StopItemTips() {
    // TODO(ui): stop the item tips.
}

}  // namespace r47
