/*
 * Casts a ray from the node's camera through a point of the screen and appends a pointer hit for
 * each collider that it meets.
 */
#include "engine/input/physics_raycaster.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace r47 {
namespace {

// A collider that is no polygon, or whose node has no renderer, gets order 0.
int SortingOrderOf(const Handle<Collider>& collider) {
    const Handle<Renderer> renderer = collider->node()->GetComponent<Renderer>();
    return renderer && collider.Is<PolygonCollider>() ? renderer->sortingOrder : 0;
}

}  // namespace

R47_COMPONENT(PhysicsRaycaster, Raycaster, Fields(eventMask));

void PhysicsRaycaster::Raycast(Vector2 position, List<PointerHit>& hits) {
    const Handle<Camera> camera = node()->GetComponent<Camera>();
    if (!camera || !camera->Enabled()) {
        return;
    }
    // A layer must be in both masks to be hit. The ray reaches as far as the clip planes lie
    // apart: 99 for planes at 1 and 100.
    for (const RaycastHit& hit :
         Physics::RaycastAll(camera->ScreenPointToRay(position), eventMask & camera->cullingMask,
                             camera->farClipPlane - camera->nearClipPlane)) {
        hits.Add({.node = hit.collider->node(),
                  .raycaster = this,
                  .camera = camera,
                  .sortingOrder = SortingOrderOf(hit.collider),
                  .distance = hit.distance,
                  .worldPosition = hit.point,
                  .worldNormal = hit.normal});
    }
}

}  // namespace r47
