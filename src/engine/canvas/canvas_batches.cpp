#include "engine/canvas/canvas_batches.h"

#include "engine/canvas/canvas_system.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {
namespace {

// How many batches a graphic may be moved back over.
constexpr std::size_t LookBack = 24;

List<Surroundings> SurroundingsOf(const DrawList& list, const CanvasSpace& space, float alpha) {
    List<Surroundings> all;
    for (const DrawList::Scope& scope : list.Scopes()) {
        Surroundings own = all.IsEmpty() ? Surroundings{.alpha = alpha} : all[scope.parent];
        own.alpha *= scope.group ? scope.group->Alpha() : 1;
        if (scope.clipsDrawing) {
            const Matrix4 transform = space.fromWorld * scope.node->LocalToWorld();
            const Rect box = BoxAround(scope.node->LocalRect(), transform);
            own.clip = own.clip ? own.clip->Intersection(box) : box;
        }
        all.Add(own);
    }
    return all;
}

bool Covers(const CanvasBatches::Batch& batch, const Rect& box) {
    // The latest are the likeliest.
    return std::any_of(batch.covered.rbegin(), batch.covered.rend(), [&](const Rect& other) {
        return other.x < box.x + box.width && box.x < other.x + other.width &&
               other.y < box.y + box.height && box.y < other.y + other.height;
    });
}

}  // namespace

void CanvasBatches::Refresh(DrawList& list, const CanvasSpace& space, float alpha) {
    const int generation = HasAppState<GlyphAtlas>() ? AppState<GlyphAtlas>().Generation() : 1;
    if (!list.TakeTouched() && space == space_ && alpha == alpha_ &&
        generation == glyphGeneration_) {
        return;
    }
    space_ = space;
    alpha_ = alpha;
    glyphGeneration_ = generation;
    ++AppState<CanvasSystem>().stats.canvasesBatched;

    for (Batch& batch : std::span(batches_).first(std::exchange(count_, 0))) {
        batch.material = nullptr;
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.indices.clear();
        batch.covered.clear();
    }
    const List<Surroundings> surroundings = SurroundingsOf(list, space, alpha);
    for (const DrawList::Item& item : list.Items()) {
        const PlacedMesh& mesh = PlacedMesh::Of(*item.graphic, space, surroundings[item.scope]);
        if (mesh.IsProvisional()) {
            list.Touch();
        }
        if (!mesh.indices.empty()) {
            Add(item, mesh);
        }
    }
}

void CanvasBatches::Add(const DrawList::Item& item, const PlacedMesh& mesh) {
    Batch& batch = BatchFor(item, mesh);
    if (mesh.texture) {
        batch.texture = mesh.texture;
    }
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    const auto added =
        batch.indices.insert(batch.indices.end(), mesh.indices.begin(), mesh.indices.end());
    std::for_each(added, batch.indices.end(), [&](std::uint32_t& index) { index += first; });
    batch.covered.push_back(mesh.bounds);
}

// A graphic may join an earlier batch if it overlaps nothing that is drawn in between.
CanvasBatches::Batch& CanvasBatches::BatchFor(const DrawList::Item& item, const PlacedMesh& mesh) {
    const Ref<Material>& material = item.graphic->material();
    for (std::size_t back = 1; back <= std::min(count_, LookBack); ++back) {
        Batch& batch = batches_[count_ - back];
        if (batch.material == material && batch.stencil == item.stencil &&
            (!batch.texture || !mesh.texture || batch.texture == mesh.texture)) {
            return batch;
        }
        if (Covers(batch, mesh.bounds)) {
            break;
        }
    }
    batches_.resize(std::max(batches_.size(), ++count_));
    Batch& batch = batches_[count_ - 1];
    batch.material = material;
    batch.stencil = item.stencil;
    return batch;
}

}  // namespace r47
