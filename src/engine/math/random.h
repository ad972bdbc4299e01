// Uniform random numbers for looks and chance, not for secrets. Main thread only.
#pragma once

namespace r47::Random {

// From 0 up to 1.
float Value();
float Range(float min, float max);
// Never `max` itself, unless the range is empty.
int Range(int min, int max);

// Makes the numbers that follow repeatable.
void Seed(unsigned seed);

}  // namespace r47::Random
