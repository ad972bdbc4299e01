/*
 * Builds solids out of flat faces and ties each face to the bone in use. Body, Rod and Plate turn
 * their measures into outlines, Ball and Box go through Body and Plate, and Loft joins
 * neighbouring outlines with faces that AddFace turns outwards and stores. The current bone and
 * the origin are shared state: set both before adding a solid, since faces take them as they are
 * at that moment.
 */
#include "devtools/pack/figures/sculpture.h"

#include <numeric>

namespace r47::pack {
namespace {

// Needs at least one point, since it divides by their number.
Vector3 Middle(const List<Vector3>& points) {
    return std::accumulate(points.begin(), points.end(), Vector3()) / (1.0F * points.Count());
}

// With an even number of sides, one of them faces along `second`.
List<Vector3> Polygon(Vector3 center, Vector3 first, Vector3 second, int sides) {
    List<Vector3> corners;
    for (int i = 0; i < sides; ++i) {
        // The half step puts the first and last corners on either side of `second`: four sides
        // give 45, 135, 225 and 315 degrees. The flats then lie at only cos(180 / sides) of the
        // radius, 0.71 of it for four sides and 0.92 for eight.
        const float angle = (i + 0.5F) * 2 * Pi / sides;
        corners.Add(center + first * std::sin(angle) + second * std::cos(angle));
    }
    return corners;
}

}  // namespace

void Sculpture::AddBone(std::string name, std::string_view parent, Vector3 position) {
    // Leaves the parent's index in bone_ for the next line to store, so a parent must be added
    // before its children.
    UseBone(parent);
    bones.Add({std::move(name), bone_, origin + position});
    bone_ = bones.Count() - 1;
}

void Sculpture::UseBone(std::string_view name) {
    bone_ = bones.FindIndex([&](const Bone& bone) { return bone.name == name; });
}

void Sculpture::Body(Color color, const List<Ring>& rings, float x, int sides) {
    Loft(color, rings.Select([&](const Ring& ring) {
        return Polygon({x, ring.y, ring.z}, Axis::Right * ring.halfWidth,
                       Axis::Forward * ring.halfDepth, sides);
    }));
}

void Sculpture::Rod(Color color, Vector3 from, Vector3 to, float fromRadius, float toRadius,
                    int sides) {
    const Vector3 along = Normalized(to - from);
    // The cross product with a nearly parallel axis is too short to normalize well, so a rod that
    // runs along x is measured against Up instead.
    const Vector3 second =
        Normalized(glm::cross(along, std::abs(along.x) < 0.9F ? Axis::Right : Axis::Up));
    const Vector3 first = glm::cross(along, second);
    Loft(color, {Polygon(from, first * fromRadius, second * fromRadius, sides),
                 Polygon(to, first * toRadius, second * toRadius, sides)});
}

void Sculpture::Ball(Color color, Vector3 center, float radius) {
    const auto ring = [&](float height, float width) {
        return Ring{center.y + radius * height, radius * width, radius * width, center.z};
    };
    Body(color, {ring(-0.9F, 0.5F), ring(0, 1.05F), ring(0.9F, 0.5F)}, center.x, 6);
}

void Sculpture::Box(Color color, Vector3 center, Vector3 size) {
    const Vector2 middle{center.z, center.y};
    const Vector2 half{size.z / 2, size.y / 2};
    // Half and across are the two diagonals, so the four sums below go round the rectangle without
    // crossing it.
    const Vector2 across{half.x, -half.y};
    Plate(color, {middle - half, middle + across, middle + half, middle - across}, size.x,
          center.x);
}

void Sculpture::Plate(Color color, const List<Vector2>& outline, float thickness, float x) {
    const auto side = [&](float at) {
        return outline.Select([&](Vector2 point) { return Vector3(at, point.y, point.x); });
    };
    Loft(color, {side(x - thickness / 2), side(x + thickness / 2)});
}

void Sculpture::Loft(Color color, const List<List<Vector3>>& outlines) {
    for (int level = 1; level < outlines.Count(); ++level) {
        const List<Vector3>& from = outlines[level - 1];
        const List<Vector3>& to = outlines[level];
        // A point within this section, by which AddFace tells the outside from the inside.
        const Vector3 inside = (Middle(from) + Middle(to)) / 2.0F;
        for (int i = 0; i < from.Count(); ++i) {
            const int next = (i + 1) % from.Count();
            AddFace(color, {from[i], from[next], to[next], to[i]}, inside);
        }
    }
    // Each end is judged against the middle of the outline next to it, so there must be at least
    // two.
    AddFace(color, outlines.First(), Middle(outlines[1]));
    AddFace(color, outlines.Last(), Middle(outlines[outlines.Count() - 2]));
}

void Sculpture::AddFace(Color color, List<Vector3> corners, Vector3 inside) {
    Vector3 area;
    for (int i = 2; i < corners.Count(); ++i) {
        // Adds up to a vector along the normal, twice as long as the face is large. A square
        // 0.0007 on a side gives 0.00000098 and is dropped, as is an end that tapers to a point.
        area += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    }
    if (glm::length(area) < 1e-6F) {
        return;
    }
    // Outlines may run either way round, because a face that looks inwards is turned here. Corners
    // and normal must flip together.
    if (glm::dot(area, Middle(corners) - inside) < 0) {
        corners.Reverse();
        area = -area;
    }
    faces.Add({corners.Select([&](Vector3 corner) { return origin + corner; }),
               glm::normalize(area), color, bone_});
}

}  // namespace r47::pack
