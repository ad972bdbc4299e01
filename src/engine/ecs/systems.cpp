/*
 * Sorts systems into one list per kind as they are added, so that each pass walks just the systems
 * with that operation; a nested collection reports all kinds and passes each call on.
 */
#include "engine/ecs/systems.h"

namespace r47::ecs {

Systems& Systems::Add(Ref<System> system) {
    // Asked once, here: a ReactiveSystem answers 2 | 16 = 18 and joins execute_ and reactive_.
    const unsigned kinds = system->Kinds();
    if (kinds & InitializeKind) {
        initialize_.push_back(system);
    }
    if (kinds & ExecuteKind) {
        execute_.push_back(system);
    }
    if (kinds & CleanupKind) {
        cleanup_.push_back(system);
    }
    if (kinds & TearDownKind) {
        tearDown_.push_back(system);
    }
    if (kinds & ReactiveKind) {
        reactive_.push_back(system);
    }
    // Moved last, since the pushes above still copy the handle.
    all_.push_back(std::move(system));
    return *this;
}

void Systems::Initialize() {
    for (const Ref<System>& system : initialize_) {
        system->Initialize();
    }
}

void Systems::Execute() {
    // A system must not add an executing one to this collection meanwhile: growing the vector
    // invalidates the loop.
    for (const Ref<System>& system : execute_) {
        system->Execute();
    }
}

void Systems::Cleanup() {
    for (const Ref<System>& system : cleanup_) {
        system->Cleanup();
    }
}

void Systems::TearDown() {
    for (const Ref<System>& system : tearDown_) {
        system->TearDown();
    }
}

void Systems::Activate() {
    for (const Ref<System>& system : reactive_) {
        system->Activate();
    }
}

// The systems stay in execute_, but a ReactiveSystem with an empty collector returns at once.
void Systems::Deactivate() {
    for (const Ref<System>& system : reactive_) {
        system->Deactivate();
    }
}

void Systems::Clear() {
    for (const Ref<System>& system : reactive_) {
        system->Clear();
    }
}

}  // namespace r47::ecs
