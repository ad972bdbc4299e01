// The shaders that the client draws with before, and whatever, content is loaded.
#include "engine/render/shader.h"

namespace r47 {
namespace {

// Only the tint goes through Premultiply; the texture sample is used as it comes. Tiling scales by
// xy and then shifts by zw, so with 2 2 0.5 0 the point (0.25, 0.5) samples (1, 1). Saturate
// stands here because Painted, EffectPass and LitPass all call it: 0 gives grey, 1 leaves the
// colour alone, and a grey input stays the same since the three weights add up to 1.
constexpr std::string_view Tinted = R"(
@color _Color 1 1 1 1
@vector _MainTexTiling 1 1 0 0
@fragment
vec4 Tinted() {
    vec2 uv = vUv * _MainTexTiling.xy + _MainTexTiling.zw;
    return texture(_MainTex, uv) * Premultiply(vColor * _Color);
}
vec3 Saturate(vec3 color, float saturation) {
    return mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, saturation);
}
)";

// vUv1.x tells texture (0) from glyph (1) and plain colour (2); vUv1.y takes the colour out.
constexpr std::string_view Painted = R"(
@depth Off
@texture _GlyphTex
@fragment
vec4 Painted() {
    vec4 color = Tinted();
    if (vUv1.x > 0.5) {
        color = Premultiply(vColor * _Color);
        if (vUv1.x < 1.5) {
            color *= textureLod(_GlyphTex, vUv / vec2(textureSize(_GlyphTex, 0)), 0.0);
        }
    }
    return vec4(Saturate(color.rgb, 1.0 - vUv1.y), color.a);
}
)";

// Calls Painted(), so a recipe must put the Painted piece somewhere before this one.
constexpr std::string_view PaintedPass = R"(
@pass
@fragment
vec4 Shade() { return Painted(); }
)";

// Has no line break in front, so it relies on the piece before it ending with one.
constexpr std::string_view Glowing = "@blend Additive\n";
// Stands ahead of the first @pass in its recipes. ShadowPass, which follows it in two of them,
// names its own blend, depth, cull and queue after its @pass.
constexpr std::string_view Solid = "@blend Opaque\n@depth Write\n@cull Back\n@queue 2000\n";

// Sets no blending of its own, which lets Sprite and Additive share it: the latter puts Glowing in
// front.
constexpr std::string_view PlainPass = R"(
@pass
@fragment
vec4 Shade() { return Tinted(); }
)";

// The light may exceed 1, so the colour is capped at its alpha to stay a valid premultiplied one:
// a channel of 0.4 at alpha 0.5 under a light of 2 would be 0.8, and becomes 0.5.
constexpr std::string_view EffectPass = R"(
@float _ImageSaturation 1
@float _ImageLight 1
@texture _MultiplyTex
@pass
@fragment
vec4 Shade() {
    vec4 color = Painted() * texture(_MultiplyTex, vUv2);
    return vec4(min(Saturate(color.rgb, _ImageSaturation) * _ImageLight, color.a), color.a);
}
)";

// Alpha is forced to 1 to go with the opaque blending of Solid. A tint with a low alpha therefore
// darkens the surface instead of letting the background through.
constexpr std::string_view UnlitPass = R"(
@pass
@fragment
vec4 Shade() { return vec4(Tinted().rgb, 1.0); }
)";

// Interpolation between corners shortens a normal, hence the normalize. BakedAnimation defines a
// Normal() too, so a recipe with LitPass takes exactly one of the two pieces.
constexpr std::string_view SmoothNormals = R"(
@fragment
vec3 Normal() { return normalize(vNormal); }
)";

// The rows cover the clip from its first moment to its last. Normals are not baked, so the faces
// are lit flat.
constexpr std::string_view BakedAnimation = R"(
@texture _AnimMap
@float _AnimLen 0
@float _AnimGlobalTime 0
@float _AnimStartTime 0
@float _AnimEndTime 60000
@instanced _AnimStartTime _AnimEndTime
@vertex
void Deform(inout Corner c) {
    ivec2 size = textureSize(_AnimMap, 0);
    if (_AnimLen <= 0.0 || gl_VertexID >= size.x) {
        return;
    }
    float played = max(min(_AnimGlobalTime, _AnimEndTime) - _AnimStartTime, 0.0);
    float row = fract(played / _AnimLen) * float(size.y - 1);
    vec3 before = texelFetch(_AnimMap, ivec2(gl_VertexID, int(row)), 0).xyz;
    vec3 after = texelFetch(_AnimMap, ivec2(gl_VertexID, min(int(row) + 1, size.y - 1)), 0).xyz;
    c.position = mix(before, after, fract(row));
}
@fragment
vec3 Normal() { return normalize(cross(dFdy(vPosition), dFdx(vPosition))); }
)";

// "_Hue" turns the colours by a share of the colour wheel.
constexpr std::string_view LitPass = R"(
@float _Hue 0
@instanced _Hue
@vector _SimLightDir -0.4 0.75 -0.55 0
@color _AmbientColor 0.25 0.25 0.28 1
@float _SceneLightIntensity 1
@color _SceneTint 1 1 1 1
@float _Saturation 1
@keywords SCENE_TINT_ON
@pass
@fragment
vec3 TurnHue(vec3 color, float angle) {
    const vec3 grey = vec3(0.57735);
    return mix(grey * dot(grey, color), color, cos(angle)) + cross(grey, color) * sin(angle);
}
vec4 Shade() {
    vec3 normal = Normal();
    float facing = dot(normal, normalize(_SimLightDir.xyz)) * 0.5 + 0.5;
    float rim = pow(1.0 - min(abs(dot(normal, _ViewDirection)), 1.0), 3.0) * 0.15;
    float light = (0.2 + 0.7 * facing * facing + rim) * _SceneLightIntensity;
    vec3 color = TurnHue(Tinted().rgb, _Hue * 6.28318) * (_AmbientColor.rgb + light);
#ifdef SCENE_TINT_ON
    color *= _SceneTint.rgb;
#endif
    return vec4(Saturate(color, _Saturation), 1.0);
}
)";

// Flattens the figure onto the plane through its origin: the ground, or the map behind it.
constexpr std::string_view ShadowPass = R"(
@float _Shadow 1
@color _ShadowColor 0 0 0 0.35
@vector _ShadowDir 0.7 0.7 0.7 0
@float _TanShadowlightRad 1.5
@keywords SimpleXYShadow
@pass
@when SimpleXZShadow SimpleXYShadow
@unless SimpleShadowOFF DisableSimpleShadow
@blend Alpha
@depth Test
@cull Off
@queue 2600
@once
@vertex
void Place(inout Corner c) {
    vec3 origin = aModel[3].xyz;
    float reach = max(c.position.y - origin.y, 0.0) / max(_TanShadowlightRad, 0.05);
#ifdef SimpleXYShadow
    c.position = vec3(vec2(c.position.x, origin.y) + _ShadowDir.xz * reach, origin.z + 0.5);
#else
    c.position.xz += _ShadowDir.xy * reach;
    c.position.y = origin.y + 0.02;
#endif
}
@fragment
vec4 Shade() { return Premultiply(_ShadowColor) * _Shadow; }
)";

// Needs no other piece: the texture is written over the target as it is, with neither tint nor
// tiling.
constexpr std::string_view CopyPass = R"(
@pass
@blend Opaque
@depth Off
@fragment
vec4 Shade() { return texture(_MainTex, vUv); }
)";

// Ten samples along the way from the point towards the centre.
constexpr std::string_view RadialBlurPass = R"(
@float _SampleStrength 0
@float _SampleDist 0.35
@vector _BlurCenter 0.5 0.5 0 0
@pass
@blend Opaque
@depth Off
@fragment
vec4 Shade() {
    vec2 way = (_BlurCenter.xy - vUv) * _SampleDist * min(_SampleStrength, 2.0);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 10; ++i) {
        sum += texture(_MainTex, vUv + way * (float(i) / 9.0));
    }
    return sum / 10.0;
}
)";

// The texture's red and green bend the picture behind, its alpha says where and how much.
constexpr std::string_view DistortionPass = R"(
@float _DistortionStrength 0.03
@texture _ScreenCopyTexture
@pass
@when Distortion_Enable
@blend Alpha
@depth Test
@fragment
vec4 Shade() {
    vec4 bump = texture(_MainTex, vUv);
    float mask = bump.a * vColor.a;
    vec2 bend = bump.a > 0.0 ? bump.rg / bump.a - 0.5 : vec2(0.0);
    vec2 wave = vec2(sin(_Time * 3.0 + vUv.y * 12.0), cos(_Time * 2.0 + vUv.x * 12.0)) * 0.3;
    vec2 screen = gl_FragCoord.xy / _TargetSize;
    vec4 behind = texture(_ScreenCopyTexture, screen + (bend * 2.0 + wave) * _DistortionStrength);
    return vec4(behind.rgb, 1.0) * mask;
}
)";

// A shader's source as a list of shared pieces, joined in their order.
struct Recipe {
    std::string_view name;
    // Slots that a recipe leaves out are empty views and add nothing to the joined text. Lit and
    // AnimMap fill all five, so a longer recipe needs a larger array.
    std::array<std::string_view, 5> pieces;
};

// Order within a recipe matters, since GLSL wants a function declared before its call: Tinted
// comes before Painted, and both before EffectPass. Settings such as Glowing and Solid come before
// the pass they are meant for.
constexpr Recipe Recipes[] = {
    {Shaders::Sprite, {Tinted, PlainPass}},
    {Shaders::UI, {Tinted, Painted, PaintedPass}},
    {Shaders::UIAdditive, {Tinted, Painted, Glowing, PaintedPass}},
    {Shaders::UIEffect, {Tinted, Painted, EffectPass}},
    {Shaders::Additive, {Tinted, Glowing, PlainPass}},
    {Shaders::Unlit, {Tinted, Solid, UnlitPass}},
    {Shaders::Lit, {Tinted, Solid, SmoothNormals, LitPass, ShadowPass}},
    {Shaders::AnimMap, {Tinted, Solid, BakedAnimation, LitPass, ShadowPass}},
    {Shaders::Copy, {CopyPass}},
    {Shaders::RadialBlur, {RadialBlurPass}},
    {Shaders::Distortion, {DistortionPass}},
};

// Keeps each built-in shader after its first use, so that later calls to Find share one object.
struct ParsedShaders {
    Dict<std::string, Ref<Shader>> byName;
};

}  // namespace

// Parses a shader when it is first asked for and hands out the same object from then on, so a
// change made through one reference shows through the others.
Ref<Shader> Shader::Find(std::string_view shaderName) {
    const Recipe* recipe = std::ranges::find(Recipes, shaderName, &Recipe::name);
    // An unknown name leaves before the cache is touched, so the cache gets entries only for names
    // in Recipes.
    if (recipe == std::end(Recipes)) {
        return nullptr;
    }
    // A reference to the entry itself, so the assignment below fills the cache. If Parse throws,
    // the entry stays null and the next call tries again.
    Ref<Shader>& shader = AppState<ParsedShaders>().byName.GetOrAdd(shaderName);
    if (!shader) {
        // Joined with nothing between, so the pieces bring their own line breaks.
        shader = Parse(Join("", recipe->pieces));
        shader->name = shaderName;
    }
    return shader;
}

}  // namespace r47
