// Turns the schema into C++.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <map>
#include <string>

#include "devtools/schemagen/schema.h"

namespace r47::schemagen {

// The text of one generated file.
class Code {
public:
    template <class... Args>
    void Line(fmt::format_string<Args...> pattern, Args&&... args) {
        fmt::format_to(std::back_inserter(text_), pattern, std::forward<Args>(args)...);
        text_ += '\n';
    }

    const std::string& Text() const { return text_; }

private:
    std::string text_ = "// Generated from schema/; do not edit.\n";
};

// By the path under which each file is included.
using Output = std::map<std::string, Code>;

// A header for each schema file, and for each package a source with the field tables.
void EmitRecords(const Schema& schema, Output& output);

// MsgIdEnum, the id registry's table and the dispatcher's events.
void EmitMessages(const Schema& schema, Output& output);

// The lists of the table facade.
void EmitTables(const Schema& schema, Output& output);

void IncludeHeaders(const Schema& schema, Package package, Code& code);
void DeclareEnum(const Enum& enumeration, std::string_view underlyingType, Code& code);
void RegisterEnum(const Enum& enumeration, Code& code);

}  // namespace r47::schemagen
