/*
 * Builds the tweens that animate a node's transform. Those with a plain target value give Property
 * a getter and a setter; the others give StartOn a function that prepares them. When the tween
 * first shows a value, that function reads what it needs from the node and returns the one that
 * applies progress t, so a delayed tween starts from where the node is by then.
 */
#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/math/random.h"

namespace r47::Tweens {
namespace {

constexpr void (Node::*SetScale)(Vector3) = &Node::SetLocalScale;

// Reaching into the node here makes a missing one an error of the caller's.
template <class Prepare>
Handle<Tween> StartOn(const Handle<Node>& node, float duration, Prepare prepare) {
    return Start(&*node, duration, {node, [=] { return Tween::Apply(node, prepare()); }});
}

// The setter reads the whole vector afresh and changes one axis of it, so AnchoredMoveX and
// AnchoredMoveY can run on a node together without undoing each other.
template <class Get, class Set>
Handle<Tween> OneAxis(const Handle<Node>& node, int axis, float to, float duration, Get get,
                      Set set) {
    return Property(
        node, to, duration, [=](Node& self) { return (self.*get)()[axis]; },
        [=](Node& self, float value) {
            auto vector = (self.*get)();
            vector[axis] = value;
            (self.*set)(vector);
        });
}

class Polyline {
public:
    explicit Polyline(List<Vector3> points) {
        for (const Vector3& point : points) {
            // A repeated point would make a segment without a direction.
            if (points_.IsEmpty() || point != points_.Last()) {
                const bool first = points_.IsEmpty();
                // Added before the point itself, while Last() is still the previous one. Points
                // (0,0), (3,0), (3,4) give 0, 3 and 7.
                ends_.Add(first ? 0 : ends_.Last() + glm::distance(points_.Last(), point));
                points_.Add(point);
            }
        }
    }

    // Progress measures distance, not points. With ends of 0, 3 and 7, progress 0.5 is a distance
    // of 3.5; the first end beyond it is the third, so the place is an eighth of the way from the
    // second point to the third.
    void Place(Node& node, float progress, PathOptions options) const {
        if (points_.IsEmpty()) {
            return;
        }
        const float distance = Clamp01(progress) * ends_.Last();
        const std::span<const float> ends = ends_.Span();
        const int next = static_cast<int>(std::ranges::upper_bound(ends, distance) - ends.begin());
        // At the full distance no end lies beyond, so the last point is taken. A single point
        // makes `from` equal `to`, which leaves no direction to face.
        const int to = std::min(next, points_.Count() - 1);
        const int from = std::max(to - 1, 0);
        const Vector3 position =
            Lerp(points_[from], points_[to], InverseLerp(ends_[from], ends_[to], distance));
        options.local ? node.SetLocalPosition(position) : node.SetPosition(position);
        if (options.faceForward && from != to) {
            const Vector3 way = points_[to] - points_[from];
            const Quaternion turn = AngleAxis(std::atan2(way.y, way.x) * RadToDeg, Axis::Forward);
            options.local ? node.SetLocalRotation(turn) : node.SetRotation(turn);
        }
    }

private:
    List<Vector3> points_;
    // The distance from the start to each point.
    List<float> ends_;
};

// The offsets that a shake passes through, beginning and ending at rest.
List<Vector3> Jolts(float strength, int count, float randomness) {
    // Makes count + 1 offsets, so Shake can read one past its last jolt. With a count of 4, the
    // middle three have 1, 0.75 and 0.5 of the strength.
    List<Vector3> jolts{Vector3(0)};
    float angle = Random::Range(0.0F, 360.0F);
    for (int i = 0; i < count - 1; ++i) {
        // Half a turn, give or take the randomness, throws the next offset to roughly the opposite
        // side.
        angle += 180 + Random::Range(-randomness, randomness);
        const Quaternion turn = AngleAxis(Random::Range(-randomness, randomness), Axis::Up) *
                                AngleAxis(angle, Axis::Forward);
        jolts.Add(turn * Axis::Right * (strength * (count - i) / count));
    }
    jolts.Add(Vector3(0));
    return jolts;
}

}  // namespace

Handle<Tween> Move(const Handle<Node>& node, Vector3 to, float duration) {
    return Property(node, to, duration, &Node::Position, &Node::SetPosition);
}

Handle<Tween> LocalMove(const Handle<Node>& node, Vector3 to, float duration) {
    return Property(node, to, duration, &Node::LocalPosition, &Node::SetLocalPosition);
}

Handle<Tween> AnchoredMove(const Handle<Node>& node, Vector2 to, float duration) {
    return Property(node, to, duration, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
}

Handle<Tween> SizeDelta(const Handle<Node>& node, Vector2 to, float duration) {
    return Property(node, to, duration, &Node::SizeDelta, &Node::SetSizeDelta);
}

Handle<Tween> Scale(const Handle<Node>& node, Vector3 to, float duration) {
    return Property(node, to, duration, &Node::LocalScale, SetScale);
}

Handle<Tween> Scale(const Handle<Node>& node, float to, float duration) {
    return Scale(node, Vector3(to), duration);
}

Handle<Tween> AnchoredMoveX(const Handle<Node>& node, float to, float duration) {
    return OneAxis(node, 0, to, duration, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
}

Handle<Tween> AnchoredMoveY(const Handle<Node>& node, float to, float duration) {
    return OneAxis(node, 1, to, duration, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
}

Handle<Tween> ScaleX(const Handle<Node>& node, float to, float duration) {
    return OneAxis(node, 0, to, duration, &Node::LocalScale, SetScale);
}

Handle<Tween> ScaleY(const Handle<Node>& node, float to, float duration) {
    return OneAxis(node, 1, to, duration, &Node::LocalScale, SetScale);
}

Handle<Tween> LocalRotate(const Handle<Node>& node, Vector3 to, float duration) {
    return StartOn(node, duration, [=] {
        const Vector3 from = node->LocalEulerAngles();
        // DeltaAngle takes the shorter way round: from 350 to 10 it is +20, not -340.
        const Vector3 turn{DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y),
                           DeltaAngle(from.z, to.z)};
        return [=](float t) { node->SetLocalEulerAngles(from + turn * t); };
    });
}

Handle<Tween> RotateBy(const Handle<Node>& node, Vector3 angles, float duration) {
    return StartOn(node, duration, [=] {
        return [=, from = node->Rotation()](float t) {
            // Scaling the angles before they become a quaternion lets 720 degrees go round twice.
            // Multiplying on the left turns the node about the world's axes, not its own.
            node->SetRotation(FromEuler(angles * t) * from);
        };
    });
}

Handle<Tween> Path(const Handle<Node>& node, List<Vector3> points, float duration,
                   PathOptions options) {
    const Ref<Polyline> line = New<Polyline>(std::move(points));
    const auto place = [=](float t) { line->Place(*node, t, options); };
    // The linear ease keeps the speed along the line even; a caller can still set another on the
    // result.
    return StartOn(node, duration, [place] { return place; })->SetEase(Ease::Linear);
}

Handle<Tween> Shake(const Handle<Node>& node, float strength, float duration, int vibrations,
                    float randomness) {
    constexpr int MostJolts = 1000;
    // Vibrations are per second: 10 over 0.5 seconds make 5 jolts. At least 2 are needed for an
    // offset between the two rests.
    const int count = Clamp(ToInt(vibrations * duration), 2, MostJolts);
    const auto prepare = [=] {
        return
            [=, rest = node->LocalPosition(), jolts = Jolts(strength, count, randomness)](float t) {
                // At t = 1 the floor is count, one too many. The clamp keeps the last jolt with a
                // part of 1, which ends at rest.
                const int from = Clamp(FloorToInt(t * count), 0, count - 1);
                const float part = Eased(Ease::OutQuad, t * count - from);
                node->SetLocalPosition(rest + Lerp(jolts[from], jolts[from + 1], part));
            };
    };
    return StartOn(node, duration, prepare)->SetEase(Ease::Linear);
}

Handle<Tween> PunchScale(const Handle<Node>& node, Vector3 amount, float duration, int swings) {
    const auto prepare = [=] {
        return [=, rest = node->LocalScale()](float t) {
            // The sine is 0 at the start and 1 - t is 0 at the end, so the scale returns to rest.
            // A swing is half a wave: 4 of them make two full waves.
            node->SetLocalScale(rest + amount * (std::sin(t * swings * Pi) * (1 - t)));
        };
    };
    return StartOn(node, duration, prepare)->SetEase(Ease::Linear);
}

}  // namespace r47::Tweens
