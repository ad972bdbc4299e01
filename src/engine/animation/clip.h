// A clip holds key frames for a tree of nodes; a controller gives clips names as states.
// docs/animation.md has their file forms.
#pragma once

#include "engine/animation/ease.h"
#include "engine/animation/node_property.h"
#include "engine/assets/asset.h"

namespace r47 {

class AnimationClip : public Asset {
public:
    struct Key {
        float time = 0;
        Vector4 value;
    };

    struct Track {
        // Holds the first and last values outside its keys.
        Vector4 Sample(float time) const;

        // From the animator's node; empty for that node itself.
        std::string path;
        NodeProperty property = NodeProperty::Position;
        // At least one, ordered by time.
        List<Key> keys;
        // How each span between two keys is crossed; without one the value jumps at each key.
        std::optional<Ease> ease = Ease::Linear;
    };

    // Calls the registered method of that name on the components beside the animator.
    struct Call {
        float time = 0;
        std::string method;
    };

    float length = 0;
    bool loop = false;
    List<Track> tracks;
    // Ordered by time.
    List<Call> events;
};

// Between two values of a property; rotations go the short way.
Vector4 BlendProperty(NodeProperty property, Vector4 from, Vector4 to, float t);

class AnimatorController : public Asset {
public:
    struct Transition {
        std::string to;
        // Taken while this parameter has the value; without one, when the clip has played through.
        std::string parameter;
        bool value = true;
        float fade = 0;
    };

    struct State {
        std::string name;
        // Null for a state in which nothing moves.
        Ref<AnimationClip> clip;
        // A float parameter, 1 until it is set, that multiplies the speed.
        std::string speedParameter;
        List<Transition> transitions;
    };

    // Null when there is none.
    const State* FindState(std::string_view stateName) const;

    // An animator begins in the first.
    List<State> states;
};

}  // namespace r47
