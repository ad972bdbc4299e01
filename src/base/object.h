// The root of everything that is counted (Ref) or watched (Handle).
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

#include "base/small_blocks.h"

namespace r47 {

class Object;

namespace detail {

class TaskState;

// What handles share. It outlives its object, and so can tell that the object is gone.
class Lifetime {
public:
    explicit Lifetime(Object* object) : object(object) {}

    void Retain() { count_.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    Object* object;

private:
    friend class r47::Object;
    struct Tethers;

    std::atomic<int> count_ = 1;
    Tethers* tethers_ = nullptr;
};

}  // namespace detail

// An object ends in two steps. It is *destroyed* when its owner says so or its last Ref goes: from
// then on handles to it are false and its callbacks are skipped. It is *freed* once no Ref is left.
class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return destroyed_; }

    // For owners: ends the object's life although running code may still hold it.
    void MarkDestroyed();

    // Whether anything but the caller's own Ref holds the object.
    bool IsShared() const { return count_.load(std::memory_order_acquire) > 1; }

    // How many objects exist in the process; tests watch it for leaks. Release builds do not count,
    // since that is a third of what a small object costs.
    static int LiveCount() { return liveCount_.load(std::memory_order_relaxed); }

private:
    friend class RefBase;
    friend class HandleBase;
    friend class DeferredRelease;
    friend class detail::TaskState;

    struct Counted {
#ifndef NDEBUG
        Counted() { liveCount_.fetch_add(1, std::memory_order_relaxed); }
        ~Counted() { liveCount_.fetch_sub(1, std::memory_order_relaxed); }
#endif
    };

    void Retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const;
    detail::Lifetime* GetLifetime() const;
    void Tether(detail::TaskState* task);

    static inline std::atomic<int> liveCount_ = 0;

    // Starts at one, which New takes over, so that a constructor may already hand out `this`.
    mutable std::atomic<int> count_ = 1;
    bool destroyed_ = false;
    [[no_unique_address]] Counted counted_;
    mutable std::atomic<detail::Lifetime*> lifetime_ = nullptr;
};

// While one exists, objects whose last Ref goes on this thread are destroyed at once but freed only
// when the outermost one ends. A frame runs inside one, so `this` and plain references stay valid
// for the rest of the frame whatever a callee drops.
class DeferredRelease {
public:
    DeferredRelease();
    DeferredRelease(const DeferredRelease&) = delete;
    DeferredRelease& operator=(const DeferredRelease&) = delete;
    ~DeferredRelease();
};

// Gives a plain struct, such as a message or a table row, the life of an Object. Small ones take
// their memory from the blocks that the thread keeps (SmallBlocks).
template <class T>
class Box final : public Object {
public:
    template <class... Args>
    explicit Box(std::in_place_t, Args&&... args) : value(std::forward<Args>(args)...) {}

    static void* operator new(std::size_t size)
        requires(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    {
        return SmallBlocks::Take(size);
    }
    static void operator delete(void* block, std::size_t size)
        requires(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    {
        SmallBlocks::Give(block, size);
    }

    T value;
};

}  // namespace r47
