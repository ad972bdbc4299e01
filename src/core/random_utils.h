// Chances, random texts and random picks from lists.
#pragma once

#include "base/base.h"
#include "engine/math/random.h"

namespace r47::RandomUtils {

// `percent` is a fraction: 0.25 hits one time in four.
bool RandomHit(float percent = 0.5F);

// These two are seeded from the clock at each call, and so may be used on any thread.
std::string RandomStr(int size);
// `max` is left out, unless it equals `min`; throws a RangeError when it is smaller.
int RandomInt(int min, int max);

// An empty T for an empty list.
template <class T>
T RandomItem(const List<T>& list) {
    return list.GetOr(Random::Range(0, list.Count()));
}

// Up to `count` items, none of them drawn twice.
template <class T>
List<T> RandomItems(List<T> list, int count) {
    List<T> drawn;
    while (drawn.Count() < count && !list.IsEmpty()) {
        drawn.Add(list.RemoveAt(Random::Range(0, list.Count())));
    }
    return drawn;
}

}  // namespace r47::RandomUtils
