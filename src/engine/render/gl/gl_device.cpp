#include "engine/render/gl/gl_device.h"

#include <GLES3/gl3.h>

#include "engine/host/host_window.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// What a texture property of the item's shader samples.
const Texture& SampledTexture(const DrawItem& item, int property) {
    // Every shader's first property is its main texture.
    const Texture* texture =
        property == 0 && item.texture
            ? item.texture
            : item.material->Resolve(item.material->shader()->properties[property], item.block)
                  .texture.Get();
    return texture ? *texture : *Texture::White();
}

// Whether every fragment of a batch's triangles of these vertices comes out opaque, so that
// blending them would change nothing: a built-in shader whose alpha is the texture's times the
// vertex colour's times "_Color"'s, an opaque picture, and vertices and "_Color" of full alpha that
// draw the picture, not a glyph or a plain colour (the UI shader's second coordinates tell them
// apart).
template <class Vertices>
bool ComesOutOpaque(const DrawBatch& batch, bool opaqueTexture, const Vertices& vertices) {
    const DrawItem& item = *batch.item;
    if (!opaqueTexture || item.mesh || !batch.bones.empty() || batch.vertices.empty()) {
        return false;
    }
    const Shader& shader = *item.material->shader();
    const bool ui = shader.name == Shaders::UI;
    if (!ui && shader.name != Shaders::Sprite) {
        return false;
    }
    static const PropertyId ColorId = "_Color";
    if (const Shader::Property* color = shader.FindProperty(ColorId);
        !color || item.material->Resolve(*color, item.block).numbers.w != 1) {
        return false;
    }
    return std::ranges::all_of(vertices, [&](const Vertex& vertex) {
        return vertex.color.a == 255 && (!ui || vertex.uv1.x <= 0.5F);
    });
}

bool ComesOutOpaque(const DrawBatch& batch, bool opaqueTexture) {
    return ComesOutOpaque(batch, opaqueTexture, batch.vertices);
}

// The low bits of the stencil count masks; the top one marks what a `once` pass has covered.
constexpr GLuint MaskBits = 0x7F;
constexpr GLuint OnceBit = 0x80;

// Some 3 MB of the rasterizer's for each part of a frame, and two parts at a time.
constexpr int SoftwareTrianglesInFlight = 16384;
// The pixels of the pictures that a frame is the first to draw that are decoded at once.
constexpr std::size_t DecodedBytes = 8 << 20;
// Of the textures that a part samples, below the 64 MB from which the software rasterizer begins a
// scene of its own. The target is not counted: parts of fewer pictures beside a camera's target of
// four samples cost a frame of the city half as much again of its drawing.
constexpr std::size_t PartBytes = 48 << 20;

// What a texture that a part samples takes.
std::size_t ReferencedBytes(const Texture& texture) {
    const std::size_t texel = texture.PixelFormat() == TextureFormat::Float   ? 16
                              : texture.PixelFormat() == TextureFormat::Alpha ? 1
                                                                              : 4;
    return texel * texture.Width() * texture.Height();
}

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

std::string DriverText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int DriverNumber(GLenum name) {
    GLint number = 0;
    glGetIntegerv(name, &number);
    return number;
}

void WriteColor(bool write) { glColorMask(write, write, write, write); }

void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else if (mode == BlendMode::Multiply) {
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void SetPass(const ShaderPass& pass, bool mirrored) {
    SetBlend(pass.blend);
    Switch(GL_DEPTH_TEST, pass.depth != DepthMode::Off);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(pass.depth == DepthMode::Write);
    Switch(GL_CULL_FACE, pass.cull != CullMode::Off);
    glCullFace(pass.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void SetStencil(const Stencil& stencil, bool once) {
    using Op = Stencil::Op;
    WriteColor(stencil.op == Op::Inside || (stencil.op == Op::Push && stencil.visible));
    Switch(GL_STENCIL_TEST, once || stencil.op != Op::Inside || stencil.depth > 0);
    glStencilMask(once ? OnceBit : MaskBits);
    glStencilFunc(GL_EQUAL, stencil.depth + (stencil.op == Op::Pop ? 1 : 0),
                  once ? MaskBits | OnceBit : MaskBits);
    const GLenum change = stencil.op == Op::Push  ? GL_INCR
                          : stencil.op == Op::Pop ? GL_DECR
                                                  : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, once ? GL_INVERT : change);
}

void SetScissor(const std::optional<Rect>& scissor, Vector2 targetSize) {
    Switch(GL_SCISSOR_TEST, scissor.has_value());
    if (!scissor) {
        return;
    }
    const auto toPixel = [&](Vector2 point) {
        return Vector2Int(RoundHalfAwayToInt(point.x * targetSize.x),
                          RoundHalfAwayToInt(point.y * targetSize.y));
    };
    const Vector2Int min = toPixel(scissor->Min());
    const Vector2Int size = glm::max(toPixel(scissor->Max()) - min, 0);
    glScissor(min.x, min.y, size.x, size.y);
}

void SetView(const GlProgram& program, const DrawView& view, Vector2 targetSize) {
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.viewProjection[0].x);
    glUniform3fv(program.viewDirection, 1, &view.direction.x);
    glUniform2fv(program.targetSize, 1, &targetSize.x);
    glUniform1f(program.time, static_cast<float>(Time::Now()));
}

}  // namespace

GlDevice& GlDevice::Get() {
    HostWindow::EnsureContext();
    return AppState<GlDevice>();
}

GlDevice::GlDevice() {
    GraphicsDevice::Current() = {
        .vendor = DriverText(GL_VENDOR),
        .name = DriverText(GL_RENDERER),
        .version = DriverText(GL_VERSION),
        .shaderLevel = DriverNumber(GL_MAJOR_VERSION) * 10 + DriverNumber(GL_MINOR_VERSION),
        .maxTextureSize = DriverNumber(GL_MAX_TEXTURE_SIZE),
        .supportedRenderTargetCount = DriverNumber(GL_MAX_DRAW_BUFFERS)};
    if (Contains(GraphicsDevice::Current().name, "llvmpipe")) {
        trianglesInFlight_ = SoftwareTrianglesInFlight;
    }
}

void GlDevice::Clear(const RenderTexture& target, std::optional<Color> color,
                     bool depthAndStencil) {
    BeginDrawing(target, {});
    store_.BindForDrawing(target);
    glDisable(GL_SCISSOR_TEST);
    WriteColor(true);
    glDepthMask(GL_TRUE);
    glStencilMask(MaskBits | OnceBit);
    if (color) {
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    }
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) |
            (depthAndStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void GlDevice::Draw(const DrawBatch& batch, const RenderTexture& target, const DrawView& view) {
    const DrawItem& item = *batch.item;
    const ShaderPass& pass = item.material->shader()->passes[batch.pass];
    const GlProgram& program = programs_.For(batch);
    if (!program.id) {
        return;
    }
    if (trianglesInFlight_ > 0) {
        sampled_.clear();
        const List<Shader::Property>& properties = item.material->shader()->properties;
        for (int i = 0; i < properties.Count(); ++i) {
            if (program.properties[i] >= 0 && properties[i].type == Shader::PropertyType::Texture) {
                sampled_.push_back(&SampledTexture(item, i));
            }
        }
        BeginDrawing(target, sampled_);
    }
    glUseProgram(program.id);
    SetView(program, view, target.Size());
    // First, because bringing a texture up to date disturbs the state that follows.
    const int units = SetProperties(program, item);
    if (program.bones >= 0) {
        glActiveTexture(GL_TEXTURE0 + units);
        store_.BindBones(batch.bones);
        glUniform1i(program.bones, units);
    }

    store_.BindForDrawing(target);
    SetPass(pass, IsMirrored(batch.instances.front().transform));
    // Blending costs a software rasterizer a read of each pixel behind: an opaque picture, such as
    // a backdrop, is drawn over what is there.
    if (pass.blend == BlendMode::Alpha &&
        ComesOutOpaque(batch, store_.IsOpaque(SampledTexture(item, 0)))) {
        glDisable(GL_BLEND);
        ++unblendedCalls_;
    }
    SetStencil(item.stencil, pass.once);
    SetScissor(batch.scissor, target.Size());
    DrawInstances(store_.BindGeometry(batch), batch.instances, batch.bones.empty());
}

void GlDevice::DrawInstances(int indexCount, std::span<const DrawInstance> instances,
                             bool divisible) {
    const auto draw = [&](std::span<const DrawInstance> some) {
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(some.size()));
    };
    if (trianglesInFlight_ <= 0) {
        return draw(instances);
    }
    const int perInstance = std::max(indexCount / 3, 1);
    const std::size_t most =
        divisible ? std::max(trianglesInFlight_ / perInstance, 1) : instances.size();
    for (std::size_t first = 0; first < instances.size(); first += most) {
        const std::span<const DrawInstance> some =
            instances.subspan(first, std::min(most, instances.size() - first));
        if (first > 0) {
            store_.FillInstances(some);
        }
        draw(some);
        pendingTriangles_ += static_cast<int>(some.size()) * perInstance;
        if (pendingTriangles_ >= trianglesInFlight_) {
            EndPart();
        }
    }
}

void GlDevice::BeginDrawing(const RenderTexture& target, std::span<const Texture* const> sampled) {
    if (trianglesInFlight_ <= 0) {
        return;
    }
    if (partTarget_ && partTarget_ != &target) {
        EndPart();
    }
    partTarget_ = &target;
    const std::size_t counted = partTextures_.size();
    std::size_t added = 0;
    const auto count = [&](const Texture& texture) {
        if (std::ranges::find(partTextures_, &texture) == partTextures_.end()) {
            partTextures_.push_back(&texture);
            added += ReferencedBytes(texture);
        }
    };
    for (const Texture* texture : sampled) {
        count(*texture);
    }
    if (partBytes_ > 0 && partBytes_ + added > PartBytes) {
        // The new part counts anew what this draws with.
        partTextures_.resize(counted);
        EndPart();
        BeginDrawing(target, sampled);
        return;
    }
    partBytes_ += added;
}

void GlDevice::EndPart() {
    // The fence sends the part just given, which is drawn while the next is gathered.
    if (drawn_) {
        glClientWaitSync(static_cast<GLsync>(drawn_), GL_SYNC_FLUSH_COMMANDS_BIT,
                         GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(drawn_));
    }
    drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    pendingTriangles_ = 0;
    partTextures_.clear();
    partBytes_ = 0;
    ++partsSent_;
}

void GlDevice::LetGoOfFreed() {
    // The rasterizer keeps each texture that one of its last scenes drew until it takes that
    // scene up again, which a finish does not do: the freed copies of a scene just left stayed
    // in memory under the next scene's first pictures. Once all is drawn it takes up the first
    // of its scenes for the next part, and the next one for a part asked for while that is still
    // being drawn, so two tiny parts at once after the wait let go of what both held.
    if (trianglesInFlight_ <= 0) {
        return;
    }
    if (!spare_) {
        spare_ = New<RenderTexture>(1, 1, RenderTexture::Kind::Flat);
    }
    glFinish();
    for (int i = 0; i < 2; ++i) {
        Clear(*spare_, Colors::Black, false);
        EndPart();
    }
    // Nothing more is drawn into it: the next target needs no part ended first.
    partTarget_ = nullptr;
}

void GlDevice::KeepFor(std::span<const DrawBatch> batches) {
    for (const DrawBatch& batch : batches) {
        const GlProgram& program = programs_.For(batch);
        const List<Shader::Property>& properties = batch.item->material->shader()->properties;
        for (int i = 0; program.id && i < properties.Count(); ++i) {
            if (program.properties[i] >= 0 && properties[i].type == Shader::PropertyType::Texture) {
                store_.MarkDrawn(SampledTexture(*batch.item, i));
            }
        }
    }
}

void GlDevice::Prepare(std::span<const DrawBatch> batches, std::size_t pictureBudget,
                       bool sceneLeft) {
    std::vector<const Texture*> fresh;
    std::size_t incoming = 0;
    for (const DrawBatch& batch : batches) {
        const GlProgram& program = programs_.For(batch);
        const List<Shader::Property>& properties = batch.item->material->shader()->properties;
        for (int i = 0; program.id && i < properties.Count(); ++i) {
            if (program.properties[i] >= 0 && properties[i].type == Shader::PropertyType::Texture) {
                const Texture& texture = SampledTexture(*batch.item, i);
                if (store_.IsCurrent(texture)) {
                    store_.MarkDrawn(texture);
                } else if (std::ranges::find(fresh, &texture) == fresh.end()) {
                    fresh.push_back(&texture);
                    incoming += texture.CanReadAgain()
                                    ? std::size_t(texture.Width()) * texture.Height() * 4
                                    : 0;
                }
            }
        }
    }
    if (sceneLeft && store_.ReleaseUndrawn()) {
        LetGoOfFreed();
    }
    // The pictures that the card holds for no frame of late go before these come, where the
    // budget has no room for both.
    if (incoming > 0) {
        store_.MakeRoom(incoming, pictureBudget);
    }
    // Sent in groups, each as soon as it is decoded, so that the decoded pixels of no more than
    // one group are in main memory beside the card's copies at a time.
    std::vector<const Texture*> group;
    std::size_t groupBytes = 0;
    const auto send = [&] {
        Texture::DecodeAll(group);
        glActiveTexture(GL_TEXTURE0);
        for (const Texture* texture : group) {
            store_.BindTexture(*texture);
        }
        group.clear();
        groupBytes = 0;
    };
    for (const Texture* texture : fresh) {
        // What holds its pixels, or is drawn into, is sent as it is drawn.
        if (texture->HoldsPixels() || dynamic_cast<const RenderTexture*>(texture)) {
            continue;
        }
        const std::size_t bytes = std::size_t(texture->Width()) * texture->Height() * 4;
        if (!group.empty() && groupBytes + bytes > DecodedBytes) {
            send();
        }
        group.push_back(texture);
        groupBytes += bytes;
    }
    if (!group.empty()) {
        send();
    }
}

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2))) * 0x100000001B3ULL;
}

template <class T>
std::uint64_t MixBytes(std::uint64_t hash, std::span<const T> items) {
    const std::string_view bytes(reinterpret_cast<const char*>(items.data()), items.size_bytes());
    return Mix(Mix(hash, items.size()), std::hash<std::string_view>()(bytes));
}

template <class T>
std::uint64_t MixValue(std::uint64_t hash, const T& value) {
    return MixBytes(hash, std::span<const T>(&value, 1));
}

}  // namespace

bool GlDevice::DrawsOpaque(const DrawBatch& batch, std::span<const std::uint32_t> corners) const {
    if (batch.item->material->shader()->passes[batch.pass].blend != BlendMode::Alpha ||
        !std::ranges::all_of(corners,
                             [&](std::uint32_t at) { return at < batch.vertices.size(); })) {
        return false;
    }
    const Texture& texture = SampledTexture(*batch.item, 0);
    std::vector<Vertex> vertices;
    for (const std::uint32_t at : corners) {
        vertices.push_back(batch.vertices[at]);
    }
    return ComesOutOpaque(batch, store_.IsOpaque(texture) || texture.KnownOpaque(), vertices);
}

std::optional<std::uint64_t> GlDevice::Fingerprint(std::span<const DrawBatch> batches,
                                                   std::uint64_t hash) {
    for (const DrawBatch& batch : batches) {
        const DrawItem& item = *batch.item;
        const GlProgram& program = programs_.For(batch);
        hash = Mix(hash, program.id);
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(item.material));
        hash = Mix(Mix(hash, batch.pass), batch.transparent);
        hash = MixValue(hash, batch.scissor.value_or(Rect{-1, -1, -1, -1}));
        hash = MixValue(hash, item.stencil);
        if (program.time >= 0) {
            hash = MixValue(hash, Time::Now());
        }
        if (item.mesh) {
            hash =
                Mix(Mix(hash, reinterpret_cast<std::uintptr_t>(item.mesh)), item.mesh->Version());
        }
        for (const std::span<const Matrix4>& bones : batch.bones) {
            hash = MixBytes(hash, bones);
        }
        hash = MixBytes(MixBytes(MixBytes(hash, batch.vertices), batch.indices), batch.instances);
        const List<Shader::Property>& properties = item.material->shader()->properties;
        for (int i = 0; program.id && i < properties.Count(); ++i) {
            if (program.properties[i] < 0) {
                continue;
            }
            if (properties[i].type != Shader::PropertyType::Texture) {
                hash = MixValue(hash, item.material->Resolve(properties[i], item.block).numbers);
                continue;
            }
            const Texture& texture = SampledTexture(item, i);
            if (dynamic_cast<const RenderTexture*>(&texture)) {
                return std::nullopt;
            }
            hash = Mix(Mix(hash, reinterpret_cast<std::uintptr_t>(&texture)), texture.Version());
            hash = Mix(Mix(hash, static_cast<int>(texture.filter)), static_cast<int>(texture.wrap));
        }
    }
    return hash;
}

int GlDevice::SetProperties(const GlProgram& program, const DrawItem& item) {
    const List<Shader::Property>& properties = item.material->shader()->properties;
    int unit = 0;
    for (int i = 0; i < properties.Count(); ++i) {
        const int location = program.properties[i];
        if (location < 0) {
            continue;
        }
        if (properties[i].type == Shader::PropertyType::Texture) {
            glActiveTexture(GL_TEXTURE0 + unit);
            store_.BindTexture(SampledTexture(item, i));
            glUniform1i(location, unit++);
            continue;
        }
        const ShaderValue& value = item.material->Resolve(properties[i], item.block);
        if (properties[i].type == Shader::PropertyType::Float) {
            glUniform1f(location, value.numbers.x);
        } else {
            glUniform4fv(location, 1, &value.numbers.x);
        }
    }
    return unit;
}

Bitmap GlDevice::Read(const RenderTexture& target) {
    Bitmap bitmap(target.Width(), target.Height());
    store_.BindForReading(target);
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.Pixels().data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("OpenGL reported error {0} while a picture was drawn", error);
    }
    return bitmap;
}

void GlDevice::CopyToWindow(const RenderTexture& target) {
    // Into the window, a target of its own.
    if (trianglesInFlight_ > 0 && partTarget_) {
        EndPart();
    }
    partTarget_ = nullptr;
    store_.BindForReading(target);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, target.Width(), target.Height(), 0, 0, target.Width(), target.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlDevice::Flush() { glFlush(); }

void GlDevice::Sweep() {
    store_.Sweep();
    programs_.Sweep();
    // What the last frame drew with may be gone, and others made where it was.
    partTarget_ = nullptr;
    partTextures_.clear();
    partBytes_ = 0;
}

}  // namespace r47
