/*
 * Holds independent helpers for scene nodes: walking a subtree, setting anchors, hooking up
 * buttons and toggling star glows. The two glow functions share ShowGlow and differ in the asset
 * and in the child name under which the glow is found again.
 */
#include "ui/utils/widget_chores.h"

#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/widgets/button.h"

namespace r47 {
namespace {

// Gives null when the glow is to be hidden and was never made, so callers must check the result
// before using it.
Handle<Node> ShowGlow(const Handle<Image>& image, bool show, const char* name, AC_UI::Items item) {
    Handle<Node> glow = image->node()->Find(name);
    if (glow) {
        glow->SetActive(show);
    } else if (show) {
        glow = AC_UI::GetAsset<Node>(item, image->node());
        // The name is what Find looks for on the next call. Without it each showing would add
        // another glow to the image.
        glow->name = name;
    }
    return glow;
}

}  // namespace

void UIUtils::ForEachTransform(const Handle<Node>& root, FunctionRef<void(Handle<Node>)> callBack) {
    for (const Handle<Node>& node : root->Subtree()) {
        // Empty handles are skipped, so the callback can count on a node.
        if (node) {
            callBack(node);
        }
    }
}

void UIUtils::SetAnchorPresets(const Handle<Node>& rect, AnchorPresets allign) {
    using enum AnchorPresets;
    struct Preset {
        AnchorPresets name;
        Vector2 min;
        Vector2 max;
    };
    // Anchors are fractions of the parent, with y growing upwards. Equal corners pin the node to a
    // point, and differing ones stretch it along that axis: VertStretchLeft, from (0, 0) to (0,
    // 1), spans the full height at the left edge. A preset missing here would leave the node's
    // anchors unchanged.
    static constexpr Preset Presets[] = {
        {TopLeft, {0, 1}, {0, 1}},
        {TopCenter, {0.5F, 1}, {0.5F, 1}},
        {TopRight, {1, 1}, {1, 1}},
        {MiddleRight, {1, 0.5F}, {1, 0.5F}},
        {BottomRight, {1, 0}, {1, 0}},
        {BottomCenter, {0.5F, 0}, {0.5F, 0}},
        {BottomLeft, {0, 0}, {0, 0}},
        {MiddleLeft, {0, 0.5F}, {0, 0.5F}},
        {MiddleCenter, {0.5F, 0.5F}, {0.5F, 0.5F}},
        {VertStretchLeft, {0, 0}, {0, 1}},
        {VertStretchRight, {1, 0}, {1, 1}},
        {VertStretchCenter, {0.5F, 0}, {0.5F, 1}},
        {HorStretchTop, {0, 1}, {1, 1}},
        {HorStretchMiddle, {0, 0.5F}, {1, 0.5F}},
        {HorStretchBottom, {0, 0}, {1, 0}},
        {BottomStretch, {0, 0}, {1, 0}},
        {StretchAll, {0, 0}, {1, 1}},
    };
    for (const Preset& preset : Presets) {
        if (preset.name == allign) {
            rect->SetAnchors(preset.min, preset.max);
        }
    }
}

void UIUtils::AddListener(const Handle<Button>& button, const Action<>& call) {
    if (button) {
        button->onClick.Add(call);
    }
}

void UIUtils::RemoveListener(const Handle<Button>& button, const Action<>& call) {
    if (button) {
        button->onClick.Remove(call);
    }
}

Handle<Node> UIUtils::ShowHeroStarEff(const Handle<Image>& image, bool show) {
    return ShowGlow(image, show, "stareff", AC_UI::Items::uieff_xingji_star_01);
}

Handle<Node> UIUtils::ShowAwakenEff(const Handle<Image>& image, bool show) {
    return ShowGlow(image, show, "godeff", AC_UI::Items::uieff_xingji_star_02);
}

}  // namespace r47
