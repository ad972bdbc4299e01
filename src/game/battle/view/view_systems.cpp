/*
 * Gives battle entities their visible instances and drives the views that need the game time.
 * SceneObjectSystem takes an asset from the character or battle container, adds a default view if
 * the template has none, binds the view to the entity and arranges for the instance's return to
 * the pool when the entity is destroyed. Initialize must run before Execute to create the common
 * parent, and TearDown ends the cycle. The two other systems pass on time: one sets the clock
 * shared by baked animators, the other hands each registered view the step of the game time.
 */
#include "game/battle/view/view_systems.h"

#include "catalog/ac_battle.h"
#include "catalog/ac_characters.h"
#include "engine/scene/layer_names.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/unit_views.h"
#include "ui/widgets/gameplay_animators.h"
#include "ui/widgets/gameplay_name_extension.h"

namespace r47::battle {

// Types other than Character fall to the battle container.
Handle<AssetContainer> SceneObjectContainerExtension::GetAssetContainer(
    SceneObjectContainerType type) {
    return type == SceneObjectContainerType::Character ? AC_Characters::Container()
                                                       : AC_Battle::Container();
}

namespace {

struct SceneObjectState {
    // Where the battle's instances are made.
    Handle<Node> parent;
};

// Returns a reference into the application's state, so Initialize and TearDown can assign the
// parent through it.
Handle<Node>& ParentSlot() { return AppState<SceneObjectState>().parent; }

void SetLayerRecursively(Node& node, int layer) {
    node.SetLayer(layer);
    for (const Ref<Node>& child : node.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

// The view that shows an entity of this kind, for a template that carries none.
void AddDefaultView(const Handle<Node>& instance, const GameEntity& entity) {
    // A view anywhere in the template wins over the default, so an instance that already carries
    // one does not get a second.
    if (instance->GetComponentInChildren<IGameEntityHandler>(Search::All) || !entity.hasObjTag()) {
        return;
    }
    switch (entity.objTag().Tag) {
    case ObjTag::Hero:
        instance->AddComponent<HeroView>();
        break;
    case ObjTag::Soldier:
        instance->AddComponent<SoldierView>();
        break;
    case ObjTag::Formation:
        instance->AddComponent<FormationView>();
        break;
    case ObjTag::Effect: {
        // An effect follows its entity at least; it turns, speeds up and sounds as its
        // configuration says.
        const SceneObjectComponent& object = entity.sceneObject();
        const Ref<BattleEffectConfig> config = GameplayConfig::GetBattleEffectConfig(
            object.Container, GameplayNameExtension::GetBattleEffectConfigName(object.AssetName));
        if (config) {
            // Config is filled in before Execute binds the view, because BattleEffect throws when
            // bound without one.
            instance->AddComponent<BattleEffect>()->Config = config;
        } else {
            instance->AddComponent<TransformListener>();
        }
        break;
    }
    }
}
}  // namespace

SceneObjectSystem::SceneObjectSystem(GameContext& context)
    : ReactiveSystem(context.GetGroup(GameMatcher::SceneObject())) {}

Handle<Node> SceneObjectSystem::Parent() { return ParentSlot(); }

// Keeps a parent that already exists, so a second call does not leave the first one orphaned.
void SceneObjectSystem::Initialize() {
    if (!ParentSlot()) {
        ParentSlot() = Node::Create("SceneObjectSystem");
    }
}

// An entity whose asset is missing or cannot be made is skipped with its SceneObject still empty,
// and the rest of the batch goes on.
void SceneObjectSystem::Execute(const std::vector<Ref<GameEntity>>& entities) {
    for (const Ref<GameEntity>& entity : entities) {
        SceneObjectComponent& object = entity->sceneObject();
        // One instance per entity: an entity delivered again keeps what it has.
        if (object.SceneObject) {
            continue;
        }
        const Handle<AssetContainer> container =
            SceneObjectContainerExtension::GetAssetContainer(object.Container);
        if (!container->IsInContainer(object.AssetName)) {
            Log::Warning("{0} not found in the container {1}", object.AssetName,
                         container->ConfigName);
            continue;
        }
        const Handle<Node> instance = container->GetAsset<Node>(object.AssetName, ParentSlot());
        if (!instance) {
            continue;
        }
        SetLayerRecursively(*instance, Layers::Gameplay);
        AddDefaultView(instance, *entity);
        // The instance is stored and its release registered before the binding, so a view that
        // throws is still returned to the pool with its entity.
        object.SceneObject = instance;
        const SceneObjectContainerType type = object.Container;
        // Captures the handle and the type by value, so it does not depend on the component at
        // destruction. The handle is tested because the node may be gone by then.
        entity->AddDestroyCallback([instance, type](ecs::Entity&) {
            if (instance) {
                SceneObjectContainerExtension::GetAssetContainer(type)->ReleaseToSceneObjectPool(
                    instance);
            }
        });
        if (const Handle<IGameEntityHandler> handler =
                instance->GetComponentInChildren<IGameEntityHandler>(Search::All)) {
            // Caught for each entity, so one view that cannot be bound does not stop the others;
            // its instance stays in the scene.
            try {
                handler->SetGameEntity(*entity);
            } catch (const std::exception& error) {
                Log::Error("A battle view could not be bound: {0}", error.what());
            }
        }
    }
}

void SceneObjectSystem::TearDown() {
    AC_Characters::Container()->ClearSceneObjectPool();
    AC_Battle::Container()->ClearSceneObjectPool();
    if (const Handle<Node> parent = ParentSlot()) {
        Destroy(parent);
    }
    // Emptied so that the next Initialize makes a new parent.
    ParentSlot() = nullptr;
}

// One write serves all baked animators, whose clips are placed on this same game time.
void AnimMapPlaySystem::Execute() {
    AnimMapBasedAnimator::SetGlobalTime(GameplayContext::GameTime());
}

DelatGameTimeViewSystem::DelatGameTimeViewSystem(GameContext& context)
    : group_(&context.GetGroup(GameMatcher::ViewNeedGameDeltaTime())) {}

// Works on a copy of the group's entities, so a view that changes the group's membership does not
// disturb the loop. The delta is read once and is the same for all.
void DelatGameTimeViewSystem::Execute() {
    const float delta = GameplayContext::GameDeltaTime();
    std::vector<ecs::Entity*> entities;
    group_->GetEntities(entities);
    for (ecs::Entity* entity : entities) {
        const auto& view = static_cast<GameEntity&>(*entity).viewNeedGameDeltaTime();
        if (view.ViewNeedGameDeltaTime) {
            view.ViewNeedGameDeltaTime->OnGameTimeUpdate(delta);
        }
    }
}

}  // namespace r47::battle
