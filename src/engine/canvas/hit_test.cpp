// The ways between the screen and the nodes of a canvas.
#include <tuple>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw_list.h"
#include "engine/math/extent.h"
#include "engine/render/camera.h"

namespace r47 {
namespace {

Ray RayThrough(const Handle<Camera>& camera, Vector2 screenPoint) {
    return camera ? camera->ScreenPointToRay(screenPoint) : Ray{.origin = {screenPoint, -1e4F}};
}

Handle<Camera> CameraOf(const Handle<Node>& node) {
    const Handle<Canvas> root = Canvas::RootOf(node);
    if (!root) {
        return nullptr;
    }
    // The root's `EventCamera`, which would walk up from the root to find itself again.
    return root->camera() || root->Mode() == CanvasMode::Screen ? root->camera() : Camera::Main();
}

// Where the ray meets the node's plane. The scale along z plays no part: it is often left at 0.
std::optional<Vector2> Meet(const Ray& ray, const Node& node) {
    const Matrix4& world = node.LocalToWorld();
    const Vector3 right(world[0]);
    const Vector3 up(world[1]);
    const Vector3 offset = ray.origin - Vector3(world[3]);
    const Vector3 normal = glm::cross(right, up);
    const float facing = glm::dot(normal, ray.direction);
    if (facing == 0 || glm::dot(normal, offset) / facing > 0) {
        return std::nullopt;
    }
    return Vector2(glm::dot(glm::cross(offset, up), ray.direction),
                   glm::dot(glm::cross(right, offset), ray.direction)) /
           facing;
}

// For each scope, whether the ray gets through its masks and groups.
List<bool> OpenScopes(const DrawList& list, const Ray& ray) {
    List<bool> open;
    for (const DrawList::Scope& scope : list.Scopes()) {
        bool passes =
            open.GetOr(scope.parent, true) && (!scope.group || scope.group->blocksRaycasts);
        if (passes && scope.clipsHits) {
            const std::optional<Vector2> point = Meet(ray, *scope.node);
            passes = point && scope.node->LocalRect().Contains(*point);
        }
        open.Add(passes);
    }
    return open;
}

struct RankedHit {
    GraphicHit hit;
    // Camera depth, sorting order and nearness: the greatest is drawn last.
    std::tuple<float, int, float> rank;
};

void AddHits(Canvas& root, Vector2 screenPoint, List<RankedHit>& hits) {
    const Handle<Camera> camera = root.EventCamera();
    if (camera ? !camera->IsActiveAndEnabled() : root.Mode() == CanvasMode::World) {
        return;
    }
    const Ray ray = RayThrough(camera, screenPoint);
    const float depth = camera ? camera->depth : std::numeric_limits<float>::max();
    const float nearness = camera ? -camera->WorldToScreenPoint(root.node()->Position()).z : 0;
    for (const CanvasSystem::Sheet& sheet : CanvasSystem::SheetsOf(root)) {
        if (!sheet.blocksRaycasts) {
            continue;
        }
        const int order = sheet.canvas->SortingOrder();
        // What is drawn moved by an offset is hit where it is drawn.
        Ray shifted = ray;
        shifted.origin -=
            Vector3(root.node()->LocalToWorld() * Vector4(root.SnappedOffset(sheet.offset), 0, 0));
        const List<bool> open = OpenScopes(*sheet.list, shifted);
        for (const DrawList::Item& item : sheet.list->Items()) {
            const Graphic& graphic = *item.graphic;
            if (!graphic.raycastTarget || !open[item.scope] ||
                item.stencil.op == Stencil::Op::Pop) {
                continue;
            }
            const std::optional<Vector2> point = Meet(shifted, *graphic.node());
            if (point && graphic.ContainsPoint(*point)) {
                const Vector3 world = graphic.node()->TransformPoint({*point, 0});
                hits.Add({{item.graphic, camera, order, world}, {depth, order, nearness}});
            }
        }
    }
}

}  // namespace

List<GraphicHit> Canvases::HitTest(Vector2 screenPoint) {
    List<RankedHit> hits;
    for (const Handle<Canvas>& root : AppState<CanvasSystem>().Roots()) {
        AddHits(*root, screenPoint, hits);
    }
    hits.SortBy([](const RankedHit& ranked) { return ranked.rank; });
    hits.Reverse();
    return hits.Select([](const RankedHit& ranked) { return ranked.hit; });
}

std::optional<Vector2> Canvases::ScreenToLocal(const Handle<Node>& node, Vector2 screenPoint) {
    return Meet(RayThrough(CameraOf(node), screenPoint), *node);
}

Vector2 Canvases::LocalToScreen(const Handle<Node>& node, Vector2 localPoint) {
    const Vector3 world = node->TransformPoint({localPoint, 0});
    const Handle<Camera> camera = CameraOf(node);
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Rect Canvases::ScreenRect(const Handle<Node>& node) {
    const Rect rect = node->LocalRect();
    // The camera once for the four corners: finding it walks up to the root canvas.
    const Handle<Camera> camera = CameraOf(node);
    const Matrix4& world = node->LocalToWorld();
    std::array<Vector3, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = MultiplyPoint(world, {rect.Min() + rect.Size() * UnitCorners[i], 0});
    }
    if (camera) {
        camera->WorldToScreenPoints(corners);
    }
    Extent box;
    for (const Vector3& corner : corners) {
        box.Add(Vector2(corner));
    }
    return box.ToRect();
}

}  // namespace r47
