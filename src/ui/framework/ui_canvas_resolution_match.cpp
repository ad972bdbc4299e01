#include "ui/framework/ui_canvas_resolution_match.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"

namespace r47 {

R47_COMPONENT(UICanvasResolutionMatch, Component);

float UICanvasResolutionMatch::MatchFor(Vector2Int screenSize) {
    const float aspect =
        static_cast<float>(screenSize.x) / static_cast<float>(std::max(screenSize.y, 1));
    return aspect >= WideAspect ? 1.0F : 0.0F;
}

void UICanvasResolutionMatch::Start() {
    Apply();
    Screen::OnResized().Add(this, &UICanvasResolutionMatch::Apply);
}

// The canvas takes the new match when it is next fitted, before the frame's layout.
void UICanvasResolutionMatch::Apply() {
    if (const Handle<CanvasScaler> scaler = node()->GetComponent<CanvasScaler>()) {
        scaler->matchWidthOrHeight = MatchFor(Screen::Size());
    }
}

}  // namespace r47
