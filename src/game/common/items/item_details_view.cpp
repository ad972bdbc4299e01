/*
 * Registers ItemDetailsView as a component whose base is Component.
 */
#include "game/common/items/item_details_view.h"

namespace r47 {

R47_COMPONENT(ItemDetailsView, Component);

}  // namespace r47
