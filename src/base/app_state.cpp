#include "base/app_state.h"

#include <mutex>

#include "base/list.h"
#include "base/task.h"

namespace r47 {
namespace {

struct Entry {
    std::atomic<Object*>* slot = nullptr;
    Ref<Object> state;
};

struct Registry {
    // Recursive, because one state's constructor may ask for another.
    std::recursive_mutex mutex;
    List<Entry> entries;
};

Registry& TheRegistry() {
    // Never freed: state left over at exit must not be torn down after the statics it uses.
    static auto* registry = new Registry;
    return *registry;
}

Entry TakeNewest() {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    return registry.entries.IsEmpty() ? Entry() : registry.entries.RemoveLast();
}

}  // namespace

Object* detail::CreateAppState(std::atomic<Object*>& slot, Ref<Object> (*create)()) {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    if (!slot.load()) {
        const Ref<Object> state = create();
        registry.entries.Add({&slot, state});
        slot.store(state.GetObject());
    }
    return slot.load();
}

void ResetAppState() {
    while (true) {
        Tasks::AbandonAll();
        const Entry entry = TakeNewest();
        if (!entry.slot) {
            return;
        }
        entry.slot->store(nullptr);
        entry.state->MarkDestroyed();
    }
}

}  // namespace r47
