/*
 * Turns a text with tags into styled characters. ReadMarkup eats the text from the front: ReadTag
 * tries to apply a tag to OpenTags, and where there is none, one character is taken in the style
 * on top of the stacks. The characters of a tag are kept and flagged, so that positions still
 * count those of the source; StripMarkup leaves them out.
 */
#include "engine/text/markup.h"

namespace r47 {
namespace {

constexpr std::size_t MaxTagLength = 32;
constexpr int MaxFontSize = 500;

// The lower bound matters to shaping, which divides by a character's size.
float LimitSize(int size) { return static_cast<float>(Clamp(size, 1, MaxFontSize)); }

std::string_view Unquote(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == '"' || value.front() == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Each stack starts with the text's own style, and Close leaves that entry in place, so `Last()`
// has a value however many closing tags come.
class OpenTags {
public:
    explicit OpenTags(const TextStyle& style)
        : sizes_{LimitSize(style.size)},
          colors_{std::nullopt},
          bold_{style.bold},
          italic_{style.italic} {}

    TextCharacter Style(char32_t code) const {
        return {.code = code,
                .size = sizes_.Last(),
                .color = colors_.Last(),
                .bold = bold_.Last(),
                .italic = italic_.Last()};
    }

    // Takes what stands between the brackets; false when that is no tag.
    bool Apply(std::string_view tag) {
        // Without a '=' the whole tag is the name. "<b=1>" goes to Open, which knows no such name,
        // and so remains plain text.
        const std::size_t equals = tag.find('=');
        const std::string name = ToLower(tag.substr(0, equals));
        if (equals != std::string_view::npos) {
            return Open(name, Unquote(tag.substr(equals + 1)));
        }
        if (name == "b" || name == "i") {
            (name == "b" ? bold_ : italic_).Add(true);
            return true;
        }
        return (name == "/b" && Close(bold_)) || (name == "/i" && Close(italic_)) ||
               (name == "/size" && Close(sizes_)) || (name == "/color" && Close(colors_));
    }

private:
    // A value that cannot be read changes nothing, but still pairs with its closing tag.
    bool Open(std::string_view name, std::string_view value) {
        if (name == "color") {
            const std::optional<Color> color = Color::TryParse(value);
            colors_.Add(color ? color : colors_.Last());
            return true;
        }
        if (name == "size") {
            const std::optional<int> size = TryParseInt(value);
            sizes_.Add(size ? LimitSize(*size) : sizes_.Last());
            return true;
        }
        return false;
    }

    template <class T>
    static bool Close(List<T>& stack) {
        if (stack.Count() > 1) {
            stack.RemoveLast();
        }
        return true;
    }

    List<float> sizes_;
    List<std::optional<Color>> colors_;
    List<bool> bold_;
    List<bool> italic_;
};

// The bytes of the tag that the text starts with, which is applied; 0 when there is none.
std::size_t ReadTag(std::string_view text, OpenTags& tags) {
    // `front()` needs a text that is not empty, which the loop in ReadMarkup ensures.
    if (text.front() != '<') {
        return 0;
    }
    // The limit counts both brackets and keeps a lone '<' from searching the whole rest of the
    // text. For "<b>x" `end` is 2, Apply gets "b", and 3 bytes are taken.
    const std::size_t end = text.substr(0, MaxTagLength).find('>');
    return end != std::string_view::npos && tags.Apply(text.substr(1, end - 1)) ? end + 1 : 0;
}

}  // namespace

List<TextCharacter> ReadMarkup(std::string_view text, const TextStyle& style) {
    OpenTags tags(style);
    List<TextCharacter> characters;
    // An upper bound, as UTF-8 spends at least one byte on a character.
    characters.Reserve(static_cast<int>(text.size()));
    while (!text.empty()) {
        const std::size_t tagLength = style.richText ? ReadTag(text, tags) : 0;
        if (tagLength == 0) {
            characters.Add(tags.Style(Utf8::Next(text)));
            continue;
        }
        // The tag is already applied here, so its own characters carry the style that it sets.
        for (const char32_t code : Utf8::Decode(text.substr(0, tagLength))) {
            characters.Add(tags.Style(code)).isMarkup = true;
        }
        text.remove_prefix(tagLength);
    }
    return characters;
}

std::string StripMarkup(std::string_view text) {
    std::string plain;
    for (const TextCharacter& character : ReadMarkup(text, {})) {
        if (!character.isMarkup) {
            plain += Utf8::Encode(character.code);
        }
    }
    return plain;
}

}  // namespace r47
