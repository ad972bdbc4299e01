/*
 * Walks the canvases from a root down, making one sheet for each with the alpha, raycast blocking
 * and offset that reach it from above. Lists are refreshed during the walk, since they name the
 * nested canvases to visit next; batches follow from the finished lists, all placed by the root's
 * one space.
 */
#include "engine/canvas/canvas_system.h"

#include "engine/canvas/canvas_batches.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"

namespace r47 {

CanvasSystem::CanvasSystem() {
    Screen::OnResized().Add(this, &CanvasSystem::FitAll);
    // Cameras and scalers have moved by then, and layout is still to come.
    FrameLoop::Add(FramePhase::LateUpdate, {this, &CanvasSystem::FitAll});
}

List<Handle<Canvas>> CanvasSystem::Roots() const {
    return canvases_.Where([](const Handle<Canvas>& canvas) { return canvas && canvas->IsRoot(); });
}

void CanvasSystem::FitAll() {
    for (const Handle<Canvas>& canvas : canvases_) {
        if (canvas) {
            canvas->Fit();
        }
    }
}

void CanvasSystem::Gather(Canvas& canvas, float alpha, bool blocksRaycasts, Vector2 offset,
                          List<Sheet>& sheets) {
    DrawList& list = *canvas.list_;
    list.Refresh(canvas);
    offset += canvas.drawOffset_;
    // Added before the nested canvases are visited, so a parent's sheet precedes those below it.
    sheets.Add({&canvas, canvas.list_, canvas.batches_, alpha, blocksRaycasts, offset});
    for (const DrawList::Nested& nested : list.NestedCanvases()) {
        // Alpha multiplies on the way down: scopes of 0.5 on two levels leave the innermost canvas
        // 0.25. `offset` is this call's own copy, so siblings don't add to each other's.
        Gather(*nested.canvas, alpha * list.AlphaOf(nested.scope),
               blocksRaycasts && list.BlocksRaycasts(nested.scope), offset, sheets);
    }
}

List<CanvasSystem::Sheet> CanvasSystem::SheetsOf(Canvas& root) {
    List<Sheet> sheets;
    // A collapsed root gives no sheets, and its lists and batches are not refreshed.
    if (!root.node()->IsCollapsed()) {
        Gather(root, 1, true, Vector2(0), sheets);
    }
    return sheets;
}

CanvasSpace CanvasSystem::SpaceOf(const Canvas& root) {
    CanvasSpace space{.fromWorld = root.node()->WorldToLocal(),
                      .pixelsPerUnit = root.ScaleFactor()};
    // In other modes both fields keep their defaults.
    if (root.Mode() == CanvasMode::Screen) {
        space.pixelOrigin = root.node()->LocalRect().Min();
        space.screen = root.node()->LocalRect();
    }
    return space;
}

List<CanvasSystem::Sheet> CanvasSystem::BatchedSheetsOf(Canvas& root) {
    const CanvasSpace space = SpaceOf(root);
    List<Sheet> sheets = SheetsOf(root);
    for (const Sheet& sheet : sheets) {
        sheet.batches->Refresh(*sheet.list, space, sheet.alpha);
    }
    return sheets;
}

int Canvases::Prepare() {
    std::size_t count = 0;
    for (const Handle<Canvas>& root : AppState<CanvasSystem>().Roots()) {
        for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*root)) {
            // Counts batches, not graphics: two sheets of three and one make four.
            count += sheet.batches->Batches().size();
        }
    }
    return static_cast<int>(count);
}

const CanvasStats& Canvases::Stats() { return AppState<CanvasSystem>().stats; }

}  // namespace r47
