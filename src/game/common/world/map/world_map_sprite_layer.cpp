#include "game/common/world/map/world_map_sprite_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/math/extent.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/common/world/map_sprites.h"
#include "net/wire/worldmap.h"

namespace r47 {
namespace {

constexpr float LineHeight = 0.14F;
// How many runs a standing quad may be moved back over.
constexpr std::size_t LookBack = 24;
// How many pixels each standing quad's box reaches past it for the grouping: the runs hold until
// the camera's move may have drifted two corners apart by twice that. A pan of a tenth of a cell a
// frame groups them again once in ten frames, where a margin of one pixel did so once in four;
// quads that near one another without overlapping are grouped as if they did.
constexpr float GroupingMargin = 4;

}  // namespace

R47_COMPONENT(WorldMapSpriteLayer, Renderer, Fields(frameRate));

void WorldMapSpriteLayer::AddQuad(const Ref<Sprite>& sprite, Vector3 centre, Vector2 size,
                                  float tilt, Color tint, Vector2 pivot, float angle,
                                  bool mirrorY) {
    const Rect uv = sprite->Uv();
    const Rgba colour = Rgba::From(tint);
    // Nearly every quad leans as the one before it and is not turned.
    if (tilt != tilt_.degrees) {
        tilt_ = {tilt, std::cos(glm::radians(tilt)), std::sin(glm::radians(tilt))};
    }
    if (angle != turn_.degrees) {
        turn_ = {angle, std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
    }
    const float tiltCos = tilt_.cos;
    const float tiltSin = tilt_.sin;
    const float turnCos = turn_.cos;
    const float turnSin = turn_.sin;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        Vector2 local = (corner - pivot) * size;
        if (mirrorY) {
            local.y = -local.y;
        }
        const Vector2 turned{local.x * turnCos - local.y * turnSin,
                             local.x * turnSin + local.y * turnCos};
        // A tilted sprite leans its top towards the camera, which looks along +z.
        const Vector3 position = centre + Vector3(turned.x, turned.y * tiltCos, turned.y * tiltSin);
        vertices_.push_back(
            {.position = position, .color = colour, .uv = uv.Min() + uv.Size() * corner});
    }
    const Texture* texture = sprite->texture.Get();
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size() / 4) - 1, 0});
    }
    ++runs_.back().count;
    quadTextures_.push_back(texture);
}

void WorldMapSpriteLayer::AddSprite(const CellSprite& layer, Vector3 at,
                                    const Ref<Sprite>& sprite) {
    const Vector2 size = layer.size.x > 0 ? layer.size : sprite->Bounds().Size() * layer.scale;
    const Vector2 pivot = layer.size.x > 0 ? Vector2(0.5F) : sprite->pivot;
    AddQuad(sprite, at + layer.offset, size, layer.tilt, layer.color, pivot);
}

namespace {

// The cell's sprites in a fixed order, with their place in it.
template <class Visit>
void ForEachSlot(const WorldMapItem& item, Visit visit) {
    int slot = 0;
    for (const CellSprite* layer :
         {&item.baseLayer(), &item.terrainLayer(), &item.landformLayer(), &item.castleEffect(),
          &item.dynamicLayer(), &item.shieldEffect(), &item.fireEffect(), &item.cityEffect()}) {
        if (layer->sprite) {
            visit(*layer, slot);
        }
        ++slot;
    }
}

// Whether a sprite of the cell is drawn among what stands, from the far rows to the near ones: all
// but the ground and a flat terrain.
bool Stands(const WorldMapItem& item, const CellSprite& layer) {
    return &layer != &item.baseLayer() && !(&layer == &item.terrainLayer() && layer.tilt == 0);
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

WorldMapSpriteLayer::Input WorldMapSpriteLayer::InputOf(const CellSprite& layer, int slot,
                                                        Vector3 at) {
    return {.sprite = layer.sprite.Get(),
            .slot = slot,
            .at = at,
            .offset = layer.offset,
            .tilt = layer.tilt,
            .scale = layer.scale,
            .size = layer.size,
            .color = layer.color};
}

bool WorldMapSpriteLayer::Note(const CellSprite& layer, const Input& input, std::size_t next) {
    const Input& kept = inputs_[next];
    changed_.push_back(static_cast<int>(next));
    changedLayers_.push_back(&layer);
    return input.slot != kept.slot || input.at != kept.at || input.offset != kept.offset ||
           input.tilt != kept.tilt || input.scale != kept.scale || input.size != kept.size ||
           input.color != kept.color;
}

std::size_t WorldMapSpriteLayer::InputsEnd(int cell) const {
    const auto next = static_cast<std::size_t>(cell) + 1;
    return next < firstInputs_.size() ? static_cast<std::size_t>(firstInputs_[next])
                                      : inputs_.size();
}

WorldMapSpriteLayer::Standing WorldMapSpriteLayer::StandingOf(const WorldMapItem& item,
                                                              const CellSprite& layer, int cell,
                                                              int own, int input) {
    const Vector3 at = item.LocalPosition();
    // Objects of several cells stand at the middle of their footprint.
    const float depth =
        at.y + layer.offset.y - (&layer == &item.landformLayer() ? 0 : 0.5F * layer.offset.x);
    const world::SpriteAnimation* animation = item.animation() &&
                                                      item.animation()->tartgetImage == &layer &&
                                                      !item.animation()->sprites.IsEmpty()
                                                  ? item.animation()
                                                  : nullptr;
    return {&layer, at, depth, cell * SpritesOfACell + own, input, animation};
}

bool WorldMapSpriteLayer::Before(const Standing& one, const Standing& other) {
    return one.depth != other.depth ? one.depth > other.depth : one.order < other.order;
}

const Texture* WorldMapSpriteLayer::MakeApart(const CellSprite& layer, Vector3 at, Vertex* into) {
    // Made at the end of the vertices, then moved to its place.
    const std::size_t end = vertices_.size();
    AddSprite(layer, at, layer.sprite);
    const Texture* texture = quadTextures_.back();
    std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(end), 4, into);
    vertices_.resize(end);
    quadTextures_.pop_back();
    return texture;
}

// Whether the cell of the window is still the view that was made there; if so, it is to be
// patched where its inputs differ in more than their pictures.
bool WorldMapSpriteLayer::FindPatchedCell(const WorldMapItem& item, int k) {
    const Vector3 at = item.LocalPosition();
    auto next = static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(k)]);
    const std::size_t end = InputsEnd(k);
    // Another cell in its place: the window moved.
    if (&item != madeItems_[static_cast<std::size_t>(k)] ||
        (next < end && inputs_[next].at != at)) {
        return false;
    }
    const std::size_t marked = changed_.size();
    bool patch = false;
    ForEachSlot(item, [&](const CellSprite& layer, int slot) {
        if (!patch && next < end) {
            const Input input = InputOf(layer, slot, at);
            patch = !(input == inputs_[next]) && Note(layer, input, next);
        } else {
            patch = true;
        }
        ++next;
    });
    if (patch || next != end) {
        changed_.resize(marked);
        changedLayers_.resize(marked);
        patched_.push_back(k);
    }
    return true;
}

// The frames of an animation are shown on the dynamic sprite alone, which keeps every other
// field, so only its picture is compared.
bool WorldMapSpriteLayer::FindFrame(const WorldMapItem& item, int k) {
    constexpr int DynamicSlot = 4;
    const CellSprite& layer = item.dynamicLayer();
    const std::size_t end = InputsEnd(k);
    for (auto next = static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(k)]);
         next < end && inputs_[next].slot <= DynamicSlot; ++next) {
        if (inputs_[next].slot == DynamicSlot) {
            if (!layer.sprite) {
                return false;
            }
            if (inputs_[next].sprite != layer.sprite.Get()) {
                changed_.push_back(static_cast<int>(next));
                changedLayers_.push_back(&layer);
            }
            return true;
        }
    }
    return false;
}

// From the cell on, cell by cell: where the window shows the kept cells, those whose inputs
// differ in more than their pictures are to be patched.
bool WorldMapSpriteLayer::FindPatched(const List<Ref<WorldMapItem>>& items, int from) {
    const int cells = static_cast<int>(firstInputs_.size());
    if (items.Count() != cells || from >= cells) {
        return false;
    }
    const int firstInput = firstInputs_[static_cast<std::size_t>(from)];
    while (!changed_.empty() && changed_.back() >= firstInput) {
        changed_.pop_back();
        changedLayers_.pop_back();
    }
    for (int k = from; k < cells; ++k) {
        if (!FindPatchedCell(*items[k], k)) {
            return false;
        }
    }
    return true;
}

// Only the cells whose views said that their sprites changed, in the order of the window.
bool WorldMapSpriteLayer::FindTold(const List<Ref<WorldMapItem>>& items) {
    const auto cells = static_cast<int>(firstInputs_.size());
    if (items.Count() != cells) {
        return false;
    }
    toldCells_.clear();
    for (const WorldMapGrid::SpriteChange& told : toldItems_) {
        const int k = told.item->madeAt;
        if (k < 0 || k >= cells || madeItems_[static_cast<std::size_t>(k)] != told.item) {
            return false;
        }
        toldCells_.emplace_back(k, told.frameAlone);
    }
    // The cells to patch are found in the order of the window, each once, and read whole where
    // any news of it told of more than a frame.
    std::sort(toldCells_.begin(), toldCells_.end());
    toldCells_.erase(
        std::unique(toldCells_.begin(), toldCells_.end(),
                    [](const auto& one, const auto& other) { return one.first == other.first; }),
        toldCells_.end());
    for (const auto [k, frameAlone] : toldCells_) {
        if (!(frameAlone && FindFrame(*items[k], k)) && !FindPatchedCell(*items[k], k)) {
            changed_.clear();
            changedLayers_.clear();
            patched_.clear();
            return false;
        }
    }
    cellsRead_ += static_cast<int>(toldCells_.size());
    return true;
}

void WorldMapSpriteLayer::Refresh(WorldMapManager& map, const Seen& now) {
    WorldMapGrid& grid = map.Grid();
    if (!kept_) {
        arrangement_ = grid.Arrangement();
        Make(map);
        Group(now);
        return;
    }
    // A sprite that only shows another picture, as an animation's frames do, is made again in
    // its place; a cell of the window whose other sprites changed, as when an object comes or
    // goes, has what stands on it made again and put among the kept runs; anything else makes
    // them all anew. While the same views stand in the same order, only those that said that
    // their sprites changed are read.
    changed_.clear();
    changedLayers_.clear();
    patched_.clear();
    const bool told =
        grid.TakeSpriteChanges(this, toldItems_) && grid.Arrangement() == arrangement_;
    arrangement_ = grid.Arrangement();
    const List<Ref<WorldMapItem>>& items = grid.ShownItems();
    if ((!told || !FindTold(items)) && !CompareAll(items)) {
        Make(map);
        Group(now);
        return;
    }
    Renew(map, now);
}

// Reads every cell of the window, noting the sprites and cells that changed; false where the
// window no longer shows the kept cells.
bool WorldMapSpriteLayer::CompareAll(const List<Ref<WorldMapItem>>& items) {
    cellsRead_ += items.Count();
    // The inputs in their order, up to the first that differs in more than its picture.
    std::size_t next = 0;
    // The input that differed in more than its picture.
    std::size_t met = inputs_.size();
    int cell = 0;
    bool same = true;
    for (const Ref<WorldMapItem>& item : items) {
        const Vector3 at = item->LocalPosition();
        ForEachSlot(*item, [&](const CellSprite& layer, int slot) {
            if (!same || next >= inputs_.size()) {
                same = false;
                return;
            }
            const Input input = InputOf(layer, slot, at);
            const Input& kept = inputs_[next];
            if (!(input == kept)) {
                same = input.slot == kept.slot && input.at == kept.at &&
                       input.offset == kept.offset && input.tilt == kept.tilt &&
                       input.scale == kept.scale && input.size == kept.size &&
                       input.color == kept.color;
                changed_.push_back(static_cast<int>(next));
                changedLayers_.push_back(&layer);
                met = same ? met : next;
            }
            ++next;
        });
        if (!same) {
            break;
        }
        ++cell;
    }
    // Each cell stands at a place of its own, so the cells before both the one that met the
    // difference and the kept one that it met have their inputs as kept: the rest are looked at
    // one by one.
    if (!same || next != inputs_.size()) {
        const auto differed = static_cast<int>(std::min(met, next));
        const auto kept =
            static_cast<int>(std::upper_bound(firstInputs_.begin(), firstInputs_.end(), differed) -
                             firstInputs_.begin() - 1);
        return FindPatched(items, std::max(std::min(cell, kept), 0));
    }
    return true;
}

// Makes again the quads that the comparison found changed, in their places or among the kept
// runs, and groups them again where that cannot be.
void WorldMapSpriteLayer::Renew(const WorldMapManager& map, const Seen& now) {
    bool regroup = !SameView(now);
    const Matrix4 toScreen = seen_.projection * seen_.view * seen_.transform;
    for (std::size_t k = 0; k < changed_.size(); ++k) {
        Input& input = inputs_[static_cast<std::size_t>(changed_[k])];
        const CellSprite& layer = *changedLayers_[k];
        input.sprite = layer.sprite.Get();
        const auto quad =
            static_cast<std::size_t>(inputQuad_[static_cast<std::size_t>(changed_[k])]);
        const Texture* texture = MakeApart(layer, input.at, &made_[quad * 4]);
        const Texture* before = std::exchange(madeTextures_[quad], texture);
        if (regroup) {
            continue;
        }
        // Another texture changes the runs; a larger box may meet what it did not.
        regroup = texture != before;
        // A sprite that shows the frames of an animation was grouped by the quad that holds them
        // all, which stays as it was.
        if (!regroup && static_cast<int>(quad) >= firstStanding_ && reachOf_[quad] < 0) {
            Rect box;
            float nearest = std::numeric_limits<float>::max();
            float farthest = 0;
            Vector2 widest{0};
            regroup = !BoxOf(static_cast<int>(quad), toScreen, box, nearest, farthest, widest) ||
                      !Within(box, boxes_[quad - static_cast<std::size_t>(firstStanding_)]) ||
                      nearest < seen_.nearest || farthest > seen_.farthest ||
                      widest.x > seen_.widest.x || widest.y > seen_.widest.y;
        }
        if (!regroup) {
            std::copy_n(made_.begin() + static_cast<std::ptrdiff_t>(quad * 4), 4,
                        vertices_.begin() + static_cast<std::ptrdiff_t>(placeOf_[quad]) * 4);
        }
    }
    if (!patched_.empty()) {
        if (!PatchMade(map)) {
            Make(map);
            Group(now);
        } else if (regroup || !PatchGroups(now)) {
            Group(now);
        }
        return;
    }
    if (regroup) {
        Group(now);
    }
}

// The cells in `patched_` keep their ground and flat terrain, whose quads lie before the standing
// ones in the order of the cells; what stands on them is made anew and merged, from the far rows
// to the near ones, among the standing quads of the other cells, which are kept.
bool WorldMapSpriteLayer::PatchMade(const WorldMapManager& map) {
    const List<Ref<WorldMapItem>>& items = map.Grid().ShownItems();
    patchedCells_.assign(static_cast<std::size_t>(items.Count()), false);
    fresh_.clear();
    for (const int k : patched_) {
        const WorldMapItem& item = *items[k];
        patchedCells_[static_cast<std::size_t>(k)] = true;
        const Vector3 at = item.LocalPosition();
        // The inputs before the standing ones, kept and now.
        auto kept = static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(k)]);
        const std::size_t end = InputsEnd(k);
        for (const CellSprite* layer : {&item.baseLayer(), &item.terrainLayer()}) {
            const bool flat = layer->sprite && !Stands(item, *layer);
            const int slot = layer == &item.baseLayer() ? 0 : 1;
            const bool wasFlat =
                kept < end && inputs_[kept].slot == slot && (slot == 0 || inputs_[kept].tilt == 0);
            if (flat != wasFlat || (flat && !(InputOf(*layer, slot, at) == inputs_[kept]))) {
                return false;
            }
            kept += wasFlat ? 1 : 0;
        }
        int own = 0;
        item.ForEachSprite([&](const CellSprite& layer) {
            if (Stands(item, layer)) {
                fresh_.push_back(StandingOf(item, layer, k, own, -1));
            }
            ++own;
        });
    }
    std::sort(fresh_.begin(), fresh_.end(), Before);

    // The new order of the standing quads, into the spare arrays, and where each kept quad goes.
    // The quads before the standing ones stay as they are, where they are.
    const auto first = static_cast<std::size_t>(firstStanding_);
    const std::size_t total = madeTextures_.size();
    oldMade_.clear();
    oldMadeTextures_.clear();
    patchReachOf_.clear();
    patchStanding_.clear();
    remap_.resize(total);
    std::iota(remap_.begin(), remap_.begin() + static_cast<std::ptrdiff_t>(first), 0);
    freshQuads_.clear();
    // The number of the next quad in the new order.
    const auto placed = [&] { return static_cast<int>(first + oldMadeTextures_.size()); };
    std::size_t next = 0;
    const auto addFresh = [&] {
        const Standing& standing = fresh_[next++];
        freshQuads_.push_back(placed());
        oldMade_.resize(oldMade_.size() + 4);
        oldMadeTextures_.push_back(
            MakeApart(*standing.sprite, standing.at, &oldMade_[oldMade_.size() - 4]));
        patchReachOf_.push_back(standing.animation ? static_cast<int>(reaches_.size()) : -1);
        if (standing.animation) {
            reaches_.push_back(Reach(*standing.sprite, standing.at, *standing.animation));
        }
        patchStanding_.push_back(standing);
    };
    // The kept quads go over in spans, each between two that go or come.
    std::size_t span = first;
    const auto keep = [&](std::size_t end) {
        const auto from = static_cast<std::ptrdiff_t>(span);
        const auto to = static_cast<std::ptrdiff_t>(end);
        oldMade_.insert(oldMade_.end(), made_.begin() + from * 4, made_.begin() + to * 4);
        oldMadeTextures_.insert(oldMadeTextures_.end(), madeTextures_.begin() + from,
                                madeTextures_.begin() + to);
        patchReachOf_.insert(patchReachOf_.end(), reachOf_.begin() + from, reachOf_.begin() + to);
        patchStanding_.insert(patchStanding_.end(),
                              standing_.begin() + (from - static_cast<std::ptrdiff_t>(first)),
                              standing_.begin() + (to - static_cast<std::ptrdiff_t>(first)));
    };
    for (std::size_t quad = first; quad < total; ++quad) {
        const Standing& standing = standing_[quad - first];
        const bool goes = patchedCells_[static_cast<std::size_t>(standing.order / SpritesOfACell)];
        if (goes || (next < fresh_.size() && Before(fresh_[next], standing))) {
            keep(quad);
            span = quad + (goes ? 1 : 0);
            while (!goes && next < fresh_.size() && Before(fresh_[next], standing)) {
                addFresh();
            }
        }
        remap_[quad] = goes ? -1 : placed() + static_cast<int>(quad - span);
    }
    keep(total);
    while (next < fresh_.size()) {
        addFresh();
    }
    made_.resize(first * 4);
    made_.insert(made_.end(), oldMade_.begin(), oldMade_.end());
    madeTextures_.resize(first);
    madeTextures_.insert(madeTextures_.end(), oldMadeTextures_.begin(), oldMadeTextures_.end());
    reachOf_.resize(first);
    reachOf_.insert(reachOf_.end(), patchReachOf_.begin(), patchReachOf_.end());
    std::swap(standing_, patchStanding_);

    // The inputs again from the first patched cell on, each with its quad: the kept cells' as
    // they were, in spans between the patched cells, and the patched cells' read anew. Those
    // before it stay where they are, with their quads' new numbers.
    const int firstPatched = patched_.front();
    const auto base =
        static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(firstPatched)]);
    for (std::size_t input = 0; input < base; ++input) {
        inputQuad_[input] = remap_[static_cast<std::size_t>(inputQuad_[input])];
    }
    oldInputs_.clear();
    oldFirstInputs_.clear();
    oldInputQuad_.clear();
    int kept = firstPatched;
    for (std::size_t patch = 0; patch <= patched_.size(); ++patch) {
        const int cell = patch < patched_.size() ? patched_[patch] : items.Count();
        const auto from = static_cast<std::size_t>(
            kept < items.Count() ? firstInputs_[static_cast<std::size_t>(kept)] : 0);
        const std::size_t end =
            cell < items.Count()
                ? static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(cell)])
                : inputs_.size();
        const auto shift = static_cast<int>(base + oldInputs_.size()) - static_cast<int>(from);
        for (int k = kept; k < cell; ++k) {
            oldFirstInputs_.push_back(firstInputs_[static_cast<std::size_t>(k)] + shift);
        }
        if (kept < cell) {
            oldInputs_.insert(oldInputs_.end(), inputs_.begin() + static_cast<std::ptrdiff_t>(from),
                              inputs_.begin() + static_cast<std::ptrdiff_t>(end));
            for (std::size_t input = from; input < end; ++input) {
                oldInputQuad_.push_back(remap_[static_cast<std::size_t>(inputQuad_[input])]);
            }
        }
        if (cell == items.Count()) {
            break;
        }
        const WorldMapItem& item = *items[cell];
        const Vector3 at = item.LocalPosition();
        oldFirstInputs_.push_back(static_cast<int>(base + oldInputs_.size()));
        std::size_t flat = end;
        ForEachSlot(item, [&](const CellSprite& layer, int slot) {
            oldInputs_.push_back(InputOf(layer, slot, at));
            oldInputQuad_.push_back(Stands(item, layer) ? -1 : inputQuad_[flat++]);
        });
        kept = cell + 1;
    }
    inputs_.resize(base);
    inputs_.insert(inputs_.end(), oldInputs_.begin(), oldInputs_.end());
    firstInputs_.resize(static_cast<std::size_t>(firstPatched));
    firstInputs_.insert(firstInputs_.end(), oldFirstInputs_.begin(), oldFirstInputs_.end());
    inputQuad_.resize(base);
    inputQuad_.insert(inputQuad_.end(), oldInputQuad_.begin(), oldInputQuad_.end());
    for (std::size_t k = 0; k < freshQuads_.size(); ++k) {
        const Standing& standing = standing_[static_cast<std::size_t>(freshQuads_[k]) - first];
        const int cell = standing.order / SpritesOfACell;
        const int ground = items[cell]->baseLayer().sprite ? 1 : 0;
        inputQuad_[static_cast<std::size_t>(firstInputs_[static_cast<std::size_t>(cell)] + ground +
                                            standing.order % SpritesOfACell)] = freshQuads_[k];
    }
    ++patches_;
    return true;
}

// The kept quads keep their runs, which stay as they were grouped while the view is the same. A
// quad made anew joins a run of its texture that lies no earlier than that of any quad before it
// that it overlaps, and no later than that of any after it; within a run the quads keep their
// order, so it is drawn after the one and before the other. Where no run of its texture lies
// between, it takes a run of its own there, cutting in two the run that holds quads on both sides.
bool WorldMapSpriteLayer::PatchGroups(const Seen& now) {
    const auto first = static_cast<std::size_t>(firstStanding_);
    const std::size_t total = madeTextures_.size();
    const std::size_t keptStanding = boxes_.size();
    if (total - first <= 1 || keptStanding <= 1 || keptStanding != remap_.size() - first) {
        return false;
    }
    // The textures of the kept runs of what stands, and the run of each kept standing quad, found
    // from the place it was drawn at.
    const auto firstRun = static_cast<std::size_t>(
        std::find_if(keptRuns_.begin(), keptRuns_.end(),
                     [&](const Run& run) { return run.first >= firstStanding_; }) -
        keptRuns_.begin());
    if (firstRun == keptRuns_.size()) {
        return false;
    }
    runTextures_.clear();
    runOfPlace_.resize(static_cast<std::size_t>(keptQuads_));
    for (std::size_t run = firstRun; run < keptRuns_.size(); ++run) {
        std::fill_n(runOfPlace_.begin() + keptRuns_[run].first, keptRuns_[run].count,
                    static_cast<int>(runTextures_.size()));
        runTextures_.push_back(keptRuns_[run].texture);
    }
    runOf_.assign(total - first, -1);
    patchBoxes_.resize(total - first);
    for (std::size_t quad = first; quad < first + keptStanding; ++quad) {
        if (const int moved = remap_[quad]; moved >= 0) {
            const auto at = static_cast<std::size_t>(moved) - first;
            runOf_[at] = runOfPlace_[static_cast<std::size_t>(placeOf_[quad])];
            patchBoxes_[at] = boxes_[quad - first];
        }
    }
    // The new quads' boxes where the runs were grouped, with the view's bounds widened to hold
    // them: the camera's move since must still keep what overlaps as it was.
    const Matrix4 toScreen = seen_.projection * seen_.view * seen_.transform;
    for (const int quad : freshQuads_) {
        if (!BoxOf(quad, toScreen, patchBoxes_[static_cast<std::size_t>(quad) - first],
                   seen_.nearest, seen_.farthest, seen_.widest)) {
            return false;
        }
    }
    if (!SameView(now)) {
        return false;
    }
    for (const int quad : freshQuads_) {
        const auto at = static_cast<std::size_t>(quad) - first;
        const Rect& box = patchBoxes_[at];
        int lowest = 0;
        auto highest = static_cast<int>(runTextures_.size()) - 1;
        for (std::size_t other = 0; other < runOf_.size(); ++other) {
            if (runOf_[other] < 0 || other == at || !patchBoxes_[other].Overlaps(box)) {
                continue;
            }
            if (other < at) {
                lowest = std::max(lowest, runOf_[other]);
            } else {
                highest = std::min(highest, runOf_[other]);
            }
        }
        if (highest < lowest) {
            return false;
        }
        // The earliest, which leaves the most room to the quads made anew after it.
        const Texture* texture = madeTextures_[static_cast<std::size_t>(quad)];
        int run = lowest;
        while (run <= highest && runTextures_[static_cast<std::size_t>(run)] != texture) {
            ++run;
        }
        if (run > highest) {
            run = lowest + 1;
            const bool cut = highest == lowest;
            const std::vector<const Texture*> added =
                cut ? std::vector{texture, runTextures_[static_cast<std::size_t>(lowest)]}
                    : std::vector{texture};
            runTextures_.insert(runTextures_.begin() + run, added.begin(), added.end());
            for (std::size_t other = 0; other < runOf_.size(); ++other) {
                if (runOf_[other] > lowest || (cut && runOf_[other] == lowest && other > at)) {
                    runOf_[other] += static_cast<int>(added.size());
                }
            }
        }
        runOf_[at] = run;
    }

    // The runs again, each with its quads in order; a run that lost them all is left out.
    groups_.resize(runTextures_.size());
    for (std::size_t run = 0; run < runTextures_.size(); ++run) {
        groups_[run].texture = runTextures_[run];
        groups_[run].quads.clear();
    }
    for (std::size_t at = 0; at < runOf_.size(); ++at) {
        groups_[static_cast<std::size_t>(runOf_[at])].quads.push_back(static_cast<int>(first + at));
    }
    vertices_.resize(total * 4);
    quadTextures_.resize(total);
    runs_.assign(keptRuns_.begin(), keptRuns_.begin() + static_cast<std::ptrdiff_t>(firstRun));
    placeOf_.resize(total);
    auto place = static_cast<int>(first);
    for (std::size_t run = 0; run < runTextures_.size(); ++run) {
        const QuadGroup& group = groups_[run];
        if (group.quads.empty()) {
            continue;
        }
        runs_.push_back({group.texture, place, static_cast<int>(group.quads.size())});
        for (const int quad : group.quads) {
            std::copy_n(made_.begin() + static_cast<std::ptrdiff_t>(quad) * 4, 4,
                        vertices_.begin() + static_cast<std::ptrdiff_t>(place) * 4);
            quadTextures_[static_cast<std::size_t>(place)] = group.texture;
            placeOf_[static_cast<std::size_t>(quad)] = place++;
        }
    }
    std::swap(boxes_, patchBoxes_);
    keptQuads_ = static_cast<int>(total);
    keptRuns_.assign(runs_.begin(), runs_.end());
    return true;
}

// The camera moving across its view shifts each corner on the screen by the same amount divided
// by its distance from the eye, so corners at different distances drift apart by at most that
// amount times the difference of the inverse distances; moving along the view also scales them
// about the middle. Every box was grouped as larger by the margin on each side, so while no two
// corners drift apart by more than twice the margin, what overlaps now overlapped then.
bool WorldMapSpriteLayer::SameView(const Seen& now) const {
    if (seen_.nearest <= 0 || now.projection != seen_.projection ||
        now.transform != seen_.transform || now.margin != seen_.margin) {
        return false;
    }
    for (int column = 0; column < 3; ++column) {
        if (Vector3(now.view[column]) != Vector3(seen_.view[column])) {
            return false;
        }
    }
    const Vector4 moved = now.projection * Vector4(Vector3(now.view[3] - seen_.view[3]), 0);
    const float nearest = seen_.nearest + std::min(moved.w, 0.0F);
    if (nearest <= 0) {
        return false;
    }
    const float spread = 1 / nearest - 1 / (seen_.farthest + std::max(moved.w, 0.0F));
    const Vector2 drift =
        glm::abs(Vector2(moved)) * spread + 2.0F * seen_.widest * std::abs(moved.w) / nearest;
    return drift.x <= 2 * seen_.margin.x && drift.y <= 2 * seen_.margin.y;
}

void WorldMapSpriteLayer::SwapWithOld() {
    std::swap(inputs_, oldInputs_);
    std::swap(firstInputs_, oldFirstInputs_);
    std::swap(inputQuad_, oldInputQuad_);
    std::swap(made_, oldMade_);
    std::swap(madeTextures_, oldMadeTextures_);
}

// A cell whose sprites are as they were keeps the quads made of them.
void WorldMapSpriteLayer::Make(const WorldMapManager& map) {
    ++builds_;
    SwapWithOld();
    std::swap(madeItems_, oldMadeItems_);
    vertices_.clear();
    runs_.clear();
    standing_.clear();
    quadTextures_.clear();
    inputs_.clear();
    firstInputs_.clear();
    madeItems_.clear();
    reuse_.clear();
    const List<Ref<WorldMapItem>>& items = map.Grid().ShownItems();
    for (const Ref<WorldMapItem>& item : items) {
        const auto first = static_cast<int>(inputs_.size());
        firstInputs_.push_back(first);
        const Vector3 at = item->LocalPosition();
        ForEachSlot(*item, [&](const CellSprite& layer, int slot) {
            inputs_.push_back(InputOf(layer, slot, at));
        });
        const int count = static_cast<int>(inputs_.size()) - first;
        const int before = std::exchange(item->madeAt, static_cast<int>(madeItems_.size()));
        madeItems_.push_back(item.Get());
        const bool same =
            before >= 0 && before < static_cast<int>(oldMadeItems_.size()) &&
            oldMadeItems_[static_cast<std::size_t>(before)] == item.Get() &&
            (before + 1 < static_cast<int>(oldFirstInputs_.size())
                 ? oldFirstInputs_[static_cast<std::size_t>(before) + 1]
                 : static_cast<int>(oldInputs_.size())) -
                    oldFirstInputs_[static_cast<std::size_t>(before)] ==
                count &&
            std::equal(inputs_.begin() + first, inputs_.end(),
                       oldInputs_.begin() + oldFirstInputs_[static_cast<std::size_t>(before)]);
        for (int input = 0; input < count; ++input) {
            reuse_.push_back(same ? oldInputQuad_[static_cast<std::size_t>(
                                        oldFirstInputs_[static_cast<std::size_t>(before)] + input)]
                                  : -1);
        }
    }
    inputQuad_.assign(inputs_.size(), -1);
    const auto quads = [this] { return static_cast<int>(vertices_.size() / 4); };
    // The quad of an input, kept or made anew.
    const auto put = [&](int input, const CellSprite& layer, Vector3 at) {
        inputQuad_[static_cast<std::size_t>(input)] = quads();
        if (const int kept = reuse_[static_cast<std::size_t>(input)]; kept >= 0) {
            const auto from = oldMade_.begin() + static_cast<std::ptrdiff_t>(kept) * 4;
            for (int corner = 0; corner < 4; ++corner) {
                vertices_.push_back(from[corner]);
            }
            quadTextures_.push_back(oldMadeTextures_[static_cast<std::size_t>(kept)]);
        } else {
            AddSprite(layer, at, layer.sprite);
        }
    };
    for (int k = 0; k < items.Count(); ++k) {
        const WorldMapItem& item = *items[k];
        if (item.baseLayer().sprite) {
            put(firstInputs_[k], item.baseLayer(), item.LocalPosition());
        }
    }
    for (int k = 0; k < items.Count(); ++k) {
        const WorldMapItem& item = *items[k];
        if (item.terrainLayer().sprite && item.terrainLayer().tilt == 0) {
            put(firstInputs_[k] + (item.baseLayer().sprite ? 1 : 0), item.terrainLayer(),
                item.LocalPosition());
        }
    }
    for (int k = 0; k < items.Count(); ++k) {
        const WorldMapItem& item = *items[k];
        // Its sprites but the ground come in the order of its inputs.
        const int first = firstInputs_[k] + (item.baseLayer().sprite ? 1 : 0);
        int input = first;
        item.ForEachSprite([&](const CellSprite& layer) {
            const int own = input++;
            if (!Stands(item, layer)) {
                return;
            }
            standing_.push_back(StandingOf(item, layer, k, own - first, own));
        });
    }
    std::sort(standing_.begin(), standing_.end(), Before);
    firstStanding_ = quads();
    reachOf_.assign(static_cast<std::size_t>(quads()), -1);
    reaches_.clear();
    for (const Standing& standing : standing_) {
        reachOf_.push_back(standing.animation ? static_cast<int>(reaches_.size()) : -1);
        if (standing.animation) {
            reaches_.push_back(Reach(*standing.sprite, standing.at, *standing.animation));
        }
        put(standing.input, *standing.sprite, standing.at);
    }
    // The grouping that follows fills the vertices again.
    std::swap(made_, vertices_);
    std::swap(madeTextures_, quadTextures_);
    kept_ = true;
}

// The quad in the sprite's plane that holds each of the frames, as AddSprite would place them.
std::array<Vector3, 4> WorldMapSpriteLayer::Reach(const CellSprite& layer, Vector3 at,
                                                  const world::SpriteAnimation& animation) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Ref<Sprite>& frame : animation.sprites) {
        const Vector2 size = layer.size.x > 0 ? layer.size : frame->Bounds().Size() * layer.scale;
        const Vector2 pivot = layer.size.x > 0 ? Vector2(0.5F) : frame->pivot;
        for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 1)}) {
            const Vector2 local = (corner - pivot) * size;
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
    }
    const float cos = std::cos(glm::radians(layer.tilt));
    const float sin = std::sin(glm::radians(layer.tilt));
    const Vector3 centre = at + layer.offset;
    std::array<Vector3, 4> corners;
    int k = 0;
    for (const Vector2& local : {low, Vector2(low.x, high.y), high, Vector2(high.x, low.y)}) {
        corners[k++] = centre + Vector3(local.x, local.y * cos, local.y * sin);
    }
    return corners;
}

bool WorldMapSpriteLayer::BoxOf(int quad, const Matrix4& toScreen, Rect& box, float& nearest,
                                float& farthest, Vector2& widest) const {
    std::array<Vector3, 4> corners;
    const int reach = reachOf_[static_cast<std::size_t>(quad)];
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner] = reach >= 0 ? reaches_[static_cast<std::size_t>(reach)][corner]
                                     : made_[static_cast<std::size_t>(quad) * 4 + corner].position;
    }
    Extent extent;
    bool inFront = true;
    for (const Vector3& corner : corners) {
        const Vector4 clip = toScreen * Vector4(corner, 1);
        inFront = inFront && clip.w > 0;
        extent.Add(Vector2(clip) / clip.w);
        nearest = std::min(nearest, clip.w);
        farthest = std::max(farthest, clip.w);
        widest = glm::max(widest, glm::abs(Vector2(clip) / clip.w));
    }
    if (!inFront) {
        // Everything, for a quad that reaches behind the eye.
        box = Rect{-1e30F, -1e30F, 2e30F, 2e30F};
        return false;
    }
    const Rect rect = extent.ToRect();
    box = {rect.x - seen_.margin.x, rect.y - seen_.margin.y, rect.width + 2 * seen_.margin.x,
           rect.height + 2 * seen_.margin.y};
    return true;
}

// The quads before the standing ones keep the order in which they were made.
void WorldMapSpriteLayer::Group(const Seen& now) {
    ++groupings_;
    seen_ = now;
    const int total = static_cast<int>(madeTextures_.size());
    const int standing = total - firstStanding_;
    const int ordered = standing > 1 ? firstStanding_ : total;
    vertices_.assign(made_.begin(), made_.begin() + static_cast<std::ptrdiff_t>(ordered) * 4);
    vertices_.reserve(made_.size());
    quadTextures_.assign(madeTextures_.begin(), madeTextures_.end());
    placeOf_.resize(static_cast<std::size_t>(total));
    std::iota(placeOf_.begin(), placeOf_.end(), 0);
    runs_.clear();
    for (int quad = 0; quad < ordered; ++quad) {
        if (runs_.empty() || runs_.back().texture != madeTextures_[quad]) {
            runs_.push_back({madeTextures_[quad], quad, 0});
        }
        ++runs_.back().count;
    }
    // Nothing that stands can come to overlap.
    seen_.nearest = 1;
    seen_.farthest = 1;
    seen_.widest = Vector2(0);
    boxes_.clear();
    if (standing > 1) {
        const Matrix4 toScreen = seen_.projection * seen_.view * seen_.transform;
        float nearest = std::numeric_limits<float>::max();
        float farthest = 0;
        Vector2 widest{0};
        bool inFront = true;
        boxes_.resize(static_cast<std::size_t>(standing));
        for (int quad = 0; quad < standing; ++quad) {
            inFront =
                BoxOf(firstStanding_ + quad, toScreen, boxes_[quad], nearest, farthest, widest) &&
                inFront;
        }
        // A corner behind the eye keeps no grouping from one picture to the next.
        seen_.nearest = inFront ? nearest : 0;
        seen_.farthest = farthest;
        seen_.widest = widest;
        GroupByTexture(std::span(madeTextures_).subspan(static_cast<std::size_t>(firstStanding_)),
                       boxes_, covers_, groups_);
        int at = firstStanding_;
        for (const QuadGroup& group : groups_) {
            runs_.push_back({group.texture, at, static_cast<int>(group.quads.size())});
            for (const int quad : group.quads) {
                const int from = firstStanding_ + quad;
                const Vertex* corners = made_.data() + static_cast<std::ptrdiff_t>(from) * 4;
                for (int corner = 0; corner < 4; ++corner) {
                    vertices_.push_back(corners[corner]);
                }
                quadTextures_[static_cast<std::size_t>(at)] = group.texture;
                placeOf_[static_cast<std::size_t>(from)] = at++;
            }
        }
    }
    keptQuads_ = total;
    keptRuns_.assign(runs_.begin(), runs_.end());
}

void WorldMapSpriteLayer::AddPassing(const WorldMapManager& map) {
    // Passing effects stand over the objects, tilted as they are.
    for (const Ref<WorldMapManager::PlacedEffect>& effect : map.Effects()) {
        AddQuad(effect->sprite, effect->at - Vector3(0, 0, 0.01F), effect->sprite->Bounds().Size(),
                -11, Color(1, 1, 1, 1), effect->sprite->pivot);
    }
    AddMarches(map);
}

// A quad may join the run of its texture that an earlier one started, if nothing drawn after that
// run covers it on the screen: what the screen shows stays the same. While the runs after it hold
// few quads, their boxes are tested one by one; the cover grid takes every box once they hold more.
void WorldMapSpriteLayer::GroupByTexture(std::span<const Texture* const> textures,
                                         std::span<const Rect> boxes, CoverGrid& covers,
                                         std::vector<QuadGroup>& groups) {
    constexpr std::size_t MostTested = 48;
    groups.clear();
    // The run of each quad so far, for the grid once it is needed.
    std::vector<std::uint32_t> runOf;
    runOf.reserve(textures.size());
    bool gridded = false;
    // As the grid weighs them: touching edges do not overlap.
    const auto covered = [&](const Rect& box, std::size_t first) {
        std::size_t later = 0;
        for (std::size_t run = first; run < groups.size(); ++run) {
            later += groups[run].quads.size();
        }
        if (!gridded && later > MostTested) {
            std::vector<float> extents;
            extents.reserve(runOf.size());
            for (std::size_t quad = 0; quad < runOf.size(); ++quad) {
                extents.push_back(std::max(boxes[quad].width, boxes[quad].height));
            }
            covers.Reset(CoverGrid::SideFor(extents), textures.size());
            for (std::size_t quad = 0; quad < runOf.size(); ++quad) {
                covers.Add(boxes[quad], runOf[quad]);
            }
            gridded = true;
        }
        if (gridded) {
            return covers.Covers(box, static_cast<std::uint32_t>(first));
        }
        for (std::size_t run = first; run < groups.size(); ++run) {
            for (const int quad : groups[run].quads) {
                const Rect& other = boxes[static_cast<std::size_t>(quad)];
                if (other.x < box.x + box.width && box.x < other.x + other.width &&
                    other.y < box.y + box.height && box.y < other.y + other.height) {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::size_t quad = 0; quad < textures.size(); ++quad) {
        const std::size_t count = groups.size();
        const std::size_t reach = std::min(count, LookBack);
        // The latest run of its texture among the last ones, which it joins unless a quad of a
        // later run covers it; the latest run of all is drawn after every quad before it.
        std::optional<std::size_t> chosen;
        for (std::size_t back = 1; back <= reach; ++back) {
            if (groups[count - back].texture == textures[quad]) {
                chosen = count - back;
                break;
            }
        }
        if (chosen && *chosen + 1 < count && covered(boxes[quad], *chosen + 1)) {
            chosen.reset();
        }
        if (!chosen) {
            chosen = count;
            groups.push_back({textures[quad], {}});
        }
        groups[*chosen].quads.push_back(static_cast<int>(quad));
        runOf.push_back(static_cast<std::uint32_t>(*chosen));
        if (gridded) {
            covers.Add(boxes[quad], static_cast<std::uint32_t>(*chosen));
        }
    }
}

void WorldMapSpriteLayer::AddMarches(const WorldMapManager& map) {
    const Ref<Sprite> line = GetSpriteInAtlas::Named("world_march_line");
    const Ref<Sprite> head = GetSpriteInAtlas::Named("world_march_head");
    const Ref<Sprite> fight = GetSpriteInAtlas::Named("march_fight");
    const int step = static_cast<int>(Time::Now() * frameRate) % 2 + 1;
    const List<Ref<ArmyItinerary>>& marches =
        const_cast<WorldMapManager&>(map).Marches().Drawings();
    // The lines, then their heads, then the figures and fights, so that each is one batch.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Ref<ArmyItinerary>& march : marches) {
            if (!march->armyData || (!march->IsShown() && !march->fighting)) {
                continue;
            }
            const float radians = glm::radians(march->angle);
            const Vector3 axis(std::cos(radians), std::sin(radians), 0);
            if (!march->IsShown() && !(pass == 2 && march->fighting)) {
                continue;
            }
            if (pass == 0 && line) {
                // The line runs back from its head, as long as its dashes have flowed.
                const float width = std::max(0.0F, march->lineWidth);
                const Vector3 centre = march->linePosition +
                                       axis * (static_cast<float>(march->length) / 2 - width / 2);
                AddQuad(line, centre, {width, LineHeight}, 0, march->color, Vector2(0.5F),
                        march->angle);
            } else if (pass == 1 && head) {
                AddQuad(head,
                        march->linePosition + axis * march->endMarker.x - Vector3(0, 0, 0.015F),
                        {0.3F, 0.3F}, 0, march->color, Vector2(0.5F), march->angle);
            } else if (pass == 2 && march->fighting && (march->fightAnimation.Shown() || fight)) {
                // The fight's frames play at the end of the line while it lasts.
                const Ref<Sprite>& flare =
                    march->fightAnimation.Shown() ? march->fightAnimation.Shown() : fight;
                AddQuad(flare,
                        march->linePosition + axis * march->endMarker.x - Vector3(0, 0, 0.03F),
                        flare->Bounds().Size(), -11, Color(1, 1, 1, 1), flare->pivot);
            } else if (pass == 2 && march->armyVisible) {
                const Ref<Sprite> figure =
                    GetSpriteInAtlas::Named(march->kind.figure + std::to_string(step));
                if (figure) {
                    const Vector2 size = figure->Bounds().Size();
                    const bool left = std::abs(march->angle) > 90;
                    AddQuad(figure, march->ArmyWorldPosition() - Vector3(0, 0, 0.02F),
                            {left ? -size.x : size.x, size.y}, -11, Color(1, 1, 1, 1),
                            figure->pivot);
                }
            }
        }
    }
}

void WorldMapSpriteLayer::Submit(RenderQueue& queue) {
    const Handle<WorldMapManager> map = node()->GetComponent<WorldMapManager>();
    if (!map || !map->Cells()) {
        return;
    }
    DrawItem item = NewItem();
    const Camera& camera = queue.camera();
    // The margin in clip space, where a pixel's width and height are 2 over their counts.
    const Seen now{.projection = camera.ProjectionMatrix(),
                   .view = camera.ViewMatrix(),
                   .transform = item.transform,
                   .margin = 2 * GroupingMargin / glm::max(camera.PixelSize(), Vector2(1))};
    Refresh(*map, now);
    vertices_.resize(static_cast<std::size_t>(keptQuads_) * 4);
    quadTextures_.resize(static_cast<std::size_t>(keptQuads_));
    runs_.assign(keptRuns_.begin(), keptRuns_.end());
    AddPassing(*map);
    for (const Run& run : runs_) {
        DrawItem part = item;
        part.vertices = std::span<const Vertex>(vertices_).subspan(
            static_cast<std::size_t>(run.first) * 4, static_cast<std::size_t>(run.count) * 4);
        part.texture = run.texture;
        queue.Add(part);
    }
}

std::vector<WorldMapSpriteLayer::DrawnRun> WorldMapSpriteLayer::Drawn() const {
    std::vector<DrawnRun> drawn;
    for (const Run& run : runs_) {
        drawn.push_back({run.texture, std::span<const Vertex>(vertices_).subspan(
                                          static_cast<std::size_t>(run.first) * 4,
                                          static_cast<std::size_t>(run.count) * 4)});
    }
    return drawn;
}

}  // namespace r47
