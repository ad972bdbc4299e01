// The contexts of a run: the battle's game context, and the input context, which has no components
// and which nothing uses. Every battle uses the one game context and resets it when it is left.
#pragma once

#include <vector>

#include "game/battle/ecs/game.h"

namespace r47::battle {

class InputEntity final : public ecs::Entity {
public:
    InputEntity() : Entity(0) {}
};

class InputContext final : public ecs::Context {
public:
    InputContext();
};

class Contexts : public Object {
public:
    // The run's one, made on first use.
    static Contexts& sharedInstance();

    GameContext game;
    InputContext input;

    // The game context, then the input context.
    std::vector<ecs::Context*> allContexts() { return {&game, &input}; }
    void Reset();
};

}  // namespace r47::battle
