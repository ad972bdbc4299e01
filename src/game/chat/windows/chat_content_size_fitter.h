// Stacks the children of a content from its top margin down without gaps, centred across, and
// makes the content as high as they are with both margins.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class ChatContentSizeFitter : public Component {
public:
    float top = 0;
    float bottom = 0;

    float mHeight() const { return mheight; }
    void mHeight(float height);

    // Hides every stacked child and parks it under `newparent`.
    void ResetSize(const Handle<Node>& newparent);
    void AddChild(const Handle<Node>& child);
    const List<Handle<Node>>& Children() const { return children; }

protected:
    void Awake() override;

private:
    void UpdateChildrenPos();

    Handle<Node> mRect;
    float lastY = 0;
    float mheight = 0;
    List<Handle<Node>> children;
};

}  // namespace r47
