#include "devtools/gallery/gallery.h"
#include "platform/protection/anti_addict_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_GALLERY(AntiAddictWindow) { UIManager::Instance().OpenWindow<AntiAddictWindow>(); }

}  // namespace r47
