/*
 * Registers the script-driven window and gives scripts two functions: one opens a window by name
 * and returns it, the other shows a tip.
 */
#include "ui/scripting/dynamic_window.h"

#include "engine/script/script_host.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(DynamicWindow, WindowBase);

void DynamicWindow::ExposeToScripts() {
    ScriptHost::Expose("OpenWindow", [](const List<Any>& given) -> Any {
        // Only the name is required. Without a second argument the mask layer is on, and without a
        // third the old top window is hidden.
        const OpenFlags flags{.loadMaskLayer = given.GetOr(1).AsOr(true),
                              .oldTop = given.GetOr(2) ? FromAny<OldTop>(given[2]) : OldTop::Hide};
        return UIManager::Instance().OpenWindowReturnWin(given[0].As<std::string>(), flags);
    });
    ScriptHost::Expose("Tips", [](const List<Any>& given) {
        UIUtils::SimpleTips(given[0].As<std::string>());
        return Any();
    });
}

}  // namespace r47
