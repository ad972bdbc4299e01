/*
 * Reads a template from XML and expands it, with all the parts it uses, into one tree of elements
 * for BuildTree. Each use of a part gets an Expansion of its own: it settles the parameters, fills
 * them into the part's elements, and puts the user's children into the slots. Expand and Resolve
 * call each other for parts within parts, and share one budget of elements. The expansion works on
 * copies, so a later Build can start from the same elements.
 */
#include "engine/templates/xml_template.h"

#include <cctype>

#include "engine/templates/tree_builder.h"

namespace r47 {
namespace {

constexpr std::string_view ThemeName = "Theme";
constexpr int MaxPartDepth = 32;
constexpr int MaxElements = 50'000;

using Elements = List<Ref<TemplateElement>>;

[[noreturn]] void Refuse(const std::string& place, const std::string& reason) {
    throw AssetError(place + ": " + reason);
}

bool IsTrue(const std::string& value) { return !value.empty() && value != "false"; }

List<Ref<Asset>> DecodeTemplate(const AssetFile& file) { return {New<XmlTemplate>(file)}; }

}  // namespace

R47_ASSET_DECODER(".xml", DecodeTemplate);

// One use of a template: its parameters' values, and the children waiting for its slots.
class XmlTemplate::Expansion {
public:
    // `use` has the attributes and the expanded children that the user of the template gave.
    static Ref<TemplateElement> Expand(const XmlTemplate& part, TemplateElement use,
                                       AssetSource& source, int depth, int& budget) {
        if (depth > MaxPartDepth) {
            Refuse(use.place, Format("{0} contains itself", part.name));
        }
        if (!part.root_) {
            Refuse(use.place, Format("{0} has no element", part.name));
        }
        Expansion expansion(part, source, depth, budget);
        // The parameters must be settled before the root is substituted, and the children must be
        // in given_ before ExpandChildren meets a slot. What no slot has taken is put behind the
        // root's own children.
        expansion.TakeParameters(use);
        expansion.given_ = std::move(use.children);

        TemplateElement root = expansion.Substituted(*part.root_);
        root.place = use.place;
        for (const TemplateAttribute& attribute : use.attributes) {
            root.Override(attribute);
        }
        root.children = expansion.ExpandChildren(*part.root_);
        root.children.AddRange(expansion.given_);
        return expansion.Resolve(std::move(root));
    }

private:
    Expansion(const XmlTemplate& part, AssetSource& source, int depth, int& budget)
        : part_(part), source_(source), depth_(depth), budget_(budget) {}

    // Leaves in `use` what is meant for the root element.
    void TakeParameters(TemplateElement& use) {
        TemplateElement merged;
        // Later entries win: defaults, then styles as listed, then the use's own attributes. With
        // a default width of 10, a style with 20 and a use with 30, the result is 30. As values_
        // is still empty here, a $name in a default or style can come only from the theme.
        for (const auto& [name, fallback] : part_.parameters_) {
            merged.Override(Substituted(fallback));
        }
        // A part without styles leaves `style` in place for its root element, which may be a part
        // that has them.
        const std::string styles = part_.styles_.IsEmpty() ? "" : use.Take("style");
        for (const std::string& style : SplitNonEmpty(styles, ' ')) {
            if (!part_.styles_.ContainsKey(style)) {
                Refuse(use.place, Format("{0} has no style \"{1}\"", part_.name, style));
            }
            for (const TemplateAttribute& attribute : part_.styles_[style]) {
                merged.Override(Substituted(attribute));
            }
        }
        for (const TemplateAttribute& attribute : use.attributes) {
            merged.Override(attribute);
        }
        use.attributes.Clear();
        for (const TemplateAttribute& attribute : merged.attributes) {
            if (part_.parameters_.ContainsKey(attribute.name)) {
                values_.Set(attribute.name, attribute);
            } else {
                use.attributes.Add(attribute);
            }
        }
    }

    Elements ExpandChildren(const TemplateElement& parent) {
        Elements expanded;
        for (const Ref<TemplateElement>& child : parent.children) {
            TemplateElement element = Substituted(*child);
            // Asks the element as it was written: with if="$icon" and an empty icon, Substituted
            // has dropped the attribute, and the element would look unconditional.
            const bool conditional = !child->Value("if").empty();
            if ((conditional && !IsTrue(element.Take("if"))) || IsTrue(element.Take("unless"))) {
                continue;
            }
            if (element.tag == "Slot") {
                expanded.AddRange(TakeGiven(element));
            } else {
                // Expanded here, before Resolve passes them to another part, so a $name in them
                // means a parameter of this part and not of that one.
                element.children = ExpandChildren(*child);
                expanded.Add(Resolve(std::move(element)));
            }
        }
        return expanded;
    }

    Elements TakeGiven(const TemplateElement& slot) {
        const auto fits = [&](const auto& child) {
            return child->Value("slot") == slot.Value("name");
        };
        // A slot without a name takes the children without a `slot`. They leave given_, so a
        // second slot of the same name gets none.
        Elements taken = given_.Where(fits);
        given_.RemoveAll(fits);
        for (const Ref<TemplateElement>& child : taken) {
            // A slot may itself lie in a slot of another part.
            child->Take("slot");
            if (!slot.Value("slot").empty()) {
                // A slot named body that has slot="content" marks its children for content, where
                // the part around it then puts them.
                child->Override({"slot", slot.Value("slot"), slot.place});
            }
        }
        return taken;
    }

    // Within a template its own name stands for the component class, which it usually dresses up.
    Ref<TemplateElement> Resolve(TemplateElement element) {
        // A use of a part counts once for itself and again for the part's root.
        if (--budget_ < 0) {
            Refuse(element.place, "the template has too many elements");
        }
        const Ref<XmlTemplate> part = element.tag == part_.name || element.tag == "Node"
                                          ? nullptr
                                          : source_.Find<XmlTemplate>(element.tag);
        // A tag that is no XML template passes unchanged; AddComponents later takes it as a class
        // or refuses it.
        if (!part) {
            return Share(std::move(element));
        }
        return Expand(*part, std::move(element), source_, depth_ + 1, budget_);
    }

    // Without its children. An attribute that a parameter leaves empty is dropped.
    TemplateElement Substituted(const TemplateElement& element) const {
        TemplateElement result{.tag = element.tag, .place = element.place};
        for (const TemplateAttribute& attribute : element.attributes) {
            TemplateAttribute filled = Substituted(attribute);
            // With an empty label, text="$label" goes, which leaves the component its own default,
            // while text="" stays and sets an empty value.
            if (!filled.value.empty() || attribute.value.empty()) {
                result.attributes.Add(std::move(filled));
            }
        }
        return result;
    }

    TemplateAttribute Substituted(const TemplateAttribute& attribute) const {
        TemplateAttribute result{.name = attribute.name, .place = attribute.place};
        for (std::string_view rest = attribute.value; !rest.empty();) {
            const bool escaped = rest.starts_with("$$");
            if (rest[0] != '$' || escaped) {
                result.value += rest[0];
                rest.remove_prefix(escaped ? 2 : 1);
                continue;
            }
            const TemplateAttribute value = ValueOf(TakeName(rest), attribute.place);
            // The value is inserted as it is and not read again, so a $ in it stays a plain
            // character.
            result.value += value.value;
            // A mistake in a value is the mistake of whoever gave it.
            result.place = value.place;
        }
        return result;
    }

    // Takes "$name" or "${name}" off the front.
    static std::string TakeName(std::string_view& text) {
        // The braces are needed where letters or digits follow: "${size}px" reads size, "$sizepx"
        // would read sizepx.
        const bool braced = text.starts_with("${");
        text.remove_prefix(braced ? 2 : 1);
        std::string name;
        for (; !text.empty() && std::isalnum(static_cast<unsigned char>(text[0]));
             text.remove_prefix(1)) {
            name += text[0];
        }
        text.remove_prefix(braced && text.starts_with('}') ? 1 : 0);
        return name;
    }

    TemplateAttribute ValueOf(const std::string& name, const std::string& place) const {
        if (const TemplateAttribute* value = values_.Find(name)) {
            return *value;
        }
        const Ref<XmlTemplate> theme = source_.Find<XmlTemplate>(ThemeName);
        if (!theme || !theme->parameters_.ContainsKey(name)) {
            Refuse(place, Format("${0} is neither a parameter nor in the theme", name));
        }
        return {name, theme->parameters_[name].value, place};
    }

    const XmlTemplate& part_;
    AssetSource& source_;
    int depth_;
    int& budget_;
    Dict<std::string, TemplateAttribute> values_;
    Elements given_;
};

XmlTemplate::XmlTemplate(const AssetFile& file) : source_(file.source) {
    const Ref<TemplateElement> top = ParseTemplateXml(file);
    isPart_ = top->tag == "Part";
    if (!isPart_) {
        root_ = top;
        return;
    }
    for (const Ref<TemplateElement>& child : top->children) {
        if (child->tag == "Params") {
            for (const TemplateAttribute& parameter : child->attributes) {
                parameters_.Set(parameter.name, parameter);
            }
        } else if (child->tag == "Style") {
            const std::string style = child->Take("name");
            styles_.Set(style, child->attributes);
        } else if (std::exchange(root_, child)) {
            Refuse(child->place, "a part has only one root element");
        }
    }
}

Ref<Node> XmlTemplate::Build() {
    // Here nobody gives attributes or children, so parameters have their defaults and slots come
    // out empty.
    int budget = MaxElements;
    const TemplateElement use{.place = root_ ? root_->place : name};
    return BuildTree(*Expansion::Expand(*this, use, *source_, 0, budget), *source_, referred_);
}

}  // namespace r47
