// Lines, boxes and arrows in the world, for whoever is debugging. Players never see them: they go
// to the handlers of OnLine, and without one nowhere.
#pragma once

#include "engine/math/math.h"

namespace r47 {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

namespace DebugDrawUtils {

constexpr float ArrowHeadLength = 0.25F;
constexpr float ArrowHeadAngle = 20;

Event<DebugLine>& OnLine();

// These draw in the current colour: white at first, then that of the last coloured arrow's head.
void DrawBox(Vector2 position, Vector2 size);
void DrawArrow(Vector3 pos, Vector3 direction, float arrowHeadLength = ArrowHeadLength,
               float arrowHeadAngle = ArrowHeadAngle);
void DrawArrow(Vector3 pos, Vector3 direction, Color color, float arrowHeadLength = ArrowHeadLength,
               float arrowHeadAngle = ArrowHeadAngle);

}  // namespace DebugDrawUtils

// These leave the current colour alone.
namespace DebugUtils {

void DrawRect(Vector2 pA, Vector2 pB, Color lineColor);
// The shaft is white.
void DrawArrow(Vector3 pos, Vector3 direction, Color color,
               float arrowHeadLength = DebugDrawUtils::ArrowHeadLength,
               float arrowHeadAngle = DebugDrawUtils::ArrowHeadAngle);

}  // namespace DebugUtils
}  // namespace r47
