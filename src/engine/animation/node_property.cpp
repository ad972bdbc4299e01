/*
 * Reads, writes and parses the node properties that a track can animate, each as a Vector4 so that
 * sampling and blending treat them alike. Transform values and the active flag go straight to the
 * node, while color and alpha are looked up by field name among its components. ReadProperty,
 * WriteProperty and ParseProperty must agree on how a property is laid out in the vector.
 */
#include "engine/animation/node_property.h"

namespace r47 {
namespace {

// A registered field of one of a node's components. Going by name serves every kind of graphic and
// renderer alike.
struct ComponentField {
    // Takes the first component that has a field of this name and exactly this type. When there is
    // none, `field` stays null: GetOr then gives its fallback and Set does nothing.
    ComponentField(Node& node, std::string_view name, const std::type_info& type) {
        for (const Ref<Component>& candidate : node.Components()) {
            const TypeInfo* info = TypeRegistry::Of(*candidate);
            const FieldInfo* found = info ? info->FindField(name) : nullptr;
            if (found && found->type->type == type) {
                component = candidate.Get();
                field = found;
                return;
            }
        }
    }

    template <class T>
    T GetOr(T fallback) const {
        return field ? FromAny<T>(field->Get(*component)) : fallback;
    }

    template <class T>
    void Set(T value) const {
        if (field) {
            field->Set(*component, ToAny(value));
        }
    }

    // This does not keep the component alive, so a ComponentField is for use at once and not for
    // storing.
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
};

ComponentField ColorOf(Node& node) { return {node, "color", typeid(Color)}; }
ComponentField AlphaOf(Node& node) { return {node, "alpha", typeid(float)}; }

Vector4 ToVector(Color color) { return {color.r, color.g, color.b, color.a}; }
Vector4 ToVector(Quaternion turn) { return {turn.x, turn.y, turn.z, turn.w}; }

// A field named alpha goes before the alpha of a color. ReadProperty has the same order, so a fade
// starts from the value that it will write.
void WriteAlpha(Node& node, float alpha) {
    if (const ComponentField own = AlphaOf(node); own.field) {
        own.Set(alpha);
        return;
    }
    const ComponentField color = ColorOf(node);
    // The other three parts are read back and kept, so a track for alpha leaves the hue alone.
    color.Set(color.GetOr(Colors::White).WithAlpha(alpha));
}

}  // namespace

R47_ENUM(NodeProperty, Position, AnchoredPosition, Rotation, Angles, Scale, SizeDelta, Color, Alpha,
         Active);

Vector4 ReadProperty(Node& node, NodeProperty property) {
    switch (property) {
    case NodeProperty::Position:
        return {node.LocalPosition(), 0};
    case NodeProperty::AnchoredPosition:
        return {node.AnchoredPosition(), 0, 0};
    case NodeProperty::Rotation:
        return ToVector(node.LocalRotation());
    case NodeProperty::Angles:
        return {node.LocalEulerAngles(), 0};
    case NodeProperty::Scale:
        return {node.LocalScale(), 0};
    case NodeProperty::SizeDelta:
        return {node.SizeDelta(), 0, 0};
    case NodeProperty::Color:
        return ToVector(ColorOf(node).GetOr(Colors::White));
    case NodeProperty::Alpha:
        // A single number fills all four parts, and the readers of it use x.
        return Vector4(AlphaOf(node).GetOr(ColorOf(node).GetOr(Colors::White).a));
    case NodeProperty::Active:
        return Vector4(node.ActiveSelf() ? 1 : 0);
    }
    return {};
}

void WriteProperty(Node& node, NodeProperty property, Vector4 value) {
    switch (property) {
    case NodeProperty::Position:
        return node.SetLocalPosition(value);
    case NodeProperty::AnchoredPosition:
        return node.SetAnchoredPosition(value);
    case NodeProperty::Rotation:
        // Blending leaves a quaternion off unit length, so it is normalized before use. This
        // constructor takes w first, although ToVector stores it last.
        return node.SetLocalRotation(glm::normalize(Quaternion(value.w, Vector3(value))));
    case NodeProperty::Angles:
        return node.SetLocalEulerAngles(value);
    case NodeProperty::Scale:
        return node.SetLocalScale(Vector3(value));
    case NodeProperty::SizeDelta:
        return node.SetSizeDelta(value);
    case NodeProperty::Color:
        return ColorOf(node).Set(Color{value.x, value.y, value.z, value.w});
    case NodeProperty::Alpha:
        return WriteAlpha(node, value.x);
    case NodeProperty::Active:
        // A cross-fade can give values between 0 and 1, so from inactive to active the node
        // switches halfway through.
        return node.SetActive(value.x >= 0.5F);
    }
}

Vector4 ParseProperty(NodeProperty property, std::string_view text) {
    switch (property) {
    case NodeProperty::Rotation:
        return ToVector(TextForm<Quaternion>::Parse(text));
    case NodeProperty::Color:
        return ToVector(TextForm<Color>::Parse(Trim(text)));
    case NodeProperty::Alpha:
    case NodeProperty::Active:
        return Vector4(ParseFloat(text));
    case NodeProperty::Angles:
        // A lone number is a turn about z: "90" gives the angles 0, 0, 90. Other text falls
        // through to be read as three parts.
        if (const std::optional<float> aboutZ = TryParseFloat(text)) {
            return {0, 0, *aboutZ, 0};
        }
        [[fallthrough]];
    default:
        // AnchoredPosition and SizeDelta are parsed this way too, although only their first two
        // parts are used when written.
        return {TextForm<Vector3>::Parse(text), 0};
    }
}

}  // namespace r47
