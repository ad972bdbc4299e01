// Fades a whole subtree of the interface as one piece, and holds its particle effects back until
// they are asked for.
#pragma once

#include "core/bindable_property.h"
#include "engine/scene/component.h"

namespace r47 {

class Graphic;

struct SceneObjectTreeFadeTempAlphaData {
    enum class RenderType { Graphic, Mesh };

    float Alpha = 0;
    Handle<r47::Graphic> Graphic;
    RenderType RenderType = RenderType::Graphic;
};

class SceneObjectTreeFade : public Component {
public:
    List<Handle<Node>> _thingsToHide;
    float TestFade = 1;

    SceneObjectTreeFade();

    // Takes each graphic's alpha as it stands, and hides the particle effects.
    void Init();
    // Each graphic at its own alpha times `fade`.
    void TurneFade(float fade);
    void ShowParticles(bool apear);
    // Shows the particles after five seconds.
    Task<> ShowP();

    List<SceneObjectTreeFadeTempAlphaData> _datas;
    List<Handle<Node>> _particls;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<BindableProperty<float>> testFade_;
};

}  // namespace r47
