// Small general operations on texts, numbers, actions, enumerations and lists.
#pragma once

#include <filesystem>

#include "base/base.h"

namespace r47::CommonUtils {

constexpr float ToleranceFloat = 0.001F;

// Only spaces and carriage returns count here; IsBlank takes all white space.
bool IsNullOrAllSpace(std::string_view text);

bool IsNearZero(float value, float tolerance = ToleranceFloat);
bool IsNear(float a, float b, float tolerance = ToleranceFloat);
// The nearest multiple of `step`; of two, the even one.
float RoundStep(float value, float step);

// 0 for the first index and 1 for the last.
template <class Collection>
float PercentByIndex(const Collection& collection, int index) {
    return static_cast<float>(index) / static_cast<float>(collection.Count() - 1);
}

// The file's MD5 digest, as Md5Hex gives that of bytes; empty when there is no such file.
std::string ComputeHash(const std::filesystem::path& filePath);

// The bytes as valid UTF-8, with a replacement character for each bad one.
std::string ToText(std::string_view data);

// Empties the variable, then runs what it held.
void SafeInvokeOneshot(Action<>& action);
void Loop(FunctionRef<void()> action, int count);

// Ascending, with negative values last. Throws for an enumeration that is not registered.
List<std::int64_t> EnumValues(const std::type_info& type);

// Calls `action(value)` or `action(value, index, total)`.
template <class E, class Function>
void LoopEnum(Function action) {
    const List<std::int64_t> values = EnumValues(typeid(E));
    for (int i = 0; i < values.Count(); ++i) {
        if constexpr (std::is_invocable_v<Function, E>) {
            action(static_cast<E>(values[i]));
        } else {
            action(static_cast<E>(values[i]), i, values.Count());
        }
    }
}

// A value that is a Ref gets a new object for each key.
template <class E, class V>
Dict<E, V> InitEnumDictionary() {
    Dict<E, V> dictionary;
    LoopEnum<E>([&](E key) {
        if constexpr (IsRef<V>) {
            dictionary.Add(key, New<typename V::Element>());
        } else {
            dictionary.Add(key, V());
        }
    });
    return dictionary;
}

// All items that share their key with another, grouped by key.
template <class T, class Selector = std::identity>
List<T> GetDuplicatedItems(const List<T>& list, Selector selector = {}) {
    Dict<std::decay_t<std::invoke_result_t<Selector, const T&>>, List<T>> groups;
    for (const T& item : list) {
        groups.GetOrAdd(selector(item)).Add(item);
    }
    List<T> duplicated;
    for (const auto& [key, group] : groups) {
        if (group.Count() > 1) {
            duplicated.AddRange(group);
        }
    }
    return duplicated;
}

// At most the last `count` items; the newest first unless the order is kept.
template <class T>
List<T> TakeLast(const List<T>& source, int count, bool keepOrder = true) {
    const int length = Clamp(count, 0, source.Count());
    List<T> taken = source.GetRange(source.Count() - length, length);
    if (!keepOrder) {
        taken.Reverse();
    }
    return taken;
}

}  // namespace r47::CommonUtils
