/*
 * Draws the map's ground, objects, effects and marches as textured quads, rebuilt at each Submit.
 * AddQuad appends four vertices per quad and extends the current run or starts a new one when the
 * texture changes; Submit then hands each run to the queue as one draw item. Rebuild adds quads in
 * painting order: ground, flat terrain, standing sprites from back to front, effects, marches.
 * GroupStanding reorders the standing quads into fewer runs, and has to run before the effects are
 * added because it takes everything up to the end of the list.
 */
#include "game/world/map/world_map_sprite_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/extent.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/common/world/map_sprites.h"
#include "game/world/map/army_itinerary.h"
#include "game/world/map/world_map_item.h"
#include "game/world/map/world_map_manager.h"
#include "net/wire/worldmap.h"

namespace r47 {
namespace {

constexpr float LineHeight = 0.14F;
// How many runs a standing quad may be moved back over.
constexpr std::size_t LookBack = 24;

}  // namespace

R47_COMPONENT(WorldMapSpriteLayer, Renderer, Fields(frameRate));

// Each corner is measured from the pivot, scaled, mirrored, turned in the plane and tilted last.
// For a 2 by 1 quad with its pivot in the middle, the corner (1, 1) lies at (1, 0.5), and a turn
// of 90 degrees brings it to (-0.5, 1). A negative width mirrors the picture sideways, as
// AddMarches uses it.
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
        // Flips about the pivot, as the pivot is already subtracted; the texture coordinates stay
        // with their corners.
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
    // The quad's vertices are already in the list, so its index is the quad count less one: with
    // 12 vertices the run starts at quad 2. The count starts at 0 and is raised below for new and
    // old runs alike.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size() / 4) - 1, 0});
    }
    ++runs_.back().count;
    quadTextures_.push_back(texture);
}

void WorldMapSpriteLayer::AddSprite(const CellSprite& layer, Vector3 at,
                                    const Ref<Sprite>& sprite) {
    // A layer with a size of its own is drawn at that size around its middle. Without one, the
    // sprite's natural size times the layer's scale is used, around the sprite's own pivot.
    const Vector2 size = layer.size.x > 0 ? layer.size : sprite->Bounds().Size() * layer.scale;
    const Vector2 pivot = layer.size.x > 0 ? Vector2(0.5F) : sprite->pivot;
    AddQuad(sprite, at + layer.offset, size, layer.tilt, layer.color, pivot);
}

void WorldMapSpriteLayer::Rebuild(const WorldMapManager& map, const Matrix4& toScreen) {
    vertices_.clear();
    runs_.clear();
    standing_.clear();
    quadTextures_.clear();
    const List<Ref<WorldMapItem>>& items = map.Grid().ShownItems();
    // The ground of all items comes before any terrain, so that one cell's ground cannot cover
    // what reaches over from its neighbour.
    for (const Ref<WorldMapItem>& item : items) {
        if (item->baseLayer.sprite) {
            AddSprite(item->baseLayer, item->LocalPosition(), item->baseLayer.sprite);
        }
    }
    for (const Ref<WorldMapItem>& item : items) {
        if (item->terrainLayer.sprite && item->terrainLayer.tilt == 0) {
            AddSprite(item->terrainLayer, item->LocalPosition(), item->terrainLayer.sprite);
        }
    }
    int order = 0;
    for (const Ref<WorldMapItem>& item : items) {
        const Vector3 at = item->LocalPosition();
        item->ForEachSprite([&](const CellSprite& layer) {
            // Flat terrain is recognised by its address and was painted in the loop above; tilted
            // terrain is sorted with the standing objects.
            if (&layer == &item->terrainLayer && layer.tilt == 0) {
                return;
            }
            // Objects of several cells stand at the middle of their footprint.
            const float depth = at.y + layer.offset.y -
                                (&layer == &item->landformLayer ? 0 : 0.5F * layer.offset.x);
            // At y 5 with an offset of (1, 0.5), a sprite gets the depth 5 + 0.5 - 0.5 = 5. The
            // same offset on the landform layer gives 5.5, so that one is painted earlier.
            standing_.push_back({&layer, item.Get(), at, depth, order++});
        });
    }
    // A greater y is farther back and is painted first. The order number settles equal depths,
    // since std::sort does not keep equal elements in place and the overlap could otherwise change
    // between frames.
    std::sort(standing_.begin(), standing_.end(), [](const Standing& a, const Standing& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    const int firstStanding = static_cast<int>(vertices_.size() / 4);
    for (const Standing& standing : standing_) {
        AddSprite(*standing.sprite, standing.at, standing.sprite->sprite);
    }
    GroupStanding(firstStanding, toScreen);
    // Passing effects stand over the objects, tilted as they are.
    for (const Ref<WorldMapManager::PlacedEffect>& effect : map.Effects()) {
        // The camera looks along +z, so the small step along -z brings the effect nearer to it.
        AddQuad(effect->sprite, effect->at - Vector3(0, 0, 0.01F), effect->sprite->Bounds().Size(),
                -11, Color(1, 1, 1, 1), effect->sprite->pivot);
    }
    AddMarches(map);
}

// A quad may join the run of its texture that an earlier one started, if nothing drawn after that
// run covers it on the screen: what the screen shows stays the same.
void WorldMapSpriteLayer::GroupByTexture(std::span<const Texture* const> textures,
                                         std::span<const Rect> boxes, CoverGrid& covers,
                                         std::vector<QuadGroup>& groups) {
    groups.clear();
    std::vector<float> extents;
    extents.reserve(boxes.size());
    for (const Rect& box : boxes) {
        extents.push_back(std::max(box.width, box.height));
    }
    // The grid's cell size is chosen from the larger side of each box, so the boxes are measured
    // first.
    covers.Reset(CoverGrid::SideFor(extents), textures.size());
    for (std::size_t quad = 0; quad < textures.size(); ++quad) {
        const std::size_t count = groups.size();
        const std::size_t reach = std::min(count, LookBack);
        // Asks for the latest group within reach that has something over this quad's box. Groups
        // older than the reach are not searched, as the quad could not join them anyway.
        const std::optional<std::uint32_t> under =
            reach == 0 ? std::nullopt
                       : covers.Greatest(boxes[quad], static_cast<std::uint32_t>(count - reach));
        std::optional<std::size_t> chosen;
        // Goes from the newest group back. The texture is compared before the cover, because
        // joining the covering group itself is allowed: the quad is appended and so still drawn
        // after it. With groups of textures A, B, C and a new quad of A, cover by group 1 stops
        // the search there and starts group 3; without cover by 1 or 2 the quad joins group 0.
        for (std::size_t back = 1; back <= reach && !chosen; ++back) {
            if (groups[count - back].texture == textures[quad]) {
                chosen = count - back;
            } else if (under == count - back) {
                break;
            }
        }
        if (!chosen) {
            chosen = count;
            groups.push_back({textures[quad], {}});
        }
        groups[*chosen].quads.push_back(static_cast<int>(quad));
        // The cover is noted under the group joined, not the quad's old place, since from now on
        // the groups' order is the drawing order.
        covers.Add(boxes[quad], static_cast<std::uint32_t>(*chosen));
    }
}

void WorldMapSpriteLayer::GroupStanding(int firstQuad, const Matrix4& toScreen) {
    const int quads = static_cast<int>(vertices_.size() / 4) - firstQuad;
    if (quads <= 1) {
        return;
    }
    while (!runs_.empty() && runs_.back().first + runs_.back().count > firstQuad) {
        runs_.pop_back();
    }
    boxes_.clear();
    for (int quad = firstQuad; quad < firstQuad + quads; ++quad) {
        // The box on the screen, or everything for a quad that reaches behind the eye.
        Extent box;
        bool seen = true;
        for (int corner = 0; corner < 4; ++corner) {
            // The matrix includes the projection, so dividing by w gives the place on the screen.
            // Its unit does not matter, as the boxes are only compared with each other.
            const Vector4 clip = toScreen * Vector4(vertices_[quad * 4 + corner].position, 1);
            seen = seen && clip.w > 0;
            box.Add(Vector2(clip) / clip.w);
        }
        // The huge box runs from -1e30 to 1e30 both ways and overlaps any other, so such a quad is
        // not moved back past a group, and no later quad is moved back past it.
        boxes_.push_back(seen ? box.ToRect() : Rect{-1e30F, -1e30F, 2e30F, 2e30F});
    }
    GroupByTexture(std::span(quadTextures_).subspan(firstQuad), boxes_, covers_, groups_);
    // The quads are written back over their own range, so they are read from a copy. quadTextures_
    // is not rearranged and no longer matches the vertices of this range afterwards.
    standingVertices_.assign(vertices_.begin() + firstQuad * 4, vertices_.end());
    Vertex* to = vertices_.data() + static_cast<std::ptrdiff_t>(firstQuad) * 4;
    // The number of quads stays the same, so the list does not grow and the write pointer remains
    // valid. If the range starts at quad 10 and the groups are {0, 2} and {1}, the runs become 10
    // with two quads and 12 with one.
    for (const QuadGroup& group : groups_) {
        runs_.push_back({group.texture, static_cast<int>(to - vertices_.data()) / 4,
                         static_cast<int>(group.quads.size())});
        for (const int quad : group.quads) {
            to = std::copy_n(standingVertices_.data() + static_cast<std::ptrdiff_t>(quad) * 4, 4,
                             to);
        }
    }
}

void WorldMapSpriteLayer::AddMarches(const WorldMapManager& map) {
    const Ref<Sprite> line = GetSpriteInAtlas::Named("world_march_line");
    const Ref<Sprite> head = GetSpriteInAtlas::Named("world_march_head");
    const Ref<Sprite> fight = GetSpriteInAtlas::Named("march_fight");
    // Alternates between 1 and 2, frameRate times a second. With a rate of 4, the time 1.3 gives
    // 5.2, cut to 5, and so step 2.
    const int step = static_cast<int>(Time::Now() * frameRate) % 2 + 1;
    const List<Ref<ArmyItinerary>>& marches =
        const_cast<WorldMapManager&>(map).Marches().Drawings();
    // The lines, then their heads, then the figures and fights, so that each is one batch.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Ref<ArmyItinerary>& march : marches) {
            // A march that is hidden but fighting passes here and is held back below from all but
            // the last pass, so only its fight can be seen.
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
                // linePosition is the middle of the full line, so half the length leads to the
                // head and half the width back to the middle of the visible part. With length 6
                // and width 4 the centre lies 1 along the axis, and the line covers -1 to 3,
                // ending at the head.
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
                // The flare replaces the figure, whose branch is reached only when no flare is
                // drawn. The still sprite serves while the animation has no frame to show.
                AddQuad(flare,
                        march->linePosition + axis * march->endMarker.x - Vector3(0, 0, 0.03F),
                        flare->Bounds().Size(), -11, Color(1, 1, 1, 1), flare->pivot);
            } else if (pass == 2 && march->armyVisible) {
                // The two frames of a figure share a name that ends in 1 or 2. A frame that is not
                // found leaves the figure out.
                const Ref<Sprite> figure =
                    GetSpriteInAtlas::Named(march->kind.figure + std::to_string(step));
                if (figure) {
                    const Vector2 size = figure->Bounds().Size();
                    // Beyond 90 degrees either way the march heads left: at 135 the width turns
                    // negative, which mirrors the figure about its pivot. The figure is not turned
                    // with the line, so it stays upright.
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
    // The vertices are in the node's space, so the item's transform comes first, then view and
    // projection. Grouping has to judge overlap with the camera that draws, or covered quads could
    // be reordered.
    Rebuild(*map, camera.ProjectionMatrix() * camera.ViewMatrix() * item.transform);
    for (const Run& run : runs_) {
        DrawItem part = item;
        // The part is a view into vertices_, not a copy, so the list must be complete before the
        // first part is queued.
        part.vertices = std::span<const Vertex>(vertices_).subspan(
            static_cast<std::size_t>(run.first) * 4, static_cast<std::size_t>(run.count) * 4);
        part.texture = run.texture;
        queue.Add(part);
    }
}

}  // namespace r47
