// A graphic is what a canvas draws and hits. By itself it fills its rectangle with its colour.
#pragma once

#include <span>

#include "base/function_ref.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphic_mesh.h"

namespace r47 {

class Material;
class PlacedMesh;
class Texture;

// One of the copies of a quad that a graphic may be drawn as: where its centre stands in the
// node's space, and the degrees by which it is turned there, counter-clockwise.
struct QuadCopy {
    Vector2 at;
    float angle = 0;
};

class Graphic : public CanvasElement {
public:
    Graphic();
    ~Graphic() override;

    // Whether the pointer can hit it, even where it is transparent.
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color color) { Reshape(color_, color); }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    // Multiplies the finished mesh, which is cheap: for press feedback and fades.
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    // Fades the tint's alpha; setting the tint or fading again ends the fade.
    void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale = false);

    // Draws it without colour, in the same draw call as its neighbours.
    bool Grey() const { return grey_; }
    void SetGrey(bool grey);

    // Under a node with DrawLayers, higher layers are drawn later.
    int DrawLayer() const { return drawLayer_; }
    void SetDrawLayer(int layer);

    // Null stands for the default one. Graphics that share a material share draw calls.
    const Ref<Material>& material() const { return material_; }
    void SetMaterial(Ref<Material> material);

    // What vertices of Paint::Texture show.
    virtual Ref<Texture> MainTexture() const;

    // Has the mesh built anew before it is next drawn.
    virtual void SetMeshDirty();
    // The mesh with all modifiers applied, built now if it is out of date.
    const GraphicMesh& CurrentMesh();

    // For a point in the node's space. Masks and groups are the canvas's business.
    virtual bool ContainsPoint(Vector2 point) const;

    // Asks for the memory that building its mesh reads besides the graphic and its node, such as
    // a text's layout, a few graphics before a canvas builds it; the graphic is in the cache.
    virtual void FetchContent() const {}

protected:
    // The corners of a quad in order around it, drawn as two triangles: 0 1 2 and 2 3 0.
    using Quad = std::array<GraphicVertex, 4>;

    // Fills an empty mesh.
    virtual void PopulateMesh(GraphicMesh& mesh);
    // For a graphic of many quads without glyphs that is built anew for every placing, as a
    // thousand moving marks are: gives the quads of its mesh one by one to `add`, which places
    // each as it comes, and says true; false, having given none, where only its mesh draws it.
    virtual bool PopulateQuads(FunctionRef<void(const Quad&)> add);

    // For a graphic of many copies of one quad that move every frame, as the marks along a road
    // do: each is drawn as a place and a turn of the one quad, rather than as four vertices of its
    // own. The copies are placed straight into the world, where the graphic's node puts them,
    // whatever draw offset the canvas has, and those that lie beyond the screen are left out.
    struct Copies {
        // Centred on the copy's place, unturned.
        Quad quad;
        // Degrees by which every copy is turned besides its own angle.
        float turn = 0;
        // They must stay where they are until the canvas has been drawn.
        std::span<const QuadCopy> copies;
    };
    // Fills `copies` and says true, where the graphic is drawn so; false where it is drawn from its
    // quads or its mesh. Its mesh, which draws it where it is kept, cut by a clip or rewritten by a
    // modifier, must draw what its copies do.
    virtual bool PopulateCopies(Copies& copies);

    // For setters of what the mesh depends on.
    template <class T>
    void Reshape(T& member, std::type_identity_t<T> value) {
        if (Change(member, std::move(value))) {
            SetMeshDirty();
        }
    }

    // The screen pixels to a unit that the mesh is being built for.
    float PixelScale() const { return pixelScale_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnTransformChanged() override;

private:
    friend class DrawList;
    friend class PlacedMesh;

    bool HasGlyphs() const { return glyphGeneration_ != 0; }
    // Whether the mesh must be built before it is used: it is out of date, or was not kept.
    bool IsMeshStale() const;
    bool IsMeshOutOfDate() const;
    // Whether its last mesh was built anew before it was used a second time, and this one is due.
    bool UsesEachMeshOnce() const { return !meshReused_ && IsMeshOutOfDate(); }
    // Builds the mesh into `scratch`, empty, for a caller that uses it at once and then no more,
    // and keeps none until it is wanted again unchanged.
    void PassMesh(GraphicMesh& scratch);
    // The same, its quads given to `add` as they are made, without a mesh; false, having built
    // nothing, where it has no quads to give or a modifier rewrites its mesh.
    bool PassQuads(FunctionRef<void(const Quad&)> add);
    // The same for its copies.
    bool PassCopies(Copies& copies);
    void MarkPassedWithoutMesh();
    // Whether a modifier rewrites its mesh, which then draws it.
    bool IsModified() const;
    void BuildMesh(GraphicMesh& mesh);
    void SetPlacementDirty();
    Task<> Fade(float alpha, float seconds, bool ignoreTimeScale);

    // What a change to the graphic marks, first, beside the canvas that lists it: a screen that
    // changes all its graphics at once reads and writes one line of each.
    bool meshDirty_ = true;
    bool placementDirty_ = true;
    // Its place in the draw list of the canvas that last listed it.
    int listIndex_ = -1;

    Color color_;
    Color tint_;
    bool grey_ = false;
    int drawLayer_ = 0;
    int fade_ = 0;
    Ref<Material> material_;

    GraphicMesh mesh_;
    // Whether the last mesh was built into a scratch, and mesh_ holds nothing.
    bool meshPassed_ = false;
    // Whether the last mesh was used again before it went out of date; the first one is kept.
    bool meshReused_ = true;
    Rect knownRect_;
    float pixelScale_ = 1;
    // The glyph atlas's generation when the mesh has glyphs, else 0.
    int glyphGeneration_ = 0;
    // How many meshes it has built, which tells a placing whether the mesh is the one it filled
    // its vertices from without reading the mesh.
    std::uint32_t meshBuilds_ = 0;

    Ref<PlacedMesh> placed_;
    int movedFrame_ = -1;
};

// Rewrites the mesh of the graphic on its node. Several run in the order they were added.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(GraphicMesh& mesh) = 0;

protected:
    void OnEnable() override { SetMeshDirty(); }
    void OnDisable() override { SetMeshDirty(); }

    void SetMeshDirty() const;

    template <class T>
    void Reshape(T& member, T value) {
        if (std::exchange(member, value) != value) {
            SetMeshDirty();
        }
    }
};

}  // namespace r47
