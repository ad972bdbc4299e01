// The elements of a template's XML, as they are read and as they stand once parts are expanded.
#pragma once

#include "engine/assets/asset.h"

namespace r47 {

struct TemplateAttribute {
    std::string name;
    std::string value;
    // "file:line" of the element it was written on.
    std::string place;
};

struct TemplateElement {
    // Empty when it is absent.
    std::string Value(std::string_view name) const;
    // The words of all attributes of that name, which add up rather than replace each other.
    List<std::string> Words(std::string_view name) const;

    // Replaces an attribute of the same name, except for those that add up.
    void Override(TemplateAttribute attribute);
    // Removes the attribute and gives its value.
    std::string Take(std::string_view name);

    std::string tag;
    std::string place;
    List<TemplateAttribute> attributes;
    List<Ref<TemplateElement>> children;
};

// Throws an AssetError for XML that is not well formed or is nested beyond reason.
Ref<TemplateElement> ParseTemplateXml(const AssetFile& file);

}  // namespace r47
