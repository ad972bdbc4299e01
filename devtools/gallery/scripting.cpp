#include "devtools/gallery/gallery.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// A window of the scripts, which the client has started with itself.
R47_GALLERY_IN(City, DynamicWindow) {
    UIManager::Instance().OpenWindowByStrAndParam(
        "AlmanacWindow", {"A good day for raising beams.", "A poor day for crossing rivers."});
}

}  // namespace r47
