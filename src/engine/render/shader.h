// A shader: its properties, keywords and passes, read from the text form of docs/rendering.md. It
// is compiled when something is first drawn with it.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/shader_values.h"

namespace r47 {

// The names of the built-in shaders.
namespace Shaders {
// Texture times vertex colour, blended, hidden by opaque things in front.
constexpr std::string_view Sprite = "R47/Sprite";
// The same over everything, and also the glyphs and the grey-out of a canvas.
constexpr std::string_view UI = "R47/UI";
// UI that adds its light to what is behind it.
constexpr std::string_view UIAdditive = "R47/UIAdditive";
// UI with "_ImageSaturation", "_ImageLight", "_Color" and "_MultiplyTex" (read at uv2).
constexpr std::string_view UIEffect = "ReZizizo/UI/UISpecialEffect";
// Adds its light to what is behind it: sparks and glows.
constexpr std::string_view Additive = "R47/Additive";
// Opaque; texture times vertex colour times "_Color".
constexpr std::string_view Unlit = "R47/Unlit";
// The same under the scene's light, with a flat shadow.
constexpr std::string_view Lit = "R47/Lit";
// Lit, with the positions read from the Float texture "_AnimMap": a column for each vertex, and
// rows from the clip's first moment to its last.
constexpr std::string_view AnimMap = "R47/AnimMap";
// Copies a picture, alpha and all.
constexpr std::string_view Copy = "R47/Copy";
// Blurs a picture towards "_BlurCenter" (a viewport point) by "_SampleStrength".
constexpr std::string_view RadialBlur = "R47/RadialBlur";
// Draws the screen copy "_ScreenCopyTexture" bent by its texture and a slow wave, so that what lies
// behind shimmers as through heat; only while the keyword "Distortion_Enable" is on.
constexpr std::string_view Distortion = "R47/Distortion";
}  // namespace Shaders

// Places in the order of drawing. Up to LastOpaque things are grouped by material; beyond it they
// are drawn from far to near.
namespace RenderQueues {
constexpr int Opaque = 2000;
constexpr int LastOpaque = 2500;
constexpr int Transparent = 3000;
constexpr int Last = 4095;
}  // namespace RenderQueues

enum class BlendMode { Opaque, Alpha, Additive, Multiply };
enum class DepthMode { Off, Test, Write };
enum class CullMode { Off, Back, Front };

struct ShaderPass {
    BlendMode blend = BlendMode::Alpha;
    DepthMode depth = DepthMode::Test;
    CullMode cull = CullMode::Off;
    int queue = RenderQueues::Transparent;
    // Covers each pixel at most once a camera, so that overlapping shadows do not add up.
    bool once = false;
    // The pass is drawn if any of `when` is on, or there are none, and none of `unless` is.
    List<PropertyId> when;
    List<PropertyId> unless;
    std::string vertex;
    std::string fragment;
};

class Shader : public Asset {
public:
    enum class PropertyType { Float, Vector, Color, Texture };

    struct Property {
        PropertyType type;
        ShaderValue fallback;
    };

    static constexpr int MaxKeywords = 16;
    static constexpr int MaxInstanced = 4;

    // Throws a FormatError that names the line.
    static Ref<Shader> Parse(std::string_view text);
    // A built-in shader; empty for any other name.
    static Ref<Shader> Find(std::string_view shaderName);

    const Property* FindProperty(PropertyId id) const;

    List<Property> properties;
    // Floats that may differ between the instances of one draw call.
    List<PropertyId> instanced;
    List<PropertyId> keywords;
    List<ShaderPass> passes;
};

}  // namespace r47
