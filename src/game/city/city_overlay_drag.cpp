/*
 * Registers the component that takes drags begun on floating city items.
 */
#include "game/city/city_overlay_drag.h"

namespace r47 {

R47_COMPONENT(CityOverlayDrag, Component);

}  // namespace r47
