#include "config/map_access.h"

namespace r47 {
namespace {

// The bare name by which the warning knows a kind of value: "ItemDefine" for a Ref to one.
std::string ValueName(const std::type_info& type) {
    if (type == typeid(int)) {
        return "Int32";
    }
    if (type == typeid(float)) {
        return "Single";
    }
    const std::string name = TypeName(type);
    if (name.starts_with("List<")) {
        return "List`1";
    }
    const std::string inner = name.substr(0, name.find('>'));
    return inner.substr(inner.find_last_of(":<") + 1);
}

}  // namespace

void detail::WarnOfMissingKey(std::string_view valueType, std::string_view key) {
    Log::Warning("在{0}字典里找不到Key:{1}", valueType, key);
}

void detail::WarnOfMissingKey(const std::type_info& valueType, std::string_view key) {
    WarnOfMissingKey(ValueName(valueType), key);
}

}  // namespace r47
