/*
 * Finds what lies under a point, offers pointer events to a node's components, and keeps the
 * selected node. Hits come from the canvases' graphics and then from the raycasters, and are put
 * in one order with UI in front. Send and FindHandler share one path of Offer functions, which can
 * also run without an event; that lets FindHandler ask who would hear an action without telling
 * anyone.
 */
#include "engine/input/event_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/input/pointer_router.h"
#include "engine/input/raycaster.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace r47 {
namespace {

struct Selection {
    Handle<Node> node;
};

// Whether the component handles the action; it is told only if there is an event.
template <class Handler>
bool Offer(Component& component, void (Handler::*hear)(const PointerEvent&),
           const PointerEvent* event) {
    auto* handler = dynamic_cast<Handler*>(&component);
    if (handler && event) {
        Guard("pointer event", [&] { (handler->*hear)(*event); });
    }
    // Depends on the component's type alone, not on how its method fared.
    return handler != nullptr;
}

bool Offer(Component& component, PointerAction action, const PointerEvent* event) {
    // A disabled component neither hears the event nor counts as a handler, so FindHandler looks
    // past it.
    if (!component.IsActiveAndEnabled()) {
        return false;
    }
    switch (action) {
    case PointerAction::Down:
        return Offer(component, &IPointerDownHandler::OnPointerDown, event);
    case PointerAction::Up:
        return Offer(component, &IPointerUpHandler::OnPointerUp, event);
    case PointerAction::Click:
        return Offer(component, &IPointerClickHandler::OnPointerClick, event);
    case PointerAction::Enter:
        return Offer(component, &IPointerEnterHandler::OnPointerEnter, event);
    case PointerAction::Exit:
        return Offer(component, &IPointerExitHandler::OnPointerExit, event);
    case PointerAction::BeginDrag:
        return Offer(component, &IDragHandler::OnBeginDrag, event);
    case PointerAction::Drag:
        return Offer(component, &IDragHandler::OnDrag, event);
    case PointerAction::EndDrag:
        return Offer(component, &IDragHandler::OnEndDrag, event);
    case PointerAction::Drop:
        return Offer(component, &IDropHandler::OnDrop, event);
    case PointerAction::Wheel:
        return Offer(component, &IWheelHandler::OnWheel, event);
    }
    return false;
}

bool OfferToNode(const Node& node, PointerAction action, const PointerEvent* event) {
    // Counting goes through all the components, where a search that stopped at the first handler
    // would leave the others untold.
    return node.Components().Count([&](const Ref<Component>& component) {
        return Offer(*component, action, event);
    }) > 0;
}

List<PointerHit> HitGraphics(Vector2 position) {
    List<PointerHit> hits;
    for (const GraphicHit& hit : Canvases::HitTest(position)) {
        const Handle<Node> node = hit.graphic->node();
        const Handle<GraphicRaycaster> gate = node->GetComponentInParent<GraphicRaycaster>();
        // A graphic is left out when the raycaster found for it is disabled; one that has no
        // raycaster can still be hit.
        if (!gate || gate->Enabled()) {
            hits.Add({.node = node,
                      .camera = hit.camera,
                      .isUI = true,
                      .sortingOrder = hit.sortingOrder,
                      .worldPosition = hit.worldPosition});
        }
    }
    return hits;
}

void Tell(const Handle<Node>& node, void (ISelectable::*notice)()) {
    // Empty when nothing was selected before, or when the selection is being cleared.
    if (!node) {
        return;
    }
    for (const Handle<ISelectable>& selectable : node->GetComponents<ISelectable>()) {
        Guard("selection", [&] { (*selectable.*notice)(); });
    }
}

}  // namespace

bool EventSystem::Send(Handle<Node> node, PointerAction action, const PointerEvent& event) {
    return node && OfferToNode(*node.Lock(), action, &event);
}

Handle<Node> EventSystem::FindHandler(Handle<Node> node, PointerAction action) {
    while (node && !OfferToNode(*node, action, nullptr)) {
        // Above the topmost node the handle is empty, which ends the search and is then the
        // result.
        node = node->Parent();
    }
    return node;
}

List<PointerHit> EventSystem::RaycastAll(Vector2 position) {
    List<PointerHit> hits = HitGraphics(position);
    for (const Handle<Raycaster>& raycaster : Raycaster::All()) {
        Guard("raycaster", [&] { raycaster->Raycast(position, hits); });
    }
    hits.SortBy([](const PointerHit& hit) {
        // UI hits share one key, so their order among themselves has to come from HitTest. The
        // others go by the highest sortingOrder, then the nearest: orders 2 and 5 become -2 and
        // -5, which puts 5 first.
        return hit.isUI ? std::tuple(0, 0, 0.0F) : std::tuple(1, -hit.sortingOrder, hit.distance);
    });
    return hits;
}

namespace {

// What lies topmost under that finger, UI or not.
PointerHit TopmostUnder(int fingerId) {
    // A touch answers for what it met, although its click may have closed that by now.
    for (int i = 0; i < Input::TouchCount(); ++i) {
        // The mouse may be given as -1, which the max turns into finger 0.
        if (const Touch touch = Input::GetTouch(i); touch.fingerId == std::max(fingerId, 0)) {
            return AppState<PointerRouter>().LastHit(touch.fingerId);
        }
    }
    // With no such touch, just the mouse still has a position to test; another finger gets an
    // empty hit.
    return fingerId <= 0 ? EventSystem::RaycastAll(Input::MousePosition()).GetOr(0) : PointerHit{};
}

}  // namespace

bool EventSystem::IsPointerOverUI(int fingerId) { return TopmostUnder(fingerId).isUI; }

Handle<Node> EventSystem::UIUnderPointer(int fingerId) {
    const PointerHit hit = TopmostUnder(fingerId);
    return hit.isUI ? hit.node : nullptr;
}

Handle<Node> EventSystem::Selected() { return AppState<Selection>().node; }

void EventSystem::SetSelected(Handle<Node> node) {
    Handle<Node>& selected = AppState<Selection>().node;
    if (selected == node) {
        return;
    }
    // The new node is stored before the old one is told, so Selected already gives the new one
    // inside OnDeselect.
    Tell(std::exchange(selected, node), &ISelectable::OnDeselect);
    // OnDeselect may itself select another node. That inner call has then told its own node, and
    // this one must not be told that it is selected.
    if (selected == node) {
        Tell(node, &ISelectable::OnSelect);
    }
}

}  // namespace r47
