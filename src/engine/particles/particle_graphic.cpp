/*
 * Redraws the node's particle system as quads of a canvas. LateUpdate marks the mesh dirty while
 * there are particles, and PopulateMesh then brings the system's world-space quads into the node's
 * space.
 */
#include "engine/particles/particle_graphic.h"

#include "engine/particles/particle_system.h"

namespace r47 {

R47_COMPONENT(ParticleGraphic, Graphic);

Ref<Texture> ParticleGraphic::MainTexture() const {
    return System() ? System()->Picture() : nullptr;
}

void ParticleGraphic::OnEnable() {
    Graphic::OnEnable();
    SetMeshDirty();
}

void ParticleGraphic::LateUpdate() {
    const Handle<ParticleSystem> system = System();
    if (system && system->ParticleCount() > 0) {
        const bool glows = system->additive && !system->SharedMaterial();
        SetMaterial(glows ? Material::Default(Shaders::UIAdditive) : system->SharedMaterial());
        SetMeshDirty();
    } else if (showing_) {
        // The last particle is gone but the mesh still shows it: one more rebuild empties the mesh
        // and resets showing_.
        SetMeshDirty();
    }
}

void ParticleGraphic::PopulateMesh(GraphicMesh& mesh) {
    const Handle<ParticleSystem> system = System();
    showing_ = system && system->ParticleCount() > 0;
    if (!showing_) {
        return;
    }
    const Matrix4 toLocal = node()->WorldToLocal();
    std::array<GraphicVertex, 4> corners;
    int count = 0;
    for (const Vertex& vertex : system->BuildQuads(node()->Right(), node()->Up())) {
        corners[count % 4] = {.position = MultiplyPoint(toLocal, vertex.position),
                              .color = vertex.color.ToColor() * color(),
                              .uv = vertex.uv,
                              .paint = Paint::Texture};
        // The corners of a particle come in a row, so the array is full at counts 4, 8, 12 and can
        // then be reused.
        if (++count % 4 == 0) {
            mesh.AddQuad(corners);
        }
    }
}

Handle<ParticleSystem> ParticleGraphic::System() const {
    return node()->GetComponent<ParticleSystem>();
}

}  // namespace r47
