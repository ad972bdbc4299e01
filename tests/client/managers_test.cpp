#include "app/manager_registry.h"
#include "client/wiring.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// The client's order places every manager that registered itself, login first.
TEST(ManagerOrder, PlacesEveryRegisteredManager) {
    const List<GameDocument::Factory> factories = ManagerFactories();
    EXPECT_EQ(factories.Count(), GameDocument::RegisteredManagers().Count());
    EXPECT_EQ(factories[0], GameDocument::RegisteredManagers()["LoginManager"]);
}

}  // namespace
}  // namespace r47
