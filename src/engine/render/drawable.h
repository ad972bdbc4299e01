// The base of every component that shows something: renderers, canvases, particles.
#pragma once

#include "engine/render/render_queue.h"
#include "engine/scene/component.h"

namespace r47 {

// While enabled, it is asked for its items by each camera that sees it. That happens only when a
// picture is wanted, so nothing but drawing may depend on it.
class Drawable : public Component {
public:
    // By default, whether its node's layer is in the camera's culling mask.
    virtual bool IsSeenBy(const Camera& camera) const;
    // Whether IsSeenBy is false wherever the camera does not see the node's layer, as the
    // default's is: a camera then passes it over without asking, or reading it at all. One that
    // some camera sees off its layer says no.
    virtual bool SeenOnItsLayerOnly() const { return true; }
    // Must not change the scene.
    virtual void Submit(RenderQueue& queue) = 0;

protected:
    // An override calls these too.
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    friend class DrawableList;

    int slot_ = -1;
};

// Has the drawables at and below its node sorted among themselves and drawn as one, so that nothing
// comes between them. Of nested groups the outermost counts.
class SortingGroup : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The enabled drawables of this run, in the order in which they were enabled.
class DrawableList {
public:
    void SubmitAll(RenderQueue& queue);

private:
    friend class Drawable;
    friend class SortingGroup;

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Relayer(Drawable& drawable);
    void Compact();
    void SubmitInGroup(Drawable& drawable, RenderQueue& queue);

    // Removal leaves a hole, so that it neither costs a search nor changes the order.
    List<Handle<Drawable>> slots_;
    // For each slot, the bit of its drawable's layer in a culling mask where only that layer lets
    // a camera see it; `Asked` where the drawable is asked by every camera, and none for a hole.
    static constexpr std::uint32_t Asked = ~std::uint32_t{0};
    List<std::uint32_t> layers_;
    // The slots that the camera being drawn may see, in order.
    List<int> seen_;
    int holes_ = 0;
    // By the identity of their nodes.
    Dict<const void*, Handle<SortingGroup>> groups_;
    Dict<const void*, int> groupNumbers_;
};

}  // namespace r47
