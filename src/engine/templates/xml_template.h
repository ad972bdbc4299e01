// A template written in XML. Building one first expands the parts it uses, then makes the nodes.
#pragma once

#include "engine/templates/element.h"
#include "engine/templates/template.h"

namespace r47 {

class XmlTemplate : public Template {
public:
    explicit XmlTemplate(const AssetFile& file);

    bool IsPart() const override { return isPart_; }

private:
    class Expansion;

    Ref<Node> Build() override;

    Handle<AssetSource> source_;
    bool isPart_ = false;
    // Names with their default values.
    Dict<std::string, TemplateAttribute> parameters_;
    Dict<std::string, List<TemplateAttribute>> styles_;
    Ref<TemplateElement> root_;
    // The templates whose prototypes ours points at.
    List<Ref<Asset>> referred_;
};

}  // namespace r47
