// A scene's graphics settings: the globals that the game's shaders read for its light, projected
// shadow, ambient colour, lightmap, tint and saturation, set by the enabled instance.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47::battle {

enum class SimpleShadowType { XZ, XY, Off };

class GraphicsInit : public Component {
public:
    // The enabled instance, or null.
    static Handle<GraphicsInit> main();
    // Whether burning arrows show their fire; the last Init says.
    static bool ArrowFireEnabled();

    // Writes every global from the settings.
    void Init();
    // Applies another shadow mode; the shadow direction reaches the globals at the next Init.
    void UpdateShadow(SimpleShadowType type);
    Vector3 ShadowDir() const { return shadowDir_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float ShadowLightAngle = 30;
    float ShadowAngle = 30;
    Color AmbientColor{0, 0, 0, 1};
    Handle<Node> Lighter;
    Color ShadowColor{0, 0, 0, 0};
    SimpleShadowType ShadowType = SimpleShadowType::XZ;
    bool RunGPUAnim = false;
    bool EnableSceneTint = false;
    bool EnableArrowFire = false;
    float LightmapIntensity = 1;
    float SceneLightIntensity = 1;
    Color SceneTintA{1, 1, 1, 1};
    Color SceneTintB{1, 1, 1, 1};
    float Saturation = 1;

private:
    void ApplyShadow(SimpleShadowType type);

    Vector3 shadowDir_{};
};

}  // namespace r47::battle
