#include "devtools/gallery/gallery.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// A window of the scripts, which the client has started with itself: a box over the city.
R47_GALLERY_IN(City, DynamicWindow) {
    UIManager::Instance().OpenWindowByStrAndParam(
        "AlmanacWindow", {"A good day for raising beams.", "A poor day for crossing rivers."},
        PopUp);
}

}  // namespace r47
