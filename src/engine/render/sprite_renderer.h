// Shows a sprite in the world, in its node's x-y plane.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace r47 {

enum class SpriteDrawMode {
    Simple,  // at the sprite's own size
    Sliced,  // stretched to `size`, but for its border
    Tiled,   // repeated over `size`
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(Shaders::Sprite) {}

    // What it covers in its node's space, before any flip; empty without a sprite.
    Rect LocalBounds() const;

    void Submit(RenderQueue& queue) override;

    Ref<Sprite> sprite;
    Color color;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // In world units.
    Vector2 size{1};
    // Mirror it about its pivot.
    bool flipX = false;
    bool flipY = false;

private:
    void AddQuad(std::vector<Vertex>& vertices, const Rect& place, const Rect& uv) const;
    void AddSlices(std::vector<Vertex>& vertices, const Rect& bounds) const;
    void AddTiles(std::vector<Vertex>& vertices, const Rect& bounds) const;
};

}  // namespace r47
