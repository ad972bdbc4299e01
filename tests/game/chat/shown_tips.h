// The short tips on the screen, for the chat's window tests.
#pragma once

#include "engine/canvas/label.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

inline List<std::string> ShownTips() {
    List<std::string> shown;
    for (const Handle<Label>& label :
         UICanvasRoot::Instance()->tipsMsg->node()->Parent()->GetComponentsInChildren<Label>()) {
        if (label->node()->name == "Content") {
            shown.Add(label->Text());
        }
    }
    return shown;
}

}  // namespace r47
