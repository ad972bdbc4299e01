/*
 * Draws all numbers from one mt19937, which starts from the random device until Seed sets it.
 */
#include "engine/math/random.h"

#include <random>

#include "base/app_state.h"

namespace r47::Random {
namespace {

struct Source {
    std::mt19937 engine{std::random_device()()};
};

}  // namespace

// The upper 24 bits fit a float exactly, so the quotient stays below 1.
float Value() { return static_cast<float>(AppState<Source>().engine() >> 8) / (1 << 24); }

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    return min < max ? std::uniform_int_distribution(min, max - 1)(AppState<Source>().engine) : min;
}

void Seed(unsigned seed) { AppState<Source>().engine.seed(seed); }

}  // namespace r47::Random
