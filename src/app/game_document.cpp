/*
 * Keeps the managers under two keys: by name, which owns them and fixes their order, and by type,
 * which serves Manager<T>(). Init tears down the old set, makes the new one, fills the type index,
 * raises the reload event, and only then lets the managers listen and initialise. Errors in those
 * per-manager steps are logged, so one faulty manager does not stop the others.
 */
#include "app/game_document.h"

#include <typeindex>

namespace r47 {
namespace {

struct Document {
    List<GameDocument::Factory> factories;
    Dict<std::string, Ref<BaseManager>> managers;
    Dict<std::type_index, Ref<BaseManager>> byType;
    Event<> onReload;
};

Document& TheDocument() { return AppState<Document>(); }

void Attempt(const std::string& name, BaseManager& manager, std::string_view stepName,
             void (BaseManager::*step)()) {
    try {
        (manager.*step)();
    } catch (...) {
        // Logged and swallowed, so the next step of this manager and those after it still run.
        Log::Error("{0}在{1}方法内报错，报错详见: {2}", name, stepName,
                   Describe(std::current_exception()));
    }
}

void TearDown(Document& document) {
    // No manager can be reached while they go.
    document.byType.Clear();
    for (const auto& [name, manager] : document.managers) {
        Attempt(name, *manager, "RemoveListener", &BaseManager::RemoveListener);
        Attempt(name, *manager, "OnGameDocRemove", &BaseManager::OnGameDocRemove);
    }
    // The registry is emptied before the first manager is marked destroyed, while the exchanged
    // copy keeps them alive until the loop ends.
    for (const auto& [name, manager] : std::exchange(document.managers, {})) {
        manager->MarkDestroyed();
    }
}

}  // namespace

BaseManager* detail::FindManager(const std::type_info& type) {
    // Null when the type is not indexed; Manager<T>() turns that into a NullError, while
    // FindManager<T>() passes it on as an empty handle.
    return TheDocument().byType.GetOr(type).Get();
}

void detail::ThrowNoManager(const std::type_info& type) {
    throw NullError(Format("there is no {0} at present", TypeName(type)));
}

void GameDocument::SetFactories(List<Factory> factories) {
    TheDocument().factories = std::move(factories);
}

void GameDocument::Init() {
    Document& document = TheDocument();
    TearDown(document);
    List<Ref<BaseManager>> made;
    for (const Factory factory : document.factories) {
        const Ref<BaseManager> manager = factory();
        // Through a reference, typeid yields the object's concrete class, not BaseManager, so each
        // manager is registered under its own class name.
        const BaseManager& one = *manager;
        Register(TypeName(typeid(one)), manager);
        made.Add(manager);
    }
    // Only once all are made, so that no constructor finds the others.
    for (const Ref<BaseManager>& manager : made) {
        const BaseManager& one = *manager;
        document.byType.Add(typeid(one), manager);
    }
    // The type index is already filled, so handlers can use Manager<T>(). What they register here
    // goes into the name table only, but still takes part in the loop below.
    document.onReload.Invoke();
    for (const auto& [name, manager] : document.managers) {
        Attempt(name, *manager, "InitMessageDispatcher", &BaseManager::InitMessageDispatcher);
        // This runs before the next manager in the list has its dispatcher, so a manager here may
        // rely on the others existing but not on their listening.
        Attempt(name, *manager, "OnGameDocInit", &BaseManager::OnGameDocInit);
    }
}

void GameDocument::Register(const std::string& name, const Ref<BaseManager>& manager) {
    TheDocument().managers.Add(name, manager);
}

const Dict<std::string, Ref<BaseManager>>& GameDocument::Managers() {
    return TheDocument().managers;
}

Event<>& GameDocument::OnGameDocReload() { return TheDocument().onReload; }

bool GameDocument::AllManagerInitCompleted() {
    return Managers().Values().All([](const auto& manager) { return manager->InitCompleted(); });
}

void GameDocument::PrintNotInitCompleted() {
    for (const auto& [name, manager] : Managers()) {
        if (!manager->InitCompleted()) {
            Log::Info(name);
        }
    }
}

}  // namespace r47
