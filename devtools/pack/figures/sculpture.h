// A flat-shaded figure in the making: bones, and simple solids that each follow one of them.
// It is in the engine's space, standing on the origin and facing +z.
#pragma once

#include "engine/math/math.h"

namespace r47::pack {

class Sculpture {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        // At rest no bone is turned, so this says all.
        Vector3 position;
    };

    struct Face {
        // Convex, and clockwise as seen from outside.
        List<Vector3> corners;
        Vector3 normal;
        Color color;
        int bone = 0;
    };

    // A level cut through an upright body.
    struct Ring {
        float y = 0;
        float halfWidth = 0;
        float halfDepth = halfWidth;
        float z = 0;
    };

    // The solids that follow belong to the bone.
    void AddBone(std::string name, std::string_view parent, Vector3 position);
    void UseBone(std::string_view name);

    void Body(Color color, const List<Ring>& rings, float x = 0, int sides = 8);
    void Rod(Color color, Vector3 from, Vector3 to, float fromRadius, float toRadius,
             int sides = 6);
    void Ball(Color color, Vector3 center, float radius);
    void Box(Color color, Vector3 center, Vector3 size);
    // A convex outline of (z, y) points, given thickness along x.
    void Plate(Color color, const List<Vector2>& outline, float thickness, float x = 0);

    // Added to every position given from now on.
    Vector3 origin;
    List<Bone> bones;
    List<Face> faces;

private:
    // Joins outlines with equally many corners, and closes both ends.
    void Loft(Color color, const List<List<Vector3>>& outlines);
    void AddFace(Color color, List<Vector3> corners, Vector3 inside);

    int bone_ = -1;
};

// How a bone differs from its rest.
struct BonePose {
    Quaternion turn;
    Vector3 shift{0};
};

// By bone name; a bone that is left out rests.
using Pose = Dict<std::string, BonePose>;

struct PosedClip {
    std::string name;
    float length = 0;
    bool loop = false;
    // Evenly spaced, from the start to the end.
    List<Pose> poses = {};
};

}  // namespace r47::pack
