/*
 * Sets up the input context and hands out one shared Contexts, whose Reset resets the game context
 * first.
 */
#include "game/battle/ecs/contexts.h"

namespace r47::battle {

InputContext::InputContext()
    : Context({"Input", {}, {}}, 0, []() -> Ref<ecs::Entity> { return New<InputEntity>(); }) {}

Contexts& Contexts::sharedInstance() { return AppState<Contexts>(); }

void Contexts::Reset() {
    for (ecs::Context* context : allContexts()) {
        context->Reset();
    }
}

}  // namespace r47::battle
