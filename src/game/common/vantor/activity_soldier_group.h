// The small groups of soldiers that stand for a marching army on the war map and the scenario map.
// Their run, attack and fall are baked into the soldier model's material, so one material for each
// action and colour serves every soldier, and all soldiers of one action move in step with the
// shared clock that the controller sets each frame. The controller builds the nine materials and a
// template group once, and pools the groups; a group switches its soldiers' action and colour by
// handing them another of the shared materials.
#pragma once

#include "base/list.h"
#include "bundles/go_pool.h"
#include "engine/scene/component.h"

namespace r47 {

class Material;
class MeshRenderer;
class Node;

enum class ActivitySoldierAnimation { Run = 0, Attack = 1, Death = 2 };
// On the war map a march's colour is its camp's id.
enum class ActivitySoldierColor { Blue = 0, Green = 1, Red = 2 };

class ActivitySoldierGroop;

class ActivitySoldierGroupCtonller : public Component {
public:
    // Where the soldiers of one group stand.
    List<Handle<Node>> soldierPos;
    // Where the template group goes; its parent becomes the template's.
    Handle<Node> soldierGroupPos;
    // The soldier model's renderer, which every soldier copies.
    Handle<MeshRenderer> soldierRendererMod;
    // One material for each action (first index) and colour (second index).
    List<List<Ref<Material>>> mats =
        List<List<Ref<Material>>>::Repeat(List<Ref<Material>>::Repeat(nullptr, 5), 3);
    bool isInited = false;

    // Builds the materials once; later calls do nothing.
    void Init();
    // The pool of groups, with its template built on first use.
    GoPool<ActivitySoldierGroop>& SoldierGroopPool();
    void SetSoldierState(ActivitySoldierAnimation animation, ActivitySoldierColor color,
                         const Handle<MeshRenderer>& renderer) const;

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    std::optional<GoPool<ActivitySoldierGroop>> soldierGroopPool_;
};

class ActivitySoldierGroop : public Component {
public:
    List<Handle<MeshRenderer>> soldierRenders;
    Handle<ActivitySoldierGroupCtonller> controller;
    ActivitySoldierAnimation inPlayingAnimation = ActivitySoldierAnimation::Run;
    ActivitySoldierColor inPlayingColor = ActivitySoldierColor::Blue;

    // Keeps both and gives every soldier of the group their material.
    void SetSoldierState(ActivitySoldierAnimation animation, ActivitySoldierColor color);
    void SetAnimation(ActivitySoldierAnimation animation) {
        SetSoldierState(animation, inPlayingColor);
    }
    void SetColor(ActivitySoldierColor color) { SetSoldierState(inPlayingAnimation, color); }
};

}  // namespace r47
