/*
 * Turns a shader, and the way that a batch uses it, into a linked GL program, and keeps the
 * programs by the shader's identity and a variant number. GlPrograms::For works out the number
 * from the batch; only when no program is kept under it is the source put together, linked and
 * asked for its uniform locations. A link that fails is kept too, with the id 0, so that it is not
 * tried again at each draw. Every use stamps the program with the frame number that Sweep advances
 * and ReleaseUnused compares, so Sweep belongs before a frame's drawing and ReleaseUnused after
 * it.
 */
#include "engine/render/gl/gl_programs.h"

#include <GLES3/gl3.h>

namespace r47 {
namespace {

// A variant's number: a bit for each keyword, these two, and above them the pass.
constexpr std::uint32_t Skinned = 1U << Shader::MaxKeywords;
constexpr std::uint32_t CutsMask = Skinned << 1;
// The pass needs no mask of its own: it has all the bits from here up, and Link gets it back by
// shifting right.
constexpr int PassShift = Shader::MaxKeywords + 2;

// Both stages get this text. VARYING stands for "out" in the vertex stage and "in" in the fragment
// stage, so the two lists cannot differ. The precisions are written out because a fragment stage
// has no default for float, and a uniform that both stages declare must have the same one in each.
constexpr std::string_view CommonHead = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
uniform vec3 _ViewDirection;
uniform vec2 _TargetSize;
uniform float _Time;
VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec2 vUv1;
VARYING vec2 vUv2;
VARYING vec3 vNormal;
VARYING vec3 vPosition;
flat VARYING vec4 vValues;
vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

// The locations are those of Attribute.
constexpr std::string_view VertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv1;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec3 aNormal;
layout(location = 6) in vec4 aJoints;
layout(location = 7) in vec4 aWeights;
layout(location = 8) in vec4 aValues;
layout(location = 9) in mat4 aModel;
uniform mat4 _ViewProjection;
struct Corner { vec3 position; vec3 normal; vec4 color; vec2 uv; };
)";

// Bones move the corner first, then Deform works in the mesh's own space, the instance's matrix
// follows, and Place has the last word before projection. The sign of the determinant keeps
// normals from turning over under a mirroring matrix. The row of bones is found by gl_InstanceID,
// which starts at 0 in each draw call, so the rows must match the instances of that call.
constexpr std::string_view VertexMain = R"(
void Transform(inout Corner c, mat4 m) {
    c.position = (m * vec4(c.position, 1.0)).xyz;
    // The cofactors keep normals upright under uneven scale.
    mat3 r = mat3(m);
    c.normal = mat3(cross(r[1], r[2]), cross(r[2], r[0]), cross(r[0], r[1])) * c.normal;
    c.normal *= sign(determinant(r));
}
#ifdef BONES
// A row of each instance's bones, four texels a bone.
uniform highp sampler2D _Bones;
mat4 Bone(int bone) {
    ivec2 at = ivec2(bone * 4, gl_InstanceID);
    return mat4(texelFetch(_Bones, at, 0), texelFetch(_Bones, at + ivec2(1, 0), 0),
                texelFetch(_Bones, at + ivec2(2, 0), 0), texelFetch(_Bones, at + ivec2(3, 0), 0));
}
#endif
void main() {
    vValues = aValues;
    Corner c = Corner(aPosition, aNormal, aColor, aUv);
#ifdef BONES
    ivec4 j = min(ivec4(aJoints), BONES - 1);
    Transform(c, Bone(j.x) * aWeights.x + Bone(j.y) * aWeights.y + Bone(j.z) * aWeights.z +
                     Bone(j.w) * aWeights.w);
#endif
    Deform(c);
    Transform(c, aModel);
    Place(c);
    vColor = c.color;
    vUv = c.uv;
    vUv1 = aUv1;
    vUv2 = aUv2;
    vNormal = c.normal;
    vPosition = c.position;
    gl_Position = _ViewProjection * vec4(c.position, 1.0);
}
)";

// The pass's own code supplies Shade. The limit of 0.002 is about half of one step of an 8-bit
// alpha (1/255 is near 0.0039), and a discarded fragment changes neither stencil nor depth.
constexpr std::string_view FragmentMain = R"(
out vec4 result;
void main() {
    result = Shade();
#ifdef CUTS_MASK
    if (result.a < 0.002) {
        discard;
    }
#endif
}
)";

// Bit i stands for the shader's keyword i, so no shader may have more than MaxKeywords, or they
// would run into the flags. With two keywords of which only the second is on, pass 0 gives 2
// before the flags are added.
std::uint32_t VariantOf(const DrawBatch& batch) {
    const DrawItem& item = *batch.item;
    const List<PropertyId>& keywords = item.material->shader()->keywords;
    std::uint32_t variant = batch.pass << PassShift;
    for (int i = 0; i < keywords.Count(); ++i) {
        variant |= item.material->UsesKeyword(keywords[i]) ? 1U << i : 0;
    }
    // Loose vertices carry no joints or weights, so bones count only where there is a mesh.
    variant |= item.mesh && !batch.bones.empty() ? Skinned : 0;
    variant |= item.stencil.op != Stencil::Op::Inside ? CutsMask : 0;
    return variant;
}

// A property that varies by instance becomes a macro for one component of vValues, the one at its
// place in the shader's instanced list; the others become uniforms. TypeNames follows the order of
// the property type's values.
std::string Declare(const Shader& shader, const Shader::Property& property) {
    constexpr const char* TypeNames[] = {"float", "vec4", "vec4", "sampler2D"};
    const std::string name = property.fallback.id.Name();
    const int slot = shader.instanced.IndexOf(property.fallback.id);
    return slot >= 0
               ? Format("#define {0} vValues[{1}]\n", name, slot)
               : Format("uniform {0} {1};\n", TypeNames[static_cast<int>(property.type)], name);
}

// The version has to be the very first line of the source, and the keywords must be defined before
// the pass's code that tests them.
std::string Head(const Shader& shader, std::uint32_t variant, std::string_view varying) {
    std::string text = Format("#version 300 es\n#define VARYING {0}\n", varying);
    for (int i = 0; i < shader.keywords.Count(); ++i) {
        text += variant >> i & 1 ? Format("#define {0}\n", shader.keywords[i].Name()) : "";
    }
    text += variant & Skinned ? Format("#define BONES {0}\n", Mesh::MaxBones) : "";
    text += variant & CutsMask ? "#define CUTS_MASK\n" : "";
    text += CommonHead;
    for (const Shader::Property& property : shader.properties) {
        text += Declare(shader, property);
    }
    return text;
}

// A hook that the pass leaves out gets an empty body, since VertexMain calls both. The search is
// for the exact text, so a pass has to write "void Deform(" with just this spacing.
std::string VertexCode(const ShaderPass& pass) {
    std::string code = std::string(VertexHead) + pass.vertex;
    for (const std::string hook : {"void Deform(", "void Place("}) {
        code += Contains(pass.vertex, hook) ? "" : hook + "inout Corner c) {}\n";
    }
    return code += VertexMain;
}

// Gives the compiler's complaints, if it has any.
std::string Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint object = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);
    glAttachShader(program, object);
    char log[1024] = {};
    glGetShaderInfoLog(object, sizeof log, nullptr, log);
    // An attached shader is only marked by this; it goes when its program is deleted, so nobody
    // has to keep its name.
    glDeleteShader(object);
    return log;
}

// The stages' compile status is not asked for: a stage that failed makes the link fail, and its
// complaints are then logged together with the linker's. Those of a program that links are
// dropped.
GLuint Link(const Shader& shader, std::uint32_t variant) {
    const ShaderPass& pass = shader.passes[variant >> PassShift];
    const GLuint id = glCreateProgram();
    std::string complaints =
        Attach(id, GL_VERTEX_SHADER, Head(shader, variant, "out") + VertexCode(pass));
    complaints += Attach(id, GL_FRAGMENT_SHADER,
                         Head(shader, variant, "in") + pass.fragment + std::string(FragmentMain));
    glLinkProgram(id);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked) {
        return id;
    }
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    glDeleteProgram(id);
    Log::Error("pass {0} of the shader \"{1}\" does not compile: {2}", variant >> PassShift,
               shader.name, complaints + log);
    return 0;
}

GlProgram Build(const Shader& shader, std::uint32_t variant) {
    const GLuint id = Link(shader, variant);
    if (!id) {
        return {};
    }
    const auto find = [id](const std::string& name) {
        return glGetUniformLocation(id, name.c_str());
    };
    // A name that the linked program does not use gives -1, as does an instanced property, which
    // is no uniform; GL ignores values set at -1. The properties keep the shader's order, so that
    // a place in one list serves for the other.
    return {.id = id,
            .viewProjection = find("_ViewProjection"),
            .viewDirection = find("_ViewDirection"),
            .targetSize = find("_TargetSize"),
            .time = find("_Time"),
            .bones = find("_Bones"),
            .properties = shader.properties.Select([&](const Shader::Property& property) {
                return find(property.fallback.id.Name());
            })};
}

}  // namespace

const GlProgram& GlPrograms::For(const DrawBatch& batch) {
    const Handle<Shader> shader = batch.item->material->shader();
    Variants& variants = shaders_.GetOrAdd(shader.Identity());
    // The key is a bare address; this handle is what lets Sweep see that the shader has gone.
    variants.shader = shader;
    const std::uint32_t variant = VariantOf(batch);
    Program* program = variants.programs.Find(variant);
    if (!program) {
        program = &variants.programs.Add(variant, {Build(*shader, variant)});
    }
    program->usedIn = frame_;
    return program->program;
}

void GlPrograms::Sweep() {
    ++frame_;
    for (const void* identity : shaders_.Keys()) {
        if (shaders_[identity].shader) {
            continue;
        }
        // A variant that failed has the id 0, which glDeleteProgram ignores.
        for (const Program& program : shaders_[identity].programs.Values()) {
            glDeleteProgram(program.program.id);
        }
        shaders_.Remove(identity);
    }
}

void GlPrograms::ReleaseUnused() {
    for (const void* identity : shaders_.Keys()) {
        Dict<std::uint32_t, Program>& programs = shaders_[identity].programs;
        for (const std::uint32_t variant : programs.Keys()) {
            if (programs[variant].usedIn != frame_) {
                glDeleteProgram(programs[variant].program.id);
                programs.Remove(variant);
            }
        }
        // A shader without programs needs no entry: For adds it again on its next use.
        if (programs.IsEmpty()) {
            shaders_.Remove(identity);
        }
    }
}

// Variants that failed to compile are counted too, as long as their entries are kept.
int GlPrograms::Count() const {
    int count = 0;
    for (const Variants& variants : shaders_.Values()) {
        count += variants.programs.Count();
    }
    return count;
}

}  // namespace r47
