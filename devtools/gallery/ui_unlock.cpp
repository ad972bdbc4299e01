#include "config/tabtoy_loader_extension.h"
#include "devtools/gallery/gallery.h"
#include "ui/unlock/ui_btn_unlock_utils.h"

namespace r47 {

R47_GALLERY_IN(City, UnlockBtnWindow) {
    // The forge, the alliance and the wishing well of the sample city.
    UIBtnUnlockUtils::OpenUnlockShowWindow(List<int>{5, 7, 26}.Select([](int id) {
        return TabtoyLoaderExtension::ToCityBtnUnlockData(id);
    }),
                                           false);
}

}  // namespace r47
