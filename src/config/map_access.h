// Reading and writing a feature's own maps in the manner of the table lookups.
#pragma once

#include "base/dict.h"

namespace r47 {
namespace detail {

void WarnOfMissingKey(std::string_view valueType, std::string_view key);
void WarnOfMissingKey(const std::type_info& valueType, std::string_view key);

}  // namespace detail

namespace TabtoyLoaderExtension {

// A missing key gives an empty value and, unless it is to be ignored, a warning.
template <class K, class V>
V GetValue(const Dict<K, V>& dic, const typename Dict<K, V>::Key& key,
           bool ignoreNotFound = false) {
    const V* value = dic.Find(key);
    if (!value && !ignoreNotFound) {
        detail::WarnOfMissingKey(typeid(V), detail::DescribeKey(key));
    }
    return value ? *value : V();
}

template <class K, class V>
void AddValue(Dict<K, V>& dic, const typename Dict<K, V>::Key& key, std::type_identity_t<V> value) {
    dic.Set(key, std::move(value));
}

}  // namespace TabtoyLoaderExtension
}  // namespace r47
