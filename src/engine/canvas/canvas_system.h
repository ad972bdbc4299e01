// Knows the enabled canvases: keeps them fitted to the screen, and goes through them in order.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/placed_mesh.h"

namespace r47 {

// Reached as AppState<CanvasSystem>(); others use the Canvases namespace.
class CanvasSystem : public Object {
public:
    // A canvas that sorts itself, with what the groups above it do to it.
    struct Sheet {
        Handle<Canvas> canvas;
        Ref<DrawList> list;
        Ref<CanvasBatches> batches;
        float alpha = 1;
        bool blocksRaycasts = true;
        // Its draw offset and those of the canvases above it, in the root's units.
        Vector2 offset{0};
    };

    CanvasSystem();

    void Add(Canvas& canvas) { canvases_.Add(&canvas); }
    void Remove(Canvas& canvas) { canvases_.Remove(&canvas); }
    List<Handle<Canvas>> Roots() const;

    // The root's own and those below it, in tree order, with their lists up to date.
    static List<Sheet> SheetsOf(Canvas& root);
    // The same with their batches up to date too.
    static List<Sheet> BatchedSheetsOf(Canvas& root);
    // What the graphics under a root canvas are placed by.
    static CanvasSpace SpaceOf(const Canvas& root);

    CanvasStats stats;

private:
    static void Gather(Canvas& canvas, float alpha, bool blocksRaycasts, Vector2 offset,
                       List<Sheet>& sheets);
    void FitAll();

    List<Handle<Canvas>> canvases_;
};

}  // namespace r47
