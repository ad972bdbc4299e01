// Draws the map's drawn cells and its marches in a few batches: the grounds first, then the flat
// terrain, then what stands on the cells from the far rows to the near ones, then the marches. The
// quads are made again only when the window, an object or a frame of an animation changes.
#pragma once

#include <span>
#include <vector>

#include "engine/canvas/cover_grid.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace r47 {

class WorldMapManager;
struct CellSprite;
class WorldMapItem;

class WorldMapSpriteLayer : public Renderer {
public:
    WorldMapSpriteLayer() : Renderer(Shaders::Sprite) {}

    void Submit(RenderQueue& queue) override;

    // Frames a second of the objects' and marches' animations.
    float frameRate = 4;

    // A run of quads of one texture, by their places in the order that they came.
    struct QuadGroup {
        const Texture* texture = nullptr;
        std::vector<int> quads;
    };
    // Puts quads that come from the first drawn to the last, with their boxes on the screen, in as
    // few runs of one texture as keep each drawn after every quad before it that it overlaps.
    static void GroupByTexture(std::span<const Texture* const> textures,
                               std::span<const Rect> boxes, CoverGrid& covers,
                               std::vector<QuadGroup>& groups);

    // What the last picture took, for the benchmarks.
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }
    // Runs of one texture; neighbours in the queue may still join.
    int BatchCount() const { return static_cast<int>(runs_.size()); }

private:
    struct Standing {
        const CellSprite* sprite = nullptr;
        const WorldMapItem* item = nullptr;
        Vector3 at;
        float depth = 0;
        int order = 0;
    };

    // Where each texture's run begins and ends, in quads.
    struct Run {
        const Texture* texture = nullptr;
        int first = 0;
        int count = 0;
    };

    void Rebuild(const WorldMapManager& map, const Matrix4& toScreen);
    void AddQuad(const Ref<Sprite>& sprite, Vector3 centre, Vector2 size, float tilt, Color tint,
                 Vector2 pivot, float angle = 0, bool mirrorY = false);
    void AddSprite(const CellSprite& layer, Vector3 at, const Ref<Sprite>& sprite);
    void AddMarches(const WorldMapManager& map);
    // Regroups the quads from `first` on, drawn from far to near, into as few runs of one texture
    // as their overlaps on the screen allow.
    void GroupStanding(int firstQuad, const Matrix4& toScreen);

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Standing> standing_;
    // For the grouping: each quad's texture, the standing ones' boxes on the screen and vertices.
    std::vector<const Texture*> quadTextures_;
    std::vector<Rect> boxes_;
    std::vector<Vertex> standingVertices_;
    std::vector<QuadGroup> groups_;
    CoverGrid covers_;
    // The cosine and sine of the last lean and turn.
    struct Angle {
        float degrees = 0;
        float cos = 1;
        float sin = 0;
    };
    Angle tilt_;
    Angle turn_;
    int builtVersion_ = -1;
    int builtFrame_ = -1;
};

}  // namespace r47
