// A JSON value. Objects keep their members in the order in which they were read or set.
//
//     const Json answer = Json::Parse(text);
//     const int code = answer["result"]["code"].AsInt(-1);
//     const std::string body = Json::Object({{"name", name}, {"level", 3}}).ToString();
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/dict.h"
#include "base/list.h"

namespace r47 {

class Json {
public:
    using Elements = List<Json>;
    using MemberDict = Dict<std::string, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(std::int64_t{value}) {}
    Json(std::int64_t value) : value_(value) {}
    // Written as the shortest text that reads back as this float.
    Json(float value);
    Json(double value) : value_(value) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(const char* value) : value_(std::string(value)) {}

    template <class T>
    Json(const List<T>& items) : value_(items.Select([](const T& item) { return Json(item); })) {}

    static Json Array(Elements items = {});
    static Json Object(MemberDict members = {});

    // Throws a FormatError that gives line and column. A byte order mark is skipped.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Elements>(value_); }
    bool IsObject() const { return std::holds_alternative<MemberDict>(value_); }

    // Null gives the fallback. Peers are loose about quotes, so "7" serves as 7 and 7 as "7". A
    // value that does not convert, or does not fit, throws a FormatError.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    std::string AsString(std::string_view fallback = {}) const;

    // In what follows null counts as empty, and a value of another kind throws a FormatError.
    const Elements& Items() const;
    const MemberDict& Members() const;
    bool Has(std::string_view name) const { return Members().ContainsKey(name); }
    // Null for a missing member.
    const Json& operator[](std::string_view name) const;
    const Json& operator[](int index) const { return Items()[index]; }

    void Add(Json item);
    void Set(std::string_view name, Json value);

    // Without any white space.
    std::string ToString() const;
    std::string ToIndentedString() const;

    bool operator==(const Json& other) const { return ToString() == other.ToString(); }

private:
    // Without a depth nothing is indented.
    void Write(std::string& out, std::optional<int> depth) const;
    void WriteChildren(std::string& out, std::optional<int> depth) const;
    [[noreturn]] void ThrowNot(std::string_view wanted) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Elements, MemberDict>
        value_;
};

}  // namespace r47
