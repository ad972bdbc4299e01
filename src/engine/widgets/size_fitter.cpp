/*
 * Registers the size fitter with its width and height switches as properties.
 */
#include "engine/widgets/size_fitter.h"

namespace r47 {

R47_COMPONENT(SizeFitter, LayoutDriver, Properties(FitWidth, FitHeight));

}  // namespace r47
