// Joins the graphics of one draw list into as few draw calls as their overlaps allow, and keeps
// those until something changes.
#pragma once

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
        // The bounds of each graphic in it.
        std::vector<Rect> covered;
    };

    // `alpha` comes from the groups above the canvas.
    void Refresh(DrawList& list, const CanvasSpace& space, float alpha);

    std::span<const Batch> Batches() const { return std::span(batches_).first(count_); }

private:
    void Add(const DrawList::Item& item, const PlacedMesh& mesh);
    Batch& BatchFor(const DrawList::Item& item, const PlacedMesh& mesh);

    // Those from `count_` on only keep their memory for later.
    std::vector<Batch> batches_;
    std::size_t count_ = 0;

    CanvasSpace space_;
    float alpha_ = 1;
    int glyphGeneration_ = 1;
};

}  // namespace r47
