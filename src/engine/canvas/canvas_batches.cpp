#include "engine/canvas/canvas_batches.h"

#include <cstring>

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

// A scope's surroundings, from those around it: of the first scope, the canvas's own.
Surroundings SurroundingsIn(const DrawList::Scope& scope, Surroundings own,
                            const CanvasSpace& space) {
    own.alpha *= scope.group ? scope.group->Alpha() : 1;
    if (scope.clipsDrawing) {
        const Matrix4 transform = space.fromWorld * scope.node->LocalToWorld();
        const Rect box = BoxAround(scope.node->LocalRect(), transform);
        own.clip = own.clip ? own.clip->Intersection(box) : box;
    }
    return own;
}

List<Surroundings> SurroundingsOf(const DrawList& list, const CanvasSpace& space, float alpha) {
    List<Surroundings> all;
    all.Reserve(list.Scopes().Count());
    for (const DrawList::Scope& scope : list.Scopes()) {
        all.Add(SurroundingsIn(
            scope, all.IsEmpty() ? Surroundings{.alpha = alpha} : all[scope.parent], space));
    }
    return all;
}

// A group's alpha reaches only the items below it, which all count among the changed ones: the
// scopes that hold those are made again, each from the scopes around it, outward in.
void RenewSurroundings(List<Surroundings>& all, const DrawList& list,
                       const std::vector<int>& changed, const CanvasSpace& space, float alpha,
                       std::vector<int>& chain) {
    const List<DrawList::Scope>& scopes = list.Scopes();
    if (all.Count() != scopes.Count()) {
        all = SurroundingsOf(list, space, alpha);
        return;
    }
    int last = -1;
    for (const int item : changed) {
        const int scope = list.Items()[item].scope;
        if (std::exchange(last, scope) == scope) {
            continue;
        }
        chain.clear();
        for (int at = scope; at > 0; at = scopes[at].parent) {
            chain.push_back(at);
        }
        if (!scopes.IsEmpty()) {
            all[0] = SurroundingsIn(scopes[0], Surroundings{.alpha = alpha}, space);
        }
        for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
            all[*at] = SurroundingsIn(scopes[*at], all[scopes[*at].parent], space);
        }
    }
}

// Touching edges do not overlap.
bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

// Asks for the room of a batch's vertices or indices from `from` on, some way ahead, to be written:
// a rebuild writes the graphics that changed over what the rebuild before wrote there, which on a
// large canvas has long left the caches, and each write would wait for its line. `asked` is how
// far it was asked for already, in bytes.
template <class T>
void AskToWrite(const std::vector<T>& all, std::size_t from, std::size_t& asked) {
    constexpr std::size_t Line = 64;
    constexpr std::size_t AheadBytes = 2048;
    const std::size_t end = std::min(all.size() * sizeof(T), from * sizeof(T) + AheadBytes);
    const auto base = reinterpret_cast<std::uintptr_t>(all.data());
    for (std::uintptr_t line = (base + std::max(asked, from * sizeof(T))) & ~(Line - 1);
         line < base + end; line += Line) {
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
    }
    asked = std::max(asked, end);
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
    if (sameGround && !changes.all && Patch(list, changes)) {
        return;
    }
    Rebuild(list, space, alpha);
}

void CanvasBatches::Rebuild(DrawList& list, const CanvasSpace& space, float alpha) {
    // Its graphics placed in the space before are placed again from their meshes.
    if (space_.stamp == 0 || !(space_ == space)) {
        space_ = space;
        space_.Stamp();
    }
    alpha_ = alpha;
    glyphGeneration_ = GlyphGeneration();
    unused_ = 0;
    ++AppState<CanvasSystem>().stats.canvasesBatched;

    // The batches keep what they hold while they are written anew: a graphic that takes the
    // same place in the same batch, as most do where a few graphics change, writes nothing, or
    // only moves its vertices, and the rest is written over.
    const std::size_t had = std::exchange(count_, 0);
    for (Batch& batch : std::span(batches_).first(had)) {
        batch.material = nullptr;
        batch.texture = nullptr;
    }
    surroundings_ = SurroundingsOf(list, space, alpha);
    const List<DrawList::Item>& items = list.Items();
    // Each item's slot is read, as the rebuild before left it, just before it is written anew.
    slots_.resize(items.Count());
    covers_.Reset(cellSide_ > 0 ? cellSide_ : FirstCellPixels / space.pixelsPerUnit, items.Count());
    coverItems_.clear();
    coverOf_.assign(items.Count(), -1);
    extents_.clear();
    // How many graphics ahead their memory is asked for: the graphic, then what it points to,
    // then what those point to, each step once the one before has come.
    constexpr int Ahead = 12;
    constexpr int Step = Ahead / 3;
    for (int i = 0; i < items.Count(); ++i) {
        if (i + Ahead < items.Count()) {
            PlacedMesh::FetchGraphic(*items[i + Ahead].graphic);
        }
        if (i + 2 * Step < items.Count()) {
            PlacedMesh::FetchAround(*items[i + 2 * Step].graphic);
        }
        if (i + Step < items.Count()) {
            PlacedMesh::FetchContent(*items[i + Step].graphic);
        }
        const DrawList::Item& item = items[i];
        // Added before the next is placed.
        const PlacedMesh& mesh = PlacedMesh::Of(*item.graphic, space_, surroundings_[item.scope],
                                                PlacedMesh::Taken::AtOnce);
        if (mesh.IsProvisional()) {
            list.Touch(*item.graphic);
        }
        if (mesh.Draws() && mesh.IsCopies()) {
            AddCopies(i, item, mesh);
            extents_.push_back(std::max(mesh.bounds.width, mesh.bounds.height));
        } else if (mesh.Draws()) {
            Add(i, item, mesh);
            extents_.push_back(std::max(mesh.bounds.width, mesh.bounds.height));
        } else {
            slots_[i] = {};
        }
    }
    for (std::size_t batch = 0; batch < count_; ++batch) {
        batches_[batch].vertices.resize(written_[batch].vertices);
        batches_[batch].indices.resize(written_[batch].indices);
    }
    for (Batch& batch : std::span(batches_).first(std::max(had, count_)).subspan(count_)) {
        batch.vertices.clear();
        batch.indices.clear();
        batch.drawsCopies = false;
        batch.copies.clear();
    }
    // The next rebuild's cells fit the graphics of this one.
    cellSide_ = CoverGrid::SideFor(extents_);
}

// The batches hold on to the order in which the graphics come, so a patch may only change what
// they draw, and which graphics come or go, never which batch any other joins or how far back it
// goes.
bool CanvasBatches::Patch(DrawList& list, const DrawList::Changes& changes) {
    const List<DrawList::Item>& items = list.Items();
    const std::vector<int>& changed = changes.items;
    // Past this it costs about as much as a rebuild, or the unused vertices pile up.
    std::size_t vertices = 0;
    for (const Batch& batch : Batches()) {
        vertices += batch.vertices.size();
    }
    // Copies of a quad are placed anew for every placing, and written into their batch by a
    // rebuild only.
    const auto copies = [](const Batch& batch) { return batch.drawsCopies; };
    if (slots_.size() != std::size_t(items.Count()) || changed.size() > slots_.size() / 8 + 4 ||
        Wasted() > vertices / 3 + 1024 || std::ranges::any_of(Batches(), copies)) {
        return false;
    }
    for (const int index : changed) {
        if (PlacedMesh::PlacesCopies(*items[index].graphic)) {
            return false;
        }
    }
    if (changes.groups) {
        RenewSurroundings(surroundings_, list, changed, space_, alpha_, chain_);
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
    Proposal proposal{changed, meshes, {}};
    if (!Choose(list, proposal)) {
        return false;
    }
    bool comeOrGo = false;
    for (std::size_t k = 0; k < changed.size(); ++k) {
        comeOrGo = comeOrGo || slots_[changed[k]].batch != proposal.batches[k];
    }
    if (comeOrGo) {
        if (!Settle(proposal)) {
            Merge(proposal);
        }
    } else {
        for (std::size_t k = 0; k < changed.size(); ++k) {
            if (slots_[changed[k]].batch) {
                Splice(changed[k], *meshes[k]);
            }
        }
    }
    ++AppState<CanvasSystem>().stats.canvasesPatched;
    return true;
}

// The places that graphics which went keep, to come back to, are theirs: only what no graphic
// holds any more is waste, as the vertices left behind by a mesh that grew. Most patches leave
// little unused, and are spared the count.
std::size_t CanvasBatches::Wasted() const {
    std::size_t vertices = 0;
    for (const Batch& batch : Batches()) {
        vertices += batch.vertices.size();
    }
    if (unused_ <= vertices / 3 + 1024) {
        return unused_;
    }
    std::size_t kept = 0;
    for (const Slot& slot : slots_) {
        kept += slot.kept ? slot.vertexCount : 0;
    }
    return unused_ - std::min(kept, unused_);
}

// A rebuild chooses each graphic's batch by its material, texture and stencil, by the batches
// made before it, and by which of the graphics before it it overlaps. So a changed graphic must
// choose as before, one that comes must join a batch that is there, and the graphics after it
// that it covered or covers now must choose as before too. Where every changed graphic still
// draws in its batch's look and its box, as one that only fades or changes colour does, nothing
// that a rebuild chooses by has changed, and no overlap needs to be looked up.
bool CanvasBatches::Choose(const DrawList& list, Proposal& proposal) {
    const List<DrawList::Item>& items = list.Items();
    const std::vector<int>& changed = proposal.changed;
    const auto stays = [&](std::size_t k) {
        const Slot& slot = slots_[changed[k]];
        const PlacedMesh& mesh = *proposal.meshes[k];
        if (!slot.batch || !mesh.Draws() || mesh.bounds != slot.bounds ||
            mesh.texture.Get() != slot.texture) {
            return false;
        }
        const DrawList::Item& item = items[changed[k]];
        const Batch& batch = batches_[*slot.batch];
        return item.graphic->material() == batch.material && item.stencil == batch.stencil;
    };
    bool allStay = true;
    for (std::size_t k = 0; k < changed.size() && allStay; ++k) {
        allStay = stays(k);
    }
    if (allStay) {
        for (const int item : changed) {
            proposal.batches.push_back(slots_[item].batch);
        }
        return true;
    }
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const int item = changed[k];
        const Slot& slot = slots_[item];
        const PlacedMesh& mesh = *proposal.meshes[k];
        if (!mesh.Draws()) {
            // The batch would be made later, or take its texture from another. Where it is the
            // only one, the next graphic that it holds makes it instead, and the next that shows
            // a texture gives it that.
            if (slot.batch && count_ > 1 &&
                (origins_[*slot.batch].made == item || origins_[*slot.batch].textured == item)) {
                return false;
            }
            proposal.batches.emplace_back();
            continue;
        }
        const Look look{items[item].graphic->material().Get(), items[item].stencil,
                        mesh.texture.Get()};
        const std::optional<std::size_t> batch = ChoiceFor(item, mesh.bounds, look, proposal);
        if (!batch || (slot.batch && batch != slot.batch)) {
            return false;
        }
        const Origin& origin = origins_[*batch];
        const Texture* held = batches_[*batch].texture.Get();
        // It gives its batch its texture: another, or none, would change what the batch draws.
        if (origin.textured == item && look.texture != slot.texture) {
            return false;
        }
        if (look.texture && (origin.textured < 0 || origin.textured > item) && held &&
            held != look.texture) {
            return false;
        }
        proposal.batches.push_back(batch);
    }
    // Of one batch, every graphic that can join it does, whatever it overlaps: the graphics after
    // the changed ones choose as before.
    later_.clear();
    for (std::size_t k = 0; k < changed.size() && count_ > 1; ++k) {
        const Slot& slot = slots_[changed[k]];
        for (const std::optional<Rect>& box :
             {slot.batch ? std::optional(slot.bounds) : std::nullopt,
              proposal.batches[k] ? std::optional(proposal.meshes[k]->bounds) : std::nullopt}) {
            if (!box) {
                continue;
            }
            covers_.Overlapping(*box, around_);
            for (const std::uint32_t placed : around_) {
                const int other = coverItems_[placed];
                if (other > changed[k] && slots_[other].batch &&
                    Overlap(slots_[other].bounds, *box) && !proposal.Changes(other)) {
                    later_.push_back(other);
                }
            }
        }
    }
    std::ranges::sort(later_);
    later_.erase(std::ranges::unique(later_).begin(), later_.end());
    for (const int other : later_) {
        const Slot& slot = slots_[other];
        const Look look{items[other].graphic->material().Get(), items[other].stencil, slot.texture};
        if (ChoiceFor(other, slot.bounds, look, proposal) != slot.batch) {
            return false;
        }
    }
    return true;
}

std::optional<std::size_t> CanvasBatches::ChoiceFor(int item, const Rect& box, const Look& look,
                                                    const Proposal& proposal) {
    // The batches that the items before it made.
    const auto origins = std::span(origins_).first(count_);
    const auto made = static_cast<std::size_t>(
        std::ranges::lower_bound(origins, item, {}, &Origin::made) - origins.begin());
    const std::size_t reach = std::min(made, LookBack);
    const std::size_t least = made - reach;
    // The latest batch of those it may join that holds a graphic under it, looked up only once a
    // batch that it cannot join leaves an earlier one to weigh: most join the latest one.
    std::optional<std::size_t> under;
    bool looked = false;
    const auto lookUnder = [&] {
        looked = true;
        const auto cover = [&](std::size_t batch) {
            if (batch >= least && (!under || batch > *under)) {
                under = batch;
            }
        };
        covers_.Overlapping(box, found_);
        for (const std::uint32_t placed : found_) {
            const int other = coverItems_[placed];
            if (other < item && slots_[other].batch && Overlap(slots_[other].bounds, box) &&
                !proposal.Changes(other)) {
                cover(*slots_[other].batch);
            }
        }
        for (std::size_t k = 0; k < proposal.batches.size() && proposal.changed[k] < item; ++k) {
            if (proposal.batches[k] && Overlap(proposal.meshes[k]->bounds, box)) {
                cover(*proposal.batches[k]);
            }
        }
    };
    for (std::size_t back = 1; back <= reach; ++back) {
        const std::size_t index = made - back;
        const Batch& batch = batches_[index];
        // What texture the batch had by then.
        const Texture* texture = origins[index].textured >= 0 && origins[index].textured < item
                                     ? batch.texture.Get()
                                     : nullptr;
        if (batch.material.Get() == look.material && batch.stencil == look.stencil &&
            (!texture || !look.texture || texture == look.texture)) {
            return index;
        }
        if (back == reach) {
            break;
        }
        if (!looked) {
            lookUnder();
        }
        if (under == index) {
            break;
        }
    }
    // It makes a batch of its own, which draws as it does.
    if (made < count_ && origins[made].made == item &&
        batches_[made].material.Get() == look.material && batches_[made].stencil == look.stencil) {
        return made;
    }
    // It comes before the graphic that made the only batch, and would make it in its place: all
    // after it join it as they join it now.
    if (count_ == 1 && made == 0 && batches_[0].material.Get() == look.material &&
        batches_[0].stencil == look.stencil) {
        const Texture* held = batches_[0].texture.Get();
        if (!held || !look.texture || held == look.texture) {
            return 0;
        }
    }
    return std::nullopt;
}

void CanvasBatches::Cover(int item, const Rect& box) {
    // A patch keeps the number of batches, and of one batch no overlap is asked.
    if (count_ <= 1) {
        return;
    }
    std::int32_t& placed = coverOf_[item];
    if (placed < 0) {
        placed = static_cast<std::int32_t>(covers_.Count());
        covers_.Add(box, 0);
        coverItems_.push_back(item);
    } else if (box != slots_[item].bounds || !slots_[item].batch) {
        covers_.Move(static_cast<std::uint32_t>(placed), box);
    }
}

// A graphic's vertices stay where they are while their number does; otherwise its new ones go
// after all others, and the old ones are left unused until the next rebuild. Its indices take the
// place of its old ones.
void CanvasBatches::Place(Slot& slot, Batch& batch, const PlacedMesh& mesh, bool held) {
    const bool sameShape = std::exchange(slot.shape, mesh.Shape()) == mesh.Shape();
    const bool sameAlong = std::exchange(slot.along, mesh.Along()) == mesh.Along();
    if (held && mesh.VertexCount() == slot.vertexCount) {
        // Those it wrote there before stay, or are only moved, as in a rebuild: one that comes
        // back to its kept place unchanged writes nothing.
        if (!sameShape || !sameAlong) {
            const std::span<Vertex> vertices =
                std::span(batch.vertices).subspan(slot.firstVertex, slot.vertexCount);
            if (sameShape && mesh.Shifts()) {
                mesh.WritePositions(vertices);
            } else {
                mesh.WriteVertices(vertices);
            }
        }
        return;
    }
    if (held) {
        unused_ += slot.vertexCount;
    }
    slot.firstVertex = static_cast<std::uint32_t>(batch.vertices.size());
    slot.vertexCount = mesh.VertexCount();
    mesh.AppendVertices(batch.vertices);
}

std::uint32_t CanvasBatches::PutIndices(Batch& batch, Slot& slot, const PlacedMesh& mesh,
                                        std::uint32_t at, std::uint32_t had) {
    const std::uint32_t wanted = mesh.IndexCount();
    if (wanted <= had) {
        const std::span<std::uint32_t> place = std::span(batch.indices).subspan(at, had);
        mesh.WriteIndices(place.first(wanted), slot.firstVertex);
        // Triangles of one corner thrice, which cover nothing.
        std::ranges::fill(place.subspan(wanted), slot.firstVertex);
        slot.room = had - wanted;
        return 0;
    }
    mesh.WriteIndices(Resize(batch.indices, at, had, wanted), slot.firstVertex);
    slot.room = 0;
    return wanted - had;
}

void CanvasBatches::Splice(int item, const PlacedMesh& mesh) {
    Cover(item, mesh.bounds);
    Slot& slot = slots_[item];
    Batch& batch = batches_[*slot.batch];
    Place(slot, batch, mesh, true);
    const std::uint32_t addedIndices =
        PutIndices(batch, slot, mesh, slot.firstIndex, slot.indexCount + slot.room);
    slot.indexCount = mesh.IndexCount();
    slot.bounds = mesh.bounds;
    if (addedIndices != 0) {
        for (Slot& later : std::span(slots_).subspan(item + 1)) {
            if (later.batch == slot.batch || later.kept == slot.batch) {
                later.firstIndex += addedIndices;
            }
        }
    }
}

// An item that goes leaves its indices where they are, each pointing at its first vertex, so that
// its triangles cover nothing; one that comes back into the same batch with no more indices than
// its place holds writes them there. One that comes otherwise has its indices put in among those of
// the items around it, with those of the items that come right after it, which moves the rest of
// the batch's indices: a few such moves cost less than writing the batches' tails anew. The batches
// keep the list's order, and draw what a rebuild would.
bool CanvasBatches::Settle(const Proposal& proposal) {
    constexpr int MostMoves = 12;
    const std::vector<int>& changed = proposal.changed;
    // Those that come into a batch without a place there go in together with the ones right
    // before them in the list, in one move.
    const auto inserts = [&](std::size_t k) {
        const Slot& slot = slots_[changed[k]];
        return !slot.batch && proposal.batches[k] && slot.kept != proposal.batches[k];
    };
    int moves = 0;
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const Slot& slot = slots_[changed[k]];
        const bool grows = !slot.batch && proposal.batches[k] && slot.kept == proposal.batches[k] &&
                           proposal.meshes[k]->IndexCount() > slot.indexCount + slot.room;
        const bool starts = inserts(k) && !(k > 0 && inserts(k - 1) &&
                                            proposal.batches[k - 1] == proposal.batches[k] &&
                                            changed[k - 1] + 1 == changed[k]);
        if ((grows || starts) && ++moves > MostMoves) {
            return false;
        }
    }
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const int item = changed[k];
        Slot& slot = slots_[item];
        const PlacedMesh& mesh = *proposal.meshes[k];
        const std::optional<std::size_t> batch = proposal.batches[k];
        if (slot.batch && batch) {
            Splice(item, mesh);
            continue;
        }
        if (slot.batch) {
            const std::span<std::uint32_t> indices =
                std::span(batches_[*slot.batch].indices).subspan(slot.firstIndex, slot.indexCount);
            std::ranges::fill(indices, slot.firstVertex);
            unused_ += slot.vertexCount;
            slot.kept = std::exchange(slot.batch, std::nullopt);
            continue;
        }
        if (!batch) {
            continue;
        }
        Batch& into = batches_[*batch];
        const auto inBatch = [&](const Slot& other) {
            return other.batch == batch || other.kept == batch;
        };
        // What an item that comes takes into the batch, its indices at `at`.
        const auto come = [&](std::size_t of, std::uint32_t at) {
            const int each = changed[of];
            Slot& own = slots_[each];
            const PlacedMesh& its = *proposal.meshes[of];
            Origin& origin = origins_[*batch];
            if (its.texture && (origin.textured < 0 || origin.textured > each)) {
                origin.textured = each;
                into.texture = its.texture;
            }
            own.batch = batch;
            own.kept.reset();
            own.firstIndex = at;
            own.indexCount = its.IndexCount();
            own.bounds = its.bounds;
            own.texture = its.texture.Get();
        };
        const auto shiftAfter = [&](int last, std::uint32_t added) {
            if (added != 0) {
                for (Slot& other : std::span(slots_).subspan(static_cast<std::size_t>(last) + 1)) {
                    if (inBatch(other)) {
                        other.firstIndex += added;
                    }
                }
            }
        };
        if (slot.kept == batch) {
            Cover(item, mesh.bounds);
            unused_ -= slot.vertexCount;
            Place(slot, into, mesh, true);
            const std::uint32_t at = slot.firstIndex;
            shiftAfter(item, PutIndices(into, slot, mesh, at, slot.indexCount + slot.room));
            come(k, at);
            continue;
        }
        // The items right after it that come into the same batch without a place there go in with
        // it, in one insertion before the next item that the batch holds: a label's graphics come
        // together.
        std::size_t end = k + 1;
        while (end < changed.size() && !slots_[changed[end]].batch &&
               proposal.batches[end] == batch && slots_[changed[end]].kept != batch &&
               std::none_of(slots_.begin() + changed[end - 1] + 1, slots_.begin() + changed[end],
                            inBatch)) {
            ++end;
        }
        const auto later =
            std::span(slots_).subspan(static_cast<std::size_t>(changed[end - 1]) + 1);
        const auto next = std::ranges::find_if(later, inBatch);
        const std::uint32_t at = next == later.end()
                                     ? static_cast<std::uint32_t>(into.indices.size())
                                     : next->firstIndex;
        std::uint32_t wanted = 0;
        for (std::size_t of = k; of < end; ++of) {
            wanted += proposal.meshes[of]->IndexCount();
        }
        const std::span<std::uint32_t> indices = Resize(into.indices, at, 0, wanted);
        std::uint32_t written = 0;
        for (std::size_t of = k; of < end; ++of) {
            const PlacedMesh& its = *proposal.meshes[of];
            Slot& own = slots_[changed[of]];
            Cover(changed[of], its.bounds);
            Place(own, into, its, false);
            its.WriteIndices(indices.subspan(written, its.IndexCount()), own.firstVertex);
            own.room = 0;
            come(of, at + written);
            written += its.IndexCount();
        }
        shiftAfter(changed[end - 1], wanted);
        k = end - 1;
    }
    if (count_ == 1) {
        Reorigin();
    }
    return true;
}

// Each batch that a changed item leaves or joins keeps the indices that lie before the first
// change, and takes the rest again in the list's order: one pass, however many come and go.
void CanvasBatches::Merge(const Proposal& proposal) {
    const std::vector<int>& changed = proposal.changed;
    tails_.resize(std::max(tails_.size(), count_));
    std::vector<char> touched(count_, 0);
    for (std::size_t k = 0; k < changed.size(); ++k) {
        for (const std::optional<std::size_t>& batch :
             {std::optional<std::size_t>(slots_[changed[k]].batch), proposal.batches[k]}) {
            if (batch) {
                touched[*batch] = 1;
            }
        }
    }
    for (std::size_t batch = 0; batch < count_; ++batch) {
        tails_[batch].found = false;
    }
    const auto first = static_cast<std::size_t>(changed.front());
    // The places that items which went keep are taken again with the rest.
    for (std::size_t item = first; item < slots_.size(); ++item) {
        const Slot& slot = slots_[item];
        const std::optional<std::size_t> batch = slot.batch ? slot.batch : slot.kept;
        if (batch && touched[*batch] && !tails_[*batch].found) {
            tails_[*batch].firstIndex = slot.firstIndex;
            tails_[*batch].found = true;
        }
    }
    for (std::size_t batch = 0; batch < count_; ++batch) {
        Tail& tail = tails_[batch];
        std::vector<std::uint32_t>& indices = batches_[batch].indices;
        if (!touched[batch]) {
            continue;
        }
        if (!tail.found) {
            tail.firstIndex = static_cast<std::uint32_t>(indices.size());
        }
        tail.indices.assign(indices.begin() + tail.firstIndex, indices.end());
        indices.resize(tail.firstIndex);
    }
    // The graphics that stay keep their indices in runs, each copied back in one go.
    const auto flush = [this](std::size_t batch) {
        Tail& tail = tails_[batch];
        if (tail.runCount > 0) {
            const auto from = tail.indices.begin() + static_cast<std::ptrdiff_t>(tail.runFrom);
            std::vector<std::uint32_t>& indices = batches_[batch].indices;
            indices.insert(indices.end(), from, from + static_cast<std::ptrdiff_t>(tail.runCount));
            tail.runCount = 0;
        }
    };
    for (std::size_t batch = 0; batch < count_; ++batch) {
        tails_[batch].runCount = 0;
    }
    // An item's indices in the batch's tail stay as they are, in the run being copied back.
    const auto keep = [&](std::size_t batch, Slot& slot) {
        Tail& tail = tails_[batch];
        const std::size_t from = slot.firstIndex - tail.firstIndex;
        if (tail.runCount > 0 && tail.runFrom + tail.runCount != from) {
            flush(batch);
        }
        if (tail.runCount == 0) {
            tail.runFrom = from;
        }
        slot.firstIndex =
            static_cast<std::uint32_t>(batches_[batch].indices.size() + tail.runCount);
        slot.room = 0;
        tail.runCount += slot.indexCount;
    };
    std::size_t k = 0;
    for (std::size_t item = first; item < slots_.size(); ++item) {
        Slot& slot = slots_[item];
        if (k < changed.size() && std::size_t(changed[k]) == item) {
            const PlacedMesh& mesh = *proposal.meshes[k];
            const std::optional<std::size_t> batch = proposal.batches[k++];
            const bool held = slot.batch.has_value();
            if (!batch) {
                // It keeps its place, drawing nothing there, as one that stays away does.
                if (held) {
                    Tail& tail = tails_[*slot.batch];
                    std::fill_n(tail.indices.begin() + (slot.firstIndex - tail.firstIndex),
                                slot.indexCount, slot.firstVertex);
                    unused_ += slot.vertexCount;
                    slot.kept = std::exchange(slot.batch, std::nullopt);
                }
                if (slot.kept && touched[*slot.kept]) {
                    keep(*slot.kept, slot);
                }
                continue;
            }
            slot.kept.reset();
            flush(*batch);
            Cover(static_cast<int>(item), mesh.bounds);
            Origin& origin = origins_[*batch];
            Batch& into = batches_[*batch];
            if (mesh.texture && (origin.textured < 0 || origin.textured > int(item))) {
                origin.textured = static_cast<int>(item);
                into.texture = mesh.texture;
            }
            Place(slot, into, mesh, held);
            slot.batch = batch;
            slot.bounds = mesh.bounds;
            slot.texture = mesh.texture.Get();
            slot.firstIndex = static_cast<std::uint32_t>(into.indices.size());
            slot.indexCount = mesh.IndexCount();
            slot.room = 0;
            mesh.AppendIndices(into.indices, slot.firstVertex);
        } else if (slot.batch && touched[*slot.batch]) {
            keep(*slot.batch, slot);
        } else if (slot.kept && touched[*slot.kept]) {
            keep(*slot.kept, slot);
        }
    }
    for (std::size_t batch = 0; batch < count_; ++batch) {
        if (touched[batch]) {
            flush(batch);
        }
    }
    if (count_ == 1) {
        Reorigin();
    }
}

// The only batch is made by the first graphic that it holds, and shows the texture of the first
// that has one; without any graphic there is none.
void CanvasBatches::Reorigin() {
    Origin& origin = origins_[0];
    Batch& batch = batches_[0];
    const auto first =
        std::ranges::find_if(slots_, [](const Slot& slot) { return slot.batch.has_value(); });
    if (first == slots_.end()) {
        batch = {};
        count_ = 0;
        unused_ = 0;
        for (Slot& slot : slots_) {
            slot.kept.reset();
        }
        return;
    }
    origin.made = static_cast<int>(first - slots_.begin());
    const auto textured = std::find_if(first, slots_.end(), [](const Slot& slot) {
        return slot.batch.has_value() && slot.texture != nullptr;
    });
    origin.textured = textured == slots_.end() ? -1 : static_cast<int>(textured - slots_.begin());
    if (textured == slots_.end()) {
        batch.texture = nullptr;
    }
}

void CanvasBatches::Add(int index, const DrawList::Item& item, const PlacedMesh& mesh) {
    const std::size_t chosen = BatchFor(index, item, mesh);
    Batch& batch = batches_[chosen];
    if (mesh.texture) {
        batch.texture = mesh.texture;
        if (origins_[chosen].textured < 0) {
            origins_[chosen].textured = index;
        }
    }
    Written& written = written_[chosen];
    Slot& slot = slots_[index];
    const Slot before = slot;
    slot = {.texture = mesh.texture.Get(),
            .shape = mesh.Shape(),
            .along = mesh.Along(),
            .bounds = mesh.bounds,
            .batch = static_cast<std::uint32_t>(chosen),
            .firstVertex = written.vertices,
            .vertexCount = mesh.VertexCount(),
            .firstIndex = written.indices,
            .indexCount = mesh.IndexCount()};
    const bool stays = before.batch == chosen && before.shape == slot.shape &&
                       before.firstVertex == slot.firstVertex;
    Write(batch, slot, mesh, stays ? &before : nullptr);
    written.vertices += slot.vertexCount;
    written.indices += slot.indexCount;
    if (!stays) {
        // Those that come after one that changed have mostly changed too.
        AskToWrite(batch.vertices, written.vertices, written.vertexBytesAsked);
        AskToWrite(batch.indices, written.indices, written.indexBytesAsked);
    }
    if (count_ > 1) {
        coverOf_[index] = static_cast<std::int32_t>(covers_.Count());
        covers_.Add(mesh.bounds, static_cast<std::uint32_t>(chosen));
        coverItems_.push_back(index);
    }
}

// Copies join the latest batch where it holds copies of the same quad, and make one of their own
// otherwise: they are never moved back over other batches.
void CanvasBatches::AddCopies(int index, const DrawList::Item& item, const PlacedMesh& mesh) {
    std::vector<Vertex>& quad = quad_;
    quad.clear();
    mesh.AppendVertices(quad);
    const Ref<Material>& material = item.graphic->material();
    const auto joins = [&](const Batch& batch) {
        return batch.drawsCopies && batch.material == material && batch.stencil == item.stencil &&
               batch.texture.Get() == mesh.texture.Get() &&
               std::ranges::equal(batch.vertices, quad, [](const Vertex& a, const Vertex& b) {
                   return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
               });
    };
    std::size_t chosen = count_;
    if (count_ > 0 && joins(batches_[count_ - 1])) {
        chosen = count_ - 1;
        const std::span<const DrawInstance> copies = mesh.Copies();
        std::vector<DrawInstance>& into = batches_[chosen].copies;
        into.insert(into.end(), copies.begin(), copies.end());
    } else {
        if (count_ == 1) {
            CoverFirstBatch(index);
        }
        batches_.resize(std::max(batches_.size(), ++count_));
        written_.resize(batches_.size());
        origins_.resize(batches_.size());
        origins_[chosen] = {.made = index, .textured = mesh.texture ? index : -1};
        Batch& made = batches_[chosen];
        made.material = material;
        made.stencil = item.stencil;
        made.texture = mesh.texture;
        made.drawsCopies = true;
        made.vertices.assign(quad.begin(), quad.end());
        made.indices.clear();
        // The first graphic's copies become the batch's where they were placed.
        mesh.MoveCopiesInto(made.copies);
        written_[chosen] = {.vertices = mesh.VertexCount(), .indices = 0};
    }
    slots_[index] = {.texture = mesh.texture.Get(),
                     .shape = mesh.Shape(),
                     .along = mesh.Along(),
                     .bounds = mesh.bounds,
                     .batch = static_cast<std::uint32_t>(chosen)};
    if (count_ > 1) {
        coverOf_[index] = static_cast<std::int32_t>(covers_.Count());
        covers_.Add(mesh.bounds, static_cast<std::uint32_t>(chosen));
        coverItems_.push_back(index);
    }
}

// The batch's vertices and indices from the slot on are those of the rebuild before, or none: each
// item writes only from where the one before it in the batch ended, so what an item wrote in the
// rebuild before is still there when it comes to its place again.
void CanvasBatches::Write(Batch& batch, const Slot& slot, const PlacedMesh& mesh,
                          const Slot* before) {
    const std::size_t vertexEnd = slot.firstVertex + slot.vertexCount;
    if (before && before->vertexCount == slot.vertexCount && vertexEnd <= batch.vertices.size()) {
        if (before->along != slot.along) {
            const std::span<Vertex> vertices =
                std::span(batch.vertices).subspan(slot.firstVertex, slot.vertexCount);
            mesh.Shifts() ? mesh.WritePositions(vertices) : mesh.WriteVertices(vertices);
        }
    } else if (slot.firstVertex == batch.vertices.size()) {
        mesh.AppendVertices(batch.vertices);
    } else {
        if (vertexEnd > batch.vertices.size()) {
            batch.vertices.resize(vertexEnd);
        }
        mesh.WriteVertices(std::span(batch.vertices).subspan(slot.firstVertex, slot.vertexCount));
    }
    const std::size_t indexEnd = slot.firstIndex + slot.indexCount;
    if (before && before->firstIndex == slot.firstIndex && before->indexCount == slot.indexCount &&
        indexEnd <= batch.indices.size()) {
        return;
    }
    if (slot.firstIndex == batch.indices.size()) {
        mesh.AppendIndices(batch.indices, slot.firstVertex);
        return;
    }
    if (indexEnd > batch.indices.size()) {
        batch.indices.resize(indexEnd);
    }
    mesh.WriteIndices(std::span(batch.indices).subspan(slot.firstIndex, slot.indexCount),
                      slot.firstVertex);
}

// While a canvas has one batch, every graphic joins it whatever it overlaps, so what covers what
// is first asked once a second batch is made: then the graphics before it come into the grid, in
// their order.
void CanvasBatches::CoverFirstBatch(int end) {
    for (int item = 0; item < end; ++item) {
        const Slot& slot = slots_[static_cast<std::size_t>(item)];
        if (slot.batch) {
            coverOf_[static_cast<std::size_t>(item)] = static_cast<std::int32_t>(covers_.Count());
            covers_.Add(slot.bounds, static_cast<std::uint32_t>(*slot.batch));
            coverItems_.push_back(item);
        }
    }
}

// A graphic may join an earlier batch if it overlaps nothing that is drawn in between: it joins
// the latest batch that can hold it, unless a graphic under it lies in a later one.
std::size_t CanvasBatches::BatchFor(int index, const DrawList::Item& item, const PlacedMesh& mesh) {
    const Ref<Material>& material = item.graphic->material();
    const std::size_t reach = std::min(count_, LookBack);
    for (std::size_t back = 1; back <= reach; ++back) {
        const std::size_t latest = count_ - back;
        const Batch& batch = batches_[latest];
        if (!batch.drawsCopies && batch.material == material && batch.stencil == item.stencil &&
            (!batch.texture || !mesh.texture || batch.texture == mesh.texture)) {
            if (back == 1 || !covers_.Covers(mesh.bounds, static_cast<std::uint32_t>(latest + 1))) {
                return latest;
            }
            break;
        }
    }
    if (count_ == 1) {
        CoverFirstBatch(index);
    }
    batches_.resize(std::max(batches_.size(), ++count_));
    written_.resize(batches_.size());
    written_[count_ - 1] = {};
    origins_.resize(batches_.size());
    origins_[count_ - 1] = {.made = index};
    Batch& batch = batches_[count_ - 1];
    batch.material = material;
    batch.stencil = item.stencil;
    batch.drawsCopies = false;
    batch.copies.clear();
    return count_ - 1;
}

}  // namespace r47
