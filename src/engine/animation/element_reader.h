// Reads the attributes of one element of an animation file, strictly.
#pragma once

#include "engine/templates/element.h"

namespace r47 {

class ElementReader {
public:
    // Gives an error in `read` the element's file and line, and refuses attributes left unread.
    static void Read(const TemplateElement& element, FunctionRef<void(ElementReader&)> read);

    bool Is(std::string_view tag) const { return element_.tag == tag; }
    void Expect(std::string_view tag) const;
    void ForEachChild(FunctionRef<void(ElementReader&)> read) const;

    // Empty when it is absent.
    std::string Text(std::string_view name) { return element_.Take(name); }
    std::string Required(std::string_view name);
    List<std::string> Words(std::string_view name) { return SplitNonEmpty(Text(name), ' '); }

    // Any type that a template can write.
    template <class T>
    T Get(std::string_view name, T fallback = T()) {
        const std::string text = Text(name);
        return text.empty() ? fallback : FromAny<T>(detail::Reflected<T>::Type.parse(text));
    }

private:
    explicit ElementReader(TemplateElement element) : element_(std::move(element)) {}

    TemplateElement element_;
};

}  // namespace r47
