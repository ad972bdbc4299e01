// Mesh modifiers that set a graphic off from what lies behind it.
#pragma once

#include "engine/canvas/graphic.h"

namespace r47 {

class Shadow : public MeshModifier {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color);
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    void ModifyMesh(GraphicMesh& mesh) override;

private:
    Color color_{0, 0, 0, 0.5F};
    Vector2 offset_{1, -1};
};

// Glyphs get a true, round outline; anything else gets four shifted copies.
class Outline : public MeshModifier {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color);
    float Width() const { return width_; }
    void SetWidth(float width);

    void ModifyMesh(GraphicMesh& mesh) override;

private:
    Color color_{0, 0, 0, 0.8F};
    float width_ = 1.5F;
};

}  // namespace r47
