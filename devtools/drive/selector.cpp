/*
 * Resolves selectors against the live node tree and describes that tree as text. Select starts
 * from the scenes' roots and lets each step narrow the nodes found so far to visible matches
 * beneath them. Visibility and shown text are worked out by the same functions for selecting and
 * for the dump, so what a dump prints is what a selector can find. A selector without steps
 * returns the roots themselves, unfiltered.
 */
#include "devtools/drive/selector.h"

#include "base/pattern.h"
#include "base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"

namespace r47 {
namespace {

constexpr float FaintestAlpha = 0.05F;

// Each group is judged by its own alpha, not multiplied with those above: 0.2 inside 0.2 still
// counts as visible.
bool HidesItsTree(const Handle<Node>& node) {
    const Handle<CanvasGroup> group = node->GetComponent<CanvasGroup>();
    const Handle<Canvas> canvas = node->GetComponent<Canvas>();
    return (group && group->Alpha() < FaintestAlpha) || (canvas && !canvas->Enabled());
}

bool Matches(const Handle<Node>& node, std::string_view step) {
    if (step.starts_with('"')) {
        return ShownTextOf(node) == Unquote(step);
    }
    if (step.starts_with('~')) {
        const std::optional<std::string> text = ShownTextOf(node);
        return text && Contains(*text, Unquote(step.substr(1)));
    }
    // An instance answers to its template's name, without the suffix that cloning adds.
    return Replace(node->name, "(Clone)", "") == step;
}

List<Handle<Node>> Narrow(const List<Handle<Node>>& scopes, std::string_view step) {
    std::optional<int> index;
    // In `cell[2]` the bracket opens at 4 of 7 characters, so one character is parsed as the index
    // and `cell` remains. A quoted text that holds brackets ends in its quote and is left whole.
    if (const std::size_t open = step.rfind('['); step.ends_with(']') && open != step.npos) {
        index = ParseInt(step.substr(open + 1, step.size() - open - 2));
        step = step.substr(0, open);
    }
    // Scopes may lie inside one another and yield the same node twice; the set keeps it once, so
    // the index counts distinct nodes.
    HashSet<Handle<Node>> found;
    for (const Handle<Node>& scope : scopes) {
        for (const Handle<Node>& node : scope->Subtree(Search::Active)) {
            if (Matches(node, step) && IsVisible(node)) {
                found.Add(node);
            }
        }
    }
    const List<Handle<Node>> all = found.ToList();
    if (!index) {
        return all;
    }
    // An index past the end finds nothing rather than failing, so a wait can go on until enough
    // nodes have appeared.
    return all.HasIndex(*index) ? all.GetRange(*index, 1) : List<Handle<Node>>();
}

void Describe(const Handle<Node>& node, int depth, std::string& lines) {
    if (!IsVisible(node)) {
        return;
    }
    lines += std::string(2 * depth, ' ') + node->name;
    if (const std::optional<std::string> text = ShownTextOf(node)) {
        // Keeps each node on one line, in the form that Unquote turns back into a line break.
        lines += Format(" \"{0}\"", Replace(*text, "\n", "\\n"));
    }
    if (Canvas::RootOf(node)) {
        const Rect box = Canvases::ScreenRect(node);
        lines += Format("  {0:0},{1:0} {2:0}x{3:0}", box.x, box.y, box.width, box.height);
    }
    lines += '\n';
    for (const Ref<Node>& child : node->Children()) {
        Describe(child, depth + 1, lines);
    }
}

}  // namespace

List<Handle<Node>> Select(std::string_view selector) {
    List<Handle<Node>> found = Scenes::Roots();
    for (const std::string& step : SplitOutsideQuotes(selector, '/')) {
        found = Narrow(found, step);
    }
    return found;
}

bool IsVisible(const Handle<Node>& node) {
    for (Handle<Node> above = node; above; above = above->Parent()) {
        if (HidesItsTree(above)) {
            return false;
        }
    }
    return node->ActiveInHierarchy() && !node->IsCollapsed();
}

Vector2 ScreenPointOf(const Handle<Node>& node) {
    if (Canvas::RootOf(node)) {
        return Canvases::ScreenRect(node).Center();
    }
    return Camera::Main()->WorldToScreenPoint(node->Position());
}

std::optional<std::string> ShownTextOf(const Handle<Node>& node) {
    const Handle<Label> label = node->GetComponent<Label>();
    if (!label || !label->Enabled()) {
        return std::nullopt;
    }
    static const Pattern markUp("</?(b|i|color|size)(=[^>]*)?>");
    // A blank that does not break reads as any other.
    const std::string text = Replace(label->Text(), NoBreakSpace, " ");
    // Tags are stripped only where the label interprets them; elsewhere the player sees them as
    // text, and they stay.
    return label->RichText() ? markUp.Replace(text, "") : text;
}

std::string DescribeScreen() {
    std::string lines;
    for (const Handle<Node>& root : Scenes::Roots()) {
        Describe(root, 0, lines);
    }
    return lines;
}

List<std::string> SplitOutsideQuotes(std::string_view text, char separator) {
    // One empty piece to begin with, so that there is always a last one to add to. Quotes stay in
    // the pieces, since Matches tells a text from a name by them: `Window/"1/2"` gives `Window`
    // and `"1/2"`.
    List<std::string> pieces = {""};
    bool quoted = false;
    for (const char c : text) {
        quoted ^= c == '"';
        if (c == separator && !quoted) {
            pieces.Add("");
        } else {
            pieces.Last() += c;
        }
    }
    return pieces.Where([](const std::string& piece) { return !piece.empty(); });
}

std::string Unquote(std::string_view text) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
    return Replace(quoted ? text.substr(1, text.size() - 2) : text, "\\n", "\n");
}

}  // namespace r47
