/*
 * Breaks boxes and arrows into single lines and sends each to the handlers of one event. The event
 * and the current colour live in one Pen in the application's state, so all callers share them.
 * The functions of DebugDrawUtils draw with that colour, and the coloured DrawArrow there also
 * replaces it.
 */
#include "core/debug_draw_utils.h"

#include <array>

namespace r47 {
namespace {

struct Pen {
    Event<DebugLine> onLine;
    Color color = Colors::White;
};

Pen& ThePen() { return AppState<Pen>(); }

void DrawRay(Vector3 from, Vector3 direction, Color color) {
    ThePen().onLine.Invoke({from, from + direction, color});
}

void DrawArrowEnd(Vector3 pos, Vector3 direction, Color color, float length, float angle) {
    // Four barbs, tilted about the right and up axes to both sides, so that the head can be seen
    // from different directions.
    for (const Vector3& turn : {Axis::Right, -Axis::Right, Axis::Up, -Axis::Up}) {
        // Read from the right: a vector pointing backwards is tilted by the angle, then turned to
        // the arrow's own direction.
        const Vector3 barb = LookRotation(direction) * FromEuler(turn * angle) * -Axis::Forward;
        DrawRay(pos + direction, barb * length, color);
    }
}

}  // namespace

Event<DebugLine>& DebugDrawUtils::OnLine() { return ThePen().onLine; }

void DebugDrawUtils::DrawBox(Vector2 position, Vector2 size) {
    // The position is the centre: a size of 4 by 2 at the origin gives the corners (-2, 1) and (2,
    // -1).
    const Vector2 toCorner(size.x / 2, -size.y / 2);
    DebugUtils::DrawRect(position - toCorner, position + toCorner, ThePen().color);
}

void DebugDrawUtils::DrawArrow(Vector3 pos, Vector3 direction, float arrowHeadLength,
                               float arrowHeadAngle) {
    DrawArrow(pos, direction, ThePen().color, arrowHeadLength, arrowHeadAngle);
}

void DebugDrawUtils::DrawArrow(Vector3 pos, Vector3 direction, Color color, float arrowHeadLength,
                               float arrowHeadAngle) {
    // The exchange returns the old colour for the shaft and makes the new one current for later
    // calls. The overload without a colour passes the current one, so its shaft and head match and
    // nothing changes.
    DrawRay(pos, direction, std::exchange(ThePen().color, color));
    DrawArrowEnd(pos, direction, color, arrowHeadLength, arrowHeadAngle);
}

void DebugUtils::DrawRect(Vector2 pA, Vector2 pB, Color lineColor) {
    const std::array<Vector3, 4> corners = {
        {{pA.x, pA.y, 0}, {pB.x, pA.y, 0}, {pB.x, pB.y, 0}, {pA.x, pB.y, 0}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The remainder joins the fourth corner back to the first, as 3 + 1 gives 0.
        ThePen().onLine.Invoke({corners[i], corners[(i + 1) % corners.size()], lineColor});
    }
}

void DebugUtils::DrawArrow(Vector3 pos, Vector3 direction, Color color, float arrowHeadLength,
                           float arrowHeadAngle) {
    DrawRay(pos, direction, Colors::White);
    DrawArrowEnd(pos, direction, color, arrowHeadLength, arrowHeadAngle);
}

}  // namespace r47
