#include <nlohmann/json.hpp>

#include "engine/host/json.h"

namespace r47 {
namespace {

// Values are written and freed by recursion, so a peer must not choose their depth.
constexpr int MaxDepth = 128;

// Builds a value from the events of the library's parser, which fixes the names of the methods.
class Builder {
public:
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(std::int64_t value) { return Put(value); }
    bool number_unsigned(std::uint64_t value) {
        return std::in_range<std::int64_t>(value) ? Put(static_cast<std::int64_t>(value))
                                                  : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }

    bool start_object(std::size_t) { return Begin(Json::Object()); }
    bool start_array(std::size_t) { return Begin(Json::Array()); }
    bool end_object() { return Put(open_.RemoveLast().value); }
    bool end_array() { return end_object(); }

    bool key(std::string& name) {
        open_.Last().nextName = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
        // Drops the library's error number, and the quoted input, which may hold secrets.
        std::string_view message = error.what();
        message.remove_prefix(message.find(' ') + 1);
        throw FormatError(Format("JSON: {0}", message.substr(0, message.find("; last read"))));
    }

    Json result;

private:
    struct Unfinished {
        Json value;
        std::string nextName;
    };

    bool Begin(Json value) {
        if (open_.Count() == MaxDepth) {
            throw FormatError("JSON: nested too deeply");
        }
        open_.Add({std::move(value), {}});
        return true;
    }

    bool Put(Json value) {
        if (open_.IsEmpty()) {
            result = std::move(value);
        } else if (Unfinished& parent = open_.Last(); parent.value.IsArray()) {
            parent.value.Add(std::move(value));
        } else {
            parent.value.Set(parent.nextName, std::move(value));
        }
        return true;
    }

    List<Unfinished> open_;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.result);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace r47
