// Builds summaries of one "name = value" line an entry: `PropertyStr("a", 1).And("b", 2)`.
#pragma once

#include "base/format.h"

namespace r47 {

class PropertyStr {
public:
    PropertyStr(std::string_view name, FormatArgument value) : content_(Build(name, value)) {}

    static std::string Build(std::string_view name, FormatArgument value) {
        return Format("{0} = {1}", name, value.Print(""));
    }

    // Extends a copy, so the summary it is called on stays as it was. PropertyStr("a", 1).And("b",
    // 2) holds "a = 1" and, on a second line, "b = 2".
    [[nodiscard]] PropertyStr And(std::string_view name, FormatArgument value) const {
        PropertyStr longer = *this;
        longer.content_ += "\n" + Build(name, value);
        return longer;
    }

    std::string ToString() const { return content_; }
    // Implicit, so a finished chain can go where a std::string is wanted.
    operator std::string() const { return content_; }

private:
    std::string content_;
};

}  // namespace r47
