#include "engine/canvas/canvas_batches.h"

#include "engine/canvas/canvas_system.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {
namespace {

// How many batches a graphic may be moved back over.
constexpr std::size_t LookBack = 24;
// The side of the cells that find overlaps, before the sizes of a canvas's graphics are known.
constexpr float FirstCellPixels = 64;

int GlyphGeneration() {
    return HasAppState<GlyphAtlas>() ? AppState<GlyphAtlas>().Generation() : 1;
}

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

// Touching edges do not overlap.
bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

// Makes `count` elements from `first` on `wanted` long, moving the rest once.
template <class T>
std::span<T> Resize(std::vector<T>& all, std::size_t first, std::size_t count, std::size_t wanted) {
    const auto end = all.begin() + static_cast<std::ptrdiff_t>(first + count);
    if (wanted > count) {
        all.insert(end, wanted - count, T{});
    } else if (wanted < count) {
        all.erase(end - static_cast<std::ptrdiff_t>(count - wanted), end);
    }
    return std::span(all).subspan(first, wanted);
}

}  // namespace

void CanvasBatches::Refresh(DrawList& list, const CanvasSpace& space, float alpha) {
    const bool sameGround =
        space == space_ && alpha == alpha_ && GlyphGeneration() == glyphGeneration_;
    if (sameGround && !list.HasChanges()) {
        return;
    }
    const DrawList::Changes changes = list.TakeChanges();
    if (sameGround && !changes.all && Patch(list, changes.items)) {
        return;
    }
    Rebuild(list, space, alpha);
}

void CanvasBatches::Rebuild(DrawList& list, const CanvasSpace& space, float alpha) {
    space_ = space;
    alpha_ = alpha;
    glyphGeneration_ = GlyphGeneration();
    ++AppState<CanvasSystem>().stats.canvasesBatched;

    for (Batch& batch : std::span(batches_).first(std::exchange(count_, 0))) {
        batch.material = nullptr;
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.indices.clear();
    }
    surroundings_ = SurroundingsOf(list, space, alpha);
    const List<DrawList::Item>& items = list.Items();
    slots_.assign(items.Count(), {});
    covers_.Reset(cellSide_ > 0 ? cellSide_ : FirstCellPixels / space.pixelsPerUnit, items.Count());
    extents_.clear();
    for (int i = 0; i < items.Count(); ++i) {
        const DrawList::Item& item = items[i];
        const PlacedMesh& mesh = PlacedMesh::Of(*item.graphic, space, surroundings_[item.scope]);
        if (mesh.IsProvisional()) {
            list.Touch(*item.graphic);
        }
        if (!mesh.indices.empty()) {
            Add(item, mesh, slots_[i]);
            extents_.push_back(std::max(mesh.bounds.width, mesh.bounds.height));
        }
    }
    // The next rebuild's cells fit the graphics of this one.
    cellSide_ = CoverGrid::SideFor(extents_);
}

// The batches hold on to the order in which the graphics come, so a patch may only change what
// they draw, never which batch a graphic joins or how far back it goes.
bool CanvasBatches::Patch(DrawList& list, const std::vector<int>& changed) {
    const List<DrawList::Item>& items = list.Items();
    // Past this it costs about as much as a rebuild.
    if (slots_.size() != std::size_t(items.Count()) || changed.size() > slots_.size() / 8 + 4) {
        return false;
    }
    std::vector<PlacedMesh*> meshes;
    meshes.reserve(changed.size());
    for (const int index : changed) {
        const DrawList::Item& item = items[index];
        PlacedMesh& mesh = PlacedMesh::Of(*item.graphic, space_, surroundings_[item.scope]);
        if (mesh.IsProvisional()) {
            list.Touch(*item.graphic);
        }
        meshes.push_back(&mesh);
    }
    if (!Fits(list, changed, meshes)) {
        return false;
    }
    for (std::size_t k = 0; k < changed.size(); ++k) {
        if (slots_[changed[k]].batch) {
            Splice(changed[k], *meshes[k]);
        }
    }
    ++AppState<CanvasSystem>().stats.canvasesPatched;
    return true;
}

// A rebuild chooses each graphic's batch by its material, texture and stencil, and by which of the
// graphics before it it overlaps. While none of that changes, it chooses as before.
bool CanvasBatches::Fits(const DrawList& list, const std::vector<int>& changed,
                         const std::vector<PlacedMesh*>& meshes) const {
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const Slot& slot = slots_[changed[k]];
        const PlacedMesh& mesh = *meshes[k];
        if (mesh.indices.empty() != !slot.batch) {
            return false;
        }
        if (slot.batch &&
            (mesh.texture.Get() != slot.texture ||
             list.Items()[changed[k]].graphic->material() != batches_[*slot.batch].material)) {
            return false;
        }
    }
    const auto boundsOf = [&](std::size_t item) {
        const auto found = std::ranges::lower_bound(changed, static_cast<int>(item));
        return found != changed.end() && std::size_t(*found) == item
                   ? meshes[found - changed.begin()]->bounds
                   : slots_[item].bounds;
    };
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const std::size_t moved = changed[k];
        const Rect& before = slots_[moved].bounds;
        const Rect& after = meshes[k]->bounds;
        if (!slots_[moved].batch || before == after) {
            continue;
        }
        for (std::size_t other = 0; other < slots_.size(); ++other) {
            if (other != moved && slots_[other].batch &&
                Overlap(before, slots_[other].bounds) != Overlap(after, boundsOf(other))) {
                return false;
            }
        }
    }
    return true;
}

void CanvasBatches::Splice(int item, const PlacedMesh& mesh) {
    Slot& slot = slots_[item];
    Batch& batch = batches_[*slot.batch];
    const std::span<Vertex> vertices =
        Resize(batch.vertices, slot.firstVertex, slot.vertexCount, mesh.vertices.size());
    std::ranges::copy(mesh.vertices, vertices.begin());
    const std::span<std::uint32_t> indices =
        Resize(batch.indices, slot.firstIndex, slot.indexCount, mesh.indices.size());
    std::ranges::transform(mesh.indices, indices.begin(),
                           [&](std::uint32_t index) { return index + slot.firstVertex; });

    const auto addedVertices = static_cast<std::uint32_t>(mesh.vertices.size() - slot.vertexCount);
    const auto addedIndices = static_cast<std::uint32_t>(mesh.indices.size() - slot.indexCount);
    slot.vertexCount = mesh.vertices.size();
    slot.indexCount = mesh.indices.size();
    slot.bounds = mesh.bounds;
    if (addedVertices != 0) {
        // Unsigned, so that a shrinking graphic's negative difference wraps around to the same.
        for (std::uint32_t& index :
             std::span(batch.indices).subspan(slot.firstIndex + slot.indexCount)) {
            index += addedVertices;
        }
    }
    if (addedVertices != 0 || addedIndices != 0) {
        for (Slot& later : std::span(slots_).subspan(item + 1)) {
            if (later.batch == slot.batch) {
                later.firstVertex += addedVertices;
                later.firstIndex += addedIndices;
            }
        }
    }
}

void CanvasBatches::Add(const DrawList::Item& item, const PlacedMesh& mesh, Slot& slot) {
    const std::size_t chosen = BatchFor(item, mesh);
    Batch& batch = batches_[chosen];
    if (mesh.texture) {
        batch.texture = mesh.texture;
    }
    slot = {.batch = chosen,
            .firstVertex = static_cast<std::uint32_t>(batch.vertices.size()),
            .vertexCount = static_cast<std::uint32_t>(mesh.vertices.size()),
            .firstIndex = static_cast<std::uint32_t>(batch.indices.size()),
            .indexCount = static_cast<std::uint32_t>(mesh.indices.size()),
            .bounds = mesh.bounds,
            .texture = mesh.texture.Get()};
    batch.vertices.insert(batch.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    const auto added =
        batch.indices.insert(batch.indices.end(), mesh.indices.begin(), mesh.indices.end());
    std::for_each(added, batch.indices.end(),
                  [&](std::uint32_t& index) { index += slot.firstVertex; });
    covers_.Add(mesh.bounds, static_cast<std::uint32_t>(chosen));
}

// A graphic may join an earlier batch if it overlaps nothing that is drawn in between: it goes no
// further back than the latest batch that holds a graphic under it.
std::size_t CanvasBatches::BatchFor(const DrawList::Item& item, const PlacedMesh& mesh) {
    const Ref<Material>& material = item.graphic->material();
    const std::size_t reach = std::min(count_, LookBack);
    const std::optional<std::uint32_t> under =
        reach == 0 ? std::nullopt
                   : covers_.Greatest(mesh.bounds, static_cast<std::uint32_t>(count_ - reach));
    for (std::size_t back = 1; back <= reach; ++back) {
        const Batch& batch = batches_[count_ - back];
        if (batch.material == material && batch.stencil == item.stencil &&
            (!batch.texture || !mesh.texture || batch.texture == mesh.texture)) {
            return count_ - back;
        }
        if (under == count_ - back) {
            break;
        }
    }
    batches_.resize(std::max(batches_.size(), ++count_));
    Batch& batch = batches_[count_ - 1];
    batch.material = material;
    batch.stencil = item.stencil;
    return count_ - 1;
}

}  // namespace r47
