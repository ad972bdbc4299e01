/*
 * Each lookup takes its attribute out of the reader's own copy of the element, so whatever remains
 * after the callback is an error. Children are read through Read as well, which gives errors the
 * place of the innermost element.
 */
#include "engine/animation/element_reader.h"

namespace r47 {

void ElementReader::Read(const TemplateElement& element, FunctionRef<void(ElementReader&)> read) {
    ElementReader reader(element);
    try {
        read(reader);
        if (!reader.element_.attributes.IsEmpty()) {
            throw KeyError("there is no attribute " + reader.element_.attributes.First().name);
        }
    } catch (const Error& error) {
        const std::string reason = error.what();
        // An error that already begins with this file's name, the part of `place` before its last
        // colon, comes from a child and keeps its more exact place.
        const bool placed = reason.starts_with(element.place.substr(0, element.place.rfind(':')));
        throw AssetError(placed ? reason : element.place + ": " + reason);
    }
}

void ElementReader::Expect(std::string_view tag) const {
    if (!Is(tag)) {
        throw FormatError(Format("{0} does not belong here", element_.tag));
    }
}

void ElementReader::ForEachChild(FunctionRef<void(ElementReader&)> read) const {
    for (const Ref<TemplateElement>& child : element_.children) {
        Read(*child, read);
    }
}

std::string ElementReader::Required(std::string_view name) {
    std::string text = Text(name);
    if (text.empty()) {
        throw FormatError(Format("{0} needs the attribute {1}", element_.tag, name));
    }
    return text;
}

}  // namespace r47
