#include "app/manager_registry.h"

#include "core/ordered_table.h"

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
    return InTableOrder(order, registered, "managers");
}

}  // namespace r47
