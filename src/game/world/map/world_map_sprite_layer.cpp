#include "game/world/map/world_map_sprite_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/world/map/army_itinerary.h"
#include "game/world/map/map_sprites.h"
#include "game/world/map/world_map_item.h"
#include "game/world/map/world_map_manager.h"
#include "net/wire/worldmap.h"

namespace r47 {
namespace {

constexpr float LineHeight = 0.14F;

}  // namespace

R47_COMPONENT(WorldMapSpriteLayer, Renderer, Fields(frameRate));

void WorldMapSpriteLayer::AddQuad(const Ref<Sprite>& sprite, Vector3 centre, Vector2 size,
                                  float tilt, Color tint, Vector2 pivot, float angle,
                                  bool mirrorY) {
    const Rect uv = sprite->Uv();
    const Rgba colour = Rgba::From(tint);
    const float tiltCos = std::cos(glm::radians(tilt));
    const float tiltSin = std::sin(glm::radians(tilt));
    const float turnCos = std::cos(glm::radians(angle));
    const float turnSin = std::sin(glm::radians(angle));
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
}

void WorldMapSpriteLayer::AddSprite(const CellSprite& layer, Vector3 at,
                                    const Ref<Sprite>& sprite) {
    const Vector2 size = layer.size.x > 0 ? layer.size : sprite->Bounds().Size() * layer.scale;
    const Vector2 pivot = layer.size.x > 0 ? Vector2(0.5F) : sprite->pivot;
    AddQuad(sprite, at + layer.offset, size, layer.tilt, layer.color, pivot);
}

void WorldMapSpriteLayer::Rebuild(const WorldMapManager& map) {
    vertices_.clear();
    runs_.clear();
    standing_.clear();
    const List<Ref<WorldMapItem>>& items = map.Grid().ShownItems();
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
            if (&layer == &item->terrainLayer && layer.tilt == 0) {
                return;
            }
            // Objects of several cells stand at the middle of their footprint.
            const float depth = at.y + layer.offset.y -
                                (&layer == &item->landformLayer ? 0 : 0.5F * layer.offset.x);
            standing_.push_back({&layer, item.Get(), at, depth, order++});
        });
    }
    std::sort(standing_.begin(), standing_.end(), [](const Standing& a, const Standing& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Standing& standing : standing_) {
        AddSprite(*standing.sprite, standing.at, standing.sprite->sprite);
    }
    // Passing effects stand over the objects, tilted as they are.
    for (const Ref<WorldMapManager::PlacedEffect>& effect : map.Effects()) {
        AddQuad(effect->sprite, effect->at - Vector3(0, 0, 0.01F), effect->sprite->Bounds().Size(),
                -11, Color(1, 1, 1, 1), effect->sprite->pivot);
    }
    AddMarches(map);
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
    Rebuild(*map);
    DrawItem item = NewItem();
    for (const Run& run : runs_) {
        DrawItem part = item;
        part.vertices = std::span<const Vertex>(vertices_).subspan(
            static_cast<std::size_t>(run.first) * 4, static_cast<std::size_t>(run.count) * 4);
        part.texture = run.texture;
        queue.Add(part);
    }
}

}  // namespace r47
