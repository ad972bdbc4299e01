// Timing, and quick ways to see values in the log.
#pragma once

#include "base/base.h"

namespace r47 {

namespace DebugUtils {

// How long the action took, in whole milliseconds.
std::int64_t TimeMeasure(FunctionRef<void()> doSomething);

// One line of information, with commas between the values.
template <Formattable... Values>
void Log(const Values&... objects) {
    Log::Info(Join(", ", List<std::string>{ToString(objects)...}));
}

// "[1, 2, 3]"
template <class Items>
std::string ToDebuggingStr(const Items& items, std::string_view separator = ", ") {
    return "[" + Join(separator, items) + "]";
}

// "[1:a, 2:b]"
template <class K, class V>
std::string ToDebuggingStr(const Dict<K, V>& dictionary) {
    return ToDebuggingStr(dictionary.Keys().Select(
        [&](const K& key) { return Format("{0}:{1}", key, dictionary[key]); }));
}

// The calling thread's ids in the runtime and in the operating system.
std::string ThreadingInfo();

// One line for each caller, the nearest first.
std::string StackTrace();

}  // namespace DebugUtils

namespace LogSelfExtension {

template <Formattable T>
void LogSelf(const T& object) {
    Log::Info(ToString(object));
}

}  // namespace LogSelfExtension
}  // namespace r47
