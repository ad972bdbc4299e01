// Components that keep nested canvases and renderers in step with their window's sorting order.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// Follows the target, and when that is a window, every change of its order.
class UISortingOrder : public Component {
public:
    // The enclosing window when it is not set.
    Handle<Node> Target;
    int order = 0;
    // Gives the node a canvas of its own; without it, orders the renderers at and below the node.
    bool isUI = true;

    void SetOrder();
    // Logs the orders of the renderers.
    void GetOrder() const;

protected:
    void OnEnable() override;
    void Start() override { SetOrder(); }

private:
    int parentOrder_ = 0;
};

// Takes the order of the target's canvas when it is enabled or told to, and does not follow it.
class SortOrder : public Component {
public:
    Handle<Node> target;
    bool isUI = false;
    int sortOffsetIndex = 0;

    void Set();

protected:
    void OnEnable() override { Set(); }
};

}  // namespace r47
