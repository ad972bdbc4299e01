/*
 * Keeps the graphics card's copies of textures, render targets and meshes, found by the identity
 * of the original, and binds them for drawing. Binding brings a copy up to date: its version is
 * compared with the original's, and what is new is sent, RGBA pixels multiplied by their alpha on
 * the way. A multisampled target is drawn into through one framebuffer and copied to its plain
 * texture when it is next sampled or read. Each texture's copy notes the frame that last drew it;
 * Sweep begins a frame and frees what lost its original, while the budget calls free pictures that
 * can be read again, the longest undrawn first. Loose vertices, instances and bones share buffers
 * that are filled anew.
 */
#include "engine/render/gl/gl_store.h"

#include <GLES3/gl3.h>

namespace r47 {
namespace {

// Every ES 3 device has this many.
constexpr int Samples = 4;

// One attribute of a vertex: its size counts components, not bytes, and its offset is in bytes
// from the start of the vertex.
struct Input {
    Attribute attribute;
    int size;
    std::size_t offset;
    GLenum type = GL_FLOAT;
};

// An attribute that is not listed stays disabled in the vertex array, and the shader then reads
// the context's constant value for it, such as the normal set in the constructor.
constexpr Input LooseInputs[] = {
    {Attribute::Position, 3, offsetof(Vertex, position)},
    {Attribute::Color, 4, offsetof(Vertex, color), GL_UNSIGNED_BYTE},
    {Attribute::Uv, 2, offsetof(Vertex, uv)},
    {Attribute::Uv1, 2, offsetof(Vertex, uv1)},
    {Attribute::Uv2, 2, offsetof(Vertex, uv2)},
};

constexpr Input MeshInputs[] = {
    {Attribute::Position, 3, offsetof(MeshVertex, position)},
    {Attribute::Color, 4, offsetof(MeshVertex, color), GL_UNSIGNED_BYTE},
    {Attribute::Uv, 2, offsetof(MeshVertex, uv)},
    {Attribute::Normal, 3, offsetof(MeshVertex, normal)},
    {Attribute::Joints, 4, offsetof(MeshVertex, joints), GL_UNSIGNED_BYTE},
    {Attribute::Weights, 4, offsetof(MeshVertex, weights)},
};

// Writes into the vertex array that is bound and points at the buffer bound to GL_ARRAY_BUFFER at
// this moment. A matrix takes four locations in a row, one for each column of 16 bytes: column 2
// of one at location 9 goes to location 11, 32 bytes further on. A divisor of 1 moves on once an
// instance instead of once a vertex.
void Describe(const Input& input, int stride, int column = 0, int divisor = 0) {
    const GLuint location = static_cast<int>(input.attribute) + column;
    const std::size_t offset = input.offset + column * sizeof(Vector4);
    glEnableVertexAttribArray(location);
    // Colours alone are scaled, so that a byte of 255 arrives as 1.0; a joint's byte of 7 must
    // arrive as 7.0, for the shader to use as an index.
    glVertexAttribPointer(location, input.size, input.type, input.attribute == Attribute::Color,
                          stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// The whole store is replaced, so draws already sent keep the old contents. An index buffer's
// binding belongs to the vertex array that is bound, so that array has to be bound before its
// indices are filled.
template <class T>
void Fill(GLenum target, GLuint buffer, std::span<const T> items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, items.size_bytes(), items.data(), usage);
}

// Handles are only ever tested here, so a constant object may have one.
Handle<Object> Watch(const Object& object) { return const_cast<Object*>(&object); }

}  // namespace

namespace {

// Multiplies `count` pixels from `data` by their alpha; gives the AND of all of them.
std::uint32_t PremultiplyPixels(std::uint8_t* data, std::size_t count) {
    // Only the top byte matters to the callers: it stays 0xFF just if every alpha was 255. With no
    // pixels at all it stays so as well, which lets an empty remainder change nothing.
    std::uint32_t all = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, data + i * sizeof pixel, sizeof pixel);
        const std::uint32_t alpha = pixel >> 24;
        all &= pixel;
        // x * alpha / 255 rounded, as (y + (y >> 8)) >> 8 with y = x * alpha + 128.
        std::uint32_t redBlue = (pixel & 0x00FF00FFU) * alpha + 0x00800080U;
        // Each product has 16 bits to itself: at most 255 * 255 + 128 = 65153, and 65407 with the
        // second term, so red never carries into blue. The masks drop the bits that a shift brings
        // over from the neighbour. For red 200 at alpha 128: 25600 + 128 = 25728, plus 100 is
        // 25828, and the upper byte is 100.
        redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFU)) >> 8) & 0x00FF00FFU;
        std::uint32_t green = ((pixel >> 8) & 0xFFU) * alpha + 0x80U;
        green = ((green + (green >> 8)) >> 8) & 0xFFU;
        pixel = redBlue | (green << 8) | (alpha << 24);
        std::memcpy(data + i * sizeof pixel, &pixel, sizeof pixel);
    }
    return all;
}

}  // namespace

// Filtering straight alpha would bleed the colour of transparent pixels into edges. A run of
// opaque pixels, which would come out as they went in, is only tested; the others are each worked
// out alike, with no test of their alpha, so that the loop runs on the processor's vector units:
// red and blue go through one multiplication side by side.
bool PremultiplyInPlace(std::span<std::uint8_t> bytes) {
    static_assert(std::endian::native == std::endian::little, "red is the lowest byte of a pixel");
    constexpr std::size_t Run = 16;
    std::uint8_t* const data = bytes.data();
    const std::size_t count = bytes.size() / sizeof(std::uint32_t);
    std::uint32_t alphas = 0xFFFFFFFFU;
    std::size_t i = 0;
    for (; i + Run <= count; i += Run) {
        // Copied out because the bytes need not be aligned for 32-bit reads.
        std::array<std::uint32_t, Run> pixels{};
        std::memcpy(pixels.data(), data + i * sizeof(std::uint32_t), sizeof pixels);
        std::uint32_t run = 0xFFFFFFFFU;
        for (const std::uint32_t pixel : pixels) {
            run &= pixel;
        }
        // Only a run with some alpha below 255 is rewritten.
        if (run >> 24 != 0xFFU) {
            alphas &= PremultiplyPixels(data + i * sizeof(std::uint32_t), Run);
        }
    }
    // The pixels that fill no whole run: of 35, two runs take 32 and the last 3 are done here.
    // Opaque ones among them come out unchanged.
    alphas &= PremultiplyPixels(data + i * sizeof(std::uint32_t), count - i);
    return alphas >> 24 == 0xFFU;
}

namespace {

// Works on a copy, as the texture's own pixels have to stay straight; `bytes` keeps its room from
// one call to the next.
bool Premultiply(std::span<const std::uint8_t> straight, std::vector<std::uint8_t>& bytes) {
    bytes.assign(straight.begin(), straight.end());
    return PremultiplyInPlace(bytes);
}

// Rows go to the graphics card a band of this size at a time, so that a large picture needs no
// second copy of its size in main memory. It stays below the size from which the heap maps room
// of its own, to fault in and unmap again, for each picture.
constexpr std::size_t BandBytes = 192 << 10;

// Gives whether every pixel sent was opaque.
bool SendRows(const Texture& texture, int first, int end) {
    const std::size_t rowBytes = texture.Width() * sizeof(Rgba);
    // A picture 1024 wide has rows of 4096 bytes, so 48 go in a band; a row longer than a band
    // still goes alone.
    const int bandRows = static_cast<int>(std::max<std::size_t>(BandBytes / rowBytes, 1));
    std::vector<std::uint8_t> band;
    bool opaque = true;
    for (int row = first; row < end; row += bandRows) {
        const int rows = std::min(bandRows, end - row);
        // The call has to be made even once `opaque` is false, since it also fills the band that
        // is sent next; && would skip it.
        opaque &= Premultiply(texture.Bytes().subspan(row * rowBytes, rows * rowBytes), band);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, texture.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
    }
    return opaque;
}

// The levels of a small picture are made here: the driver's pass for each level can cost more than
// the picture, above all where it draws in software and compiles the pass's shaders first.
constexpr int MostPixelsForOwnLevels = 256 * 256;

// The limit is on the area, not the sides: 512 by 128 is just within it.
bool HasOwnLevels(const Texture& texture) {
    return texture.PixelFormat() == TextureFormat::Rgba &&
           texture.Width() * texture.Height() <= MostPixelsForOwnLevels;
}

// Gives whether it has sent the levels below the first.
bool SendSmallLevels(const Texture& texture) {
    if (!HasOwnLevels(texture)) {
        return false;
    }
    std::vector<std::uint8_t> level;
    // Averages have to be taken of premultiplied colours, so that transparent pixels add none of
    // theirs. This reads the texture's bytes once more, so they must still be in memory.
    Premultiply(texture.Bytes(), level);
    Vector2Int size(texture.Width(), texture.Height());
    for (int depth = 1; size.x > 1 || size.y > 1; ++depth) {
        // Sides are halved, rounding down, but not below 1: 5 by 3 gives 2 by 1 and then 1 by 1.
        // The chain must reach 1 by 1, or GL takes the texture for incomplete.
        const Vector2Int half = glm::max(size / 2, 1);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(half.x) * half.y * 4);
        // Reads past the last row or column give the last one, which is needed once one side has
        // come down to 1 and the other has not.
        const auto at = [&](int x, int y, int channel) {
            return level[(std::min(y, size.y - 1) * size.x + std::min(x, size.x - 1)) * 4 +
                         channel];
        };
        for (int y = 0; y < half.y; ++y) {
            for (int x = 0; x < half.x; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                    at(2 * x, 2 * y + 1, channel) +
                                    at(2 * x + 1, 2 * y + 1, channel);
                    // Adding 2 rounds to the nearest: 0, 0, 255 and 255 give 512 / 4 = 128.
                    next[(y * half.x + x) * 4 + channel] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, depth, GL_RGBA8, half.x, half.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     next.data());
        level = std::move(next);
        size = half;
    }
    return true;
}

// A picture whose pixels are not in memory is read from its file as it is sent, where it can be,
// unless its pixels are wanted again for the levels below. Gives whether every pixel was opaque.
bool Upload(const Texture& texture, bool fromFile) {
    const auto upload = [&](GLint internal, GLenum format, GLenum type, const void* pixels) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, format, type,
                     pixels);
    };
    switch (texture.PixelFormat()) {
    case TextureFormat::Rgba: {
        // Only makes room; the rows follow in bands, from the file or from memory.
        upload(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        bool opaque = true;
        // If SendBands gives false, every row is sent from memory instead, and `opaque` is worked
        // out afresh by SendRows.
        if (fromFile && texture.SendBands(
                            [&](int row, int rows, std::span<std::uint8_t> band) {
                                opaque &= PremultiplyInPlace(band);
                                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, texture.Width(), rows,
                                                GL_RGBA, GL_UNSIGNED_BYTE, band.data());
                            },
                            BandBytes)) {
            return opaque;
        }
        return SendRows(texture, 0, texture.Height());
    }
    case TextureFormat::Float:
        // These values go as they are, with no multiplication by alpha.
        upload(GL_RGBA32F, GL_RGBA, GL_FLOAT, texture.Bytes().data());
        return false;
    case TextureFormat::Alpha:
        // The single channel is read for all four, so a sample comes out as (a, a, a, a): white,
        // already premultiplied.
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
        upload(GL_R8, GL_RED, GL_UNSIGNED_BYTE, texture.Bytes().data());
        return false;
    }
    return false;
}

// Sends what changed since `oldVersion`, and keeps `opaque` up to date: rows sent again that are
// opaque leave it as it was.
void Update(const Texture& texture, int oldVersion, bool fromFile, bool& opaque) {
    // A negative version calls for the whole picture, which also makes its storage; formats other
    // than RGBA are sent whole at every change.
    if (oldVersion < 0 || texture.PixelFormat() != TextureFormat::Rgba) {
        opaque = Upload(texture, fromFile);
        return;
    }
    // Neighbouring changed rows go together. With rows 2 and 3 of 6 changed, `end` runs from 2 to
    // 4, rows 2 and 3 are sent, and the search goes on at 5, as row 4 has just been found
    // unchanged. The inner loop has no limit of its own and relies on RowChangedSince being false
    // for the row after the last.
    for (int first = 0, end = 0; first < texture.Height(); first = ++end) {
        while (texture.RowChangedSince(end, oldVersion)) {
            ++end;
        }
        if (end > first) {
            opaque &= SendRows(texture, first, end);
        }
    }
}

std::size_t BytesOf(const Texture& texture, bool mipmaps) {
    const std::size_t pixel = texture.PixelFormat() == TextureFormat::Float   ? 16
                              : texture.PixelFormat() == TextureFormat::Alpha ? 1
                                                                              : 4;
    const std::size_t bytes = pixel * texture.Width() * texture.Height();
    // All the levels below add about a third: 1 + 1/4 + 1/16 and so on. The 262144 bytes of a 256
    // by 256 RGBA picture count as 349524.
    return mipmaps ? bytes / 3 * 4 : bytes;
}

// Sets the texture that is bound. Enlarging never uses smaller levels, so only the minifying
// filter can be a mipmapped one.
void SetSampling(TextureFilter filter, TextureWrap wrap) {
    const GLint near = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint far = filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : near;
    const GLint edge = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
}

void BindNewFramebuffer(GLuint& framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void AttachSmooth(GLuint buffer, GLenum format, GLenum attachment, const Texture& target) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, format, target.Width(),
                                     target.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

// Meant for originals whose handle has become empty. The GL names must be freed before the entry
// goes, as nothing else knows them.
template <class Copy, class Free>
void SweepCopies(Dict<const void*, Copy>& copies, Free free) {
    for (const void* identity : copies.Keys()) {
        if (!copies[identity].original) {
            free(copies[identity]);
            copies.Remove(identity);
        }
    }
}

}  // namespace

GlStore::GlStore() {
    // GL otherwise expects rows to start at multiples of 4 bytes, and would misread a picture of
    // one byte a pixel whose width is no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Loose triangles have no normals, and face a camera that looks along z.
    glVertexAttrib3f(static_cast<int>(Attribute::Normal), 0, 0, -1);
    // Has to exist before CreateArray, which points the instance attributes at it.
    glGenBuffers(1, &instances_);
    CreateArray(loose_);
    for (const Input& input : LooseInputs) {
        Describe(input, sizeof(Vertex));
    }
}

// Making or resolving a render texture here binds other framebuffers, so a draw's textures have to
// be bound before its target.
void GlStore::BindTexture(const Texture& texture) {
    TextureCopy& copy = CopyOf(texture);
    Resolve(texture, copy);
    copy.drawnIn = frame_;
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    // ES 3 does not promise linear filtering of 32-bit float textures, so they are always read by
    // the nearest texel.
    const TextureFilter filter =
        texture.PixelFormat() == TextureFormat::Float ? TextureFilter::Point : texture.filter;
    // A copy with a framebuffer is drawn on the card, so there is nothing to send for it.
    if (!copy.flat && copy.version != texture.Version()) {
        const bool ownLevels = filter == TextureFilter::Mipmapped && HasOwnLevels(texture);
        // The exchange notes the new version and hands over the old one, from which the changed
        // rows are found. If the levels are to be made here, the pixels must not be read straight
        // from the file, as SendSmallLevels needs them in memory.
        Update(texture, std::exchange(copy.version, texture.Version()), !ownLevels, copy.opaque);
        texture.SetKnownOpaque(copy.opaque);
        copy.hasMipmaps = filter == TextureFilter::Mipmapped && SendSmallLevels(texture);
        copy.bytes = BytesOf(texture, copy.hasMipmaps);
        // Comes last, since everything above may read the pixels.
        texture.ReleasePixels();
    }
    // Runs when neither SendSmallLevels nor an earlier call has left levels that fit the picture.
    // Drawing into a target resets the mark, so its levels are made again when it is next sampled.
    if (filter == TextureFilter::Mipmapped && !std::exchange(copy.hasMipmaps, true)) {
        glGenerateMipmap(GL_TEXTURE_2D);
        if (!copy.flat) {
            copy.bytes = BytesOf(texture, true);
        }
    }
    SetSampling(filter, texture.wrap);
}

// Tells only of a copy that holds the texture's present version; what a stale one was found to be
// no longer counts.
bool GlStore::IsOpaque(const Texture& texture) const {
    const TextureCopy* copy = textures_.Find(Watch(texture).Identity());
    return copy && !copy->flat && copy->opaque && copy->version == texture.Version();
}

// Looks without adding an entry, so asking about a texture makes no copy of it.
bool GlStore::IsCurrent(const Texture& texture) const {
    const TextureCopy* copy = textures_.Find(Watch(texture).Identity());
    return copy && copy->texture && (copy->flat || copy->version == texture.Version());
}

void GlStore::BindForDrawing(const RenderTexture& target) {
    if (target.GetKind() == RenderTexture::Kind::Window) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, target.Width(), target.Height());
        return;
    }
    TextureCopy& copy = CopyOf(target);
    // From here on the plain texture is out of date until Resolve copies the samples over.
    copy.unresolved = copy.smooth != 0;
    copy.hasMipmaps = false;
    glBindFramebuffer(GL_FRAMEBUFFER, copy.smooth ? copy.smooth : copy.flat);
    glViewport(0, 0, target.Width(), target.Height());
}

void GlStore::BindForReading(const RenderTexture& target) {
    if (target.GetKind() == RenderTexture::Kind::Window) {
        throw Error("the window's picture cannot be read");
    }
    TextureCopy& copy = CopyOf(target);
    // A multisampled framebuffer cannot be read directly, so reading goes through the plain one
    // once that is up to date.
    Resolve(target, copy);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.flat);
}

// Gives the number of indices to draw and leaves the right vertex array bound.
int GlStore::BindGeometry(const DrawBatch& batch) {
    FillInstances(batch.instances);
    if (const Mesh* mesh = batch.item->mesh) {
        BindMesh(*mesh);
        return static_cast<int>(mesh->Indices().size());
    }
    std::span<const std::uint32_t> indices = batch.indices;
    if (indices.empty()) {
        // Four vertices make a quad of six indices, and the list only grows. If it holds 12
        // indices, it covers 8 vertices; a batch of 20 asks for those of 12 more, and uses the
        // first 30. A smaller batch adds none and takes a shorter part.
        const std::size_t covered = quadIndices_.size() / 6 * 4;
        const std::size_t count = batch.vertices.size();
        AppendQuadIndices(quadIndices_, covered, count - std::min(covered, count));
        indices = std::span(quadIndices_).first(count / 4 * 6);
    }
    // Bound before the fills, because the index buffer bound below would otherwise be put into the
    // array used last.
    glBindVertexArray(loose_.array);
    Fill(GL_ARRAY_BUFFER, loose_.buffers[0], batch.vertices, GL_STREAM_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, loose_.buffers[1], indices, GL_STREAM_DRAW);
    return static_cast<int>(indices.size());
}

// Lays the bones out as the shader's Bone reads them: a row for each instance, four texels for
// each matrix. All rows are as wide as the longest, up to MaxBones, and at least 1 wide.
void GlStore::BindBones(std::span<const std::span<const Matrix4>> bones) {
    std::size_t width = 1;
    for (const std::span<const Matrix4>& each : bones) {
        width = std::max(width, std::min<std::size_t>(each.size(), Mesh::MaxBones));
    }
    // Shorter rows are filled up with identity matrices. Instances of 3 and 5 bones give a width
    // of 5, so the second row begins at matrix 5 and the texture's used part is 20 by 2 texels.
    boneRows_.assign(width * bones.size(), Matrix4(1));
    for (std::size_t row = 0; row < bones.size(); ++row) {
        std::ranges::copy(bones[row].first(std::min(bones[row].size(), width)),
                          boneRows_.begin() + static_cast<std::ptrdiff_t>(row * width));
    }
    if (!bones_) {
        glGenTextures(1, &bones_);
    }
    glBindTexture(GL_TEXTURE_2D, bones_);
    const Vector2Int size(width * 4, std::max<std::size_t>(bones.size(), 1));
    // The width goes to its greatest at once and the height to a power of two, such as 8 for 5
    // rows, so that growing crowds do not make new storage each time. It never shrinks.
    if (glm::any(glm::greaterThan(size, bonesSize_))) {
        bonesSize_ = glm::max(bonesSize_,
                              Vector2Int(Mesh::MaxBones * 4, std::bit_ceil(std::uint32_t(size.y))));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, bonesSize_.x, bonesSize_.y, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
        // Float texels cannot be counted on to filter, and without a filter that needs no mipmaps
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, static_cast<int>(bones.size()), GL_RGBA,
                    GL_FLOAT, boneRows_.data());
}

// Every vertex array refers to this one buffer, so new contents reach them all without describing
// anything again.
void GlStore::FillInstances(std::span<const DrawInstance> instances) {
    Fill(GL_ARRAY_BUFFER, instances_, instances, GL_STREAM_DRAW);
}

void GlStore::Sweep() {
    ++frame_;
    // Most names may be 0 here, as for a picture without framebuffers; GL ignores those when
    // deleting.
    SweepCopies(textures_, [](const TextureCopy& copy) {
        glDeleteFramebuffers(1, &copy.flat);
        glDeleteFramebuffers(1, &copy.smooth);
        glDeleteRenderbuffers(2, copy.smoothBuffers.data());
        glDeleteTextures(1, &copy.texture);
    });
    SweepCopies(meshes_, [](const MeshCopy& copy) {
        glDeleteVertexArrays(1, &copy.array);
        glDeleteBuffers(2, copy.buffers.data());
    });
}

// Must run before the next Sweep, which changes the frame number and would make everything look
// undrawn.
bool GlStore::ReleaseUndrawn() {
    bool freed = false;
    for (const void* identity : textures_.Keys()) {
        const TextureCopy& copy = textures_[identity];
        if (copy.drawnIn != frame_ && CanFree(copy)) {
            Free(identity);
            freed = true;
        }
    }
    return freed;
}

// What this frame has drawn is not freed, so the total can stay above the budget.
void GlStore::KeepWithinBudget(std::size_t budget) { FreeOldest(budget, frame_); }

void GlStore::MakeRoom(std::size_t incoming, std::size_t budget) {
    // Taking the smaller one keeps the unsigned difference from wrapping: with a budget of 100 and
    // 30 coming, 70 may stay; with 120 coming, nothing need stay.
    FreeOldest(budget - std::min(incoming, budget), frame_);
}

void GlStore::MarkDrawn(const Texture& texture) {
    if (TextureCopy* copy = textures_.Find(Watch(texture).Identity())) {
        copy->drawnIn = frame_;
    }
}

// `bytes` is how much may remain, not how much to free. Copies drawn in the frame `before` or
// later are left alone.
void GlStore::FreeOldest(std::size_t bytes, int before) {
    std::size_t held = PictureBytes();
    if (held <= bytes) {
        return;
    }
    struct Candidate {
        int drawnIn;
        std::size_t bytes;
        const void* identity;
    };
    // Gathered first, since Free takes entries out of the dictionary that is being walked.
    List<Candidate> oldest;
    for (const auto& entry : textures_) {
        if (entry.value.drawnIn < before && CanFree(entry.value)) {
            oldest.Add({entry.value.drawnIn, entry.value.bytes, entry.key});
        }
    }
    // Of those last drawn in one frame, the larger first.
    oldest.Sort([](const Candidate& a, const Candidate& b) {
        return a.drawnIn != b.drawnIn ? a.drawnIn < b.drawnIn : a.bytes > b.bytes;
    });
    for (const Candidate& candidate : oldest) {
        if (held <= bytes) {
            break;
        }
        held -= candidate.bytes;
        Free(candidate.identity);
    }
}

// Pictures that could not be read again are left out, as no budget can act on them.
std::size_t GlStore::PictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        if (CanFree(entry.value)) {
            bytes += entry.value.bytes;
        }
    }
    return bytes;
}

std::size_t GlStore::TargetBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        if (entry.value.flat) {
            bytes += entry.value.bytes;
        }
    }
    return bytes;
}

// A render target has its pixels nowhere else, so it never qualifies. The cast of a null original
// gives null too, which leaves such a copy to Sweep.
bool GlStore::CanFree(const TextureCopy& copy) {
    const auto* texture = dynamic_cast<const Texture*>(copy.original.Get());
    return !copy.flat && texture && texture->CanReadAgain();
}

// Deleting the texture is enough, since CanFree has ruled out copies with framebuffers.
void GlStore::Free(const void* identity) {
    glDeleteTextures(1, &textures_[identity].texture);
    textures_.Remove(identity);
}

GlStore::TextureCopy& GlStore::CopyOf(const Texture& texture) {
    const Handle<Object> original = Watch(texture);
    TextureCopy& copy = textures_.GetOrAdd(original.Identity());
    // A picture only gets its name here and its pixels in BindTexture; a render target gets its
    // storage at once.
    if (!copy.texture) {
        copy.original = original;
        glGenTextures(1, &copy.texture);
        if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
            CreateTarget(*target, copy);
        }
    }
    return copy;
}

// Every kind gets a plain texture with a framebuffer. Depth adds depth and stencil to that one,
// while Scene gets a second, multisampled framebuffer with its own. The framebuffer made last
// stays bound.
void GlStore::CreateTarget(const RenderTexture& target, TextureCopy& copy) {
    // The active unit may hold a texture for the very draw that needs this target.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, bound);
    BindNewFramebuffer(copy.flat);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture, 0);

    if (target.GetKind() == RenderTexture::Kind::Depth) {
        glGenRenderbuffers(1, &copy.smoothBuffers[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, copy.smoothBuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(),
                              target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  copy.smoothBuffers[1]);
    }
    if (target.GetKind() == RenderTexture::Kind::Scene) {
        BindNewFramebuffer(copy.smooth);
        glGenRenderbuffers(2, copy.smoothBuffers.data());
        AttachSmooth(copy.smoothBuffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0, target);
        AttachSmooth(copy.smoothBuffers[1], GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT,
                     target);
        // Only the multisampled side is cleared below, so the plain texture must be filled from it
        // before its first use, even if nothing is ever drawn.
        copy.unresolved = true;
    }
    // Four bytes a pixel of colour and four of depth and stencil, at each sample.
    const std::size_t pixels = std::size_t(target.Width()) * target.Height();
    copy.bytes = pixels * 4;
    if (target.GetKind() == RenderTexture::Kind::Depth) {
        copy.bytes += pixels * 4;
    } else if (target.GetKind() == RenderTexture::Kind::Scene) {
        // A scene of 100 by 100 counts 40,000 bytes for the texture and 10,000 * 8 * 4 = 320,000
        // for its samples.
        copy.bytes += pixels * 8 * Samples;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("cannot draw into a texture of {0} by {1}", target.Width(), target.Height());
    }
    const GLfloat transparent[4] = {};
    // Clearing obeys the scissor and the colour mask, and fresh storage holds undefined pixels, so
    // both have to let everything through. They are not put back: later drawing must set its own.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearBufferfv(GL_COLOR, 0, transparent);
}

void GlStore::Resolve(const Texture& target, TextureCopy& copy) {
    if (!std::exchange(copy.unresolved, false)) {
        return;
    }
    // The scissor would also cut the copy short. ES 3 wants equal rectangles when samples are
    // resolved. Both framebuffer bindings are left changed.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.smooth);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.flat);
    glBlitFramebuffer(0, 0, target.Width(), target.Height(), 0, 0, target.Width(), target.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Leaves the array and its vertex buffer bound, for the vertices to be described.
void GlStore::CreateArray(MeshCopy& copy) const {
    glGenVertexArrays(1, &copy.array);
    glGenBuffers(2, copy.buffers.data());
    glBindVertexArray(copy.array);
    // Each attribute keeps the buffer bound when it is described, so the instances' come from here
    // and the vertices' from the buffer bound at the end.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    Describe({Attribute::Values, 4, offsetof(DrawInstance, values)}, sizeof(DrawInstance), 0, 1);
    for (int column = 0; column < 4; ++column) {
        Describe({Attribute::Model, 4, offsetof(DrawInstance, transform)}, sizeof(DrawInstance),
                 column, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, copy.buffers[0]);
}

void GlStore::BindMesh(const Mesh& mesh) {
    const Handle<Object> original = Watch(mesh);
    MeshCopy& copy = meshes_.GetOrAdd(original.Identity());
    if (!copy.array) {
        copy.original = original;
        CreateArray(copy);
        for (const Input& input : MeshInputs) {
            Describe(input, sizeof(MeshVertex));
        }
    }
    // Has to come before the fills, so that the indices are attached to this mesh's array.
    glBindVertexArray(copy.array);
    // A changed mesh is sent whole; the exchange notes the new version in the same step.
    if (std::exchange(copy.version, mesh.Version()) != mesh.Version()) {
        Fill(GL_ARRAY_BUFFER, copy.buffers[0], std::span(mesh.Vertices()), GL_STATIC_DRAW);
        Fill(GL_ELEMENT_ARRAY_BUFFER, copy.buffers[1], std::span(mesh.Indices()), GL_STATIC_DRAW);
    }
}

}  // namespace r47
