// Where the tutorial draws: positions in the local space of the root canvas, where the mask's hole
// and the hand stand; and the chapter quests' quick guides that a window or a building's menu sets
// off.
#pragma once

#include "engine/scene/node.h"

namespace r47::GuideUtils {

// The root canvas's node, below which the tables' paths start; null before the windows are set up.
Handle<Node> CanvasNode();
// By names separated by "/" below the root canvas; null when there is none.
Handle<Node> FindBelowCanvas(std::string_view path);

// (0, 0) for a point that does not meet the canvas.
Vector2 ScreenToCanvasPos(Vector2 screenPoint);
Vector2 WordToCanvasPos(Vector3 worldPoint);
// The middle of an element's rectangle.
Vector2 GetCenterInCanvas(const Handle<Node>& element);

// Entry 0 of a chapter quest's quick-open list, split at ":", goes to the quests' quick-open jump;
// the step id, when there is one, after its parts.
void OpenChapterQuickGuide(const List<std::string>& quickOpen);
void OpenChapterQuickGuideWithStepId(const List<std::string>& quickOpen, std::string_view stepId);
// The parts of the first guide entry of that type; nothing when none is.
std::optional<List<std::string>> GetGuideDataByType(const List<std::string>& quickOpen,
                                                    std::string_view type);
// A building's menu shown, or a window opened, that the current chapter quest names.
void CheckChapterGuideWithBuild(int buildingType);
void CheckCHapterGuideWithWindow(std::string_view windowName);

}  // namespace r47::GuideUtils
