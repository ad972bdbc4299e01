#include "engine/render/drawable.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefetch.h"

namespace r47 {
namespace {

// How many slots ahead a drawable's lifetime, the drawable, its node's lifetime and its node are
// fetched, and how much of a drawable.
constexpr int LifetimesAhead = 48;
constexpr int DrawablesAhead = 36;
constexpr int NodeLifetimesAhead = 24;
constexpr int NodesAhead = 12;
constexpr std::size_t DrawableBytes = 256;

}  // namespace

R47_COMPONENT(Drawable, Component);
R47_COMPONENT(SortingGroup, Component, Fields(sortingLayer, sortingOrder));

bool Drawable::IsSeenBy(const Camera& camera) const { return camera.SeesLayer(node()->Layer()); }

void Drawable::OnEnable() { AppState<DrawableList>().Add(*this); }

void Drawable::OnDisable() { AppState<DrawableList>().Remove(*this); }

void Drawable::OnLayerChanged() { AppState<DrawableList>().Relayer(*this); }

void SortingGroup::OnEnable() { AppState<DrawableList>().groups_.Set(node().Identity(), this); }

void SortingGroup::OnDisable() { AppState<DrawableList>().groups_.Remove(node().Identity()); }

void DrawableList::SubmitAll(RenderQueue& queue) {
    const Camera& camera = queue.camera();
    groupNumbers_.Clear();
    // A drawable that the camera's layers leave out is passed over by its slot's layer alone:
    // neither it nor its node is read, as a map's soldiers on a layer of their own are not.
    const auto mask = static_cast<std::uint32_t>(camera.cullingMask);
    const Handle<Node> root = camera.cullingRoot;
    seen_.Clear();
    const std::span<const std::uint32_t> layers = layers_.Span();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        if ((layers[i] & mask) != 0 || layers[i] == Asked) {
            seen_.Add(i);
        }
    }
    // Each drawable and its node are reached through their lifetimes, and lie all over the heap:
    // the four are fetched in turn some slots ahead, each as the one before has come.
    const auto held = slots_.begin();
    const Handle<Drawable>* all = held.operator->();
    const std::span<const int> slots = seen_.Span();
    const int count = static_cast<int>(slots.size());
    const auto ahead = [&](int turn) { return turn < count ? all[slots[turn]].Get() : nullptr; };
    for (int i = 0; i < count; ++i) {
        if (i + LifetimesAhead < count) {
            Prefetch(all[slots[i + LifetimesAhead]].Identity());
        }
        if (const Drawable* soon = ahead(i + DrawablesAhead)) {
            Prefetch(soon, DrawableBytes);
        }
        if (const Drawable* soon = ahead(i + NodeLifetimesAhead)) {
            Prefetch(soon->node().Identity());
        }
        if (const Drawable* soon = ahead(i + NodesAhead)) {
            // All but its names, which a frame does not read.
            if (const Node* node = soon->node().Get()) {
                Prefetch(node->WalkedBytes(), Node::WalkedSize());
            }
        }
        Drawable* drawable = all[slots[i]].Get();
        if (!drawable) {
            continue;
        }
        Guard("drawing", [&] {
            if (drawable->IsSeenBy(camera) && (!root || drawable->node()->IsChildOf(root))) {
                SubmitInGroup(*drawable, queue);
            }
        });
        queue.LeaveGroup();
    }
}

void DrawableList::SubmitInGroup(Drawable& drawable, RenderQueue& queue) {
    Handle<SortingGroup> group;
    if (!groups_.IsEmpty()) {
        for (Handle<Node> node = drawable.node(); node; node = node->Parent()) {
            group = groups_.GetOr(node.Identity(), group);
        }
    }
    if (group) {
        groupNumbers_.TryAdd(group.Identity(), groupNumbers_.Count() + 1);
        queue.EnterGroup(groupNumbers_[group.Identity()],
                         {group->sortingLayer, group->sortingOrder, group->node()->Position()});
    }
    drawable.Submit(queue);
}

namespace {

std::uint32_t LayerOf(const Drawable& drawable, std::uint32_t asked) {
    return drawable.SeenOnItsLayerOnly() ? std::uint32_t{1} << (drawable.node()->Layer() & 31)
                                         : asked;
}

}  // namespace

void DrawableList::Add(Drawable& drawable) {
    if (holes_ > slots_.Count() / 2) {
        Compact();
    }
    drawable.slot_ = slots_.Count();
    slots_.Add(&drawable);
    layers_.Add(LayerOf(drawable, Asked));
}

void DrawableList::Remove(Drawable& drawable) {
    const int slot = std::exchange(drawable.slot_, -1);
    if (slots_.HasIndex(slot)) {
        slots_[slot] = nullptr;
        layers_[slot] = 0;
        ++holes_;
    }
}

void DrawableList::Relayer(Drawable& drawable) {
    if (layers_.HasIndex(drawable.slot_)) {
        layers_[drawable.slot_] = LayerOf(drawable, Asked);
    }
}

void DrawableList::Compact() {
    slots_.RemoveAll([](const Handle<Drawable>& slot) { return !slot; });
    layers_.Clear();
    for (int i = 0; i < slots_.Count(); ++i) {
        slots_[i]->slot_ = i;
        layers_.Add(LayerOf(*slots_[i], Asked));
    }
    holes_ = 0;
}

}  // namespace r47
