/*
 * Parses a template's XML into a tree of TemplateElements, each with the file and line it came
 * from for later messages. ParseTemplateXml hands the root to Convert, which copies the tree
 * recursively, so nothing refers to the XML document afterwards. Attributes stay a list in which a
 * name may repeat, and the element's methods rest on that.
 */
#include "engine/templates/element.h"

#include <pugixml.hpp>

#include <algorithm>

namespace r47 {
namespace {

// Limits the recursion of Convert. The root is at depth 0, so 65 levels pass.
constexpr int MaxDepth = 64;

bool AddsUp(std::string_view name) { return name == "class" || name == "add" || name == "field"; }

// The line is one more than the line breaks before the offset: two breaks give "path:3".
std::string PlaceOf(const AssetFile& file, std::ptrdiff_t offset) {
    const std::string_view before = std::string_view(file.bytes).substr(0, offset);
    return Format("{0}:{1}", file.path, std::ranges::count(before, '\n') + 1);
}

Ref<TemplateElement> Convert(const AssetFile& file, pugi::xml_node xml, int depth) {
    const std::string place = PlaceOf(file, xml.offset_debug());
    // Comments are already dropped by the parser's default options, so what arrives here is mostly
    // text.
    if (xml.type() != pugi::node_element) {
        throw AssetError(place + ": text belongs in an attribute");
    }
    if (depth > MaxDepth) {
        throw AssetError(place + ": elements are nested too deeply");
    }
    Ref<TemplateElement> element = Share(TemplateElement{.tag = xml.name(), .place = place});
    for (const pugi::xml_attribute attribute : xml.attributes()) {
        element->attributes.Add({attribute.name(), attribute.value(), place});
    }
    for (const pugi::xml_node child : xml.children()) {
        element->children.Add(Convert(file, child, depth + 1));
    }
    return element;
}

}  // namespace

std::string TemplateElement::Value(std::string_view name) const {
    return attributes.Find([&](const auto& attribute) { return attribute.name == name; }).value;
}

// Collects from every attribute of that name in order, where Value looks for one.
List<std::string> TemplateElement::Words(std::string_view name) const {
    List<std::string> words;
    for (const TemplateAttribute& attribute : attributes) {
        if (attribute.name == name) {
            words.AddRange(SplitNonEmpty(attribute.value, ' '));
        }
    }
    return words;
}

void TemplateElement::Override(TemplateAttribute attribute) {
    const int index =
        attributes.FindIndex([&](const auto& old) { return old.name == attribute.name; });
    // With class="a" present, overriding with class="b" keeps both and Words gives a and b;
    // another name has its old entry replaced in place.
    if (index < 0 || AddsUp(attribute.name)) {
        attributes.Add(std::move(attribute));
    } else {
        attributes[index] = std::move(attribute);
    }
}

std::string TemplateElement::Take(std::string_view name) {
    // Read before the removal, which drops all attributes of that name.
    std::string value = Value(name);
    attributes.RemoveAll([&](const auto& attribute) { return attribute.name == name; });
    return value;
}

Ref<TemplateElement> ParseTemplateXml(const AssetFile& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        file.bytes.data(), file.bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw AssetError(Format("{0}: {1}", PlaceOf(file, result.offset), result.description()));
    }
    return Convert(file, document.document_element(), 0);
}

}  // namespace r47
