/*
 * Moves walking figures along waypoints and runs a repeating cycle of lightning and thunder. A
 * walker collects its waypoints once in Awake; each frame it first decides whether to switch to
 * another waypoint, then steps towards the current one and turns its model. The storm is a
 * coroutine that loops through random waits bound to its node.
 */
#include "game/common/city/city_decorations.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"

namespace r47 {

R47_COMPONENT(CitySoldier, Component,
              Fields(model, path, moveSpeed, turnSpeed, Move, returnStartPoint));
R47_COMPONENT(Lightning, Component, Fields(offMin, offMax, onMin, onMax, lightning, Thunder));

namespace {

constexpr float Reached = 0.1F;

float DegreesBetween(Vector2 a, Vector2 b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0F, 1.0F)));
}

}  // namespace

void CitySoldier::Awake() {
    pathPont.Clear();
    if (!path) {
        return;
    }
    for (const Ref<Node>& point : path->Children()) {
        pathPont.Add(point);
    }
    path->SetActive(false);
}

void CitySoldier::MoveToStartPoint() {
    if (!pathPont.IsEmpty()) {
        node()->SetPosition(pathPont.First()->Position());
    }
}

float CitySoldier::Heading(Vector3 from, Vector3 to) {
    // Also catches two equal points, whose difference could not be normalized below.
    if (from.x == to.x || from.y == to.y) {
        return 0;
    }
    const Vector2 d = glm::normalize(Vector2(to) - Vector2(from));
    const bool right = to.x > from.x;
    const bool above = to.y > from.y;
    // Each quadrant measures from its own axis and adds that axis's angle, clockwise from up. From
    // the origin, (1, 1) gives 45, (1, -1) gives 45 + 90 = 135, (-1, -1) gives 225 and (-1, 1)
    // gives 315.
    if (right && above) {
        return DegreesBetween({0, 1}, d);
    }
    if (right) {
        return DegreesBetween({1, 0}, d) + 90;
    }
    if (!above) {
        return DegreesBetween({0, -1}, d) + 180;
    }
    return DegreesBetween({-1, 0}, d) + 270;
}

void CitySoldier::NextTarget() {
    const Vector3 waypoint = pathPont[targetIndex]->Position();
    if (glm::distance(node()->Position(), waypoint) > Reached) {
        return;
    }
    const int last = pathPont.Count() - 1;
    if (returnStartPoint) {
        if (targetIndex == last) {
            if (arriveCallback) {
                arriveCallback();
            }
            targetIndex = 0;
        } else {
            ++targetIndex;
        }
    } else if (!isReturn) {
        // With three waypoints the index runs 0, 1, 2, 1, 0, 1, and the callback fires at 2 only.
        // With a single waypoint the max and min below hold it at 0.
        if (targetIndex == last) {
            isReturn = true;
            if (arriveCallback) {
                arriveCallback();
            }
            targetIndex = std::max(0, targetIndex - 1);
        } else {
            ++targetIndex;
        }
    } else if (targetIndex == 0) {
        isReturn = false;
        targetIndex = std::min(1, last);
    } else {
        --targetIndex;
    }
}

void CitySoldier::Update() {
    if (!path || !Move || pathPont.IsEmpty() || !model) {
        return;
    }
    NextTarget();
    const Vector3 waypoint = pathPont[targetIndex]->Position();
    const Vector3 way = waypoint - model->Position();
    // A zero vector has no direction, and normalizing it would put NaN into the position.
    if (glm::length(way) > 0) {
        node()->SetPosition(node()->Position() +
                            glm::normalize(way) * Time::DeltaTime() * moveSpeed);
    }
    const Quaternion facing = FromEuler({0, Heading(model->Position(), waypoint), 0});
    // The turn is a share of what remains per frame, not scaled by frame time: 0.8 leaves a fifth
    // of the angle for the next frames.
    model->SetLocalRotation(glm::slerp(model->LocalRotation(), facing, turnSpeed));
}

void Lightning::OnEnable() { Storm(); }

Task<> Lightning::Storm() {
    co_await Wait::Seconds(Random::Range(offMin, offMax), node());
    while (true) {
        if (lightning) {
            lightning->SetActive(true);
        }
        // The light stays on through this delay before the thunder and through the shorter wait
        // after it.
        co_await Wait::Seconds(Random::Range(0.25F, 2.0F), node());
        const Handle<AudioSource> voice = node()->GetComponent<AudioSource>();
        if (voice && !Thunder.IsEmpty()) {
            voice->PlayOneShot(Thunder[Random::Range(0, Thunder.Count())]);
        }
        co_await Wait::Seconds(Random::Range(onMin, onMax), node());
        if (lightning) {
            lightning->SetActive(false);
        }
        co_await Wait::Seconds(Random::Range(offMin, offMax), node());
    }
}

}  // namespace r47
