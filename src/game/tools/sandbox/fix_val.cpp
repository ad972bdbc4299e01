/*
 * Calculates on the raw values through unsigned integers, where overflow wraps by the language's
 * rules instead of being undefined.
 */
#include "game/tools/sandbox/fix_val.h"

namespace r47 {
namespace {

std::int64_t Wrap(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }

}  // namespace

FixVal::operator double() const {
    // For -1.5 the raw value is -98304: the shift gives -2, the mask 0.5.
    return static_cast<double>(mRaw >> 16) + static_cast<double>(mRaw & f_mask) / 65536.0;
}

FixVal operator+(FixVal a, FixVal b) {
    return FixVal(Wrap(static_cast<std::uint64_t>(a.mRaw) + static_cast<std::uint64_t>(b.mRaw)));
}

FixVal operator-(FixVal a, FixVal b) {
    return FixVal(Wrap(static_cast<std::uint64_t>(a.mRaw) - static_cast<std::uint64_t>(b.mRaw)));
}

FixVal operator*(FixVal a, FixVal b) {
    const std::int64_t product =
        Wrap(static_cast<std::uint64_t>(a.mRaw) * static_cast<std::uint64_t>(b.mRaw));
    // 0x8000 is half of the last place. Only 64 bits of the product are kept, so results wrap from
    // 2^31 on.
    return FixVal(Wrap(static_cast<std::uint64_t>(product) + 0x8000) >> 16);
}

FixVal operator/(FixVal a, FixVal b) {
    if (b.mRaw == 0) {
        return FixVal(std::int64_t{0});
    }
    const std::int64_t shifted = Wrap(static_cast<std::uint64_t>(a.mRaw) << 16);
    // The one quotient that does not fit 64 bits, undefined in C++; wrapped, it is the dividend
    // itself.
    if (b.mRaw == -1 && shifted == INT64_MIN) {
        return FixVal(shifted);
    }
    return FixVal(shifted / b.mRaw);
}

}  // namespace r47
