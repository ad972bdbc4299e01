// Copies trees of nodes, through the type registry.
#include "engine/scene/node.h"

namespace r47 {

// Copies in two passes: first the nodes with their blank components, then the fields and bindings
// of those components.
class Cloner {
public:
    Ref<Node> Clone(Node& original) {
        // The whole tree must exist before any field is copied, since a field may refer to a node
        // or component that comes later in the tree.
        Ref<Node> copy = CopyTree(original, nullptr);
        for (const auto& [from, to] : components_) {
            CopyFields(*from, *to);
            for (EventBinding binding : from->Bindings()) {
                // A target outside the copied tree has no counterpart and stays as it is.
                binding.target = counterparts_.GetOr(binding.target.Get(), binding.target.Get());
                for (int i = 0; i < binding.arguments.Count(); ++i) {
                    // The parameter at the same index gives the argument's type, so a binding must
                    // not hold more arguments than its method has parameters.
                    binding.arguments[i] =
                        Remap(binding.arguments[i], *binding.method->parameters[i]);
                }
                // A binding whose target is gone is left out of the copy.
                if (binding.target) {
                    to->Bind(std::move(binding));
                }
            }
        }
        return copy;
    }

private:
    Ref<Node> CopyTree(Node& from, Node* parent) {
        Ref<Node> to = Node::CreateDetached(from.name);
        counterparts_.Add(&from, to.Get());
        to->parent_ = parent;
        to->tag = from.tag;
        to->layer_ = from.layer_;
        to->activeSelf_ = from.activeSelf_;
        to->anchored_ = from.anchored_;
        to->rotation_ = from.rotation_;
        to->scale_ = from.scale_;
        to->anchorMin_ = from.anchorMin_;
        to->anchorMax_ = from.anchorMax_;
        to->pivot_ = from.pivot_;
        to->sizeDelta_ = from.sizeDelta_;
        // The fields above are written directly, so the rectangle is refreshed once, after the
        // last of them.
        to->RefreshRect();
        for (const Ref<Component>& component : from.components_) {
            // The new component comes from the registry with its type's defaults; Clone fills in
            // its fields later. An unregistered type throws here and ends the cloning.
            Component* copy = to->AddComponent(TypeOf(*component).Create().As<Component>()).Get();
            counterparts_.Add(component.Get(), copy);
            components_.Add({component.Get(), copy});
        }
        if (!from.children_.IsEmpty()) {
            to->children_.ReserveInArena(from.children_.Count());
        }
        for (const Ref<Node>& child : from.children_) {
            to->children_.Add(CopyTree(*child, to.Get()));
        }
        return to;
    }

    static const TypeInfo& TypeOf(const Object& object) {
        const TypeInfo* type = TypeRegistry::Of(object);
        if (!type) {
            throw Error(
                Format("{0} is not registered, so it cannot be cloned", TypeName(typeid(object))));
        }
        return *type;
    }

    // Both arguments may be the same object, as when Remap turns the handles inside a record. The
    // field list of a type is gathered once for each Cloner.
    void CopyFields(Object& from, Object& to) {
        const TypeInfo& type = TypeOf(from);
        if (!fields_.ContainsKey(&type)) {
            fields_.Add(&type, type.AllFields());
        }
        for (const FieldInfo* field : fields_[&type]) {
            // An event's listeners are not carried over; Clone binds those that came from bindings
            // anew.
            if (field->type->kind != ValueType::Kind::Event) {
                field->Set(to, Remap(field->Get(from), *field->type));
            }
        }
    }

    // Goes by the declared type: lists are remapped item by item, to any depth, and registered
    // records field by field.
    Any Remap(const Any& value, const ValueType& type) {
        if (type.kind == ValueType::Kind::List) {
            return value.As<List<Any>>().Select(
                [&](const Any& item) { return Remap(item, *type.element); });
        }
        if (type.kind == ValueType::Kind::Handle) {
            // A handle to a child of the original becomes one to the child's copy, while a handle
            // to something outside the tree stays shared.
            Object* counterpart = counterparts_.GetOr(value.GetObject());
            return counterpart ? Any(counterpart) : value;
        }
        if (type.kind == ValueType::Kind::Value && TypeRegistry::Find(type.type)) {
            // A record arrives as a copy, so its handles can be turned in place.
            CopyFields(*value.GetObject(), *value.GetObject());
        }
        return value;
    }

    // From each original node and component to its copy.
    Dict<Object*, Object*> counterparts_;
    List<std::pair<Component*, Component*>> components_;
    Dict<const TypeInfo*, List<const FieldInfo*>> fields_;
};

Ref<Node> CloneDetached(const Handle<Node>& original) {
    Ref<Node> copy = Cloner().Clone(*original);
    // Only the root is renamed, so "Coin" becomes "Coin(Clone)" and its children keep their names.
    copy->name += "(Clone)";
    return copy;
}

Handle<Node> Instantiate(const Handle<Node>& original, const Handle<Node>& parent) {
    const Ref<Node> copy = CloneDetached(original);
    // By now fields and bindings are in place, so hooks that run once the copy becomes active find
    // them set.
    copy->SetParent(parent);
    return copy;
}

}  // namespace r47
