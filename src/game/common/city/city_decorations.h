// What brings the city to life: soldiers who walk their rounds, and lightning over the hills.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class AudioClip;
class AudioSource;

// Walks the waypoints under `path`, to its end and back, or round and round.
class CitySoldier : public Component {
public:
    // Puts the figure on the first waypoint.
    void MoveToStartPoint();
    // Degrees from "up", in the x-y plane, from the figure towards a waypoint; 0 level with it.
    static float Heading(Vector3 from, Vector3 to);

    Action<> arriveCallback;
    Handle<Node> model;
    Handle<Node> path;
    List<Handle<Node>> pathPont;
    float moveSpeed = 1;
    float turnSpeed = 0.8F;
    bool Move = true;
    bool returnStartPoint = false;
    int targetIndex = 0;
    bool isReturn = false;

protected:
    void Awake() override;

private:
    void Update() override;
    void NextTarget();
};

// Flashes now and then, with a roll of thunder.
class Lightning : public Component {
public:
    float offMin = 5;
    float offMax = 30;
    float onMin = 0.05F;
    float onMax = 0.1F;
    Handle<Node> lightning;
    List<Ref<AudioClip>> Thunder;

protected:
    void OnEnable() override;

private:
    Task<> Storm();
};

}  // namespace r47
