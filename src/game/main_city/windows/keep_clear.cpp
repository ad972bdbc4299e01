/*
 * Works in screen pixels: it gathers the rectangles of the shown buttons, moves the panel's right
 * edge left until none is in the way, and turns the shift into the parent's units at the end.
 */
#include "game/main_city/windows/keep_clear.h"

#include "engine/canvas/canvas.h"

namespace r47 {

void KeepLeftOf(const Handle<Node>& panel, const Handle<Node>& buttons, float gap,
                const Handle<Node>& except) {
    if (!panel || !buttons || !buttons->ActiveInHierarchy()) {
        return;
    }
    const Rect area = Canvases::ScreenRect(panel);
    List<Rect> shown;
    for (const Ref<Node>& button : buttons->Children()) {
        if (!button->ActiveSelf() || Handle<Node>(button) == except) {
            continue;
        }
        Rect rect = Canvases::ScreenRect(button);
        if (const Handle<Node> plate = button->FindDescendant("plate");
            plate && plate->ActiveInHierarchy()) {
            const Rect name = Canvases::ScreenRect(plate);
            rect = Rect::FromCorners(glm::min(rect.Min(), name.Min()),
                                     glm::max(rect.Max(), name.Max()));
        }
        shown.Add(rect);
    }
    float right = area.x + area.width;
    // A move past one button can bring the panel over another that was already checked, so passes
    // repeat until nothing moves, at most once per button.
    for (int pass = 0; pass < shown.Count(); ++pass) {
        bool moved = false;
        for (const Rect& button : shown) {
            if (button.y < area.y + area.height && area.y < button.y + button.height &&
                button.x - gap < right && right - area.width < button.x + button.width) {
                // With a button at 700 and a gap of 10, a right edge of 800 becomes 690.
                right = button.x - gap;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    // A right edge of at least the panel's width keeps its left edge at 0 or more, even if it then
    // covers a button.
    right = std::max(right, area.width);
    const float shift = right - (area.x + area.width);
    if (shift == 0) {
        return;
    }
    // Two points are converted and only their difference used, so the parent's own position drops
    // out.
    const Vector2 corner{area.x + area.width, area.y};
    const std::optional<Vector2> from = Canvases::ScreenToLocal(panel->Parent(), corner);
    const std::optional<Vector2> to =
        Canvases::ScreenToLocal(panel->Parent(), corner + Vector2{shift, 0});
    if (from && to) {
        panel->SetLocalPosition(panel->LocalPosition() + Vector3{to->x - from->x, 0, 0});
    }
}

}  // namespace r47
