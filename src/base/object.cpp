#include "base/object.h"

#include <vector>

#include "base/arena.h"
#include "base/task.h"

namespace r47 {
namespace {

// Points at the queue of the outermost DeferredRelease of this thread.
thread_local std::vector<const Object*>* deferred = nullptr;
thread_local int deferralDepth = 0;

// Lifetimes lie in the arena with the nodes and components that most of them watch.
detail::Lifetime* NewLifetime(Object* object) {
    return new (Arena::Take(sizeof(detail::Lifetime))) detail::Lifetime(object);
}

void FreeLifetime(detail::Lifetime* lifetime) {
    lifetime->~Lifetime();
    Arena::Give(lifetime, sizeof(detail::Lifetime));
}

// Apart, so that releasing without a deferral stays a short call.
[[gnu::noinline]] void Defer(const Object* object) { deferred->push_back(object); }

}  // namespace

struct detail::Lifetime::Tethers {
    std::vector<Ref<TaskState>> tasks;
};

void detail::Lifetime::Release() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        FreeLifetime(this);
    }
}

Object::~Object() {
    if (detail::Lifetime* lifetime = lifetime_.load(std::memory_order_acquire)) {
        MarkDestroyed();
        lifetime->Release();
    }
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    detail::Lifetime* lifetime = lifetime_.load(std::memory_order_acquire);
    if (!lifetime) {
        return;
    }
    lifetime->object = nullptr;
    if (detail::Lifetime::Tethers* tethers = std::exchange(lifetime->tethers_, nullptr)) {
        // Abandoning a wait may drop the last hold on this object, so nothing follows the loop.
        const std::vector<Ref<detail::TaskState>> tasks = std::move(tethers->tasks);
        delete tethers;
        for (const Ref<detail::TaskState>& task : tasks) {
            task->Abandon();
        }
    }
}

void Object::Release() const {
    // The only holder races with nobody, and is spared the costly atomic change.
    if (IsShared() && count_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    // The queue, or the destructor, now holds the object: a passing Ref must not free it again.
    count_.store(1, std::memory_order_relaxed);
    auto* self = const_cast<Object*>(this);
    // Most objects were never watched, and have nobody to tell.
    if (lifetime_.load(std::memory_order_acquire)) {
        self->MarkDestroyed();
    } else {
        self->destroyed_ = true;
    }
    if (deferred) {
        Defer(this);
    } else {
        delete this;
    }
}

detail::Lifetime* Object::GetLifetime() const {
    detail::Lifetime* lifetime = lifetime_.load(std::memory_order_acquire);
    if (lifetime) {
        return lifetime;
    }
    auto* made = NewLifetime(destroyed_ ? nullptr : const_cast<Object*>(this));
    if (lifetime_.compare_exchange_strong(lifetime, made, std::memory_order_acq_rel)) {
        return made;
    }
    FreeLifetime(made);
    return lifetime;
}

void Object::Tether(detail::TaskState* task) {
    if (destroyed_) {
        task->Abandon();
        return;
    }
    detail::Lifetime::Tethers*& tethers = GetLifetime()->tethers_;
    if (!tethers) {
        tethers = new detail::Lifetime::Tethers;
    }
    std::erase_if(tethers->tasks, [](const auto& other) { return !other->IsPending(); });
    tethers->tasks.emplace_back(task);
}

DeferredRelease::DeferredRelease() {
    if (deferralDepth++ == 0) {
        deferred = new std::vector<const Object*>;
    }
}

DeferredRelease::~DeferredRelease() {
    if (deferralDepth == 1) {
        // Freeing one object may queue more, which keeps long chains off the stack.
        while (!deferred->empty()) {
            const Object* object = deferred->back();
            deferred->pop_back();
            if (object->count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                object->count_.store(1, std::memory_order_relaxed);
                delete object;
            }
        }
        delete std::exchange(deferred, nullptr);
    }
    --deferralDepth;
}

}  // namespace r47
