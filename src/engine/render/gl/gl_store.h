// The graphics card's copies of textures and meshes. Each is made when first drawn with, renewed
// when its original changes, and freed by the first Sweep after that is gone. The copies of the
// pictures that their files can give again are kept within a budget: past it, those drawn longest
// ago go first, such as a closed window's or a left scene's, and are read again when next drawn.
#pragma once

#include "engine/render/render_queue.h"

namespace r47 {

// Where the vertex shader finds its inputs; Model takes four places.
enum class Attribute { Position, Color, Uv, Uv1, Uv2, Normal, Joints, Weights, Values, Model };

// Multiplies the colour of each pixel of RGBA bytes by its alpha, rounded to the nearest; gives
// whether every pixel was opaque.
bool PremultiplyInPlace(std::span<std::uint8_t> bytes);

class GlStore {
public:
    GlStore();

    // Binds it to the active texture unit, up to date. This may change the bound framebuffer.
    void BindTexture(const Texture& texture);
    // Whether its copy is there and up to date.
    bool IsCurrent(const Texture& texture) const;
    // Whether every pixel of the copy on the card is opaque, as far as is known: false for a
    // render texture and for a picture not yet sent.
    bool IsOpaque(const Texture& texture) const;
    // Binds the framebuffer that draws into it.
    void BindForDrawing(const RenderTexture& target);
    // Binds the framebuffer from which its finished pixels can be read.
    void BindForReading(const RenderTexture& target);

    // Binds a batch's vertices, indices and instances, and gives the number of indices.
    int BindGeometry(const DrawBatch& batch);
    // Binds to the active texture unit a texture of the bones of a skinned batch's instances: a row
    // an instance, and four texels of floats a bone.
    void BindBones(std::span<const std::span<const Matrix4>> bones);
    // Puts these in place of the bound batch's instances.
    void FillInstances(std::span<const DrawInstance> instances);

    // Frees what belonged to textures, meshes and shaders that are gone, and begins a frame.
    void Sweep();
    // Frees the copies of the pictures that this frame has not drawn and that their files can
    // give again; the next to draw one reads it anew. Gives whether any went.
    bool ReleaseUndrawn();
    // At the end of a frame: frees such copies, those drawn longest ago first, until those left
    // take no more than `budget` bytes. What this frame drew stays, even above the budget.
    void KeepWithinBudget(std::size_t budget);
    // Before pictures of `incoming` bytes are sent: frees such copies as KeepWithinBudget does,
    // until the rest and those fit in `budget`, so that the card never holds the old ones and the
    // new ones at once. What this frame has drawn so far stays; the copies that no frame of late
    // drew go first, then those that only the frame before drew, a window's closed since.
    void MakeRoom(std::size_t incoming, std::size_t budget);
    // Counts it as drawn by this frame, so that no room is made by freeing it.
    void MarkDrawn(const Texture& texture);
    // The bytes that the copies of pictures that can be read again take on the card.
    std::size_t PictureBytes() const;
    // The bytes that the render textures drawn into take on the card, their samples and depth
    // with them.
    std::size_t TargetBytes() const;

private:
    struct TextureCopy {
        Handle<Object> original;
        unsigned texture = 0;
        int version = -1;
        bool hasMipmaps = false;
        // Whether every pixel sent was opaque.
        bool opaque = false;
        // Of a render texture: the framebuffer on `texture`, and the multisampled one before it.
        unsigned flat = 0;
        unsigned smooth = 0;
        std::array<unsigned, 2> smoothBuffers = {};
        bool unresolved = false;
        // The frame that last drew with it.
        int drawnIn = 0;
        // What its pixels take, with their mipmaps, once sent; of a render texture, with its
        // samples and depth.
        std::size_t bytes = 0;
    };

    struct MeshCopy {
        Handle<Object> original;
        unsigned array = 0;
        // The vertices and the indices.
        std::array<unsigned, 2> buffers = {};
        int version = -1;
    };

    TextureCopy& CopyOf(const Texture& texture);
    // Frees those copies drawn last before the frame `before`, the oldest first, until those left
    // take no more than `bytes`.
    void FreeOldest(std::size_t bytes, int before);
    // Whether the copy may go, since its file gives its pixels again.
    static bool CanFree(const TextureCopy& copy);
    void Free(const void* identity);
    static void CreateTarget(const RenderTexture& target, TextureCopy& copy);
    static void Resolve(const Texture& target, TextureCopy& copy);

    void CreateArray(MeshCopy& copy) const;
    void BindMesh(const Mesh& mesh);

    // By the identity of the original, which the handle keeps from being used again.
    Dict<const void*, TextureCopy> textures_;
    Dict<const void*, MeshCopy> meshes_;
    int frame_ = 0;
    // Refilled for each batch.
    MeshCopy loose_;
    unsigned instances_ = 0;
    std::vector<std::uint32_t> quadIndices_;
    unsigned bones_ = 0;
    Vector2Int bonesSize_;
    // Refilled for each skinned batch.
    std::vector<Matrix4> boneRows_;
};

}  // namespace r47
