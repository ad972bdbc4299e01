// The hit-test scene's components: the three soft hit tests of a target against a circle, a sector
// and a band, with their degrees shown beside the shapes; and small trials of angles, arcs and
// positions.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Label;

class ServerHitTest : public Component {
public:
    Handle<Node> targetPos;
    float targetRadius = 0;
    Handle<Node> circlePos;
    float circleRadius = 0;
    Handle<Node> sectorPos;
    Handle<Node> sectorPosEnd;
    float sectorAngle = 0;
    Handle<Node> rayPos;
    Handle<Node> rayPosEnd;
    float rayWidth = 0;
    Handle<Label> circleTest;
    Handle<Label> sectorTest;
    Handle<Label> rayTest;
    Vector2 sectorDir{0};
    Vector2 rayDir{0};
    // Drawn where the engine's editor would draw its gizmos: the two discs, the sector's middle
    // line and its two edges, and the band.
    Handle<Node> targetShape;
    Handle<Node> circleShape;
    List<Handle<Node>> sectorShape;
    Handle<Node> rayShape;

    // Measures the target against the three shapes and writes the three degrees.
    void Measure();

protected:
    void Update() override;

private:
    // Where a marker stands in the test's own plane, whose units the radii are in.
    Vector2 Flat(const Handle<Node>& at) const;
    void Draw();
};

// The angle from `origin` to `target`, from +x towards +y, which also names its node and turns
// `Avator` about z.
class AngleTest : public Component {
public:
    Handle<Node> origin;
    Handle<Node> target;
    float angle = 0;
    Handle<Node> Avator;

protected:
    void Update() override;
};

// Moves `target` along an arc from `fromPos` to `toPos` once a second, turning `rotationTarget`
// with the arc.
class BezierCurveTest : public Component {
public:
    Handle<Node> fromPos;
    Handle<Node> toPos;
    Handle<Node> target;
    Handle<Node> rotationTarget;
    float Arrowheight = 0.5F;

protected:
    void Update() override;
};

// Logs its node's world position each frame.
class DebugRot : public Component {
protected:
    void Update() override;
};

// A camera's stand-in controller: it does nothing.
class CamCtr : public Component {
public:
    Handle<Node> aim;
};

}  // namespace r47
