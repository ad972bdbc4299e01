// Joins the graphics of one draw list into as few draw calls as their overlaps allow, and keeps
// those until something changes. A change to a few graphics is patched into the batches that hold
// them, when the batches that a rebuild would make are the same.
#pragma once

#include "engine/canvas/cover_grid.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/placed_mesh.h"

namespace r47 {

class CanvasBatches : public Object {
public:
    // Its indices say what it draws: after a patch, some of its vertices may be left unused.
    struct Batch {
        Ref<Material> material;
        Ref<Texture> texture;
        Stencil stencil;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // Of a batch of copies of one quad, whose vertices are the quad's, without indices: where
        // each copy is placed in the world. Neighbouring graphics of copies of the same quad share
        // one batch.
        bool drawsCopies = false;
        std::vector<DrawInstance> copies;
    };

    // Brings the batches up to the list's changes. `alpha` comes from the groups above the canvas.
    void Refresh(DrawList& list, const CanvasSpace& space, float alpha);
    // Makes them anew from every item of the list, whatever has changed.
    void Rebuild(DrawList& list, const CanvasSpace& space, float alpha);

    std::span<const Batch> Batches() const { return std::span(batches_).first(count_); }

private:
    // Where an item of the list lies in its batch. A rebuild reads and writes one for each item,
    // so it is kept small: on a large canvas the slots are a good part of what a rebuild touches.
    struct Slot {
        // What its vertices show, which the batch holds.
        const Texture* texture = nullptr;
        // The shape of the placing that its vertices in the batch were written from, and the
        // translation they were written at: a rebuild that gives it the same place in the same
        // batch keeps them there, or only moves them.
        std::uint64_t shape = 0;
        Vector3 along{0};
        Rect bounds;
        // None while the item draws nothing.
        std::optional<std::uint32_t> batch;
        // While it draws nothing after going in a patch: the batch where its indices still keep
        // its place, drawing nothing, with its vertices, so that it may come back there.
        std::optional<std::uint32_t> kept;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        // Indices after its own that its batch keeps for it, drawing nothing: left by a mesh of
        // fewer than it had, for one of more to take without moving the batch's later indices.
        std::uint32_t room = 0;
    };
    // How many vertices and indices a rebuild has written into a batch.
    struct Written {
        std::uint32_t vertices = 0;
        std::uint32_t indices = 0;
        // How far, in bytes, the room that the batch's next graphics write over has been asked for.
        std::size_t vertexBytesAsked = 0;
        std::size_t indexBytesAsked = 0;
    };
    // The item that made a batch, and the first that gave it its texture; -1 for none yet.
    struct Origin {
        int made = 0;
        int textured = -1;
    };
    // What a rebuild chooses an item's batch by, besides where the item lies.
    struct Look {
        const Material* material = nullptr;
        Stencil stencil;
        const Texture* texture = nullptr;
    };
    // The changed items' new meshes, and the batches that a rebuild would give them, in order.
    struct Proposal {
        const std::vector<int>& changed;
        const std::vector<PlacedMesh*>& meshes;
        std::vector<std::optional<std::size_t>> batches;

        bool Changes(int item) const { return std::ranges::binary_search(changed, item); }
    };
    // A batch's indices from an item on, while they are written anew.
    struct Tail {
        std::vector<std::uint32_t> indices;
        std::uint32_t firstIndex = 0;
        bool found = false;
        // The run of those indices that is still to be copied back, from where it starts in them.
        std::size_t runFrom = 0;
        std::size_t runCount = 0;
    };

    // False, having changed nothing, where a rebuild would batch otherwise.
    bool Patch(DrawList& list, const DrawList::Changes& changes);
    // The unused vertices that no graphic keeps a place in.
    std::size_t Wasted() const;
    // Fills the proposal's batches; false where a rebuild would batch any item otherwise than the
    // batches do now, apart from the changed items that come or go.
    bool Choose(const DrawList& list, Proposal& proposal);
    // The batch that a rebuild would choose for a drawn item of this look and box, the changed
    // items before it as proposed; none where it would make one that is not there.
    std::optional<std::size_t> ChoiceFor(int item, const Rect& box, const Look& look,
                                         const Proposal& proposal);
    // Puts a changed item's vertices into its batch, over its old ones where it `held` some.
    void Place(Slot& slot, Batch& batch, const PlacedMesh& mesh, bool held);
    // Writes a changed item's vertices and indices over its old ones in the batch that keeps it.
    void Splice(int item, const PlacedMesh& mesh);
    // Writes an item's indices at `at`, over the `had` there that are its own or kept for it: fewer
    // keep the rest for it, drawing nothing, and more move the batch's later indices. How many
    // indices the batch gained.
    static std::uint32_t PutIndices(Batch& batch, Slot& slot, const PlacedMesh& mesh,
                                    std::uint32_t at, std::uint32_t had);
    // Lets items go and come in the batches' indices as they stand; false, having changed nothing,
    // where too many come that kept no place of their size, each run of them moving the indices
    // after it.
    bool Settle(const Proposal& proposal);
    // Writes the batches that items come into or go from anew from the first change on.
    void Merge(const Proposal& proposal);
    // Finds again what made the only batch and gave it its texture, after items came or went.
    void Reorigin();
    // Takes an item's new box into the overlaps that patches look up.
    void Cover(int item, const Rect& box);

    void Add(int index, const DrawList::Item& item, const PlacedMesh& mesh);
    // The same for a graphic drawn as copies of a quad.
    void AddCopies(int index, const DrawList::Item& item, const PlacedMesh& mesh);
    // Writes a placed item's vertices and indices at its slot, over what the batch holds there;
    // those it wrote there `before`, in a place that it takes again, stay or are only moved.
    static void Write(Batch& batch, const Slot& slot, const PlacedMesh& mesh, const Slot* before);
    // Puts the graphics before `end`, all of the first batch, into the grid of overlaps.
    void CoverFirstBatch(int end);
    std::size_t BatchFor(int index, const DrawList::Item& item, const PlacedMesh& mesh);

    // Those from `count_` on only keep their memory for later. A patch may leave vertices that no
    // index draws, `unused_` of them, until the next rebuild.
    std::vector<Batch> batches_;
    std::size_t unused_ = 0;
    std::vector<Origin> origins_;
    std::size_t count_ = 0;
    // One for each item of the list, as it was when last rebuilt; during a rebuild, those from the
    // item being placed on are still those of the rebuild before, whose vertices and indices stay
    // in the batches until the items are written again.
    std::vector<Slot> slots_;
    std::vector<Written> written_;
    List<Surroundings> surroundings_;
    // The bounds of the graphics batched, by batch, the item of each in the order they came, and
    // each item's place in that order, or -1. A patch moves them with their items, and adds those
    // that come; an item that has gone keeps its last box. Empty while there is one batch.
    CoverGrid covers_;
    std::vector<int> coverItems_;
    std::vector<std::int32_t> coverOf_;
    // The cells' side, from the sizes of the graphics of the last rebuild; none before the first.
    float cellSide_ = 0;
    std::vector<float> extents_;
    // Room for the patches' lookups.
    std::vector<std::uint32_t> found_;
    std::vector<std::uint32_t> around_;
    std::vector<int> later_;
    std::vector<Tail> tails_;
    std::vector<int> chain_;
    // The quad of the copies being added.
    std::vector<Vertex> quad_;

    CanvasSpace space_;
    float alpha_ = 1;
    int glyphGeneration_ = 1;
};

}  // namespace r47
