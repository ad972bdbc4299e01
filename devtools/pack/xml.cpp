/*
 * Parses XML and gathers the words in it that may name assets. NamesInXml decides by extension and
 * first character whether to parse at all, then Collect walks the tree and splits attribute values
 * with NamesIn.
 */
#include "devtools/pack/xml.h"

#include <algorithm>
#include <cctype>

namespace r47::pack {
namespace {

// These attributes name nodes, fields and classes, which may well be called like an asset.
constexpr std::string_view NeverAssets[] = {"name", "field", "class", "add", "click", "style"};

void Collect(pugi::xml_node element, List<std::string>& names) {
    names.Add(element.name());
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (!std::ranges::count(NeverAssets, attribute.name())) {
            names.AddRange(NamesIn(attribute.value()));
        }
    }
    for (const pugi::xml_node child : element) {
        Collect(child, names);
    }
}

}  // namespace

pugi::xml_document ParseXml(const std::string& text, const Path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_string(text.c_str()); !result) {
        throw ContentError({file, LineAt(text, result.offset)}, result.description());
    }
    return document;
}

List<std::string> NamesIn(std::string_view text) {
    std::string spaced(text);
    // Bytes from 0x80 on are kept, so UTF-8 letters stay whole: "ui/icon_3.png" gives ui, icon_3
    // and png.
    std::ranges::replace_if(
        spaced, [](unsigned char c) { return c < 0x80 && c != '_' && !std::isalnum(c); }, ' ');
    return SplitNonEmpty(spaced, ' ');
}

List<std::string> NamesInXml(const std::string& text, const Path& file) {
    List<std::string> names;
    // An .xml file is parsed whatever it starts with, so a broken one throws instead of yielding
    // no names.
    if (file.extension() == ".xml" || (text.starts_with('<') && file.extension() != ".txt")) {
        Collect(ParseXml(text, file).document_element(), names);
    }
    return names;
}

}  // namespace r47::pack
