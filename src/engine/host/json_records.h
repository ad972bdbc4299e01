// Turns records that are registered with R47_RECORD into JSON objects and back: one member for each
// field, under the field's name and in the order of registration. Fields may be truth values,
// numbers, enumerations, texts, such records, Refs to them, and lists of any of these.
#pragma once

#include "base/reflect.h"
#include "engine/host/json.h"

namespace r47 {
namespace detail {

Json JsonFromValue(const ValueType& type, const Any& value);
Any ValueFromJson(const ValueType& type, const Json& json);

}  // namespace detail

// T is anything that a field may be.
template <class T>
Json ToJson(const T& value) {
    return detail::JsonFromValue(detail::Reflected<T>::Type, ToAny(value));
}

// Unknown members are ignored, and fields whose member is missing or null keep their defaults. A
// member of the wrong kind throws a FormatError that names it.
template <class T>
T FromJson(const Json& json) {
    return FromAny<T>(detail::ValueFromJson(detail::Reflected<T>::Type, json));
}

}  // namespace r47
