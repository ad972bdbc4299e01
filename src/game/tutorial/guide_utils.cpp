/*
 * Finds nodes below the UI canvas, turns screen and world points into the canvas's local
 * coordinates, and opens the jumps that a chapter's guide names. The lookups and conversions start
 * from CanvasNode and fall back to null or (0, 0) when there is no canvas. The guide checks fetch
 * a list of entries split at ":" and hand its first entry to the "QuestsQuickOpen" jump.
 */
#include "game/tutorial/guide_utils.h"

#include "engine/canvas/canvas.h"
#include "game/common/facts.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

constexpr std::string_view BuildingGuide = "7";
constexpr std::string_view WindowGuide = "8";

// Reads the first entry alone: with an empty one the callers open nothing, even if later entries
// are filled.
List<std::string> QuickOpenParts(const List<std::string>& quickOpen) {
    if (quickOpen.IsEmpty() || quickOpen[0].empty()) {
        return {};
    }
    return Split(quickOpen[0], ':');
}

}  // namespace

Handle<Node> GuideUtils::CanvasNode() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    return root && root->canvas ? root->canvas->node() : nullptr;
}

Handle<Node> GuideUtils::FindBelowCanvas(std::string_view path) {
    const Handle<Node> canvas = CanvasNode();
    return canvas && !path.empty() ? canvas->Find(path) : nullptr;
}

// A point that cannot be converted gives (0, 0), which a caller cannot tell from the real origin.
Vector2 GuideUtils::ScreenToCanvasPos(Vector2 screenPoint) {
    const Handle<Node> canvas = CanvasNode();
    return canvas ? Canvases::ScreenToLocal(canvas, screenPoint).value_or(Vector2(0)) : Vector2(0);
}

Vector2 GuideUtils::WordToCanvasPos(Vector3 worldPoint) {
    const Handle<Node> canvas = CanvasNode();
    if (!canvas) {
        return Vector2(0);
    }
    const Vector3 local = canvas->InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

Vector2 GuideUtils::GetCenterInCanvas(const Handle<Node>& element) {
    if (!element) {
        return Vector2(0);
    }
    // Lower left, upper left, upper right, lower right.
    const std::array<Vector3, 4> corners = element->WorldCorners();
    // Halfway along the lower and the left side: corners at x 100 and 300, y 50 and 90 give (200,
    // 70). This takes the element's sides to run along the world's axes.
    const Vector3 centre{corners[0].x + (corners[3].x - corners[0].x) * 0.5F,
                         corners[0].y + (corners[1].y - corners[0].y) * 0.5F, corners[0].z};
    return WordToCanvasPos(centre);
}

void GuideUtils::OpenChapterQuickGuide(const List<std::string>& quickOpen) {
    List<std::string> parts = QuickOpenParts(quickOpen);
    if (!parts.IsEmpty()) {
        Jumps::Open("QuestsQuickOpen", {.texts = std::move(parts)});
    }
}

void GuideUtils::OpenChapterQuickGuideWithStepId(const List<std::string>& quickOpen,
                                                 std::string_view stepId) {
    List<std::string> parts = QuickOpenParts(quickOpen);
    if (!parts.IsEmpty()) {
        parts.Add(std::string(stepId));
        Jumps::Open("QuestsQuickOpen", {.texts = std::move(parts)});
    }
}

// The first entry of the type wins, and its parts still include the type at index 0. Blank entries
// are skipped, but the type is compared untrimmed, so " 8" does not match "8".
std::optional<List<std::string>> GuideUtils::GetGuideDataByType(const List<std::string>& quickOpen,
                                                                std::string_view type) {
    for (const std::string& entry : quickOpen) {
        if (Trim(entry).empty()) {
            continue;
        }
        List<std::string> parts = Split(entry, ':');
        if (parts[0] == type) {
            return parts;
        }
    }
    return std::nullopt;
}

void GuideUtils::CheckChapterGuideWithBuild(int buildingType) {
    const List<std::string> quickOpen =
        facts::chapterGuideQuickOpen(std::string(BuildingGuide), ToString(buildingType));
    if (!quickOpen.IsEmpty()) {
        OpenChapterQuickGuide(quickOpen);
    }
}

void GuideUtils::CheckCHapterGuideWithWindow(std::string_view windowName) {
    const List<std::string> quickOpen =
        facts::chapterGuideQuickOpen(std::string(WindowGuide), std::string(windowName));
    if (quickOpen.IsEmpty()) {
        return;
    }
    const std::optional<List<std::string>> entry = GetGuideDataByType(quickOpen, WindowGuide);
    // The third part is the step's id and is added behind the first entry's parts: "8:W:12" opens
    // with 8, W, 12, 12. An entry of two parts opens without an id.
    if (entry && entry->Count() > 2) {
        OpenChapterQuickGuideWithStepId(quickOpen, (*entry)[2]);
    } else {
        OpenChapterQuickGuide(quickOpen);
    }
}

}  // namespace r47
