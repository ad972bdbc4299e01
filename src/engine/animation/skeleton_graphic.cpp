/*
 * Plays a skeleton's animations and builds the mesh that shows them. SetAnimation and AddAnimation
 * fill the queues of the tracks, and Tick moves the tracks on and marks the mesh dirty.
 * PopulateMesh then evaluates the curves into a pose per bone, turns the poses into matrices and
 * lays the pieces over them. A track in tracks_ has at least one entry queued, which the calls to
 * First() rely on.
 */
#include "engine/animation/skeleton_graphic.h"

#include "engine/animation/animated.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// Takes a point from where it lies at rest to where its bone has carried it.
struct PlacedBone {
    Matrix4 matrix{1};
    float alpha = 1;
};

List<PlacedBone> PlaceBones(const Skeleton& skeleton, const List<Skeleton::BonePose>& poses) {
    List<PlacedBone> placed;
    for (const Skeleton::Bone& bone : skeleton.bones) {
        const Skeleton::BonePose& pose = poses[placed.Count()];
        const Vector3 joint{bone.position, 0};
        // Works from right to left: the joint moves to the origin, the scale and turn happen
        // there, and it moves back with the pose's offset. With a joint at (10, 0) and an angle of
        // 90, the point (12, 0) becomes (2, 0), then (0, 2), then (10, 2).
        const Matrix4 own = ComposeMatrix(joint + Vector3(pose[Skeleton::X], pose[Skeleton::Y], 0),
                                          AngleAxis(pose[Skeleton::Angle], Axis::Forward),
                                          {pose[Skeleton::ScaleX], pose[Skeleton::ScaleY], 1}) *
                            ComposeMatrix(-joint, Quaternion(), Vector3(1));
        // A parent comes earlier in the list, so it is already placed. For -1 the default applies,
        // which changes nothing.
        const PlacedBone parent = placed.GetOr(bone.parent);
        placed.Add({parent.matrix * own, parent.alpha * pose[Skeleton::Alpha]});
    }
    return placed;
}

void AddPiece(GraphicMesh& mesh, const Skeleton::Piece& piece, const List<PlacedBone>& bones,
              Color tint) {
    constexpr int SlicesPerBone = 3;
    // One bone gives no spans and a single quad. Three give 2 spans and 6 slices: edge 4 is 4/6
    // across, in span 1, a third of the way from the second bone to the third.
    const int spans = piece.bones.Count() - 1;
    const int slices = std::max(spans * SlicesPerBone, 1);
    for (int slice = 0; slice <= slices; ++slice) {
        const float across = static_cast<float>(slice) / slices;
        // The last edge has span = spans and share 0, so it lies wholly on the last bone.
        const int span = std::min(slice / SlicesPerBone, spans);
        const float share = across * spans - span;
        const PlacedBone& left = bones[piece.bones[span]];
        const PlacedBone& right = bones[piece.bones[std::min(span + 1, spans)]];
        // Alpha comes from the left bone alone; share does not blend it.
        const Color color = piece.color * tint * Colors::White.WithAlpha(Clamp01(left.alpha));
        for (const float up : {0.0F, 1.0F}) {
            const Vector2 part{across, up};
            const Vector3 rest{piece.rect.Min() + piece.rect.Size() * part, 0};
            mesh.vertices.Add({.position = Lerp(MultiplyPoint(left.matrix, rest),
                                                MultiplyPoint(right.matrix, rest), share),
                               .color = color,
                               .uv = piece.uv.Min() + piece.uv.Size() * part,
                               .paint = Paint::Texture});
        }
        if (slice > 0) {
            // The previous edge and this one, each with its low corner first. Both triangles wind
            // the same way.
            const int first = mesh.vertices.Count() - 4;
            mesh.AddTriangle(first, first + 1, first + 3);
            mesh.AddTriangle(first + 3, first + 2, first);
        }
    }
}

}  // namespace

R47_COMPONENT(SkeletonGraphic, Graphic, Fields(skeleton, animation, loop, timeScale),
              Methods(SetAnimation, AddAnimation));

bool SkeletonGraphic::HasAnimation(std::string_view name) const {
    return skeleton && skeleton->animations.ContainsKey(name);
}

void SkeletonGraphic::SetAnimation(int track, std::string_view name, bool looping) {
    tracks_[track] = {.queue = {EntryFor(name, looping, 0)}};
    SetMeshDirty();
}

void SkeletonGraphic::AddAnimation(int track, std::string_view name, bool looping, float delay) {
    // Made first, because an unknown name throws; tracks_[track] would otherwise leave a track
    // with an empty queue behind.
    const Entry entry = EntryFor(name, looping, delay);
    tracks_[track].queue.Add(entry);
    SetMeshDirty();
}

std::string SkeletonGraphic::CurrentAnimation(int track) const {
    return tracks_.contains(track) ? tracks_.at(track).queue.First().name : "";
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    Animated::Add({this, &SkeletonGraphic::Tick});
    // Disabling keeps the tracks, so enabling again carries on with them instead of starting the
    // default.
    if (tracks_.empty() && !animation.empty()) {
        SetAnimation(0, animation, loop);
    }
}

void SkeletonGraphic::OnDisable() {
    Graphic::OnDisable();
    Animated::Remove({this, &SkeletonGraphic::Tick});
}

void SkeletonGraphic::PopulateMesh(GraphicMesh& mesh) {
    if (!skeleton) {
        return;
    }
    const List<PlacedBone> bones = PlaceBones(*skeleton, CurrentPose());
    const std::string shown = tracks_.empty() ? "" : CurrentAnimation(tracks_.rbegin()->first);
    for (const Skeleton::Piece& piece : skeleton->pieces) {
        if (piece.only.IsEmpty() || piece.only.Contains(shown)) {
            AddPiece(mesh, piece, bones, color());
        }
    }
}

void SkeletonGraphic::Tick() {
    for (auto& [number, track] : tracks_) {
        // Tests the time before this step, so the step that runs past the end of an unlooped
        // animation still redraws. Later ones do not.
        if (track.queue.First().loop || track.time <= track.queue.First().animation->length) {
            SetMeshDirty();
        }
        track.time += Time::DeltaTime() * timeScale;
        // A long frame can pass several entries, and the time left over carries on: at 1.1 with 1
        // due, the next starts at 0.1. A looping entry gives way as well.
        while (track.queue.Count() > 1) {
            const float delay = track.queue[1].delay;
            const float due = delay > 0 ? delay : track.queue.First().animation->length;
            if (track.time < due) {
                break;
            }
            track.time -= due;
            track.queue.RemoveFirst();
            SetMeshDirty();
        }
    }
}

SkeletonGraphic::Entry SkeletonGraphic::EntryFor(std::string_view name, bool looping,
                                                 float delay) const {
    if (!HasAnimation(name)) {
        throw KeyError(Format("the skeleton of {0} has no animation {1}", node()->Path(), name));
    }
    return {std::string(name), skeleton->animations[name], looping, delay};
}

List<Skeleton::BonePose> SkeletonGraphic::CurrentPose() const {
    auto poses = List<Skeleton::BonePose>::Repeat(Skeleton::Rest, skeleton->bones.Count());
    // Goes from the lowest track up, so a higher one overwrites just the channels it has curves
    // for.
    for (const auto& [number, track] : tracks_) {
        const Entry& entry = track.queue.First();
        const float length = entry.animation->length;
        // A loop of 2 seconds at time 5 is shown at 1. With a length of 0, fmod would give NaN.
        const double time = entry.loop && length > 0 ? std::fmod(track.time, length) : track.time;
        for (const Skeleton::Track& moved : entry.animation->tracks) {
            poses[moved.bone][moved.channel] = moved.curve.Evaluate(static_cast<float>(time));
        }
    }
    return poses;
}

}  // namespace r47
