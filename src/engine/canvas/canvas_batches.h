// Joins the graphics of one draw list into as few draw calls as their overlaps allow, and keeps
// those until something changes. A change to a few graphics is patched into the batches that hold
// them, when the batches that a rebuild would make are the same.
#pragma once

#include "engine/canvas/cover_grid.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/placed_mesh.h"

namespace r47 {

class CanvasBatches : public Object {
public:
    struct Batch {
        Ref<Material> material;
        Ref<Texture> texture;
        Stencil stencil;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    // Brings the batches up to the list's changes. `alpha` comes from the groups above the canvas.
    void Refresh(DrawList& list, const CanvasSpace& space, float alpha);
    // Makes them anew from every item of the list, whatever has changed.
    void Rebuild(DrawList& list, const CanvasSpace& space, float alpha);

    std::span<const Batch> Batches() const { return std::span(batches_).first(count_); }

private:
    // Where an item of the list lies in its batch.
    struct Slot {
        // None while the item draws nothing.
        std::optional<std::size_t> batch;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Rect bounds;
        // What its vertices show, which the batch holds.
        const Texture* texture = nullptr;
    };

    // False, having changed nothing, where a rebuild would batch otherwise.
    bool Patch(DrawList& list, const std::vector<int>& changed);
    bool Fits(const DrawList& list, const std::vector<int>& changed,
              const std::vector<PlacedMesh*>& meshes) const;
    void Splice(int item, const PlacedMesh& mesh);

    void Add(const DrawList::Item& item, const PlacedMesh& mesh, Slot& slot);
    std::size_t BatchFor(const DrawList::Item& item, const PlacedMesh& mesh);

    // Those from `count_` on only keep their memory for later.
    std::vector<Batch> batches_;
    std::size_t count_ = 0;
    // One for each item of the list, as it was when last rebuilt.
    std::vector<Slot> slots_;
    List<Surroundings> surroundings_;
    // While a rebuild runs: the bounds of the graphics batched so far, by batch.
    CoverGrid covers_;
    // The cells' side, from the sizes of the graphics of the last rebuild; none before the first.
    float cellSide_ = 0;
    std::vector<float> extents_;

    CanvasSpace space_;
    float alpha_ = 1;
    int glyphGeneration_ = 1;
};

}  // namespace r47
