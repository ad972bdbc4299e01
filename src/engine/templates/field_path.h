// Reaches into a component along a path such as "tabs.0.button".
#pragma once

#include "base/base.h"

namespace r47 {

// Gives the new value for the end of a path, from its type and its old value.
using FieldEdit = FunctionRef<Any(const ValueType&, const Any&)>;

// Null when the object has no field by the path's first name.
const FieldInfo* FirstField(const Object& object, std::string_view path);

// Lists grow as their indices are named.
void EditField(Object& object, std::string_view path, FieldEdit edit);

// The paths of the handles that must be bound but are not.
List<std::string> UnboundFields(Object& object);

}  // namespace r47
