/*
 * Small stateless helpers for texts, floats, files, callbacks and registered enumerations. The
 * header's LoopEnum and InitEnumDictionary both draw their keys from EnumValues, so its order is
 * theirs too.
 */
#include "core/common_utils.h"

#include <cmath>

#include "engine/host/crypto.h"
#include "engine/host/files.h"

namespace r47::CommonUtils {

bool IsNullOrAllSpace(std::string_view text) {
    return text.find_first_not_of(" \r") == std::string_view::npos;
}

bool IsNearZero(float value, float tolerance) { return std::abs(value) < tolerance; }

bool IsNear(float a, float b, float tolerance) { return IsNearZero(a - b, tolerance); }

float RoundStep(float value, float step) {
    // With a step of 0.25, 0.375 divides to 1.5 and 0.625 to 2.5; both round to the even 2 and
    // give 0.5.
    return static_cast<float>(RoundHalfEvenToInt(value / step)) * step;
}

std::string ComputeHash(const std::filesystem::path& filePath) {
    return Files::Exists(filePath) ? Md5Hex(Files::Read(filePath)) : "";
}

std::string ToText(std::string_view data) { return Utf8::Encode(Utf8::Decode(data)); }

// The variable is already empty while the action runs, so the action may store a new one there
// without losing it.
void SafeInvokeOneshot(Action<>& action) { std::exchange(action, nullptr)(); }

void Loop(FunctionRef<void()> action, int count) {
    for (int i = 0; i < count; ++i) {
        action();
    }
}

List<std::int64_t> EnumValues(const std::type_info& type) {
    const EnumInfo* info = TypeRegistry::FindEnum(type);
    if (!info) {
        throw KeyError(Format("the enumeration {0} is not registered", TypeName(type)));
    }
    List<std::int64_t> values = info->entries.Select([](const auto& entry) { return entry.value; });
    // Compared as unsigned, -1 is the largest 64-bit value, so -1, 0 and 2 come out as 0, 2, -1.
    values.SortBy([](std::int64_t value) { return static_cast<std::uint64_t>(value); });
    return values;
}

}  // namespace r47::CommonUtils
