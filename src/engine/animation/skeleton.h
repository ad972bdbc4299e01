// A flat figure made of pictures on bones, with named animations. docs/animation.md has its file.
#pragma once

#include <array>

#include "engine/animation/curve.h"
#include "engine/render/texture.h"

namespace r47 {

class Skeleton : public Asset {
public:
    // What an animation can do to a bone. The first three add to its rest; the others multiply.
    enum Channel { X, Y, Angle, ScaleX, ScaleY, Alpha, ChannelCount };
    using BonePose = std::array<float, ChannelCount>;

    static constexpr BonePose Rest = {0, 0, 0, 1, 1, 1};

    struct Bone {
        std::string name;
        // Comes before it in the list; -1 for none.
        int parent = -1;
        // Its joint at rest, in the skeleton's space.
        Vector2 position;
    };

    struct Piece {
        // With several, it bends along them from its left edge to its right.
        List<int> bones;
        // At rest, in the skeleton's space.
        Rect rect;
        Rect uv;
        Color color;
        // The animations in which it shows; empty for all.
        List<std::string> only;
    };

    struct Track {
        int bone = 0;
        Channel channel = X;
        Curve curve;
    };

    struct Animation {
        float length = 0;
        List<Track> tracks;
    };

    List<Bone> bones;
    // From back to front.
    List<Piece> pieces;
    Dict<std::string, Ref<Animation>> animations;
    // The pictures of all pieces.
    Ref<Texture> texture;
};

}  // namespace r47
