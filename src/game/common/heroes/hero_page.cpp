/*
 * Registers HeroPage as a component, naming no fields for it.
 */
#include "game/common/heroes/hero_page.h"

namespace r47 {

R47_COMPONENT(HeroPage, Component);

}  // namespace r47
