#include "app/hot_mgr.h"
#include "devtools/gallery/gallery.h"
#include "engine/script/script_host.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_GALLERY(DynamicWindow) {
    // The client starts the scripts once; a second show finds them running.
    if (!ScriptHost::Has("hot.HotApp")) {
        HotMgr::Start();
    }
    UIManager::Instance().OpenWindowByStrAndParam(
        "AlmanacWindow", {"A good day for raising beams.", "A poor day for crossing rivers."});
}

}  // namespace r47
