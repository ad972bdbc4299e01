/*
 * Draws chances from the engine's Random, but texts and integers from a generator built anew for
 * each call.
 */
#include "core/random_utils.h"

#include <chrono>
#include <random>

namespace r47 {
namespace {

std::mt19937 SeededFromClock() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest.
    return std::mt19937(static_cast<std::uint32_t>(duration_cast<Ticks>(now).count()));
}

}  // namespace

bool RandomUtils::RandomHit(float percent) { return Random::Value() < percent; }

std::string RandomUtils::RandomStr(int size) {
    std::mt19937 generator = SeededFromClock();
    std::string letters;
    for (int i = 0; i < size; ++i) {
        letters += static_cast<char>('A' + std::uniform_int_distribution(0, 25)(generator));
    }
    return letters;
}

int RandomUtils::RandomInt(int min, int max) {
    if (max < min) {
        throw RangeError(Format("no number is at least {0} and below {1}", min, max));
    }
    std::mt19937 generator = SeededFromClock();
    // The distribution includes both ends, hence `max - 1`. Equal bounds are answered first, since
    // 5 and 5 would ask for the range 5 to 4.
    return min == max ? min : std::uniform_int_distribution(min, max - 1)(generator);
}

}  // namespace r47
