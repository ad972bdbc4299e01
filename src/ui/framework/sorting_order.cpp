/*
 * Adds an offset to the sorting order of a target and gives the sum to a canvas or to renderers.
 * UISortingOrder computes it on enabling, on starting and at each change of its window's order;
 * SortOrder computes it only on enabling or when Set is called.
 */
#include "ui/framework/sorting_order.h"

#include "engine/canvas/canvas.h"
#include "engine/render/renderer.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace {

void OrderRenderers(const Handle<Node>& root, int order) {
    for (const Handle<Renderer>& renderer : root->GetComponentsInChildren<Renderer>()) {
        renderer->sortingOrder = order;
    }
}

}  // namespace

R47_COMPONENT(UISortingOrder, Component, Fields(order, isUI), Optional(Target),
              Methods(SetOrder, GetOrder));
R47_COMPONENT(SortOrder, Component, Fields(target, isUI, sortOffsetIndex), Methods(Set));

void UISortingOrder::OnEnable() {
    const Handle<WindowBase> enclosing = node()->GetComponentInParent<WindowBase>();
    // The window found is kept as the target, so later enablings use it without searching.
    if (!Target && enclosing) {
        Target = enclosing->node();
    }
    if (const Handle<WindowBase> window = Target ? Target->GetComponent<WindowBase>() : nullptr) {
        Listen(window->Order.OnValueChanged, &UISortingOrder::SetOrder);
    }
    SetOrder();
}

void UISortingOrder::SetOrder() {
    // A renderer on the target comes before a canvas. With neither, the last order read stays, 0
    // at first. A target at 200 and an order of 5 give 205.
    if (const Handle<Renderer> renderer = Target ? Target->GetComponent<Renderer>() : nullptr) {
        parentOrder_ = renderer->sortingOrder;
    } else if (const Handle<Canvas> canvas = Target ? Target->GetComponent<Canvas>() : nullptr) {
        parentOrder_ = canvas->SortingOrder();
    }
    if (!isUI) {
        OrderRenderers(node(), parentOrder_ + order);
        return;
    }
    const Handle<Canvas> own = node()->GetOrAddComponent<Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(parentOrder_ + order);
}

void UISortingOrder::GetOrder() const {
    for (const Handle<Renderer>& renderer : node()->GetComponentsInChildren<Renderer>()) {
        Log::Info("{0} {1}", renderer->node()->name, renderer->sortingOrder);
    }
}

// The target must be set, but a target without a canvas counts as 0. Unlike UISortingOrder, this
// adds no canvas: a UI node without one is left as it is.
void SortOrder::Set() {
    const Handle<Canvas> base = target->GetComponent<Canvas>();
    const int order = (base ? base->SortingOrder() : 0) + sortOffsetIndex;
    if (!isUI) {
        OrderRenderers(node(), order);
    } else if (const Handle<Canvas> own = node()->GetComponent<Canvas>()) {
        own->SetSortingOrder(order);
    }
}

}  // namespace r47
