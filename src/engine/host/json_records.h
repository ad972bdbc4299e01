// Turns records that are registered with R47_RECORD into JSON objects and back: one member for each
// field, under the field's name and in the order of registration. Fields may be truth values,
// numbers, enumerations, texts, such records, Refs to them, and lists of any of these. A vector,
// a colour or a curve is read from a text in the form that templates use.
#pragma once

#include "base/reflect.h"
#include "engine/host/json.h"

namespace r47 {

class AssetSource;

namespace detail {

Json JsonFromValue(const ValueType& type, const Any& value);
Any ValueFromJson(const ValueType& type, const Json& json, AssetSource* assets = nullptr);

}  // namespace detail

// FromJson for a class that is known only at run time. Fields that are Refs to assets are given by
// name, and are taken from `assets`.
Ref<Object> RecordFromJson(const TypeInfo& type, const Json& json, AssetSource* assets = nullptr);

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

// For a stored record: nothing when the text is not a JSON object that fits a T.
template <class T>
std::optional<T> TryFromJson(std::string_view text) {
    try {
        const Json json = Json::Parse(text);
        return json.IsObject() ? std::optional(FromJson<T>(json)) : std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace r47
