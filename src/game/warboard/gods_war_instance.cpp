/*
 * Keeps the live board in the app's state, from Awake until Release, so that other code can reach
 * it without a handle of its own.
 */
#include "game/warboard/gods_war_instance.h"

#include "game/warboard/war_map_data.h"
#include "game/warboard/war_range_manager.h"

namespace r47 {

R47_COMPONENT(GodsWarInstance, Component);

namespace {

struct LiveInstance {
    Handle<GodsWarInstance> instance;
};

}  // namespace

Handle<GodsWarInstance> GodsWarInstance::Instance() { return AppState<LiveInstance>().instance; }

Ref<WarSelectManager> GodsWarInstance::Selection() {
    const Handle<GodsWarInstance> board = Instance();
    return board ? board->SelectManager : nullptr;
}

void GodsWarInstance::Awake() {
    // The newest board takes the place of any earlier one.
    AppState<LiveInstance>().instance = this;
    DataManager = New<WarDataManager>();
    MoveRange = New<WarRangeManager>();
    AttackRange = New<WarRangeManager>();
}

void GodsWarInstance::Release() {
    DataManager = nullptr;
    MoveRange = nullptr;
    AttackRange = nullptr;
    SelectManager = nullptr;
    // A later board may already hold the place, and an older one being destroyed must not empty
    // it.
    if (AppState<LiveInstance>().instance == this) {
        AppState<LiveInstance>().instance = nullptr;
    }
}

void GodsWarInstance::OnDestroy() { Release(); }

}  // namespace r47
