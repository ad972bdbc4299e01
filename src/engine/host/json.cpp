#include "engine/host/json.h"

#include <fmt/format.h>

#include <cmath>

#include "base/numbers.h"
#include "base/strings.h"

namespace r47 {
namespace {

constexpr int IndentWidth = 2;

void WriteString(std::string& out, std::string_view text) {
    constexpr std::u32string_view Escaped = U"\"\\\b\f\n\r\t";
    constexpr std::string_view Letters = "\"\\bfnrt";
    out += '"';
    while (!text.empty()) {
        const char32_t character = Utf8::Next(text);
        if (const std::size_t place = Escaped.find(character); place != Escaped.npos) {
            out += {'\\', Letters[place]};
        } else if (character < ' ') {
            out += fmt::format("\\u{:04x}", static_cast<int>(character));
        } else {
            out += Utf8::Encode(character);
        }
    }
    out += '"';
}

std::string RealText(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    const std::string text = fmt::format("{}", value);
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

void BreakLine(std::string& out, std::optional<int> depth) {
    if (depth) {
        out += '\n';
        out.append(*depth * IndentWidth, ' ');
    }
}

}  // namespace

Json::Json(float value) : value_(TryParseDouble(fmt::format("{}", value)).value_or(value)) {}

Json Json::Array(Elements items) {
    Json array;
    array.value_ = std::move(items);
    return array;
}

Json Json::Object(MemberDict members) {
    Json object;
    object.value_ = std::move(members);
    return object;
}

bool Json::AsBool(bool fallback) const {
    if (IsNull()) {
        return fallback;
    }
    if (IsNumber()) {
        return AsDouble() != 0;
    }
    return ParseBool(AsString());
}

int Json::AsInt(int fallback) const {
    const std::int64_t value = AsLong(fallback);
    if (!std::in_range<int>(value)) {
        ThrowNot("a 32-bit integer");
    }
    return static_cast<int>(value);
}

std::int64_t Json::AsLong(std::int64_t fallback) const {
    if (IsNull()) {
        return fallback;
    }
    if (IsInteger()) {
        return std::get<std::int64_t>(value_);
    }
    if (IsString()) {
        return ParseLong(AsString());
    }
    const double real = AsDouble();
    if (real != std::trunc(real) || std::abs(real) >= 0x1p63) {
        ThrowNot("an integer");
    }
    return ToLong(real);
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double Json::AsDouble(double fallback) const {
    if (IsNull()) {
        return fallback;
    }
    if (IsString()) {
        return ParseDouble(AsString());
    }
    if (!IsNumber()) {
        ThrowNot("a number");
    }
    return IsInteger() ? static_cast<double>(AsLong()) : std::get<double>(value_);
}

std::string Json::AsString(std::string_view fallback) const {
    if (IsNull()) {
        return std::string(fallback);
    }
    if (IsArray() || IsObject()) {
        ThrowNot("a text");
    }
    return IsString() ? std::get<std::string>(value_) : ToString();
}

const Json::Elements& Json::Items() const {
    static const Elements None;
    if (!IsArray() && !IsNull()) {
        ThrowNot("an array");
    }
    return IsArray() ? std::get<Elements>(value_) : None;
}

const Json::MemberDict& Json::Members() const {
    static const MemberDict None;
    if (!IsObject() && !IsNull()) {
        ThrowNot("an object");
    }
    return IsObject() ? std::get<MemberDict>(value_) : None;
}

const Json& Json::operator[](std::string_view name) const {
    static const Json Missing;
    const Json* member = Members().Find(name);
    return member ? *member : Missing;
}

void Json::Add(Json item) {
    if (Items().IsEmpty()) {
        value_ = Elements();
    }
    std::get<Elements>(value_).Add(std::move(item));
}

void Json::Set(std::string_view name, Json value) {
    if (Members().IsEmpty()) {
        value_ = MemberDict();
    }
    std::get<MemberDict>(value_).Set(name, std::move(value));
}

std::string Json::ToString() const {
    std::string text;
    Write(text, std::nullopt);
    return text;
}

std::string Json::ToIndentedString() const {
    std::string text;
    Write(text, 0);
    return text;
}

void Json::Write(std::string& out, std::optional<int> depth) const {
    if (IsNull()) {
        out += "null";
    } else if (IsBool()) {
        out += std::get<bool>(value_) ? "true" : "false";
    } else if (IsNumber()) {
        out += IsInteger() ? std::to_string(AsLong()) : RealText(AsDouble());
    } else if (IsString()) {
        WriteString(out, std::get<std::string>(value_));
    } else {
        WriteChildren(out, depth);
    }
}

void Json::WriteChildren(std::string& out, std::optional<int> depth) const {
    const std::optional<int> inner = depth ? std::optional(*depth + 1) : std::nullopt;
    int written = 0;
    const auto startChild = [&] {
        out += written++ > 0 ? "," : "";
        BreakLine(out, inner);
    };
    out += IsArray() ? '[' : '{';
    if (IsArray()) {
        for (const Json& item : Items()) {
            startChild();
            item.Write(out, inner);
        }
    } else {
        for (const auto& [name, value] : Members()) {
            startChild();
            WriteString(out, name);
            out += depth ? ": " : ":";
            value.Write(out, inner);
        }
    }
    if (written > 0) {
        BreakLine(out, depth);
    }
    out += IsArray() ? ']' : '}';
}

void Json::ThrowNot(std::string_view wanted) const {
    // Texts and structures are not quoted: they may hold secrets.
    const std::string found = IsObject()   ? "an object"
                              : IsArray()  ? "an array"
                              : IsString() ? "a text"
                                           : ToString();
    throw FormatError(Format("JSON: {0} stands where {1} belongs", found, wanted));
}

}  // namespace r47
