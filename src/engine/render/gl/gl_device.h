// Carries out batches with OpenGL ES. Everything it makes goes with the window's context.
#pragma once

#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_store.h"

namespace r47 {

struct DrawView {
    Matrix4 viewProjection = Matrix4(1);
    Vector3 direction = Axis::Forward;
};

class GlDevice {
public:
    // The run's device, for which a context is made if there is none.
    static GlDevice& Get();

    GlDevice();

    // Clears depth and stencil, unless told not to, and the colour if one is given.
    void Clear(const RenderTexture& target, std::optional<Color> color,
               bool depthAndStencil = true);
    void Draw(const DrawBatch& batch, const RenderTexture& target, const DrawView& view);
    // Sends to the card the pictures of files that these batches are the first to draw, once room
    // is made for them within `pictureBudget` (GlStore::MakeRoom): decoded together in groups of
    // at most 8 MB of pixels (a larger picture alone), each sent before the next is decoded. In
    // the frame after a scene was left, what that scene drew goes first: the copies that this
    // frame has not drawn yet.
    void Prepare(std::span<const DrawBatch> batches, std::size_t pictureBudget,
                 bool sceneLeft = false);
    // Counts the pictures that these batches sample, where the card holds them, as drawn by this
    // frame, so that no room is made by freeing them: for the batches of a later camera of the
    // frame, known before the first one draws.
    void KeepFor(std::span<const DrawBatch> batches);
    // Whether every fragment of the batch's triangles of these vertices, blended, comes out
    // opaque, so that they hide what lies behind them, as far as can be told before they are
    // drawn: the picture was found all opaque when it was last sent, which the texture remembers
    // after the card's copy has gone.
    bool DrawsOpaque(const DrawBatch& batch, std::span<const std::uint32_t> corners) const;
    // Folds into `hash` everything that decides what these batches draw: their programs, geometry,
    // values, textures and their versions, and the time for a shader that reads it. Nothing where
    // they sample a render texture, whose pixels have no version to tell a change by.
    std::optional<std::uint64_t> Fingerprint(std::span<const DrawBatch> batches,
                                             std::uint64_t hash);

    // The colours come premultiplied.
    Bitmap Read(const RenderTexture& target);
    void CopyToWindow(const RenderTexture& target);
    // Sends what has been drawn on to be carried out.
    void Flush();

    // Frees what belonged to textures, meshes and shaders that are gone, and begins a frame.
    void Sweep();
    // At the end of a frame: frees the copies of the pictures that it has not drawn, where their
    // files can give them again, and the programs that it has not drawn with.
    void ReleaseUndrawn() {
        if (store_.ReleaseUndrawn()) {
            LetGoOfFreed();
        }
        programs_.ReleaseUnused();
    }
    GlStore& Store() { return store_; }
    const GlPrograms& Programs() const { return programs_; }
    // The calls so far of a shader that blends whose fragments all came out opaque, drawn without
    // blending, which gives the same pixels.
    int UnblendedCalls() const { return unblendedCalls_; }
    // The parts that a software rasterizer has been given so far, each of them waited for before
    // the one after the next is sent; none for other drivers.
    int PartsSent() const { return partsSent_; }

private:
    // Gives the number of texture units that it has taken.
    int SetProperties(const GlProgram& program, const DrawItem& item);
    // Those of a skinned batch, whose bones are found by the number of the instance, are not
    // `divisible`.
    void DrawInstances(int indexCount, std::span<const DrawInstance> instances, bool divisible);
    // With a software rasterizer, ends the part before one that would draw into another target
    // than it does, or would sample more than PartBytes of textures with these.
    void BeginDrawing(const RenderTexture& target, std::span<const Texture* const> sampled);
    // Sends the part drawn so far, once the one before it has been drawn.
    void EndPart();
    // With a software rasterizer, once pictures' copies were freed: makes it take up the scenes
    // that still hold them, so that their memory goes before the next pictures come.
    void LetGoOfFreed();

    // Mesa's software rasterizer keeps what it was given of a scene until it draws another, and
    // begins a new scene whenever the last is still being drawn, so that a frame of two million
    // triangles left it holding some 200 MB. It also begins one, without waiting, for each target
    // that it draws into and once a scene refers to 64 MB of textures; a scene holds what it
    // refers to until the rasterizer takes it up again, which it does only once those before it
    // are busy, so that the scenes of a busy frame held a closed window's pictures on for frames
    // after they went. With it, the triangles sent go in parts of at most this many, of one
    // target and of at most PartBytes of sampled textures, and a part waits for the one before it
    // to be drawn; 0 for other drivers.
    int trianglesInFlight_ = 0;
    int unblendedCalls_ = 0;
    int pendingTriangles_ = 0;
    // What the part being drawn draws into and with, by identity, and their bytes.
    const void* partTarget_ = nullptr;
    std::vector<const void*> partTextures_;
    // What the batch being drawn samples, filled anew for each.
    std::vector<const Texture*> sampled_;
    std::size_t partBytes_ = 0;
    int partsSent_ = 0;
    // The fence after the last part.
    void* drawn_ = nullptr;
    // What LetGoOfFreed draws into, made the first time.
    Ref<RenderTexture> spare_;

    GlStore store_;
    GlPrograms programs_;
};

}  // namespace r47
