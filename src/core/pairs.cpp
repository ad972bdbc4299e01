/*
 * Registers the two fields of IntAndString with the reflection layer.
 */
#include "core/pairs.h"

#include "base/reflect.h"

namespace r47 {

R47_RECORD(IntAndString, Fields(type, Name));

}  // namespace r47
