/*
 * Turns Key=Value texts into typed values and writes them into a registered record. AddOverride
 * only splits and stores, since the type of the field is not known until ApplyOverrides finds it
 * by its path.
 */
#include "app/setting_overrides.h"

#include "engine/templates/field_path.h"

namespace r47 {
namespace {

Any ParseSetting(const ValueType& type, const std::string& text) {
    if (type.element) {
        return SplitNonEmpty(text, ',').Select(
            [&](const std::string& item) { return ParseSetting(*type.element, item); });
    }
    if (!type.parse) {
        throw FormatError(Format("a {0} cannot be written as text", TypeName(type.type)));
    }
    return type.parse(text);
}

}  // namespace

void AddOverride(SettingOverrides& overrides, std::string_view assignment) {
    // The first '=' divides, so "Url=a?b=c" gives the key "Url" and the text "a?b=c".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        throw FormatError(Format("\"{0}\" is not of the form Key=Value", assignment));
    }
    overrides.Set(assignment.substr(0, equals), std::string(assignment.substr(equals + 1)));
}

void ApplyOverrides(Object& record, const SettingOverrides& overrides) {
    // Fields are written one by one, so those before a failing entry keep their new values.
    for (const auto& [path, text] : overrides) {
        if (!FirstField(record, path)) {
            throw KeyError("there is no setting " + path);
        }
        EditField(record, path,
                  [&](const ValueType& type, const Any&) { return ParseSetting(type, text); });
    }
}

}  // namespace r47
