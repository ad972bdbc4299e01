// A signed fixed-point number of 48 integer and 16 fraction bits, the soldier test's trial of
// exact arithmetic. Nothing wraps into an error: overflow wraps, and a division by zero gives 0.
#pragma once

#include <cstdint>

namespace r47 {

struct FixVal {
    static constexpr int total_bit_cnt = 64;
    static constexpr int f_bit_cnt = 16;
    static constexpr int i_bit_cnt = 48;
    static constexpr std::int64_t f_mask = 0xFFFF;
    static constexpr std::int64_t i_mask = -65536;
    static constexpr std::int64_t f_range = 65536;
    static constexpr std::int64_t min_val = -140737488355328;
    static constexpr std::int64_t max_val = 140737488355327;

    // The number times 65536.
    std::int64_t mRaw = 0;

    explicit FixVal(int intVal)
        : mRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(std::int64_t{intVal}) << 16)) {}
    explicit FixVal(std::int64_t raw) : mRaw(raw) {}
    static FixVal FromRaw(std::int64_t raw) { return FixVal(raw); }

    std::int64_t GetRaw() const { return mRaw; }
    // The integer part is the floor, and the fraction never negative.
    explicit operator double() const;

    friend FixVal operator+(FixVal a, FixVal b);
    friend FixVal operator-(FixVal a, FixVal b);
    // Halves of the last place go up.
    friend FixVal operator*(FixVal a, FixVal b);
    friend FixVal operator/(FixVal a, FixVal b);
};

}  // namespace r47
