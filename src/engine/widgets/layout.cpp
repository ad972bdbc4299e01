/*
 * Keeps a queue of layout drivers whose node or children need sizing, and empties it in the frame
 * loop's layout phase, shallowest node first. MarkDirty raises the revision, which outdates cached
 * measurements, and climbs from a node for as long as its content can affect its parent,
 * scheduling the enabled drivers it meets. Flush then has each one Settle, which fits the node
 * before arranging its children. ForceRebuild does this at once for a node, its ancestors and its
 * subtree. The queue, the revision and the rebuild count live in one LayoutQueue held as
 * application state.
 */
#include "engine/widgets/layout.h"

#include "base/kind.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/layout_group.h"

namespace r47 {
namespace {

// Each round goes at least one level deeper, so only layouts that feed each other get this far.
constexpr int MaxRounds = 64;

int DepthOf(const Handle<LayoutDriver>& driver) {
    int depth = 0;
    for (Handle<Node> at = driver->node(); at; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

class LayoutQueue : public Object {
public:
    LayoutQueue() { FrameLoop::Add(FramePhase::Layout, {this, &LayoutQueue::Flush}); }

    List<Handle<LayoutDriver>> pending;
    // Starts above the 0 of a fresh LayoutElement measurement, so that an empty cache does not
    // pass for a current one.
    int revision = 1;
    int rebuilds = 0;

private:
    void Flush() {
        for (int round = 0; round < MaxRounds && !pending.IsEmpty(); ++round) {
            List<std::pair<int, Handle<LayoutDriver>>> due;
            // Taking the whole queue leaves `pending` empty, so drivers scheduled while these
            // settle wait for the next round and are sorted afresh.
            for (const Handle<LayoutDriver>& driver : std::exchange(pending, {})) {
                if (driver) {
                    due.Add({DepthOf(driver), driver});
                }
            }
            due.SortBy([](const auto& entry) { return entry.first; });
            for (const auto& entry : due) {
                // Tested again here, since settling an earlier entry may have destroyed or
                // switched off this one.
                if (entry.second && entry.second->IsActiveAndEnabled()) {
                    Guard("layout", [&] { entry.second->Settle(); });
                }
            }
        }
    }
};

template <class T, class Visit>
void ForEachEnabled(const Node& node, Visit visit) {
    for (const Ref<Component>& component : node.Components()) {
        if (IsKind<T>(*component) && component->Enabled()) {
            visit(*dynamic_cast<T*>(component.Get()));
        }
    }
}

LayoutGroup* GroupOf(const Node& node) {
    LayoutGroup* group = node.GetComponent<LayoutGroup>().Get();
    return group && group->Enabled() ? group : nullptr;
}

bool IsIgnored(const Node& node) {
    const Handle<LayoutElement> element = node.GetComponent<LayoutElement>();
    return element && element->IgnoreLayout();
}

Vector2 AnchorSpan(const Node& node) { return node.AnchorMax() - node.AnchorMin(); }

bool IsStretched(const Node& node, int axis) {
    return AnchorSpan(node)[axis] == 1 && node.ActiveSelf() && !IsIgnored(node);
}

bool ContentMattersToParent(const Node& node) {
    if (!Layout::IsInGroup(node)) {
        return IsStretched(node, 0) || IsStretched(node, 1);
    }
    const Handle<LayoutElement> element = node.GetComponent<LayoutElement>();
    // In a group, a child with a given size on both axes shields the group from its content; a 0
    // on either axis lets changes through.
    return node.ActiveSelf() && (!element || element->Given(0) == 0 || element->Given(1) == 0);
}

float Preferred(const Node& node, int axis, float width) {
    const auto measure = [&](ILayoutContent& content) {
        // Rounded up, so that a text given just its own width never wraps by a rounding error.
        return std::ceil(axis == 0 ? content.LayoutWidth() : content.LayoutHeight(width));
    };
    if (LayoutGroup* group = GroupOf(node)) {
        return measure(*group);
    }
    float size = 0;
    ForEachEnabled<ILayoutContent>(
        node, [&](ILayoutContent& content) { size = std::max(size, measure(content)); });
    for (const Ref<Node>& child : node.Children()) {
        if (IsStretched(*child, axis)) {
            // A stretched child's SizeDelta is its size less the parent's: at width 200 and a
            // delta of (-20, -10) it is measured 180 wide, and content 50 high asks 60 of the
            // parent. A child without content asks nothing.
            const float childWidth = width * AnchorSpan(*child).x + child->SizeDelta().x;
            const float content = Preferred(*child, axis, childWidth);
            size = content > 0 ? std::max(size, content - child->SizeDelta()[axis]) : size;
        }
    }
    return size;
}

void SettleNode(const Node& node) {
    ForEachEnabled<LayoutDriver>(node, [](LayoutDriver& driver) { driver.Settle(); });
}

}  // namespace

R47_COMPONENT(LayoutDriver, Component);

void LayoutDriver::Schedule() {
    if (IsActiveAndEnabled() && !std::exchange(scheduled_, true)) {
        AppState<LayoutQueue>().pending.Add(this);
    }
}

void LayoutDriver::Settle() {
    if (!scheduled_ && IsAwake() && IsActiveAndEnabled()) {
        return;
    }
    ++AppState<LayoutQueue>().rebuilds;
    // `scheduled_` is still set while a queued driver fits its node, so an OnRectChanged raised by
    // that does not queue it again. It is cleared before Arrange, so a change made there can.
    FitNode();
    scheduled_ = false;
    Arrange();
}

void LayoutDriver::FitNode() {
    if (Layout::IsInGroup(*node()) || !(Fits(0) || Fits(1))) {
        return;
    }
    const Handle<LayoutElement> element = node()->GetOrAddComponent<LayoutElement>();
    // Width comes first, because the height is measured at the width the node has by then.
    if (Fits(0)) {
        element->Resize(0, element->Width());
    }
    if (Fits(1)) {
        element->Resize(1, element->Height(node()->Size().x));
    }
}

void LayoutDriver::OnEnable() { Layout::MarkDirty(*node()); }

// An entry may stay in the queue, but with the flag cleared the driver can be scheduled anew once
// enabled.
void LayoutDriver::OnDisable() { scheduled_ = false; }

void Layout::MarkDirty(Node& node) {
    ++AppState<LayoutQueue>().revision;
    for (Node* at = &node; at; at = ContentMattersToParent(*at) ? at->Parent().Get() : nullptr) {
        ForEachEnabled<LayoutDriver>(*at, [](LayoutDriver& driver) { driver.Schedule(); });
    }
}

void Layout::ForceRebuild(Node& node) {
    MarkDirty(node);
    // Ancestors settle first, from the root down, since they may decide the size that the subtree
    // is laid out in.
    if (const Handle<Node> parent = node.Parent()) {
        SettleDownTo(*parent);
    }
    SettleSubtree(node);
}

void Layout::SettleDownTo(const Node& node) {
    if (const Handle<Node> parent = node.Parent()) {
        SettleDownTo(*parent);
    }
    SettleNode(node);
}

void Layout::SettleSubtree(const Node& node) {
    SettleNode(node);
    for (const Ref<Node>& child : node.Children()) {
        if (child->ActiveSelf()) {
            SettleSubtree(*child);
        }
    }
}

bool Layout::IsInGroup(const Node& node) {
    const Handle<Node> parent = node.Parent();
    return parent && GroupOf(*parent) && !IsIgnored(node);
}

float Layout::PreferredWidth(const Node& node) { return Preferred(node, 0, 0); }

float Layout::PreferredHeight(const Node& node, float width) { return Preferred(node, 1, width); }

int Layout::RebuildCount() { return AppState<LayoutQueue>().rebuilds; }

int Layout::Revision() { return AppState<LayoutQueue>().revision; }

}  // namespace r47
