#include "engine/render/render_queue.h"

#include <glm/matrix.hpp>

#include <bit>

#include "base/arena.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace r47 {
namespace {

// What a frame of many items reads out of the order in which it was written lies in huge pages, so
// that reading it costs few misses of the address cache.
template <class T>
using FrameVector = std::vector<T, LargeAllocator<T>>;

struct Entry {
    DrawItem item;
    int pass = 0;
    int group = 0;
    // Its place within the group.
    std::uint64_t ownKey = 0;
    std::optional<Rect> scissor;
    // Of a mesh, the values of its copy for the shader's instanced floats, read as it came.
    Vector4 values;
};

// What the sort moves, kept small since it moves each ticket several times.
struct Ticket {
    std::uint64_t key;
    // Its item's place in the order in which the items came.
    std::uint32_t item;
    // Loose triangles of the same look, other than 0, join without a look at their entries.
    std::uint32_t look = 0;
};

// What an item brings to a batch, beside the items in the order in which they came, so that a run
// is merged without reading their entries: the entry that holds what it is drawn with, and where
// its vertices and indices lie among the staged ones if they are there. A staged item without
// indices is quads.
struct Staging {
    static constexpr std::uint32_t NotStaged = ~std::uint32_t{0};
    std::uint32_t entry = 0;
    std::uint32_t staged = NotStaged;
    std::uint32_t firstIndex = 0;
    std::uint16_t vertexCount = 0;
    std::uint16_t indexCount = 0;
    // Of a numbered copy of a mesh, its place among the copies.
    std::uint32_t copy = NotStaged;
};

// What a numbered copy of a mesh brings for itself. The rest lies in the entry of its look's first
// copy, which all of them share, so that the many copies of a battle's figures are read packed, in
// the order in which they came, once they are sorted.
struct MeshCopy {
    Matrix4 transform;
    Vector4 values;
    std::span<const Matrix4> bones;
};

// What decides whether loose triangles without a block join.
struct Look {
    bool operator==(const Look&) const = default;

    const Material* material = nullptr;
    const Texture* texture = nullptr;
    int pass = 0;
    Stencil stencil;
    std::optional<Rect> scissor;
};

// What decides whether copies of a mesh join, when their blocks hold only values that each copy
// brings for itself.
struct MeshLook {
    bool operator==(const MeshLook&) const = default;

    const Material* material = nullptr;
    const Texture* texture = nullptr;
    const Mesh* mesh = nullptr;
    int pass = 0;
    Stencil stencil;
    std::optional<Rect> scissor;
    std::size_t bones = 0;
    // Only where the pass culls faces.
    bool mirrored = false;
};

// How many looks are remembered, the latest first, to be given again to items that look alike.
constexpr std::size_t RecentLooks = 8;
// Past this an item of loose triangles is drawn by a call of its own rather than copied.
constexpr std::size_t MostMergedVertices = 4096;
// Items of loose triangles up to RenderQueue::MostCopiedVertices, such as sprites, are many: they
// are put into the world's space as they come, while they are fresh, whether or not they will be
// merged, and drawn from there. Larger ones are few, and are read again only if they are merged.
// So are small ones with more indices than this.
constexpr std::size_t MostStagedIndices = RenderQueue::MostCopiedVertices * 6;
// A run of staged items is drawn from the staged vertices where they lie, by indices in the run's
// order, if the stretch of them that it spans holds at most this many times its own; else its
// vertices are copied one item after the other, so that no call sends much that it does not draw.
constexpr std::size_t MostSpannedShare = 2;
// How many tickets ahead of the one merged its item's staging is fetched, since the sorted tickets
// reach the items in no order.
constexpr std::size_t StagingAhead = 16;

constexpr std::uint64_t TransparentBit = std::uint64_t{1} << 63;

// From the top: transparency, 4 bits of layer, 16 of order, 12 of queue and 31 of `rank`.
std::uint64_t SortKey(const DrawOrder& sort, int queue, std::uint32_t rank) {
    const std::uint64_t layer = Clamp(sort.layer, -8, 7) + 8;
    const std::uint64_t order = Clamp(sort.order, -32768, 32767) + 32768;
    const std::uint64_t place = Clamp(queue, 0, RenderQueues::Last);
    return (queue > RenderQueues::LastOpaque ? TransparentBit : 0) | layer << 59 | order << 43 |
           place << 31 | rank;
}

// A rank of 31 bits that falls as the distance grows.
std::uint32_t FarFirst(float distance) {
    const auto bits = std::bit_cast<std::uint32_t>(distance + 0.0F);
    const std::uint32_t rising = bits >> 31 ? ~bits : bits | 1U << 31;
    return ~rising >> 1;
}

// Past this many tickets, they and their spare no longer fit the nearest caches together.
constexpr std::size_t CachedTickets = 8192;
// A part of at most this many is sorted by insertion.
constexpr std::size_t FewTickets = 16;

// A stable sort by the bytes of the keys that differ, least first, which moves the tickets between
// `tickets` and `spare` and gives the one that holds them sorted. The counts of every byte's
// digits come from one read of the tickets, since moving them does not change those, so that each
// byte that differs costs one pass.
std::span<Ticket> SortByBytes(std::span<Ticket> tickets, std::span<Ticket> spare) {
    if (tickets.size() <= FewTickets) {
        for (std::size_t i = 1; i < tickets.size(); ++i) {
            const Ticket moving = tickets[i];
            std::size_t at = i;
            for (; at > 0 && tickets[at - 1].key > moving.key; --at) {
                tickets[at] = tickets[at - 1];
            }
            tickets[at] = moving;
        }
        return tickets;
    }
    constexpr int Bytes = 8;
    std::array<std::array<std::uint32_t, 257>, Bytes> starts{};
    const std::uint64_t first = tickets.front().key;
    std::uint64_t differing = 0;
    for (const Ticket& ticket : tickets) {
        differing |= ticket.key ^ first;
        for (int byte = 0; byte < Bytes; ++byte) {
            ++starts[byte][(ticket.key >> (8 * byte) & 0xFF) + 1];
        }
    }
    std::span<Ticket> from = tickets;
    std::span<Ticket> to = spare;
    for (int byte = 0; byte < Bytes; ++byte) {
        const int shift = 8 * byte;
        if ((differing >> shift & 0xFF) == 0) {
            continue;
        }
        std::array<std::uint32_t, 257>& next = starts[byte];
        for (int digit = 0; digit < 256; ++digit) {
            next[digit + 1] += next[digit];
        }
        for (const Ticket& ticket : from) {
            to[next[ticket.key >> shift & 0xFF]++] = ticket;
        }
        std::swap(from, to);
    }
    return from;
}

// How many tickets fill a cache line.
constexpr std::size_t TicketsALine = 64 / sizeof(Ticket);

// The same for any number of tickets. Those that would not fit the nearest caches with their spare
// are first parted by the top byte of their keys' range, in one pass over them; each part is then
// sorted on its own while it lies in those caches, where each pass over all of them would have
// waited on memory. A part ends up sorted in either of the two, and those that are not where most
// of the tickets are are copied there, which gives the one that holds them all.
std::span<Ticket> SortInParts(std::span<Ticket> tickets, std::span<Ticket> spare) {
    if (tickets.size() <= CachedTickets) {
        return SortByBytes(tickets, spare);
    }
    const auto [low, high] = std::ranges::minmax(tickets, {}, &Ticket::key);
    if (low.key == high.key) {
        return tickets;
    }
    const std::uint64_t base = low.key;
    const int width = std::bit_width(high.key - base);
    const int shift = width > 8 ? width - 8 : 0;
    std::array<std::uint32_t, 257> bounds{};
    for (const Ticket& ticket : tickets) {
        ++bounds[((ticket.key - base) >> shift) + 1];
    }
    for (int digit = 0; digit < 256; ++digit) {
        bounds[digit + 1] += bounds[digit];
    }
    // The parts are written all at once, each in a stretch of its own that has left the caches
    // since the last frame: each stretch's next lines are asked for ahead of the writes.
    const auto lineAhead = [&](std::size_t at) {
        const auto place = reinterpret_cast<std::uintptr_t>(spare.data()) + at * sizeof(Ticket);
        __builtin_prefetch(reinterpret_cast<const void*>(place), 1);
    };
    for (int digit = 0; digit < 256; ++digit) {
        if (bounds[digit + 1] > bounds[digit]) {
            lineAhead(bounds[digit]);
            lineAhead(bounds[digit] + TicketsALine);
        }
    }
    std::array<std::uint32_t, 257> next = bounds;
    for (const Ticket& ticket : tickets) {
        const std::uint32_t at = next[(ticket.key - base) >> shift]++;
        spare[at] = ticket;
        lineAhead(at + 2 * TicketsALine);
    }
    // A part sorts in the spare, with its place among the tickets as its own spare.
    std::array<bool, 256> inSpare{};
    std::size_t heldInSpare = 0;
    for (int digit = 0; digit < 256; ++digit) {
        const std::size_t start = bounds[digit];
        const std::size_t count = bounds[digit + 1] - start;
        if (count == 0) {
            continue;
        }
        const std::span<Ticket> part = spare.subspan(start, count);
        inSpare[digit] = SortInParts(part, tickets.subspan(start, count)).data() == part.data();
        heldInSpare += inSpare[digit] ? count : 0;
    }
    const bool toSpare = heldInSpare * 2 > tickets.size();
    const std::span<Ticket> sorted = toSpare ? spare : tickets;
    const std::span<Ticket> other = toSpare ? tickets : spare;
    for (int digit = 0; digit < 256; ++digit) {
        if (inSpare[digit] != toSpare) {
            const std::size_t start = bounds[digit];
            const std::size_t count = bounds[digit + 1] - start;
            std::ranges::copy(other.subspan(start, count), sorted.begin() + start);
        }
    }
    return sorted;
}

// A stable sort whose cost grows only in step with the number of tickets.
void RadixSort(FrameVector<Ticket>& tickets, FrameVector<Ticket>& spare) {
    spare.resize(tickets.size());
    if (SortInParts(tickets, spare).data() != tickets.data()) {
        tickets.swap(spare);
    }
}

// Whether all that `a` sets is the same in `b`, but for values that may differ.
bool AgreesWith(const PropertyBlock* a, const PropertyBlock* b, const List<PropertyId>& free) {
    return !a || a->Values().All([&](const ShaderValue& value) {
        if (free.Contains(value.id)) {
            return true;
        }
        const ShaderValue* other = b ? b->Find(value.id) : nullptr;
        return other && *other == value;
    });
}

// Whether a block sets nothing but values that each copy of an instanced call brings for itself,
// so that it agrees with any other such block; those go to `own`, with a bit for each in `set`.
bool HoldsOnlyInstanced(const PropertyBlock* block, const List<PropertyId>& instanced, Vector4& own,
                        unsigned& set) {
    set = 0;
    return !block || block->Values().All([&](const ShaderValue& value) {
        const int slot = instanced.IndexOf(value.id);
        if (slot < 0 || slot >= Shader::MaxInstanced) {
            return false;
        }
        own[slot] = value.numbers.x;
        set |= 1U << slot;
        return true;
    });
}

// Copies of a skin each bring as many bones. A mirrored copy turns its faces round, which only a
// pass that culls faces minds.
bool CanInstance(const Entry& first, const Entry& next) {
    const DrawItem& a = first.item;
    const DrawItem& b = next.item;
    return a.bones.size() == b.bones.size() &&
           (IsMirrored(a.transform) == IsMirrored(b.transform) ||
            a.material->shader()->passes[first.pass].cull == CullMode::Off);
}

bool CanJoin(const Entry& first, const Entry& next) {
    const DrawItem& a = first.item;
    const DrawItem& b = next.item;
    if (a.material != b.material || a.texture != b.texture || a.mesh != b.mesh ||
        first.pass != next.pass || a.stencil != b.stencil || first.scissor != next.scissor ||
        (a.mesh && !CanInstance(first, next))) {
        return false;
    }
    if (!a.block && !b.block) {
        return true;
    }
    const List<PropertyId> none;
    const List<PropertyId>& free = a.mesh ? a.material->shader()->instanced : none;
    return AgreesWith(a.block, b.block, free) && AgreesWith(b.block, a.block, free);
}

// Loose triangles that join are copied together into the world's space, which for a large item,
// such as a canvas's batch, costs more than the draw call that it would spare.
bool WorthMerging(const DrawItem& item) {
    return !item.alone && item.copies.empty() && item.vertices.size() <= MostMergedVertices;
}

bool WorthMerging(const Entry& first, const Entry& next) {
    return WorthMerging(first.item) && WorthMerging(next.item);
}

}  // namespace

bool IsMirrored(const Matrix4& transform) { return glm::determinant(glm::mat3(transform)) < 0; }

void AppendQuadIndices(std::vector<std::uint32_t>& indices, std::size_t firstVertex,
                       std::size_t vertexCount) {
    const std::size_t start = indices.size();
    indices.resize(start + vertexCount / 4 * 6);
    std::uint32_t* out = indices.data() + start;
    for (std::size_t quad = 0; quad < vertexCount / 4; ++quad) {
        const auto first = static_cast<std::uint32_t>(firstVertex + quad * 4);
        for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) {
            *out++ = first + corner;
        }
    }
}

Vector4 DrawItem::InstancedValues() const {
    const Shader& shader = *material->shader();
    const PropertyBlock& globals = ShaderGlobals();
    Vector4 values;
    // As Material::Resolve does, without looking the property up until it is needed.
    for (int i = 0; i < shader.instanced.Count(); ++i) {
        const PropertyId id = shader.instanced[i];
        const ShaderValue* value = block ? block->Find(id) : nullptr;
        value = value ? value : material->Find(id);
        value = value ? value : globals.Find(id);
        values[i] = value ? value->numbers.x : shader.FindProperty(id)->fallback.numbers.x;
    }
    return values;
}

int DrawBatch::TriangleCount() const {
    const std::size_t corners = item->mesh        ? item->mesh->Indices().size()
                                : indices.empty() ? vertices.size() / 4 * 6
                                                  : indices.size();
    return static_cast<int>(corners / 3 * instances.size());
}

struct RenderQueue::State {
    float Distance(const Vector3& point) const { return glm::dot(point - eye, forward); }
    std::uint32_t LookRank(const DrawItem& item);
    std::uint32_t JoinMeshLook(const DrawItem& item, int pass, const std::optional<Rect>& scissor,
                               bool share, Vector4& values, std::uint32_t& entry);
    struct NumberedMeshLook;
    NumberedMeshLook* NumberMeshLook(const MeshLook& look);
    std::uint32_t JoinLook(const DrawItem& item, int pass, const std::optional<Rect>& scissor,
                           bool share, std::uint32_t& entry);
    const Entry& EntryOf(const Ticket& ticket) const { return entries[staging[ticket.item].entry]; }
    Staging Stage(const DrawItem& item);
    Rect ScissorOf(const DrawItem& item) const;
    void SortWithinGroups();
    void AddBatch(std::span<const Ticket> run);
    void AppendIndices(const Staging& item, std::size_t base);
    bool MergeInPlace(std::span<const Ticket> run, DrawBatch& batch);
    void Merge(std::span<const Ticket> run, DrawBatch& batch);

    Handle<Camera> camera;
    Vector3 eye;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    Matrix4 viewProjection;
    std::array<Vector4, 6> frustum;

    int group = 0;
    std::uint64_t groupKey = 0;
    bool hasGroups = false;

    // All of these keep their memory from frame to frame.
    std::vector<Entry> entries;
    FrameVector<Staging> staging;
    FrameVector<MeshCopy> copies;
    FrameVector<Ticket> tickets;
    FrameVector<Ticket> spareTickets;
    std::vector<DrawBatch> batches;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The vertices of the small items that may be merged, put into the world's space as they come.
    FrameVector<Vertex> staged;
    std::vector<std::uint32_t> stagedIndices;
    std::vector<Vertex> scratch;
    // The scratches kept for large items this frame, and after them those to be used again.
    std::vector<std::vector<Vertex>> kept;
    std::size_t keptCount = 0;
    std::vector<DrawInstance> instances;
    std::vector<std::span<const Matrix4>> bones;
    Dict<std::uintptr_t, std::uint32_t> looks;
    // Each with its number and the entry that serves all items of it outside a group.
    struct Recent {
        Look look;
        std::uint32_t number;
        std::uint32_t entry;
        bool shared;
    };
    std::vector<Recent> recentLooks;
    // The meshes' looks by a hash of each, in the order in which they were numbered, each with the
    // instanced values that its copies take where their blocks have none.
    struct NumberedMeshLook {
        MeshLook look;
        std::uint32_t number;
        Vector4 values;
        // The entry of its first copy outside any group, which later ones there share.
        std::uint32_t entry = Staging::NotStaged;
    };
    Dict<std::uint64_t, std::uint32_t> meshLooks;
    std::vector<NumberedMeshLook> meshLookList;
    // For each of the first passes, the place in that list of the look that it numbered last: the
    // copies of a crowd come one after the other, each with its shadow.
    std::array<std::uint32_t, 4> lastMeshLooks{};
    std::uint32_t lookCount = 0;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
};

// The same for items that look alike, which brings them together where order does not matter.
std::uint32_t RenderQueue::State::LookRank(const DrawItem& item) {
    const auto number = [](const void* pointer) {
        return reinterpret_cast<std::uintptr_t>(pointer);
    };
    const std::uintptr_t look =
        (number(item.material) * 1000003 + number(item.mesh)) * 1000003 + number(item.texture);
    looks.TryAdd(look, looks.Count());
    return looks[look];
}

// Copies of a mesh whose blocks hold only instanced values, or that have none, share a number for
// each look, so that a run of them joins without a look at their entries; any other mesh gets 0,
// and is joined by comparing it with its neighbours. A numbered copy's instanced values go to
// `values`. Those that may `share` an entry get that of the look's first such copy in `entry`,
// which keeps the entry that the item is to add if there is none yet.
std::uint32_t RenderQueue::State::JoinMeshLook(const DrawItem& item, int pass,
                                               const std::optional<Rect>& scissor, bool share,
                                               Vector4& values, std::uint32_t& entry) {
    const Shader& shader = *item.material->shader();
    Vector4 own;
    unsigned set = 0;
    if (!HoldsOnlyInstanced(item.block, shader.instanced, own, set)) {
        return 0;
    }
    const MeshLook look{
        .material = item.material,
        .texture = item.texture,
        .mesh = item.mesh,
        .pass = pass,
        .stencil = item.stencil,
        .scissor = scissor,
        .bones = item.bones.size(),
        .mirrored = shader.passes[pass].cull != CullMode::Off && IsMirrored(item.transform)};
    std::uint32_t* last =
        static_cast<std::size_t>(pass) < lastMeshLooks.size() ? &lastMeshLooks[pass] : nullptr;
    NumberedMeshLook* numbered = nullptr;
    if (last && *last < meshLookList.size() && meshLookList[*last].look == look) {
        numbered = &meshLookList[*last];
    } else {
        numbered = NumberMeshLook(look);
        if (!numbered) {
            return 0;
        }
        if (last) {
            *last = static_cast<std::uint32_t>(numbered - meshLookList.data());
        }
    }
    if (share && numbered->entry != Staging::NotStaged) {
        entry = numbered->entry;
    } else if (share) {
        numbered->entry = entry;
    }
    values = numbered->values;
    for (int i = 0; i < Shader::MaxInstanced; ++i) {
        if (set >> i & 1) {
            values[i] = own[i];
        }
    }
    return numbered->number;
}

// The numbered look that is equal to `look`, numbered now if it is new; null where another look of
// the same hash has the number, which leaves it to be joined by comparison.
RenderQueue::State::NumberedMeshLook* RenderQueue::State::NumberMeshLook(const MeshLook& look) {
    const auto number = [](const void* pointer) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
    };
    const int pass = look.pass;
    std::uint64_t hash = number(look.material);
    for (const std::uint64_t part :
         {number(look.texture), number(look.mesh), static_cast<std::uint64_t>(pass),
          static_cast<std::uint64_t>(look.stencil.op) << 16 | look.stencil.depth << 8 |
              static_cast<std::uint64_t>(look.stencil.visible),
          static_cast<std::uint64_t>(look.bones) << 1 | static_cast<std::uint64_t>(look.mirrored),
          static_cast<std::uint64_t>(look.scissor.has_value())}) {
        hash = (hash ^ part) * 0x100000001B3ULL;
    }
    if (look.scissor) {
        for (const float edge :
             {look.scissor->x, look.scissor->y, look.scissor->width, look.scissor->height}) {
            hash = (hash ^ std::bit_cast<std::uint32_t>(edge)) * 0x100000001B3ULL;
        }
    }
    if (const std::uint32_t* known = meshLooks.Find(hash)) {
        NumberedMeshLook& numbered = meshLookList[*known];
        // Another look of the same hash is joined by comparison.
        return numbered.look == look ? &numbered : nullptr;
    }
    // What the material, the globals and the shader give, as the values of any copy without
    // values of its own.
    meshLooks.Add(hash, static_cast<std::uint32_t>(meshLookList.size()));
    return &meshLookList.emplace_back(look, ++lookCount,
                                      DrawItem{.material = look.material}.InstancedValues());
}

// Looks that are found again among the recent ones share a number; an item whose look has left
// them gets a new one, and is then joined by comparing it with its neighbours. Staged items of a
// look outside any group need nothing of their own entries, and those that may `share` one get
// the entry of the first of them in `entry`, which keeps the entry that the item is to add if
// there is none yet.
std::uint32_t RenderQueue::State::JoinLook(const DrawItem& item, int pass,
                                           const std::optional<Rect>& scissor, bool share,
                                           std::uint32_t& entry) {
    if (item.mesh || item.block || item.alone || !item.copies.empty() ||
        item.vertices.size() > MostMergedVertices) {
        return 0;
    }
    const Look look{item.material, item.texture, pass, item.stencil, scissor};
    for (auto recent = recentLooks.rbegin(); recent != recentLooks.rend(); ++recent) {
        if (recent->look == look) {
            if (share && recent->shared) {
                entry = recent->entry;
            } else if (share) {
                recent->entry = entry;
                recent->shared = true;
            }
            return recent->number;
        }
    }
    if (recentLooks.size() == RecentLooks) {
        recentLooks.erase(recentLooks.begin());
    }
    recentLooks.push_back({look, ++lookCount, entry, share});
    return lookCount;
}

// Puts a small item's vertices into the world's space, and its indices beside them, turning its
// triangles round where its transform mirrors them, as the graphics card would.
Staging RenderQueue::State::Stage(const DrawItem& item) {
    if (item.mesh || !item.copies.empty() || item.vertices.size() > MostCopiedVertices ||
        item.indices.size() > MostStagedIndices) {
        return {};
    }
    const Staging placed{.staged = static_cast<std::uint32_t>(staged.size()),
                         .firstIndex = static_cast<std::uint32_t>(stagedIndices.size()),
                         .vertexCount = static_cast<std::uint16_t>(item.vertices.size()),
                         .indexCount = static_cast<std::uint16_t>(item.indices.size())};
    for (Vertex vertex : item.vertices) {
        vertex.position = item.transform * Vector4(vertex.position, 1);
        staged.push_back(vertex);
    }
    if (!item.indices.empty()) {
        stagedIndices.insert(stagedIndices.end(), item.indices.begin(), item.indices.end());
    }
    const std::span<const ShaderPass> passes = item.material->shader()->passes.Span();
    if (std::ranges::any_of(passes,
                            [](const ShaderPass& pass) { return pass.cull != CullMode::Off; }) &&
        IsMirrored(item.transform)) {
        if (item.indices.empty()) {
            for (std::size_t quad = placed.staged; quad + 4 <= staged.size(); quad += 4) {
                std::swap(staged[quad + 1], staged[quad + 3]);
            }
        }
        for (std::size_t index = placed.firstIndex; index + 3 <= stagedIndices.size(); index += 3) {
            std::swap(stagedIndices[index + 1], stagedIndices[index + 2]);
        }
    }
    return placed;
}

Rect RenderQueue::State::ScissorOf(const DrawItem& item) const {
    const Vector2 low = item.clip->Min();
    const Vector2 high = item.clip->Max();
    Vector2 min(1);
    Vector2 max(0);
    for (const Vector2& corner : {low, high, Vector2(low.x, high.y), Vector2(high.x, low.y)}) {
        const Vector4 seen = viewProjection * (item.transform * Vector4(corner, 0, 1));
        const Vector2 point = Vector2(seen) / seen.w * 0.5F + 0.5F;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(glm::max(min, Vector2(0)), glm::min(max, Vector2(1)));
}

void RenderQueue::State::SortWithinGroups() {
    const auto place = [this](const Ticket& ticket) {
        // Those outside any group keep the order in which they came; an entry that several share
        // is outside.
        const Entry& entry = EntryOf(ticket);
        return entry.group == 0 ? std::tuple(0, std::uint64_t{0}, ticket.item)
                                : std::tuple(entry.group, entry.ownKey, ticket.item);
    };
    for (auto start = tickets.begin(); start != tickets.end();) {
        const auto end = std::find_if(start, tickets.end(),
                                      [&](const Ticket& other) { return other.key != start->key; });
        std::ranges::sort(start, end, {}, place);
        start = end;
    }
}

void RenderQueue::State::AddBatch(std::span<const Ticket> run) {
    const Staging& lead = staging[run.front().item];
    const Entry& first = entries[lead.entry];
    DrawBatch batch{.item = &first.item,
                    .pass = first.pass,
                    .transparent = (run.front().key & TransparentBit) != 0,
                    .scissor = first.scissor,
                    .vertices = first.item.vertices,
                    .indices = first.item.indices};
    if (!first.item.copies.empty()) {
        // Its copies are drawn from where they lie, never joined with another's.
        batch.instances = first.item.copies;
        batches.push_back(batch);
        return;
    }
    const std::size_t firstInstance = instances.size();
    const std::size_t firstBones = bones.size();
    if (first.item.mesh || (run.size() == 1 && lead.staged == Staging::NotStaged)) {
        for (const Ticket& ticket : run) {
            const Staging& one = staging[ticket.item];
            if (one.copy != Staging::NotStaged) {
                const MeshCopy& copy = copies[one.copy];
                instances.push_back({copy.transform, copy.values});
                if (!copy.bones.empty()) {
                    bones.push_back(copy.bones);
                }
                continue;
            }
            const Entry& entry = entries[one.entry];
            const DrawItem& item = entry.item;
            instances.push_back(
                {item.transform, item.mesh ? entry.values : item.InstancedValues()});
            if (!item.bones.empty()) {
                bones.push_back(item.bones);
            }
        }
    } else if (run.size() == 1) {
        // Staged alone, it is drawn from the world's space like a merged one.
        batch.vertices = std::span(staged).subspan(lead.staged, lead.vertexCount);
        batch.indices = std::span(stagedIndices).subspan(lead.firstIndex, lead.indexCount);
        instances.push_back({Matrix4(1), first.item.InstancedValues()});
    } else {
        Merge(run, batch);
        instances.push_back({Matrix4(1), first.item.InstancedValues()});
    }
    batch.instances = std::span(instances).subspan(firstInstance);
    batch.bones = std::span(bones).subspan(firstBones);
    batches.push_back(batch);
}

// A staged item's indices, counted from `base`.
void RenderQueue::State::AppendIndices(const Staging& item, std::size_t base) {
    if (item.indexCount == 0) {
        AppendQuadIndices(indices, base, item.vertexCount);
        return;
    }
    const auto own = std::span(stagedIndices).subspan(item.firstIndex, item.indexCount);
    for (const std::uint32_t index : own) {
        indices.push_back(base + index);
    }
}

// Draws a run whose items were all staged from the stretch of staged vertices that holds them, with
// indices that give their triangles in the run's order: nothing is copied, and the vertices are
// read only by the graphics card.
bool RenderQueue::State::MergeInPlace(std::span<const Ticket> run, DrawBatch& batch) {
    const std::size_t firstIndex = indices.size();
    std::uint32_t low = Staging::NotStaged;
    std::uint32_t high = 0;
    std::size_t vertexTotal = 0;
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (k + StagingAhead < run.size()) {
            __builtin_prefetch(&staging[run[k + StagingAhead].item]);
        }
        const Staging& one = staging[run[k].item];
        if (one.staged == Staging::NotStaged) {
            indices.resize(firstIndex);
            return false;
        }
        low = std::min(low, one.staged);
        high = std::max(high, one.staged + one.vertexCount);
        vertexTotal += one.vertexCount;
        AppendIndices(one, one.staged);
    }
    if (high - low > vertexTotal * MostSpannedShare) {
        indices.resize(firstIndex);
        return false;
    }
    const auto own = std::span(indices).subspan(firstIndex);
    if (low != 0) {
        for (std::uint32_t& index : own) {
            index -= low;
        }
    }
    batch.vertices = std::span(staged).subspan(low, high - low);
    batch.indices = own;
    return true;
}

// Copies the run's loose triangles into the world's space, one after the other.
void RenderQueue::State::Merge(std::span<const Ticket> run, DrawBatch& batch) {
    if (MergeInPlace(run, batch)) {
        return;
    }
    const std::size_t firstVertex = vertices.size();
    const std::size_t firstIndex = indices.size();
    for (const Ticket& ticket : run) {
        const Staging& one = staging[ticket.item];
        const std::size_t base = vertices.size() - firstVertex;
        if (one.staged != Staging::NotStaged) {
            AppendIndices(one, base);
            vertices.insert(vertices.end(), staged.begin() + one.staged,
                            staged.begin() + one.staged + one.vertexCount);
            continue;
        }
        const DrawItem& item = entries[one.entry].item;
        if (item.indices.empty()) {
            AppendQuadIndices(indices, base, item.vertices.size());
        }
        for (const std::uint32_t index : item.indices) {
            indices.push_back(base + index);
        }
        for (Vertex vertex : item.vertices) {
            vertex.position = item.transform * Vector4(vertex.position, 1);
            vertices.push_back(vertex);
        }
    }
    batch.vertices = std::span(vertices).subspan(firstVertex);
    batch.indices = std::span(indices).subspan(firstIndex);
}

RenderQueue::RenderQueue() : state_(std::make_unique<State>()) {}

RenderQueue::~RenderQueue() = default;

Camera& RenderQueue::camera() const { return *state_->camera; }

Vector3 RenderQueue::ViewRight() const { return state_->right; }

Vector3 RenderQueue::ViewUp() const { return state_->up; }

Vector3 RenderQueue::ViewForward() const { return state_->forward; }

int RenderQueue::ItemCount() const { return static_cast<int>(state_->tickets.size()); }

std::vector<Vertex>& RenderQueue::Scratch() {
    state_->scratch.clear();
    return state_->scratch;
}

std::span<const Vertex> RenderQueue::KeepScratch() {
    State& state = *state_;
    if (state.keptCount == state.kept.size()) {
        state.kept.emplace_back();
    }
    // The vectors trade their memory: what the spans point at does not move.
    std::vector<Vertex>& kept = state.kept[state.keptCount++];
    std::swap(kept, state.scratch);
    state.scratch.clear();
    return kept;
}

bool RenderQueue::Sees(const MeshBounds& bounds, const Matrix4& transform) const {
    const Vector4 center = transform * Vector4(bounds.Center(), 1);
    const Vector3 half = glm::abs(bounds.Size()) * 0.5F;
    const Vector4 reach = glm::abs(transform[0]) * half.x + glm::abs(transform[1]) * half.y +
                          glm::abs(transform[2]) * half.z;
    return std::ranges::all_of(state_->frustum, [&](const Vector4& plane) {
        return glm::dot(plane, center) + glm::dot(glm::abs(plane), reach) >= 0;
    });
}

void RenderQueue::Add(const DrawItem& item) {
    State& state = *state_;
    const bool empty = item.mesh ? item.mesh->Indices().empty() : item.vertices.size() < 3;
    if (!item.material || empty || (item.clip && item.clip->IsEmpty())) {
        return;
    }
    const auto scissor = item.clip ? std::optional(state.ScissorOf(item)) : std::nullopt;
    Staging staging = state.Stage(item);
    const bool staged = staging.staged != Staging::NotStaged;
    const List<ShaderPass>& passes = item.material->shader()->passes;
    for (int index = 0; index < passes.Count(); ++index) {
        const ShaderPass& pass = passes[index];
        if (!item.material->DrawsPass(pass)) {
            continue;
        }
        const int queue = index == 0 ? item.material->renderQueue.value_or(pass.queue) : pass.queue;
        const bool anyOrder = queue <= RenderQueues::LastOpaque || pass.once;
        const std::uint32_t rank =
            anyOrder ? state.LookRank(item) : FarFirst(state.Distance(item.sort.position));
        const std::uint64_t key = SortKey(item.sort, queue, rank);
        const std::size_t indexCount =
            item.indices.empty() ? item.vertices.size() / 4 * 6 : item.indices.size();
        const auto own = static_cast<std::uint32_t>(state.entries.size());
        const bool share = staged && state.group == 0;
        staging.entry = own;
        Vector4 values;
        const std::uint32_t look =
            item.mesh
                ? state.JoinMeshLook(item, index, scissor, state.group == 0, values, staging.entry)
                : state.JoinLook(item, index, scissor, share, staging.entry);
        staging.copy = Staging::NotStaged;
        if (item.mesh && look != 0 && state.group == 0) {
            staging.copy = static_cast<std::uint32_t>(state.copies.size());
            state.copies.push_back({item.transform, values, item.bones});
        }
        state.tickets.push_back({state.group ? state.groupKey : key,
                                 static_cast<std::uint32_t>(state.staging.size()), look});
        if (staging.entry == own) {
            Entry& entry = state.entries.emplace_back(item, index, state.group, key, scissor);
            if (item.mesh) {
                // While the renderer's block is at hand, rather than once the items are sorted.
                entry.values = look != 0 ? values : item.InstancedValues();
            }
            if (staged) {
                // What it pointed at may be gone once this returns.
                entry.item.vertices = {};
                entry.item.indices = {};
            }
        }
        state.staging.push_back(staging);
        state.vertexCount += item.vertices.size();
        state.indexCount += indexCount;
    }
}

void RenderQueue::Begin(Camera& camera) {
    State& state = *state_;
    const Node& node = *camera.node();
    state.camera = &camera;
    state.eye = node.Position();
    state.right = node.Right();
    state.up = node.Up();
    state.forward = node.Forward();
    state.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Matrix4 rows = glm::transpose(state.viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        state.frustum[2 * axis] = rows[3] + rows[axis];
        state.frustum[2 * axis + 1] = rows[3] - rows[axis];
    }
    state.group = 0;
    state.hasGroups = false;
    state.entries.clear();
    state.staging.clear();
    state.copies.clear();
    state.tickets.clear();
    state.staged.clear();
    state.keptCount = 0;
    state.stagedIndices.clear();
    state.looks.Clear();
    state.recentLooks.clear();
    state.meshLooks.Clear();
    state.meshLookList.clear();
    state.lastMeshLooks.fill(Staging::NotStaged);
    state.vertexCount = 0;
    state.indexCount = 0;
}

void RenderQueue::EnterGroup(int group, const DrawOrder& place) {
    state_->group = group;
    state_->groupKey =
        SortKey(place, RenderQueues::Transparent, FarFirst(state_->Distance(place.position)));
    state_->hasGroups = true;
}

void RenderQueue::LeaveGroup() { state_->group = 0; }

std::span<const DrawBatch> RenderQueue::Finish() {
    State& state = *state_;
    RadixSort(state.tickets, state.spareTickets);
    if (state.hasGroups) {
        state.SortWithinGroups();
    }

    // Batches point into these, so they must not move while they fill. Each ticket gives at most
    // one instance, and one list of bones; there are fewer entries, which items of one look share.
    const auto restart = [](auto& storage, std::size_t capacity) {
        storage.clear();
        storage.reserve(std::bit_ceil(capacity));
    };
    restart(state.vertices, state.vertexCount);
    restart(state.indices, state.indexCount);
    restart(state.instances, state.tickets.size());
    restart(state.bones, state.tickets.size());
    state.batches.clear();

    for (std::span<const Ticket> rest = state.tickets; !rest.empty();) {
        const Ticket& first = rest.front();
        std::size_t length = 1;
        // Items of one look are never too large to merge, since a large one has none.
        const auto joins = [&](const Ticket& next) {
            if (first.look != 0 && next.look == first.look) {
                return true;
            }
            const Entry& a = state.EntryOf(first);
            const Entry& b = state.EntryOf(next);
            return CanJoin(a, b) && WorthMerging(a, b);
        };
        while (length < rest.size() && ((rest[length].key ^ first.key) & TransparentBit) == 0 &&
               joins(rest[length])) {
            ++length;
        }
        state.AddBatch(rest.first(length));
        rest = rest.subspan(length);
    }
    return state.batches;
}

}  // namespace r47
