// A tween changes a value over time: `Tweens::Scale(icon, 1, 0.3F)->SetEase(Ease::OutBack)`.
//
// It plays from its creation, reads its start value when its delay is over, and is destroyed when
// it completes, is killed, or loses its target. It goes on while its target is merely inactive.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace r47 {

enum class LoopType { Restart, Yoyo };

class Tween : public Object {
public:
    static constexpr int Forever = -1;

    // Given the eased progress, from 0 to 1.
    using Apply = Action<float>;
    // Called once, at the start.
    using Prepare = Callback<Apply()>;

    Tween(Handle<Object> target, float duration, Prepare prepare);

    // Ease::OutQuad unless it is set; an Ease converts to a Curve.
    Handle<Tween> SetEase(Curve ease);
    Handle<Tween> SetDelay(float seconds);
    Handle<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    // Lets it follow real time.
    Handle<Tween> SetUnscaled(bool unscaled = true);
    // Without it, a completed tween stays, paused, and can be restarted.
    Handle<Tween> SetAutoKill(bool autoKill);

    // Each replaces the one given before. OnStart comes after the delay.
    Handle<Tween> OnStart(Action<> action);
    Handle<Tween> OnUpdate(Action<> action);
    Handle<Tween> OnComplete(Action<> action);

    const Handle<Object>& Target() const { return target_; }
    bool IsPlaying() const { return playing_ && !IsDestroyed(); }
    // With all loops, without the delay.
    float Duration() const;
    float Elapsed() const { return static_cast<float>(elapsed_); }

    void Play() { playing_ = !completed_; }
    void Pause() { playing_ = false; }
    // Back to the start value and before the delay, paused or playing.
    void Rewind();
    void Restart();
    // Shows that moment, skipping the delay. At or past the end it completes on its next step.
    void Seek(float seconds);
    // Jumps to the end. One that loops for ever has none, and is left alone.
    void Complete(bool withCallbacks = true);
    void Kill(bool complete = false);

    // Ends in the first frame that finds it no longer playing, for whatever reason.
    Task<> Stopped();

private:
    friend class TweenRunner;

    void Advance(float seconds);
    void Show(double elapsed);
    void Finish(bool withCallbacks);

    Handle<Object> target_;
    Prepare prepare_;
    Apply apply_;
    Curve ease_ = Ease::OutQuad;
    Action<> onStart_;
    Action<> onUpdate_;
    Action<> onComplete_;
    std::optional<TaskSource<>> stopped_;

    float duration_;
    float delay_ = 0;
    float waited_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
};

// `co_await tween` waits until it has stopped; not at all for one that is gone.
Task<> operator co_await(const Handle<Tween>& tween);

namespace Tweens {

// The one that all others are made from. A null target stands for none.
Handle<Tween> Start(const Handle<Object>& target, float duration, Tween::Prepare prepare);

Handle<Tween> Value(const Handle<Object>& target, float from, float to, float duration,
                    Action<float> set);

// From the value that `get` gives at the start. Both are called with the target.
template <class Target, class T, class Get, class Set>
Handle<Tween> Property(const Handle<Target>& target, T to, float duration, Get get, Set set) {
    const auto prepare = [=] {
        const T from = std::invoke(get, *target);
        return Tween::Apply(target, [=](float t) {
            std::invoke(set, *target, t == 1 ? to : LerpUnclamped(from, to, t));
        });
    };
    return Start(&*target, duration, {target, prepare});
}

// Follows real time unless told otherwise.
Handle<Tween> DelayedCall(float seconds, Action<> action, bool unscaled = true);

// Takes the steps over and plays them one after another, each with its delay, ease and callbacks.
Handle<Tween> Sequence(const Handle<Object>& target, const List<Handle<Tween>>& steps);

Handle<Tween> Move(const Handle<Node>& node, Vector3 to, float duration);
Handle<Tween> LocalMove(const Handle<Node>& node, Vector3 to, float duration);
Handle<Tween> AnchoredMove(const Handle<Node>& node, Vector2 to, float duration);
Handle<Tween> SizeDelta(const Handle<Node>& node, Vector2 to, float duration);
Handle<Tween> Scale(const Handle<Node>& node, Vector3 to, float duration);
Handle<Tween> Scale(const Handle<Node>& node, float to, float duration);

// These change one axis and leave the others to whoever else sets them.
Handle<Tween> AnchoredMoveX(const Handle<Node>& node, float to, float duration);
Handle<Tween> AnchoredMoveY(const Handle<Node>& node, float to, float duration);
Handle<Tween> ScaleX(const Handle<Node>& node, float to, float duration);
Handle<Tween> ScaleY(const Handle<Node>& node, float to, float duration);

// To these Euler angles, the shortest way.
Handle<Tween> LocalRotate(const Handle<Node>& node, Vector3 to, float duration);
// Onwards by these angles about the world's axes, full turns included.
Handle<Tween> RotateBy(const Handle<Node>& node, Vector3 angles, float duration);

// For anything with color() and SetColor().
template <class T>
Handle<Tween> Tint(const Handle<T>& target, Color to, float duration) {
    return Property(
        target, to, duration, [](T& self) { return self.color(); },
        [](T& self, Color color) { self.SetColor(color); });
}

// For the same, and for anything with Alpha() and SetAlpha().
template <class T>
Handle<Tween> Fade(const Handle<T>& target, float to, float duration) {
    if constexpr (requires { target->SetAlpha(target->Alpha()); }) {
        return Property(target, to, duration, &T::Alpha, &T::SetAlpha);
    } else {
        return Property(
            target, to, duration, [](T& self) { return self.color().a; },
            [](T& self, float alpha) { self.SetColor(self.color().WithAlpha(alpha)); });
    }
}

struct PathOptions {
    // The points are local positions instead of world positions.
    bool local = false;
    // Turns the node about z so that its x axis points along the path.
    bool faceForward = false;
};

// From the first point to the last in straight lines; at a constant speed unless an ease is set.
Handle<Tween> Path(const Handle<Node>& node, List<Vector3> points, float duration,
                   PathOptions options = {});

// Jolts the local position to and fro, ever less, `vibrations` times a second. Each jolt strays by
// up to `randomness` degrees. Killing it with completion puts the node back.
Handle<Tween> Shake(const Handle<Node>& node, float strength, float duration, int vibrations = 10,
                    float randomness = 90);
// Lets the scale spring out by `amount` and swing back to rest.
Handle<Tween> PunchScale(const Handle<Node>& node, Vector3 amount, float duration, int swings = 3);

// The tweens of a target. Those of a node include those of its components.
List<Handle<Tween>> Of(const Handle<Object>& target);
void Kill(const Handle<Object>& target, bool complete = false);
void Complete(const Handle<Object>& target, bool withCallbacks = false);

}  // namespace Tweens
}  // namespace r47
