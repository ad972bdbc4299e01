// Aids for looking at formations and motion. The two systems draw through the debug lines what
// the formation and tracking systems do; they are not among a battle's systems, and can be added to
// the view systems while debugging. None of this changes the battle.
#pragma once

#include "engine/scene/component.h"
#include "game/battle/logic/battle_systems.h"

namespace r47::battle {

// Around each formation its radius (red for an enemy's, green for one's own), its facing (cyan),
// its layout's angle (white) and the move of the current tick (yellow).
class DebugFormationSystem final : public ExecuteGroupSystem {
public:
    explicit DebugFormationSystem(GameContext& context);
    void Execute() override;
};

// A line from where each unit is to where it heads: green on its spot, yellow as it falls behind.
class DebugTrackingPosSystem final : public ExecuteGroupSystem {
public:
    explicit DebugTrackingPosSystem(GameContext& context);
    void Execute() override;

    // Red grows with the distance over the standard tracking distance.
    static Color LineColor(float distance);
};

// A circle on the ground plane, as debug lines.
void DrawCircle(Vector3 centre, float radius, Color color);

// Its children are the points of a layout being made; it hides itself in the game.
class FormationLayoutPoints : public Component {
public:
    void Awake() override;
    // The radius that the circles around the points have: the battle table's, or 2.5.
    static float Radius();
};

// Sweeps its node from one point to the other every `Time` seconds, and jumps back.
class AutoMove : public Component {
public:
    void OnEnable() override;
    void Update() override;

    Handle<Node> StartPoint;
    Handle<Node> EndPoint;
    float Time = 1;

private:
    double enableTime_ = 0;
};

// Marks that scenes may carry; they do nothing.
class SelfFormation : public Component {};
class StandPositionSample : public Component {};

}  // namespace r47::battle
