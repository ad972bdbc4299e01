/*
 * Prepares the shared materials and the pooled template behind the small marching groups. Init
 * copies the soldier model once for each pair of action and colour and keeps each copy's material
 * in mats. SoldierGroopPool runs Init if needed, builds one group with a soldier at each given
 * place, and makes it the pool's template. From then on a group changes its look by asking its
 * controller for another material, and the controller's Update feeds the clock that the shaders
 * read.
 */
#include "game/common/vantor/activity_soldier_group.h"

#include "base/log.h"
#include "catalog/ac_characters.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "ui/widgets/character_container.h"
#include "ui/widgets/gameplay_animators.h"

namespace r47 {
namespace {

// The baked actions of the rows, Run, Attack and Death, and the hue shifts of the columns, blue,
// green and red.
constexpr ActionEnum Actions[] = {ActionEnum::Run, ActionEnum::Attack, ActionEnum::Death};
constexpr float Hues[] = {0, 0.76F, 0.41F};

}  // namespace

void ActivitySoldierGroupCtonller::Init() {
    if (isInited) {
        return;
    }
    // Sized to three by three and filled with nulls, so a pair that gets no material below still
    // has its place.
    mats = List<List<Ref<Material>>>::Repeat(List<Ref<Material>>::Repeat(nullptr, 3), 3);
    const Handle<Node> model =
        AC_Characters::GetAsset<Node>(AC_Characters::Items::K006_low_colored, node());
    if (!model) {
        // isInited stays false here, so a later Init tries to load the model again.
        Log::Error("The marching soldiers' model is missing");
        return;
    }
    soldierRendererMod = model->GetComponentInChildren<MeshRenderer>(Search::All);
    for (int action = 0; action < 3; ++action) {
        for (int color = 0; color < 3; ++color) {
            const Handle<Node> copy = Instantiate(model, node());
            auto* baked = dynamic_cast<AnimMapBasedAnimator*>(FindOrAddGameplayAnimator(copy));
            const Handle<MeshRenderer> renderer =
                copy->GetComponentInChildren<MeshRenderer>(Search::All);
            if (baked && renderer) {
                baked->PlayAnimation(Actions[action]);
                // Read after PlayAnimation, so that it is the material the renderer holds for this
                // action. For example, mats[1][2] gets Attack's material with the hue 0.41.
                const Ref<Material> material = renderer->SharedMaterial();
                if (material) {
                    material->SetFloat("_Hue", Hues[color]);
                }
                mats[action][color] = material;
            }
            // The copy has served its purpose once its material is kept, so it stays under this
            // node unseen.
            copy->SetActive(false);
        }
    }
    // Switched off only after the copies are made, because a copy takes over the active state of
    // its source.
    model->SetActive(false);
    isInited = true;
}

GoPool<ActivitySoldierGroop>& ActivitySoldierGroupCtonller::SoldierGroopPool() {
    if (!soldierGroopPool_) {
        // The pool may be asked for before Start has run.
        Init();
        const Handle<Node> groupNode =
            Node::Create("groupMod", soldierGroupPos ? soldierGroupPos->Parent() : node());
        if (soldierGroupPos) {
            groupNode->SetPosition(soldierGroupPos->Position());
        }
        const Handle<ActivitySoldierGroop> group = groupNode->AddComponent<ActivitySoldierGroop>();
        group->controller = Handle<ActivitySoldierGroupCtonller>(this);
        // Without the model the group has no soldiers, yet it still becomes the template, and the
        // pool is not built again.
        if (soldierRendererMod) {
            for (const Handle<Node>& at : soldierPos) {
                const Handle<MeshRenderer> soldier = Instantiate(soldierRendererMod, groupNode);
                soldier->node()->SetPosition(at ? at->Position() : groupNode->Position());
                // Init has switched the model off, so a copy of the model's own root node would
                // start hidden.
                soldier->node()->SetActive(true);
                group->soldierRenders.Add(soldier);
            }
        }
        // Needs the controller and the soldiers set above: without a controller only the two
        // fields would change.
        group->SetSoldierState(ActivitySoldierAnimation::Run, ActivitySoldierColor::Blue);
        soldierGroopPool_.emplace(group);
    }
    return *soldierGroopPool_;
}

void ActivitySoldierGroupCtonller::SetSoldierState(ActivitySoldierAnimation animation,
                                                   ActivitySoldierColor color,
                                                   const Handle<MeshRenderer>& renderer) const {
    const int action = static_cast<int>(animation);
    const int colour = static_cast<int>(color);
    // The bounds come from the table itself, so a colour outside it, such as a camp id of 3,
    // leaves the soldier as it was.
    if (!renderer || action < 0 || action >= mats.Count() || colour < 0 ||
        colour >= mats[action].Count()) {
        return;
    }
    renderer->SetSharedMaterial(mats[action][colour]);
}

void ActivitySoldierGroupCtonller::Update() {
    ShaderGlobals().SetFloat("_AnimGlobalTime", static_cast<float>(Time::Now()));
}

void ActivitySoldierGroop::SetSoldierState(ActivitySoldierAnimation animation,
                                           ActivitySoldierColor color) {
    // Kept even without a controller, since SetAnimation and SetColor each read the other value
    // from here.
    inPlayingAnimation = animation;
    inPlayingColor = color;
    if (!controller) {
        return;
    }
    for (const Handle<MeshRenderer>& soldier : soldierRenders) {
        controller->SetSoldierState(animation, color, soldier);
    }
}

R47_ENUM(ActivitySoldierAnimation, Run, Attack, Death);
R47_ENUM(ActivitySoldierColor, Blue, Green, Red);
R47_COMPONENT(ActivitySoldierGroupCtonller, Component, Fields(soldierPos, soldierGroupPos),
              Optional(soldierRendererMod, isInited));
R47_COMPONENT(ActivitySoldierGroop, Component,
              Fields(soldierRenders, controller, inPlayingAnimation, inPlayingColor));

}  // namespace r47
