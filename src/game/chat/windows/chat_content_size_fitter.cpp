/*
 * Keeps a column of nodes inside one node whose height is both margins plus the heights added.
 * `AddChild` grows the node first and then places the whole column again, because positions count
 * from the node's centre, which shifts with the height. `Awake` has to run before either, as it
 * sets `mRect`.
 */
#include "game/chat/windows/chat_content_size_fitter.h"

#include "engine/scene/node.h"

namespace r47 {

R47_COMPONENT(ChatContentSizeFitter, Component, Optional(top, bottom));

void ChatContentSizeFitter::Awake() {
    mRect = node();
    mHeight(top + bottom);
}

void ChatContentSizeFitter::mHeight(float height) {
    mheight = height;
    mRect->SetSize({mRect->Size().x, height});
}

void ChatContentSizeFitter::ResetSize(const Handle<Node>& newparent) {
    mHeight(top + bottom);
    for (const Handle<Node>& child : children) {
        if (child) {
            child->SetActive(false);
            child->SetParent(newparent);
        }
    }
    children.Clear();
}

void ChatContentSizeFitter::AddChild(const Handle<Node>& child) {
    child->SetParent(node());
    child->SetLocalScale(1);
    children.Add(child);
    mHeight(mheight + child->Size().y);
    UpdateChildrenPos();
}

void ChatContentSizeFitter::UpdateChildrenPos() {
    // With both margins 10 and children 40 and 60 high, the node is 120 high: `lastY` starts at 50
    // and the children land at 30 and -20.
    lastY = mRect->Size().y * 0.5F - top;
    float previous = 0;
    for (const Handle<Node>& child : children) {
        const float height = child->Size().y;
        const float y = lastY - previous * 0.5F - height * 0.5F;
        child->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
        child->SetAnchoredPosition({0, y});
        previous = height;
        lastY = y;
    }
}

}  // namespace r47
