// A node's transform and rectangle.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"

namespace r47 {

// The x and y of `anchored_` count from the anchor point, while its z is the local z unchanged.
Vector3 Node::LocalPosition() const { return anchored_ + Vector3(AnchorPoint(), 0); }

void Node::SetLocalPosition(Vector3 position) {
    const Vector3 anchored = position - Vector3(AnchorPoint(), 0);
    if (std::exchange(anchored_, anchored) != anchored) {
        InvalidateWorld();
    }
}

void Node::SetLocalRotation(Quaternion rotation) {
    // Kept at unit length, because other methods use the conjugate as the inverse, which holds for
    // unit quaternions alone.
    const Quaternion unit = glm::normalize(rotation);
    if (std::exchange(rotation_, unit) != unit) {
        InvalidateWorld();
    }
}

void Node::SetLocalScale(Vector3 scale) {
    if (std::exchange(scale_, scale) != scale) {
        InvalidateWorld();
    }
}

void Node::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Node::Rotation() const { return parent_ ? parent_->Rotation() * rotation_ : rotation_; }

void Node::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

Vector3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * scale_ : scale_; }

void Node::LookAt(Vector3 target, Vector3 up) {
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (Normalized(target - Position()) != Vector3(0)) {
        SetRotation(LookRotation(target - Position(), up));
    }
}

const Matrix4& Node::RefreshWorld() const {
    const Matrix4 local = ComposeMatrix(LocalPosition(), rotation_, scale_);
    // Asking the parent for its matrix renews every stale ancestor first. So a node that is not
    // stale has no stale ancestor, which is what lets InvalidateWorld stop early.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldStale_ = false;
    return world_;
}

Matrix4 Node::WorldToLocal() const {
    // With a vector of bools, mix selects instead of blending, so the infinity from dividing by 0
    // is dropped and not multiplied into a NaN.
    const Vector3 shrink = glm::mix(1.0F / scale_, Vector3(0), glm::equal(scale_, Vector3(0)));
    // Undoes the local matrix in reverse: the position first, then the rotation, then the scale.
    const Matrix4 inverse = ComposeMatrix({}, {}, shrink) *
                            ComposeMatrix({}, glm::conjugate(rotation_), Vector3(1)) *
                            ComposeMatrix(-LocalPosition(), {}, Vector3(1));
    return parent_ ? inverse * parent_->WorldToLocal() : inverse;
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Vector3 outer = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 turned = glm::conjugate(rotation_) * (outer - LocalPosition());
    return glm::mix(turned / scale_, Vector3(0), glm::equal(scale_, Vector3(0)));
}

bool Node::IsCollapsed() const {
    const Matrix4& world = LocalToWorld();
    // The first two columns are where the x and y axes end up. A scale of (1, 0, 1) makes the
    // second one zero; z does not matter to a flat rectangle.
    return world[0] == Vector4(0) || world[1] == Vector4(0);
}

void Node::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ != min || anchorMax_ != max) {
        anchorMin_ = min;
        anchorMax_ = max;
        RefreshRect();
    }
}

void Node::SetPivot(Vector2 pivot) {
    if (std::exchange(pivot_, pivot) != pivot) {
        // The size stays the same, but children place themselves from this pivot, so the refresh
        // must be made to reach them.
        RefreshRect(true);
    }
}

void Node::SetAnchoredPosition(Vector2 position) {
    if (AnchoredPosition() != position) {
        anchored_ = {position, anchored_.z};
        InvalidateWorld();
    }
}

void Node::SetSizeDelta(Vector2 delta) {
    if (std::exchange(sizeDelta_, delta) != delta) {
        RefreshRect();
    }
}

// Under a parent 200 wide with anchors at 0.25 and 0.75, the span is 100, so a width of 150 needs
// a delta of 50.
void Node::SetSize(Vector2 size) { SetSizeDelta(size - ParentSize() * (anchorMax_ - anchorMin_)); }

void Node::SetOffsets(Vector2 min, Vector2 max) {
    // Offsets of 10 and 110 with a pivot of 0.25 give a position of 35 and a delta of 100;
    // OffsetMin then returns 35 - 25 = 10.
    SetAnchoredPosition(min + (max - min) * pivot_);
    SetSizeDelta(max - min);
}

void Node::Fill(Insets margin) {
    SetAnchors({0, 0}, {1, 1});
    // The upper offsets are negative to point inwards: margins of 10 on both sides of a parent 200
    // wide give a delta of -20 and a width of 180.
    SetOffsets({margin.left, margin.bottom}, {-margin.right, -margin.top});
}

std::array<Vector3, 4> Node::WorldCorners() const {
    const Vector2 min = LocalRect().Min();
    const Vector2 max = LocalRect().Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

// Zero for a root, whose size is therefore its size delta, whatever its anchors.
Vector2 Node::ParentSize() const { return parent_ ? parent_->size_ : Vector2(); }

// The point of the parent's space from which the anchored position counts.
Vector2 Node::AnchorPoint() const {
    if (!parent_) {
        return {};
    }
    // For a parent 100 wide with its pivot at 0.5, anchors that are both 1 give 100 * (1 - 0.5) =
    // 50, its right edge.
    return parent_->size_ * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_ - parent_->pivot_);
}

void Node::RefreshRect(bool pivotChanged) {
    // Needed even when the size comes out the same, because the anchor point may have moved.
    InvalidateWorld();
    const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    // Children depend on this node's size and pivot, so the walk ends here if neither changed.
    if (std::exchange(size_, size) == size && !pivotChanged) {
        return;
    }
    for (const Ref<Node>& child : children_) {
        child->RefreshRect();
    }
    // Comes after the children, so that the components told find the rectangles below up to date.
    Notify(&Component::OnRectChanged);
}

void Node::InvalidateWorld() {
    // Below a stale node everything is stale already.
    if (std::exchange(worldStale_, true)) {
        return;
    }
    if (!movesUnheard_) {
        bool heard = false;
        for (const Ref<Component>& component : components_.Span()) {
            if (component->running_) {
                // Cleared before each call, then compared: a component that `unheard_` points to
                // afterwards counts as not listening. If none listens, later moves skip this loop
                // until the flag is cleared.
                Component::unheard_ = nullptr;
                component->OnTransformChanged();
                heard = heard || Component::unheard_ != component.Get();
            }
        }
        movesUnheard_ = !heard;
    }
    for (const Ref<Node>& child : children_.Span()) {
        child->InvalidateWorld();
    }
}

}  // namespace r47
