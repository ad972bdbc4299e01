// Asks for memory that a loop will soon read, so that walking many objects in turn waits on several
// of them at once rather than on each in its turn. It never faults, wherever it points.
#pragma once

#include <cstddef>
#include <cstdint>

namespace r47 {

// The cache lines that hold `bytes` from `start`.
inline void Prefetch(const void* start, std::size_t bytes = 1) {
    constexpr std::uintptr_t Line = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(Line - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    for (std::uintptr_t line = first; line < end; line += Line) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

}  // namespace r47
