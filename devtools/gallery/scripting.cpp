#include "app/hot_mgr.h"
#include "devtools/gallery/gallery.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_GALLERY(DynamicWindow) {
    HotMgr::Start();
    UIManager::Instance().OpenWindowByStrAndParam(
        "AlmanacWindow", {"A good day for raising beams.", "A poor day for crossing rivers."});
}

}  // namespace r47
