// Draws the particles of its node as part of a canvas, so that they keep their place among the
// widgets and obey masks and groups. A system under a canvas adds it by itself.
#pragma once

#include "engine/canvas/graphic.h"

namespace r47 {

class ParticleSystem;

class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { raycastTarget = false; }

    Ref<Texture> MainTexture() const override;

private:
    void OnEnable() override;
    void LateUpdate() override;
    void PopulateMesh(GraphicMesh& mesh) override;

    Handle<ParticleSystem> System() const;

    bool showing_ = false;
};

}  // namespace r47
