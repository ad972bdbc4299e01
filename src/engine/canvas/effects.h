// Mesh modifiers that set a graphic off from what lies behind it.
#pragma once

#include "engine/canvas/graphic.h"

namespace r47 {

// Draws the graphic's shape behind it in one colour, which fades with the graphic.
class BackingEffect : public MeshModifier {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color) { Reshape(color_, color); }

protected:
    GraphicMesh Silhouette(const GraphicMesh& mesh, Vector2 offset) const;

private:
    Color color_{0, 0, 0, 0.7F};
};

class Shadow : public BackingEffect {
public:
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { Reshape(offset_, offset); }

    void ModifyMesh(GraphicMesh& mesh) override;

private:
    Vector2 offset_{1, -1};
};

// Glyphs get a true, round outline; anything else gets four shifted copies.
class Outline : public BackingEffect {
public:
    float Width() const { return width_; }
    void SetWidth(float width) { Reshape(width_, width); }

    void ModifyMesh(GraphicMesh& mesh) override;

private:
    float width_ = 1.5F;
};

}  // namespace r47
