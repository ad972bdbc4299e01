// A node is one object of a scene: a place in the tree, a transform, a rectangle and components.
#pragma once

#include <array>
#include <limits>

#include "base/base.h"
#include "base/kind.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace r47 {

class Scene;

namespace Layers {

constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Count = 32;

}  // namespace Layers

// Whether a search also looks at nodes that are not active.
enum class Search { Active, All };

// A node belongs to its parent, or to a scene if it is a root. Everyone else keeps a Handle.
class Node final : public Object {
public:
    // Under `parent`, whose layer it takes, or else as a root of the active scene.
    static Handle<Node> Create(std::string name, const Handle<Node>& parent = nullptr);

    // In no scene, so nothing in it wakes until SetParent puts it somewhere.
    static Ref<Node> CreateDetached(std::string name);

    ~Node() override;

    // From the arena of the scene's objects, beside what is made with it.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* at, std::size_t bytes);

    // `name` and `tag` stand after what a frame's walks read, at the end.

    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Activity. The hooks of all components concerned have run when SetActive returns.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // How often it has stopped being active in the hierarchy.
    int Deactivations() const { return deactivations_; }

    // The tree.
    Handle<Node> Parent() const { return parent_; }
    Handle<Node> Root();
    // Null makes it a root of the active scene. It keeps its anchored position, local rotation and
    // scale, or with `keepWorld` its place in the world.
    void SetParent(const Handle<Node>& parent, bool keepWorld = false);
    // Also true for the node itself.
    bool IsChildOf(const Handle<Node>& ancestor) const;

    const List<Ref<Node>>& Children() const { return children_; }
    int ChildCount() const { return children_.Count(); }
    Handle<Node> Child(int index) const { return children_[index]; }

    int SiblingIndex() const;
    // An index outside the list counts as the nearest end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    // By a path of names such as "panel/title"; null when there is none.
    Handle<Node> Find(std::string_view path);
    // The first node of that name at any depth below, depth first.
    Handle<Node> FindDescendant(std::string_view wanted, Search search = Search::All);
    // The node and all below it, parents first. The node itself counts even when it is not active.
    List<Handle<Node>> Subtree(Search search = Search::All);
    std::string Path() const;

    // The transform, relative to the parent's pivot.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return rotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(rotation_); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(FromEuler(angles)); }
    Vector3 LocalScale() const { return scale_; }
    void SetLocalScale(Vector3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vector3(scale)); }

    // The transform in the world.
    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 angles) { SetRotation(FromEuler(angles)); }
    // The product of the scales up to the root, which is exact unless a turn lies between them.
    Vector3 LossyScale() const;
    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    Vector3 Forward() const { return Rotation() * Axis::Forward; }
    void LookAt(Vector3 target, Vector3 up = Axis::Up);

    const Matrix4& LocalToWorld() const { return worldStale_ ? RefreshWorld() : world_; }
    // An axis of scale 0 maps to 0.
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return MultiplyPoint(LocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Scaled to no area, by itself or an ancestor: neither drawn nor hit.
    bool IsCollapsed() const;

    // The rectangle. Anchors are fractions of the parent's rectangle, the pivot one of its own; its
    // size is the span between the anchors plus the size delta. All start centred and empty.
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 delta);

    Vector2 Size() const { return size_; }
    // Sets the size delta so that the size comes out as given, whatever the anchors.
    void SetSize(Vector2 size);
    void SetWidth(float width) { SetSize({width, size_.y}); }
    void SetHeight(float height) { SetSize({size_.x, height}); }

    // The lower left and upper right corners, measured from their anchors.
    Vector2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta_; }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    // Stretches it over the parent's rectangle.
    void Fill(Insets margin = {});

    // With the pivot at the origin.
    Rect LocalRect() const { return Rect::FromCorners(-size_ * pivot_, size_ - size_ * pivot_); }
    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

    // Components. One that is added to an active node wakes at once.
    const List<Ref<Component>>& Components() const { return components_; }
    Handle<Component> AddComponent(Ref<Component> component);
    // By registered class name, as is the search; adding throws for an unknown one.
    Handle<Component> AddComponent(std::string_view className);
    Handle<Component> GetComponent(std::string_view className) const;

    template <class T>
    Handle<T> AddComponent() {
        return AddComponent(New<T>()).template As<T>();
    }

    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    // T may be a class or an interface. Those "in children" and "in parent" start at this node.
    template <class T>
    Handle<T> GetComponent() const {
        return Handle<T>::FromObject(FirstOwn(&Matches<T>));
    }

    template <class T>
    Handle<T> GetComponentInChildren(Search search = Search::Active) const {
        return Handle<T>::FromObject(FirstBelow(&Matches<T>, search));
    }

    template <class T>
    Handle<T> GetComponentInParent() const {
        return Handle<T>::FromObject(FirstAbove(&Matches<T>));
    }

    template <class T>
    List<Handle<T>> GetComponents() const {
        return Collect(&Matches<T>, std::nullopt).Select(&Handle<T>::FromObject);
    }

    template <class T>
    List<Handle<T>> GetComponentsInChildren(Search search = Search::Active) const {
        return Collect(&Matches<T>, search).Select(&Handle<T>::FromObject);
    }

private:
    friend class LifeCycle;
    friend class Scene;
    friend class Cloner;

    using Matcher = bool (*)(Component&);

    template <class T>
    static bool Matches(Component& component) {
        return IsKind<T>(component);
    }

    Component* FirstOwn(Matcher matches) const;
    Component* FirstBelow(Matcher matches, Search search) const;
    Component* FirstAbove(Matcher matches) const;
    // Without a search, only this node's own.
    List<Component*> Collect(Matcher matches, std::optional<Search> search) const;

    void MoveTo(Node* parent, Scene* scene, bool keepWorld);
    void Unlink();
    List<Ref<Node>>* Siblings() const;
    void Notify(void (Component::*notice)());
    void NotifySubtree(void (Component::*notice)());

    Vector2 ParentSize() const;
    Vector2 AnchorPoint() const;
    void RefreshRect(bool pivotChanged = false);
    void InvalidateWorld();
    const Matrix4& RefreshWorld() const;

    // What a frame's walks of the tree, its moves and its drawing read comes first, together:
    // the tree, the flags and the layer, then the world matrix, the transform, and last the names.
    // The parent, as the scene further on, is cleared before what it points at goes.
    Node* parent_ = nullptr;
    List<Ref<Node>> children_;
    List<Ref<Component>> components_;
    mutable bool worldStale_ = true;
    // Whether none of its running components wants to hear that its world matrix went stale, as
    // the last notice found: a move then reads none of them. A component that starts running
    // clears it.
    bool movesUnheard_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;
    int layer_ = Layers::Default;
    mutable Matrix4 world_;

    Vector3 anchored_;
    Quaternion rotation_;
    Vector3 scale_{1};
    Vector2 anchorMin_{0.5F};
    Vector2 anchorMax_{0.5F};
    Vector2 pivot_{0.5F};
    Vector2 sizeDelta_;
    Vector2 size_;

    // Only a root has one.
    Scene* scene_ = nullptr;
    int deactivations_ = 0;

public:
    std::string name;
    std::string tag;

    // Where what a frame's walks read of it lies, all but its scene and names: for fetching it
    // ahead of a walk over many nodes.
    const void* WalkedBytes() const { return &parent_; }
    static constexpr std::size_t WalkedSize() {
        return offsetof(Node, scene_) - offsetof(Node, parent_);
    }
};

// A copy of a node and all below it, named "...(Clone)". Registered fields are copied; those that
// point into the subtree point into the copy. Without a parent it is a root of the active scene.
Handle<Node> Instantiate(const Handle<Node>& original, const Handle<Node>& parent = nullptr);

// Copies the component's node and gives its counterpart there.
template <class T>
    requires std::is_base_of_v<Component, T>
Handle<T> Instantiate(const Handle<T>& original, const Handle<Node>& parent = nullptr) {
    const int index = original->node()->Components().IndexOf(original.Lock());
    return Instantiate(original->node(), parent)->Components()[index].template As<T>();
}

// The copy before it is put anywhere, so that it can be adjusted before it wakes.
Ref<Node> CloneDetached(const Handle<Node>& original);

// Destroys later in this frame, before anything is drawn, or after `delay` seconds of game time.
// A component goes alone; a node takes everything below it. Null is ignored.
void Destroy(const Handle<Node>& node, float delay = 0);
void Destroy(const Handle<Component>& component);
void DestroyImmediate(const Handle<Node>& node);
void DestroyImmediate(const Handle<Component>& component);

}  // namespace r47
