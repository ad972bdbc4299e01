#include "app/manager_registry.h"

namespace r47 {
namespace {

// Filled before main, so it is no application state that a reset would empty.
Dict<std::string, GameDocument::Factory>& Registry() {
    static Dict<std::string, GameDocument::Factory> registry;
    return registry;
}

}  // namespace

bool GameDocument::AddManager(std::string_view name, Factory factory) {
    Registry().Add(std::string(name), factory);
    return true;
}

const Dict<std::string, GameDocument::Factory>& GameDocument::RegisteredManagers() {
    return Registry();
}

List<GameDocument::Factory> GameDocument::InOrder(std::span<const std::string_view> order,
                                                  const Dict<std::string, Factory>& registered) {
    List<Factory> factories;
    HashSet<std::string> listed;
    for (const std::string_view view : order) {
        const std::string name(view);
        if (!listed.Add(name)) {
            throw Error(Format("the managers' order lists {0} twice", name));
        }
        const Factory* factory = registered.Find(name);
        if (!factory) {
            throw Error(Format("the managers' order lists {0}, which no manager registered", name));
        }
        factories.Add(*factory);
    }
    for (const std::string& name : registered.Keys()) {
        if (!listed.Contains(name)) {
            throw Error(Format("the manager {0} has no place in the managers' order", name));
        }
    }
    return factories;
}

}  // namespace r47
