/*
 * Builds a WAV file as a string, a 44-byte header followed by 16-bit samples.
 */
#include "tests/support/engine/sounds.h"

namespace r47 {
namespace {

template <class... Numbers>
std::string Raw(Numbers... numbers) {
    // Each number takes as many bytes as its type has, so the `short` arguments below matter.
    return (std::string(reinterpret_cast<const char*>(&numbers), sizeof(numbers)) + ...);
}

}  // namespace

std::string SteadyWav(float seconds, short level) {
    constexpr int Rate = 22050;
    std::string samples;
    for (int i = 0; i < static_cast<int>(seconds * Rate); ++i) {
        samples += Raw(level);
    }
    const int size = static_cast<int>(samples.size());
    // The first size leaves out the 8 bytes up to its own end: 44 - 8 = 36.
    return "RIFF" + Raw(36 + size) + "WAVEfmt " +
           Raw(16, short{1}, short{1}, Rate, Rate * 2, short{2}, short{16}) + "data" + Raw(size) +
           samples;
}

}  // namespace r47
