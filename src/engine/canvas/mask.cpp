/*
 * Registers both mask components, and notifies of order only when a mask's ShowGraphic changes.
 */
#include "engine/canvas/mask.h"

namespace r47 {

R47_COMPONENT(RectMask, Component);
R47_COMPONENT(Mask, Component, Properties(ShowGraphic));

void Mask::SetShowGraphic(bool show) {
    if (Change(showGraphic_, show)) {
        NotifyOrder();
    }
}

}  // namespace r47
