// Carries out batches with OpenGL ES. Everything it makes goes with the window's context.
#pragma once

#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_store.h"

namespace r47 {

struct DrawView {
    Matrix4 viewProjection = Matrix4(1);
    Vector3 direction = Axis::Forward;
};

class GlDevice {
public:
    // The run's device, for which a context is made if there is none.
    static GlDevice& Get();

    GlDevice();

    // Clears depth and stencil, and the colour if one is given.
    void Clear(const RenderTexture& target, std::optional<Color> color);
    void Draw(const DrawBatch& batch, const RenderTexture& target, const DrawView& view);
    // Decodes together the pictures that these batches are the first to send to the card.
    void Prepare(std::span<const DrawBatch> batches);

    // The colours come premultiplied.
    Bitmap Read(const RenderTexture& target);
    void CopyToWindow(const RenderTexture& target);

    // Frees what belonged to textures, meshes and shaders that are gone.
    void Sweep();

private:
    // Gives the number of texture units that it has taken.
    int SetProperties(const GlProgram& program, const DrawItem& item);

    GlStore store_;
    GlPrograms programs_;
};

}  // namespace r47
