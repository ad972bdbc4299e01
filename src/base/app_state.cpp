#include "base/app_state.h"

#include <mutex>

#include "base/arena.h"
#include "base/heap.h"
#include "base/list.h"
#include "base/log.h"
#include "base/task.h"

namespace r47 {
namespace {

struct Entry {
    std::atomic<Object*>* slot = nullptr;
    Ref<Object> state;
    void (*shutDown)(Object*) = nullptr;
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

List<Entry> Entries() {
    const std::scoped_lock lock(TheRegistry().mutex);
    return TheRegistry().entries;
}

Entry TakeNewest() {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    return registry.entries.IsEmpty() ? Entry() : registry.entries.RemoveLast();
}

}  // namespace

Object* detail::CreateAppState(std::atomic<Object*>& slot, Ref<Object> (*create)(),
                               void (*shutDown)(Object*)) {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    if (!slot.load()) {
        const Ref<Object> state = create();
        registry.entries.Add({&slot, state, shutDown});
        slot.store(state.GetObject());
    }
    return slot.load();
}

void ResetAppState() {
    for (List<Entry> entries = Entries(); !entries.IsEmpty();) {
        const DeferredRelease release;
        const Entry entry = entries.RemoveLast();
        Guard("shutting down", [&] { entry.shutDown(entry.state.GetObject()); });
    }
    while (true) {
        Tasks::AbandonAll();
        const Entry entry = TakeNewest();
        if (!entry.slot) {
            break;
        }
        entry.slot->store(nullptr);
        entry.state->MarkDestroyed();
    }
    // What is made next lies in the order it is made, not among the holes that the state left.
    Arena::TrimShared();
    // And what it freed in the heap goes back to the system, which a run after it would otherwise
    // find resident among the few objects that outlive a run.
    Heap::GiveBack();
}

}  // namespace r47
