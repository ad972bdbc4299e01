/*
 * Enabling an instance makes it the app's current one and pushes its settings to the shader
 * globals through Init; after that, Update writes only the animation clock. A setting changed
 * later reaches the shaders at the next Init, except the shadow type, which UpdateShadow can
 * switch by itself. ApplyShadow works out shadowDir_ as well as the keywords, and Init publishes
 * the result.
 */
#include "game/battle/scene/graphics_init.h"

#include <cmath>

#include "engine/render/shader_values.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47::battle {

R47_ENUM(SimpleShadowType, XZ, XY, Off);
R47_COMPONENT(GraphicsInit, Component,
              Fields(ShadowLightAngle, ShadowAngle, AmbientColor, Lighter, ShadowColor, ShadowType,
                     RunGPUAnim, EnableSceneTint, EnableArrowFire, LightmapIntensity,
                     SceneLightIntensity, SceneTintA, SceneTintB, Saturation));

namespace {

struct GraphicsState {
    // OnDisable clears only this handle; arrowFire keeps the value of the last Init even when no
    // instance is enabled.
    Handle<GraphicsInit> main;
    bool arrowFire = false;
};

GraphicsState& State() { return AppState<GraphicsState>(); }

// A w of 0 marks a direction, so a matrix's translation doesn't move it.
Vector4 Direction(Vector3 v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

Handle<GraphicsInit> GraphicsInit::main() { return State().main; }
bool GraphicsInit::ArrowFireEnabled() { return State().arrowFire; }

void GraphicsInit::OnEnable() {
    State().main = this;
    Init();
}

void GraphicsInit::OnDisable() {
    // When another instance was enabled before this one went away, main already points to that one
    // and must stay.
    if (State().main == this) {
        State().main = nullptr;
    }
}

void GraphicsInit::Update() {
    if (RunGPUAnim) {
        ShaderGlobals().SetFloat("_AnimGlobalTime", static_cast<float>(Time::Now()));
    }
}

void GraphicsInit::Init() {
    ShaderSettings& globals = ShaderGlobals();
    State().arrowFire = EnableArrowFire;
    globals.EnableKeyword("LIGHTMAP_ON");
    globals.SetKeyword("SCENE_TINT_ON", EnableSceneTint);
    // Without a Lighter the rotation is the identity, and the light direction below is plain up,
    // (0, 1, 0).
    const Quaternion light = Lighter ? Lighter->LocalRotation() : Quaternion(1, 0, 0, 0);
    globals.SetVector("_SimLightDir", Direction(light * Vector3{0, 1, 0}));
    // The factor turns degrees into radians: the default 30 gives a tangent of about 0.577.
    globals.SetFloat("_TanShadowlightRad", std::tan(ShadowLightAngle * 0.017453292F));
    // Must come before _ShadowDir is written below, since this call computes shadowDir_.
    ApplyShadow(ShadowType);
    globals.SetColor("_ShadowColor", ShadowColor);
    globals.SetVector("_ShadowDir", Direction(shadowDir_));
    globals.SetColor("_AmbientColor", AmbientColor);
    globals.SetFloat("_LightmapIntensity", LightmapIntensity);
    globals.SetFloat("_SceneLightIntensity", SceneLightIntensity);
    // The tints multiply channel by channel, so a white one leaves the other unchanged, and 0.5
    // with 0.5 gives 0.25.
    globals.SetColor("_SceneTint", {SceneTintA.r * SceneTintB.r, SceneTintA.g * SceneTintB.g,
                                    SceneTintA.b * SceneTintB.b, SceneTintA.a * SceneTintB.a});
    globals.SetFloat("_Saturation", Saturation);
}

void GraphicsInit::UpdateShadow(SimpleShadowType type) {
    // The same type again does nothing, so a new ShadowAngle alone isn't picked up here.
    if (type != ShadowType) {
        ShadowType = type;
        ApplyShadow(type);
    }
}

void GraphicsInit::ApplyShadow(SimpleShadowType type) {
    ShaderSettings& globals = ShaderGlobals();
    switch (type) {
    case SimpleShadowType::Off:
        globals.EnableKeyword("SimpleShadowOFF");
        break;
    case SimpleShadowType::XY:
        globals.DisableKeyword("SimpleShadowOFF");
        globals.EnableKeyword("SimpleXYShadow");
        // The turn is about Y, so the direction keeps its length of 1 and a y of 0. The XZ case
        // below turns about Z instead and keeps z at 0.
        shadowDir_ = FromEuler({0, ShadowAngle, 0}) * glm::normalize(Vector3{1, 0, 1});
        break;
    case SimpleShadowType::XZ:
        globals.DisableKeyword("SimpleShadowOFF");
        globals.EnableKeyword("SimpleXZShadow");
        shadowDir_ = FromEuler({0, 0, ShadowAngle}) * glm::normalize(Vector3{1, 1, 0});
        break;
    }
}

}  // namespace r47::battle
