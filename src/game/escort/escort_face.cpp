#include "game/common/faces/escort.h"
#include "game/escort/windows/breadcar_active.h"
#include "game/escort/windows/escort_info_window.h"
#include "game/escort/windows/gang_escort_window.h"

namespace r47 {

void UIUtils::OpenEscortInfoWindow(const Ref<wire::SC_SeeCar>& data) {
    EscortInfoWindow::Open(data);
}

Task<bool> UIUtils::OpenBreadcarActive() { return BreadcarActive::Open(); }

Task<> UIUtils::OpenGangEscortWindow() { return GangEscortWindow::OpenFromLink(); }

}  // namespace r47
