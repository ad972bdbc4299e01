// The triangles of one graphic, in the space of its node.
#pragma once

#include "engine/math/math.h"

namespace r47 {

// What a vertex's colour is multiplied with. All three kinds share a draw call.
enum class Paint : std::uint8_t { Plain, Texture, Glyph };

struct GraphicVertex {
    Vector2 position;
    Color color;
    // From 0 to 1 over the graphic's main texture; for a glyph, in texels of the glyph atlas.
    Vector2 uv;
    // For the material's second texture.
    Vector2 effectUv;
    Paint paint = Paint::Plain;
};

struct GraphicMesh {
    // Keeps room for as many as it held.
    void Clear();
    void AddTriangle(int a, int b, int c);
    // The corners in order around the quad.
    void AddQuad(const std::array<GraphicVertex, 4>& corners);
    // Lower left, upper left, upper right, lower right.
    void AddRect(const Rect& rect, Color color, Paint paint = Paint::Plain, const Rect& uv = {});
    // Puts another mesh's triangles behind these. The vertices keep their indices.
    void AddBehind(const GraphicMesh& other);

    List<GraphicVertex> vertices;
    List<int> indices;
};

}  // namespace r47
