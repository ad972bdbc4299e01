/*
 * Sets a node's name, state and rectangle from the text of attributes. One table maps each
 * attribute name to its setter, and the order of its entries is the order in which they are to be
 * applied. ApplyPlacement handles a single attribute and works on what earlier ones left in the
 * node, so the anchors must be set before the sizes and margins that depend on them.
 */
#include "engine/templates/placement.h"

#include "engine/scene/layer_names.h"

namespace r47 {
namespace {

template <class T>
T Parse(const std::string& text) {
    return TextForm<T>::Parse(text);
}

void Anchor(Node& node, const std::string& words) {
    struct Span {
        std::string_view word;
        int axis;
        float min;
        float max;
    };
    static constexpr Span Spans[] = {
        {"left", 0, 0, 0}, {"right", 0, 1, 1}, {"bottom", 1, 0, 0}, {"top", 1, 1, 1},
        {"fill", 0, 0, 1}, {"fill", 1, 0, 1},  {"fill-x", 0, 0, 1}, {"fill-y", 1, 0, 1},
    };
    // An axis that no word names stays centred. "top fill-x" gives min (0, 1) and max (1, 1),
    // hence the pivot (0.5, 1).
    Vector2 min(0.5F);
    Vector2 max(0.5F);
    for (const std::string& word : SplitNonEmpty(words, ' ')) {
        bool known = word == "center";
        // The search runs to the end because "fill" has an entry for each axis.
        for (const Span& span : Spans) {
            if (span.word == word) {
                min[span.axis] = span.min;
                max[span.axis] = span.max;
                known = true;
            }
        }
        if (!known) {
            throw FormatError(Format("\"{0}\" is no anchor", word));
        }
    }
    node.SetAnchors(min, max);
    node.SetPivot((min + max) / 2.0F);
}

bool IsStretched(const Node& node, int axis) {
    return node.AnchorMin()[axis] != node.AnchorMax()[axis];
}

// A stretched axis takes its size from the parent, whatever size a part gave itself.
void Resize(Node& node, int axis, float size) {
    Vector2 delta = node.SizeDelta();
    delta[axis] = IsStretched(node, axis) ? 0 : size;
    node.SetSizeDelta(delta);
}

void SetSize(Node& node, const std::string& text) {
    Resize(node, 0, Parse<Vector2>(text).x);
    Resize(node, 1, Parse<Vector2>(text).y);
}

// Insets a stretched axis, and moves any other away from the edge that it is anchored to.
void SetMargin(Node& node, const std::string& text) {
    const auto margin = Parse<Insets>(text);
    const Vector2 low(margin.left, margin.bottom);
    const Vector2 high(margin.right, margin.top);
    Vector2 position;
    Vector2 delta = node.SizeDelta();
    for (const int axis : {0, 1}) {
        const bool stretched = IsStretched(node, axis);
        const float along = stretched ? node.Pivot()[axis] : node.AnchorMin()[axis];
        // Centred with margins of 10 low and 4 high, `along` is 0.5 and the node moves by 5 - 2 =
        // 3. Stretched with its pivot in the middle it moves by 3 as well, and its delta becomes
        // -14, which leaves exactly the two margins free.
        position[axis] = low[axis] * (1 - along) - high[axis] * along;
        delta[axis] = stretched ? -low[axis] - high[axis] : delta[axis];
    }
    node.SetAnchoredPosition(position);
    node.SetSizeDelta(delta);
}

void Move(Node& node, const std::string& text) {
    const auto offset = Parse<Vector3>(text);
    // Read before SetLocalPosition, which would overwrite it. The x and y add to what the margin
    // has set, while z replaces the old depth.
    const Vector2 anchored = node.AnchoredPosition() + Vector2(offset);
    node.SetLocalPosition({0, 0, offset.z});
    node.SetAnchoredPosition(anchored);
}

void Scale(Node& node, const std::string& text) {
    const bool flat = ParseFloats(text).Count() == 2;
    node.SetLocalScale(flat ? Vector3(Parse<Vector2>(text), 1) : Parse<Vector3>(text));
}

using Setter = void (*)(Node&, const std::string&);

const Dict<std::string, Setter>& Setters() {
    using Text = const std::string&;
    // Margin replaces the position and pos adds to it, so pos comes later; size and margin ask
    // whether an axis is stretched, so they follow the anchors.
    static const Dict<std::string, Setter> setters = {
        {"name", [](Node& node, Text text) { node.name = text; }},
        {"tag", [](Node& node, Text text) { node.tag = text; }},
        {"layer",
         [](Node& node, Text text) {
             const std::optional<int> named = Layers::Find(text);
             node.SetLayer(named ? *named : ParseInt(text));
         }},
        {"active", [](Node& node, Text text) { node.SetActive(ParseBool(text)); }},
        {"anchor", Anchor},
        {"anchorMin", [](Node& node, Text text) { node.SetAnchorMin(Parse<Vector2>(text)); }},
        {"anchorMax", [](Node& node, Text text) { node.SetAnchorMax(Parse<Vector2>(text)); }},
        {"pivot", [](Node& node, Text text) { node.SetPivot(Parse<Vector2>(text)); }},
        {"size", SetSize},
        {"width", [](Node& node, Text text) { Resize(node, 0, ParseFloat(text)); }},
        {"height", [](Node& node, Text text) { Resize(node, 1, ParseFloat(text)); }},
        {"margin", SetMargin},
        {"pos", Move},
        {"rotation", [](Node& node, Text text) { node.SetLocalRotation(Parse<Quaternion>(text)); }},
        {"scale", Scale},
    };
    return setters;
}

}  // namespace

const List<std::string>& PlacementAttributes() {
    static const List<std::string> names = Setters().Keys();
    return names;
}

void ApplyPlacement(Node& node, const TemplateAttribute& attribute) {
    // The name must be one of PlacementAttributes; the caller sees to that.
    Setters()[attribute.name](node, attribute.value);
}

}  // namespace r47
