// A graphic's mesh as it is drawn: moved into the root canvas's space, faded and clipped.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/math/extent.h"
#include "engine/render/render_queue.h"

namespace r47 {

// What all graphics under one root canvas are placed by.
struct CanvasSpace {
    bool operator==(const CanvasSpace&) const = default;

    Matrix4 fromWorld;
    float pixelsPerUnit = 1;
    // A corner of the screen; none on a World canvas.
    std::optional<Vector2> pixelOrigin;
};

// What the groups and rectangle masks above a graphic do to it.
struct Surroundings {
    bool operator==(const Surroundings&) const = default;

    float alpha = 1;
    // In the root canvas's space.
    std::optional<Rect> clip;
};

// The box around a rectangle once it is transformed.
Rect BoxAround(const Rect& rect, const Matrix4& transform);

class PlacedMesh : public Object {
public:
    // Redoes only what is out of date. An error in the graphic's code leaves the mesh empty.
    static PlacedMesh& Of(Graphic& graphic, const CanvasSpace& space,
                          const Surroundings& surroundings);

    // Its glyphs were drawn for a scale on the move, and it wants another look.
    bool IsProvisional() const { return provisional_; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Rect bounds;
    // Null when no vertex shows it.
    Ref<Texture> texture;

private:
    void Place(Graphic& graphic);
    void ChoosePixelScale(Graphic& graphic, float nodeScale);
    void Fill(const Graphic& graphic, const GraphicMesh& mesh, const Matrix4& transform, Color tint,
              float grey);
    // Moves the vertices of the last fill to the transform's translation.
    void Shift(const Graphic& graphic, const GraphicMesh& mesh, const Matrix4& transform);
    // The box of the drawn vertices, and no indices when they show nothing.
    void Bound(const Matrix4& transform);

    // What the vertices were last filled from, unclipped, and their positions less the
    // translation: a graphic that has only moved, as a label does that shows again elsewhere, has
    // them shifted, to the same numbers a fill would give.
    struct Filled {
        Vector4 x{0};
        Vector4 y{0};
        Color tint;
        float grey = 0;
        // Around the vertices that the indices draw.
        Extent turnedBox;
        bool textured = false;
        bool visible = false;
        bool valid = false;
    };
    Filled filled_;
    std::vector<Vector3> turned_;

    CanvasSpace space_;
    Surroundings surroundings_;
    float nodeScale_ = 0;
    bool provisional_ = false;
};

}  // namespace r47
