// A node's tree and components; node_transform.cpp has its geometry.
#include "engine/scene/node.h"

#include "base/arena.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scenes.h"

namespace r47 {
namespace {

// The room that a node's list of components or of children takes first: one slot of the arena.
constexpr int SmallList = 2;

}  // namespace

R47_CLASS(Node, Object, Fields(name, tag),
          Properties(Layer, LocalPosition, LocalRotation, LocalScale, AnchorMin, AnchorMax, Pivot,
                     AnchoredPosition, SizeDelta),
          Property(ActiveSelf, SetActive),
          Methods(SetActive, Parent, SetParent, ChildCount, Child, Find, Position, SetPosition));

void* Node::operator new(std::size_t bytes) { return Arena::Take(bytes); }

// Node is final, so `bytes` here is the size that `operator new` took, and the arena gets back
// just that.
void Node::operator delete(void* at, std::size_t bytes) { Arena::Give(at, bytes); }

Handle<Node> Node::Create(std::string name, const Handle<Node>& parent) {
    const Ref<Node> node = CreateDetached(std::move(name));
    if (parent) {
        // Written straight to the field and before the node is placed, so that components told of
        // the new child already see its layer.
        node->layer_ = parent->layer_;
    }
    // With a null parent this still places the node: it has no scene yet, so SetParent makes it a
    // root of the active one.
    node->SetParent(parent);
    return node;
}

Ref<Node> Node::CreateDetached(std::string name) {
    Ref<Node> node = New<Node>();
    node->name = std::move(name);
    return node;
}

Node::~Node() {
    // Only a detached tree gets here with anything left in it.
    for (const Ref<Node>& child : children_) {
        // A child that someone else holds by a Ref outlives this node, and would otherwise keep a
        // pointer to freed memory.
        child->parent_ = nullptr;
    }
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        throw RangeError(Format("there is no layer {0}", layer));
    }
    // The new layer is stored before the notice goes out, and setting the same one again tells
    // nobody. Children keep their own layers.
    if (std::exchange(layer_, layer) != layer) {
        Notify(&Component::OnLayerChanged);
    }
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Hooks that run below may drop the last other reference to this node, whose parent is still
    // to be read and told.
    const Ref<Node> pin = this;
    activeSelf_ = active;
    LifeCycle::RefreshActivity(*this);
    if (parent_) {
        parent_->Notify(&Component::OnChildrenChanged);
    }
}

Handle<Node> Node::Root() { return parent_ ? parent_->Root() : this; }

void Node::SetParent(const Handle<Node>& parent, bool keepWorld) {
    // A parent that has been destroyed is an error, not a wish to become a root.
    Node* target = parent.IsSet() ? &*parent : nullptr;
    // IsChildOf counts the node itself too, so this rules out every cycle. With one, Root, Path
    // and the other walks up the tree would never end.
    if (target && target->IsChildOf(this)) {
        throw Error(Format("{0} cannot be put under itself", Path()));
    }
    // A node that is a root already stays in its scene, even when another scene is active. Null
    // moves just a child or a detached node.
    if (target ? target != parent_ : !scene_) {
        MoveTo(target, target ? nullptr : Scenes::Active().Get(), keepWorld);
    }
}

// Takes a parent or a scene, not both, since a child has no scene of its own. It does nothing once
// the node or its new parent is being destroyed.
void Node::MoveTo(Node* parent, Scene* scene, bool keepWorld) {
    if (dying_ || (parent && parent->dying_)) {
        return;
    }
    const Ref<Node> pin = this;
    const Handle<Node> oldParent = parent_;
    // Read before Unlink, because all three are worked out through the old parent.
    const Vector3 position = keepWorld ? Position() : Vector3();
    const Quaternion rotation = keepWorld ? Rotation() : Quaternion();
    const Vector3 scale = keepWorld ? LossyScale() : Vector3();
    // RefreshRect will work the size out anew from the new parent's, so the old one has to be
    // remembered here.
    const Vector2 size = size_;

    Unlink();
    // Both must be set before Siblings is asked, which picks the list to join by them.
    parent_ = parent;
    scene_ = scene;
    if (parent_ && parent_->children_.IsEmpty()) {
        parent_->children_.ReserveInArena(SmallList);
    }
    Siblings()->Add(pin);
    // Anchors now refer to another rectangle, so size and world matrix are renewed whether or not
    // the world place is kept.
    RefreshRect();
    if (keepWorld) {
        const Vector3 outer = parent_ ? parent_->LossyScale() : Vector3(1);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 gives a local
        // 3. On an axis where the parent has 0 no local scale could restore it, so the node's
        // present one stays.
        SetLocalScale(glm::mix(scale / outer, scale_, glm::equal(outer, Vector3(0))));
        SetRotation(rotation);
        SetSize(size);
        SetPosition(position);
    }

    // The flag still tells of the old place, as RefreshActivity comes later. So a tree that was
    // active hears of the move, while one coming from a detached state just wakes.
    if (activeInHierarchy_) {
        NotifySubtree(&Component::OnParentChanged);
    }
    LifeCycle::RefreshActivity(*this);
    // Hooks may have destroyed the old parent by now, which is why it was kept as a Handle.
    // Parent() is read afresh, after those hooks.
    for (const Handle<Node>& changed : {oldParent, Parent()}) {
        if (changed) {
            changed->Notify(&Component::OnChildrenChanged);
        }
    }
}

void Node::Unlink() {
    // The list is found through the two pointers cleared next, so it must be fetched first.
    // Removal drops the owning reference: a caller that goes on using the node has to hold its
    // own, as MoveTo does.
    List<Ref<Node>>* siblings = Siblings();
    parent_ = nullptr;
    scene_ = nullptr;
    if (siblings) {
        // Trees are taken apart from the end.
        siblings->RemoveAt(siblings->FindLastIndex([&](const auto& n) { return n.Get() == this; }));
    }
}

// Null for a detached node, which is in nobody's list.
List<Ref<Node>>* Node::Siblings() const {
    return parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
}

bool Node::IsChildOf(const Handle<Node>& ancestor) const {
    return ancestor == this || (parent_ && parent_->IsChildOf(ancestor));
}

int Node::SiblingIndex() const {
    const List<Ref<Node>>* siblings = Siblings();
    return siblings ? siblings->FindIndex([&](const auto& node) { return node.Get() == this; }) : 0;
}

void Node::SetSiblingIndex(int index) {
    List<Ref<Node>>* siblings = Siblings();
    const int from = SiblingIndex();
    // Among four siblings the largest int becomes 3. Without a list both indexes are 0, so the
    // early return also keeps a null list from being used below.
    const int to = siblings ? Clamp(index, 0, siblings->Count() - 1) : 0;
    if (from == to) {
        return;
    }
    // `to` counts in the list after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D. The removed Ref keeps the node alive in between.
    siblings->Insert(to, siblings->RemoveAt(from));
    NotifySubtree(&Component::OnOrderChanged);
    if (parent_) {
        parent_->Notify(&Component::OnChildrenChanged);
    }
}

// Follows the first child of each name and does not go back: with two children called "panel",
// "panel/title" looks in the first alone. An empty path gives the node itself.
Handle<Node> Node::Find(std::string_view path) {
    Handle<Node> node = this;
    for (const std::string& step : SplitNonEmpty(path, '/')) {
        node = node->children_.Find([&](const Ref<Node>& child) { return child->name == step; });
        if (!node) {
            break;
        }
    }
    return node;
}

Handle<Node> Node::FindDescendant(std::string_view wanted, Search search) {
    for (const Ref<Node>& child : children_) {
        // Testing each node's own flag is enough on the way down, since an inactive child is
        // skipped with all below it.
        if (search == Search::Active && !child->activeSelf_) {
            continue;
        }
        if (child->name == wanted) {
            return child;
        }
        if (Handle<Node> found = child->FindDescendant(wanted, search)) {
            return found;
        }
    }
    return nullptr;
}

// The result is a separate list of Handles, so a caller may change the tree while going through
// it.
List<Handle<Node>> Node::Subtree(Search search) {
    List<Handle<Node>> nodes = {this};
    for (const Ref<Node>& child : children_) {
        if (search == Search::All || child->activeSelf_) {
            nodes.AddRange(child->Subtree(search));
        }
    }
    return nodes;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Handle<Component> Node::AddComponent(Ref<Component> component) {
    if (dying_) {
        throw DestroyedError(Format("a component was added to {0} as it was destroyed", name));
    }
    if (component->node_.IsSet()) {
        throw Error(Format("the component added to {0} has a node already", Path()));
    }
    // The node is set and the component listed before Reconcile, whose hooks may look for either.
    component->node_ = this;
    // Beside the component, where the frame's walks find it after the node. Only a list without
    // elements is moved, so that adding costs the same whatever the list holds.
    if (components_.IsEmpty()) {
        components_.ReserveInArena(SmallList);
    }
    components_.Add(component);
    LifeCycle::Reconcile(*component);
    return component;
}

Handle<Component> Node::AddComponent(std::string_view className) {
    const TypeInfo* type = TypeRegistry::Find(className);
    // Checked before anything is created, so a registered class that is no component is refused
    // like an unknown name.
    if (!type || !type->IsA(*TypeRegistry::Find(typeid(Component)))) {
        throw KeyError(Format("there is no component class {0}", className));
    }
    return AddComponent(type->Create().As<Component>());
}

Handle<Component> Node::GetComponent(std::string_view className) const {
    const TypeInfo* wanted = TypeRegistry::Find(className);
    // Classes derived from the wanted one match as well. An unregistered name matches nothing, and
    // components of unregistered classes are passed over.
    return components_.Find([&](const Ref<Component>& component) {
        const TypeInfo* type = TypeRegistry::Of(*component);
        return wanted && type && type->IsA(*wanted);
    });
}

Component* Node::FirstOwn(Matcher matches) const {
    for (const Ref<Component>& component : components_.Span()) {
        if (matches(*component)) {
            return component.Get();
        }
    }
    return nullptr;
}

// Depth first, own components before those below. The starting node is searched even when it is
// inactive; `search` decides about children alone.
Component* Node::FirstBelow(Matcher matches, Search search) const {
    Component* found = FirstOwn(matches);
    for (int i = 0; !found && i < children_.Count(); ++i) {
        if (search == Search::All || children_[i]->activeSelf_) {
            found = children_[i]->FirstBelow(matches, search);
        }
    }
    return found;
}

Component* Node::FirstAbove(Matcher matches) const {
    Component* found = FirstOwn(matches);
    return found || !parent_ ? found : parent_->FirstAbove(matches);
}

List<Component*> Node::Collect(Matcher matches, std::optional<Search> search) const {
    List<Component*> found;
    for (const Ref<Component>& component : components_.Span()) {
        if (matches(*component)) {
            found.Add(component.Get());
        }
    }
    for (const Ref<Node>& child : children_.Span()) {
        // An empty `search` fails both tests, which keeps the result to this node's own
        // components.
        if (search == Search::All || (search && child->activeSelf_)) {
            found.AddRange(child->Collect(matches, search));
        }
    }
    return found;
}

void Node::Notify(void (Component::*notice)()) {
    for (const Ref<Component>& component : components_) {
        // Tested right before each call, so a component that an earlier one's hook has stopped is
        // not told.
        if (component->running_) {
            LifeCycle::Call(*component, notice);
        }
    }
}

void Node::NotifySubtree(void (Component::*notice)()) {
    Notify(notice);
    for (const Ref<Node>& child : children_) {
        // Read after this node's own components were told, so a child they switched off is left
        // out with its subtree.
        if (child->activeInHierarchy_) {
            child->NotifySubtree(notice);
        }
    }
}

}  // namespace r47
