// The view systems that stand for the battle's entities in the scene: a scene object for each
// entity that names one, the baked animations' clock, and the game time's step for the views that
// want it.
#pragma once

#include "bundles/asset_container.h"
#include "engine/ecs/systems.h"
#include "game/battle/ecs/game.h"

namespace r47::battle {

class SceneObjectSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit SceneObjectSystem(GameContext& context);
    unsigned Kinds() const override {
        return ecs::InitializeKind | ecs::ExecuteKind | ecs::TearDownKind | ecs::ReactiveKind;
    }
    void Initialize() override;
    void TearDown() override;

    static Handle<Node> Parent();

protected:
    bool Filter(GameEntity& entity) override { return entity.hasSceneObject(); }
    void Execute(const std::vector<Ref<GameEntity>>& entities) override;
};

class AnimMapPlaySystem final : public ecs::System {
public:
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;
};

class DelatGameTimeViewSystem final : public ecs::System {
public:
    explicit DelatGameTimeViewSystem(GameContext& context);
    unsigned Kinds() const override { return ecs::ExecuteKind; }
    void Execute() override;

private:
    ecs::Group* group_;
};

namespace SceneObjectContainerExtension {
Handle<AssetContainer> GetAssetContainer(SceneObjectContainerType type);
}

}  // namespace r47::battle
