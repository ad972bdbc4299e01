// What the encoder and the decoder agree on.
#pragma once

#include <protozero/types.hpp>

#include <string>
#include <type_traits>

namespace r47::detail {

using WireType = protozero::pbf_wire_type;

// The low bits of a tag hold the wire type, the others the field number.
constexpr int WireTypeBits = 3;

template <class V>
constexpr WireType WireTypeOf = std::is_integral_v<V>      ? WireType::varint
                                : std::is_same_v<V, float> ? WireType::fixed32
                                                           : WireType::length_delimited;

}  // namespace r47::detail
