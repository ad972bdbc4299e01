// Small jobs on nodes, buttons and stars.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Button;
class Image;

// clang-format off
enum class AnchorPresets {
    TopLeft, TopCenter, TopRight, MiddleRight, BottomRight, BottomCenter, BottomLeft, MiddleLeft,
    MiddleCenter, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter,
    HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll,
};
// clang-format on

namespace UIUtils {

// Parents before children, beginning with the root.
void ForEachTransform(const Handle<Node>& root, FunctionRef<void(Handle<Node>)> callBack);

void SetAnchorPresets(const Handle<Node>& rect, AnchorPresets allign);

// An empty button is ignored.
void AddListener(const Handle<Button>& button, const Action<>& call);
void RemoveListener(const Handle<Button>& button, const Action<>& call);

// These give the star's glow, which is made when it is first shown.
Handle<Node> ShowHeroStarEff(const Handle<Image>& image, bool show);
Handle<Node> ShowAwakenEff(const Handle<Image>& image, bool show);

}  // namespace UIUtils
}  // namespace r47
