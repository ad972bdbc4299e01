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

void SortingGroup::OnEnable() { AppState<DrawableList>().groups_.Set(node().Identity(), this); }

void SortingGroup::OnDisable() { AppState<DrawableList>().groups_.Remove(node().Identity()); }

void DrawableList::SubmitAll(RenderQueue& queue) {
    const Camera& camera = queue.camera();
    groupNumbers_.Clear();
    // Each drawable and its node are reached through their lifetimes, and lie all over the heap:
    // the four are fetched in turn some slots ahead, each as the one before has come.
    const auto held = slots_.begin();
    const Handle<Drawable>* all = held.operator->();
    const int count = slots_.Count();
    const auto ahead = [&](int slot) { return slot < count ? all[slot].Get() : nullptr; };
    for (int i = 0; i < count; ++i) {
        if (i + LifetimesAhead < count) {
            Prefetch(all[i + LifetimesAhead].Identity());
        }
        if (const Drawable* soon = ahead(i + DrawablesAhead)) {
            Prefetch(soon, DrawableBytes);
        }
        if (const Drawable* soon = ahead(i + NodeLifetimesAhead)) {
            Prefetch(soon->node().Identity());
        }
        if (const Drawable* soon = ahead(i + NodesAhead)) {
            // What follows its names, which a frame does not read.
            if (const Node* node = soon->node().Get()) {
                const auto* hot = reinterpret_cast<const char*>(&node->tag + 1);
                Prefetch(hot, reinterpret_cast<const char*>(node + 1) - hot);
            }
        }
        Drawable* drawable = all[i].Get();
        if (!drawable) {
            continue;
        }
        Guard("drawing", [&] {
            if (drawable->IsSeenBy(camera)) {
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

void DrawableList::Add(Drawable& drawable) {
    if (holes_ > slots_.Count() / 2) {
        Compact();
    }
    drawable.slot_ = slots_.Count();
    slots_.Add(&drawable);
}

void DrawableList::Remove(Drawable& drawable) {
    const int slot = std::exchange(drawable.slot_, -1);
    if (slots_.HasIndex(slot)) {
        slots_[slot] = nullptr;
        ++holes_;
    }
}

void DrawableList::Compact() {
    slots_.RemoveAll([](const Handle<Drawable>& slot) { return !slot; });
    for (int i = 0; i < slots_.Count(); ++i) {
        slots_[i]->slot_ = i;
    }
    holes_ = 0;
}

}  // namespace r47
