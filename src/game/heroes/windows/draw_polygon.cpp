/*
 * Draws a filled polygon as a fan of triangles around the centre. SetValue stores the values and
 * marks the mesh dirty, and PopulateMesh later reads them through Corner.
 */
#include "game/heroes/windows/draw_polygon.h"

#include "engine/canvas/graphic_mesh.h"

namespace r47 {

R47_COMPONENT(DrawPolygon, Graphic, Fields(vertexList, colors, startValue));

void DrawPolygon::SetValue(const List<float>& listValue) {
    if (listValue.Count() < vertexList.Count()) {
        Log::Error("传入的值数量小于顶点数，无法刷新视图");
        return;
    }
    abilityvalue_ = listValue;
    SetMeshDirty();
}

Vector2 DrawPolygon::Corner(int i) const {
    const List<float>& values = abilityvalue_.IsEmpty() ? startValue : abilityvalue_;
    // A value of 0 is held at 0.01, just off the centre, and 1.3 stops at the axis's end.
    return vertexList[i] * std::clamp(values.GetOr(i, 0), 0.01F, 1.0F);
}

void DrawPolygon::PopulateMesh(GraphicMesh& mesh) {
    const int n = vertexList.Count();
    // Fewer than three axes enclose no area.
    if (n < 3) {
        return;
    }
    const auto colourOf = [&](int i) { return colors.GetOr(i, color()); };
    for (int a = 0; a < n; ++a) {
        // The remainder closes the shape: of five corners, 4 is joined to 0.
        const int b = (a + 1) % n;
        const int first = mesh.vertices.Count();
        mesh.vertices.Add({.position = {0, 0}, .color = color()});
        mesh.vertices.Add({.position = Corner(a), .color = colourOf(a)});
        mesh.vertices.Add({.position = Corner(b), .color = colourOf(b)});
        mesh.AddTriangle(first, first + 1, first + 2);
    }
}

}  // namespace r47
