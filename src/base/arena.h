// Small objects that a frame walks by the thousand (nodes, components, lifetimes) are taken from
// large blocks of memory that the system may back with huge pages, handed out in the order they are
// asked for, so that what is made together lies together and a walk over many of them meets few
// pages. Only the scene's objects and lifetimes come from here; everything else uses the heap.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace r47 {

class Arena {
public:
    // Each block is one huge page, aligned to its size, so that a slot finds its block by its
    // address.
    static constexpr std::size_t BlockBytes = std::size_t{2} << 20;
    // Sizes in steps of this; larger ones go to the heap.
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t MostBytes = 512;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // Gives all its blocks back, whatever is still in them.
    ~Arena();

    // Aligned to 16 bytes. `bytes` must be given again, as it was, to Free.
    void* Allocate(std::size_t bytes);
    void Free(void* at, std::size_t bytes);

    // Gives back the blocks in which nothing lives, and has what is freed in the others handed out
    // again lowest first, so that the objects made next lie in the order they are made.
    void Trim();

    // How many blocks it holds, and how many slots are in use.
    int Blocks() const;
    std::int64_t Live() const;

    // The one that nodes, components and lifetimes use. Under the sanitizers it hands everything
    // to the heap, so that they see each object on its own.
    static void* Take(std::size_t bytes);
    static void Give(void* at, std::size_t bytes);
    static void TrimShared();

    // A buffer that a frame reads out of order, such as a draw queue's, in huge pages of its own
    // from LargeBytes on; the same `bytes` go back to GiveLarge.
    static constexpr std::size_t LargeBytes = std::size_t{1} << 20;
    static void* TakeLarge(std::size_t bytes);
    static void GiveLarge(void* at, std::size_t bytes);
    // False under the sanitizers; then it holds nothing.
    static bool Pooled();
    static std::int64_t LiveShared();

private:
    struct Block;
    struct Slot;
    class Lock;

    static constexpr int Classes = static_cast<int>(MostBytes / Step);

    Block* NewBlock();
    static Block* BlockOf(const void* at);
    // The shared one is held across a fork, since a child forked while another thread held it
    // would wait for it forever.
    static Arena& Shared();
    static void HoldForFork();
    static void EndFork();
    void Acquire() const;

    mutable std::atomic<bool> locked_ = false;
    Block* blocks_ = nullptr;
    Block* current_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    Slot* free_[Classes] = {};
};

// For a std::vector whose memory is taken with TakeLarge.
template <class T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(Arena::TakeLarge(count * sizeof(T))); }
    void deallocate(T* at, std::size_t count) { Arena::GiveLarge(at, count * sizeof(T)); }

    template <class U>
    bool operator==(const LargeAllocator<U>&) const {
        return true;
    }
};

}  // namespace r47
