/*
 * Turns an expanded element tree into detached nodes with their components, in passes over one
 * shared list. Make walks the elements, creates nodes and components and notes which component
 * each attribute belongs to, without setting it. Build then goes through the list to bind handles,
 * to set plain values and to check for handles left empty, because a handle may lead to an element
 * further on. Steps that can fail run inside Attempt, which gathers the mistakes, so that one
 * failed build reports them together.
 */
#include "engine/templates/tree_builder.h"

#include "engine/templates/field_path.h"
#include "engine/templates/placement.h"
#include "engine/templates/template.h"

namespace r47 {
namespace {

using Kind = ValueType::Kind;

// Using one of their attributes is enough to add them.
constexpr std::string_view ImpliedClasses[] = {"LayoutElement", "CanvasGroup"};

// An attribute, once the component that it belongs to is known.
struct Setting {
    Handle<Component> component;
    std::string path;
    TemplateAttribute attribute;
};

struct Made {
    const TemplateElement* element = nullptr;
    Handle<Node> node;
    // The components named by `class` here and above, innermost first, without and with its own.
    List<Handle<Component>> outerOwners;
    List<Handle<Component>> owners;
    List<Setting> settings;
};

// The first that `match` accepts, nearest to the root first.
Any SearchByDepth(const Handle<Node>& root, FunctionRef<Any(const Handle<Node>&)> match) {
    List<Handle<Node>> nodes = {root};
    // The list grows while it is walked, which gives breadth-first order: all children come before
    // any grandchild. It goes by index because Add may move the items.
    for (int i = 0; i < nodes.Count(); ++i) {
        if (Any found = match(nodes[i])) {
            return found;
        }
        for (const Ref<Node>& child : nodes[i]->Children()) {
            nodes.Add(child);
        }
    }
    return {};
}

// The node itself, or the nearest component at or below it that a field of this type can hold.
Any TargetIn(const Handle<Node>& root, const ValueType& type) {
    if (type.kind != Kind::Handle) {
        throw CastError(Format("a {0} cannot be bound to an element", TypeName(type.type)));
    }
    // At each node the node itself is tried before its components, and the depth of the match
    // counts most, so a Button on the root wins over one in a child.
    const Any target = SearchByDepth(root, [&](const Handle<Node>& node) -> Any {
        if (type.accepts(*node)) {
            return node;
        }
        return Handle<Component>(
            node->Components().Find([&](const auto& own) { return type.accepts(*own); }));
    });
    if (!target) {
        throw CastError(Format("{0} has no {1}", root->name, TypeName(type.type)));
    }
    return target;
}

// Looks inside `from` first, then further and further out.
Handle<Node> NodeNamed(const Handle<Node>& from, std::string_view path) {
    // For "row/icon" this searches for a node called row and hands "/icon" to its Find. A row
    // where Find gives nothing does not end the search; the next node of that name is tried.
    const std::string_view name = path.substr(0, path.find('/'));
    // Each step outward searches the whole subtree of the next parent, so of two elements with the
    // same name the one in the nearer surroundings is taken.
    for (Handle<Node> around = from; around; around = around->Parent()) {
        const Any found = SearchByDepth(around, [&](const Handle<Node>& node) -> Any {
            return name.empty() || node->name == name ? node->Find(path.substr(name.size()))
                                                      : nullptr;
        });
        if (found) {
            return found.As<Handle<Node>>();
        }
    }
    throw KeyError(Format("no element is named \"{0}\"", path));
}

// Judges a path by its first field alone. A list of handles counts; "tabs.0.button" does not when
// tabs is a list of records, so it is set in the later pass. An unknown field gives false, and
// EditField then reports it.
bool HoldsHandles(const FieldInfo* field) {
    return field &&
           (field->type->element ? field->type->element : field->type)->kind == Kind::Handle;
}

// "@10950" gives 10950. "@@home" gives nothing, as "@home" is no number, and so reaches the
// unescaping at the end of Convert.
std::optional<int> TextIdIn(std::string_view value) {
    return value.starts_with('@') ? TryParseInt(value.substr(1)) : std::nullopt;
}

class TreeBuilder {
public:
    TreeBuilder(AssetSource& source, List<Ref<Asset>>& referred)
        : source_(source), referred_(referred) {}

    Ref<Node> Build(const TemplateElement& root) {
        Ref<Node> node = Node::CreateDetached("");
        Make(root, node, {});
        // Handles come before values, because a setter may pass its value on to a part.
        for (const Made& made : made_) {
            BindFields(made);
            ApplySettings(made, true);
        }
        for (const Made& made : made_) {
            ApplySettings(made, false);
        }
        // Only now, since an element further down may bind a field of a class above it.
        for (const Made& made : made_) {
            CheckBound(made);
        }
        GiveLayoutElements();
        // One damaged bundle decides the type of the whole error, but the text still has all the
        // other mistakes.
        if (damagedBundle_) {
            throw DamagedBundleError(Join("\n", mistakes_), *damagedBundle_);
        }
        if (!mistakes_.IsEmpty()) {
            throw AssetError(Join("\n", mistakes_));
        }
        return node;
    }

private:
    // A failure that many places meet, as a damaged picture that many sprites take, is told at
    // the first of them only.
    void Attempt(const std::string& place, FunctionRef<void()> step) {
        try {
            step();
        } catch (const DamagedBundleError& error) {
            if (damages_.Add(error.what())) {
                mistakes_.Add(place + ": " + error.what());
            }
            damagedBundle_ = damagedBundle_.value_or(error.bundle);
        } catch (const std::exception& error) {
            mistakes_.Add(place + ": " + error.what());
        }
    }

    void Attempt(const TemplateAttribute& attribute, FunctionRef<void()> step) {
        Attempt(Format("{0}: {1}=\"{2}\"", attribute.place, attribute.name, attribute.value), step);
    }

    // Works from the top down: a child's node joins its parent before its own children are made,
    // and made_ ends up in document order. Children receive `owners`, which already has this
    // element's classes in front.
    void Make(const TemplateElement& element, const Handle<Node>& node,
              const List<Handle<Component>>& outerOwners) {
        Made made{&element, node, outerOwners, outerOwners, {}};
        node->name = element.Words("field").GetOr(0, element.tag);
        // The outer loop follows the placement order, not the written one, so margin="4"
        // anchor="fill" still sets the anchors first.
        for (const std::string& name : PlacementAttributes()) {
            for (const TemplateAttribute& attribute : element.attributes) {
                if (attribute.name == name) {
                    Attempt(attribute, [&] { ApplyPlacement(*node, attribute); });
                }
            }
        }
        // Before the settings, because SettingFor looks for each attribute among the components
        // that are already on the node.
        Attempt(element.place, [&] { AddComponents(made); });
        for (const TemplateAttribute& attribute : element.attributes) {
            const bool structural =
                attribute.name == "class" || attribute.name == "add" || attribute.name == "field";
            if (!structural && !PlacementAttributes().Contains(attribute.name)) {
                Attempt(attribute, [&] { made.settings.Add(SettingFor(*node, attribute)); });
            }
        }
        made_.Add(made);
        for (const Ref<TemplateElement>& child : element.children) {
            Make(*child, Node::Create("", node), made.owners);
        }
    }

    static void AddComponents(Made& made) {
        const TemplateElement& element = *made.element;
        if (element.tag != "Node" && !TypeRegistry::Find(element.tag)) {
            throw KeyError(Format("{0} is neither a template nor a component", element.tag));
        }
        // The order is tag, `add`, `class`. It matters later, since SettingFor prefers the
        // component that was added last.
        List<std::string> classes = element.Words("add");
        if (element.tag != "Node") {
            classes.Insert(0, element.tag);
        }
        const List<std::string> owners = element.Words("class");
        classes.AddRange(owners);
        // A class stands in for any of its bases, so a use may swap a part's Label for its own
        // kind.
        for (const std::string& name : classes) {
            const TypeInfo* type = TypeRegistry::Find(name);
            const bool replaced = type && classes.Exists([&](const std::string& otherName) {
                const TypeInfo* other = TypeRegistry::Find(otherName);
                return other && other != type && other->IsA(*type);
            });
            if (!replaced) {
                GetOrAdd(*made.node, name);
            }
        }
        // Only `class` makes an owner. Each goes to the front, so with class="Menu Shop" Shop is
        // asked before Menu, and both before the classes of outer elements.
        for (const std::string& name : owners) {
            made.owners.Insert(0, made.node->GetComponent(name));
        }
    }

    // A group gives a LayoutElement to each child and to itself when it first lays them out. Given
    // here, every copy of a part holds the same components whether it has been laid out or not, so
    // that a pool's copies do not grow the first time each is shown.
    void GiveLayoutElements() {
        const TypeInfo* driver = TypeRegistry::Find("LayoutDriver");
        const TypeInfo* group = TypeRegistry::Find("LayoutGroup");
        if (!driver || !group || !TypeRegistry::Find("LayoutElement")) {
            return;
        }
        const auto has = [](const Node& node, const TypeInfo& type) {
            return node.Components().Exists([&](const Ref<Component>& component) {
                const TypeInfo* own = TypeRegistry::Of(*component);
                return own && own->IsA(type);
            });
        };
        // Runs over the finished tree, because a group's children do not exist yet when its own
        // components are added. GetOrAdd keeps a LayoutElement that an attribute has already
        // brought in.
        for (const Made& made : made_) {
            Node& node = *made.node;
            if (has(node, *driver)) {
                GetOrAdd(node, "LayoutElement");
            }
            if (has(node, *group)) {
                for (const Ref<Node>& child : node.Children()) {
                    GetOrAdd(*child, "LayoutElement");
                }
            }
        }
    }

    static Handle<Component> GetOrAdd(Node& node, std::string_view className) {
        const Handle<Component> found = node.GetComponent(className);
        return found ? found : node.AddComponent(className);
    }

    // Finds the component for an attribute in three tries: a class written in front, as in
    // "CanvasGroup.alpha", which is added if absent; then the components on the node; then the
    // implied classes. In "tabs.0.button" the whole name is the path, as long as tabs is no
    // registered type.
    static Setting SettingFor(Node& node, const TemplateAttribute& attribute) {
        const std::string& name = attribute.name;
        const std::size_t dot = name.find('.');
        if (dot != std::string::npos && TypeRegistry::Find(name.substr(0, dot))) {
            return {GetOrAdd(node, name.substr(0, dot)), name.substr(dot + 1), attribute};
        }
        // Lets click="Close" stand for the event field onClick. The plain name is tried on all
        // components first.
        const std::string asEvent = "on" + ToUpper(name.substr(0, 1)) + name.substr(1);
        for (const std::string& path : {name, asEvent}) {
            const auto has = [&](const auto& own) { return FirstField(*own, path) != nullptr; };
            // The last match wins, so a component named by `class` is preferred to the tag's own.
            if (const Ref<Component> component = node.Components().FindLast(has)) {
                return {component, path, attribute};
            }
        }
        for (const std::string_view implied : ImpliedClasses) {
            const TypeInfo* type = TypeRegistry::Find(implied);
            if (type && type->FindField(name)) {
                // Adding cannot double the component: had it been there, its field would have
                // matched above.
                return {node.AddComponent(implied), name, attribute};
            }
        }
        throw KeyError("there is no such attribute");
    }

    void BindFields(const Made& made) {
        // Outer classes come first, so an element that is itself a class binds to the one around
        // it before its own. made.owners repeats the outer ones, which does no harm because Find
        // stops at the first match.
        List<Handle<Component>> owners = made.outerOwners;
        owners.AddRange(made.owners);
        for (const TemplateAttribute& attribute : made.element->attributes) {
            if (attribute.name == "field") {
                for (const std::string& path : SplitNonEmpty(attribute.value, ' ')) {
                    Attempt(attribute, [&] { BindField(owners, path, made.node); });
                }
            }
        }
    }

    static void BindField(const List<Handle<Component>>& owners, const std::string& path,
                          const Handle<Node>& node) {
        const Handle<Component> owner =
            owners.Find([&](const auto& other) { return FirstField(*other, path) != nullptr; });
        if (!owner) {
            throw KeyError(Format("no enclosing class has a field {0}", path));
        }
        EditField(*owner, path, [&](const ValueType& type, const Any& old) -> Any {
            // A path that ends at a list appends, so three elements with field="tabs" fill it in
            // document order. With an index, as in "tabs.1", it ends at one handle, which may be
            // bound once only.
            if (type.kind == Kind::List) {
                auto items = old.AsOr<List<Any>>();
                items.Add(TargetIn(node, *type.element));
                return items;
            }
            if (type.kind == Kind::Handle && old) {
                throw KeyError(Format("{0} is bound twice", path));
            }
            return TargetIn(node, type);
        });
    }

    void ApplySettings(const Made& made, bool handles) {
        for (const Setting& setting : made.settings) {
            if (HoldsHandles(FirstField(*setting.component, setting.path)) == handles) {
                Attempt(setting.attribute, [&] { Apply(made, setting); });
            }
        }
    }

    void Apply(const Made& made, const Setting& setting) {
        const std::string& value = setting.attribute.value;
        const FieldInfo* field = FirstField(*setting.component, setting.path);
        if (field && field->type->kind == Kind::Event) {
            setting.component->Bind(BindingFor(made, *field, value));
            return;
        }
        EditField(*setting.component, setting.path, [&](const ValueType& type, const Any&) {
            return Convert(value, type, made.node);
        });
    }

    // `call` is "Method" or "Method(argument)".
    EventBinding BindingFor(const Made& made, const FieldInfo& event, const std::string& call) {
        // "Show(3)" has its bracket at 4, which gives the name Show and an argument of 7 - 4 - 2 =
        // 1 character. Without a closing bracket `open` is npos, and substr takes the whole text
        // as the name.
        const std::size_t open = call.ends_with(')') ? call.find('(') : std::string::npos;
        const std::string name = call.substr(0, open);
        for (const Handle<Component>& owner : made.owners) {
            const MethodInfo* method = TypeRegistry::Of(*owner)->FindMethod(name);
            if (!method) {
                continue;
            }
            if (open == std::string::npos) {
                return {&event, owner, method, {}};
            }
            if (method->parameters.Count() != 1) {
                throw CastError(Format("{0} does not take one argument", name));
            }
            const std::string argument = call.substr(open + 1, call.size() - open - 2);
            return {&event, owner, method, {Convert(argument, *method->parameters[0], made.node)}};
        }
        throw KeyError(Format("no enclosing class has a method {0}", name));
    }

    Any Convert(const std::string& text, const ValueType& type, const Handle<Node>& node) {
        switch (type.kind) {
        case Kind::List:
            return SplitNonEmpty(text, ',').Select(
                [&](const std::string& item) { return Convert(Trim(item), *type.element, node); });
        case Kind::Handle:
            return text.empty() ? Any() : TargetIn(Referred(text, node), type);
        case Kind::Ref:
            return text.empty() ? nullptr : source_.LoadAsset(text, {type.type, type.accepts});
        default:
            break;
        }
        if (const std::optional<int> id = TextIdIn(text)) {
            const std::optional<std::string> wording = Templates::LookUpText(*id);
            if (!wording) {
                throw KeyError(Format("there is no text {0}", *id));
            }
            // An integer field keeps the id itself, once the lookup has shown that there is such a
            // text; other types get the wording.
            return type.kind == Kind::Integer ? Any(*id) : Any(*wording);
        }
        if (!type.parse) {
            throw CastError(Format("a {0} cannot be written as text", TypeName(type.type)));
        }
        return type.parse(text.starts_with("@@") ? text.substr(1) : text);
    }

    // "#name" is an element of this tree; anything else names a template.
    Handle<Node> Referred(const std::string& text, const Handle<Node>& from) {
        if (text.starts_with('#')) {
            return NodeNamed(from, text.substr(1));
        }
        const Ref<Template> other = source_.Load<Template>(text);
        // This may build the other template first. If the chain of references leads back to a
        // template still being built, its Prototype throws, and the mistake is told at this
        // attribute.
        const Handle<Node> prototype = other->Prototype();
        // Handles in the finished tree may point into that prototype, so the caller gets the
        // template to hold on to.
        referred_.Add(other);
        return prototype;
    }

    void CheckBound(const Made& made) {
        for (const Ref<Component>& component : made.node->Components()) {
            for (const std::string& path : UnboundFields(*component)) {
                mistakes_.Add(Format("{0}: nothing is bound to {1}.{2}", made.element->place,
                                     TypeRegistry::Of(*component)->name, path));
            }
        }
    }

    AssetSource& source_;
    List<Ref<Asset>>& referred_;
    List<Made> made_;
    List<std::string> mistakes_;
    HashSet<std::string> damages_;
    // The first damaged bundle that a failure named.
    std::optional<std::string> damagedBundle_;
};

}  // namespace

Ref<Node> BuildTree(const TemplateElement& root, AssetSource& source, List<Ref<Asset>>& referred) {
    return TreeBuilder(source, referred).Build(root);
}

}  // namespace r47
