/*
 * Keeps freed blocks in one linked list per size step and thread, so that Take can reuse what Give
 * put there without a lock. Both round a size up to its step, on the heap path too, so that a
 * block may pass between heap and list. Once a thread's lists are destroyed, both fall back to the
 * heap.
 */
#include "base/small_blocks.h"

#include <array>
#include <new>

namespace r47::SmallBlocks {
namespace {

constexpr std::size_t Sizes = Largest / Step;

// Sizes 1 to 16 give 0, 17 gives 1 and 256 gives 15. Zero would wrap around, so callers rule it
// out first.
constexpr std::size_t IndexOf(std::size_t size) { return (size + Step - 1) / Step - 1; }
constexpr std::size_t SizeAt(std::size_t index) { return (index + 1) * Step; }

// The link lies in the free block itself, so keeping one costs no memory.
struct Free {
    Free* next;
};

struct Shelves {
    std::array<Free*, Sizes> first{};
    std::array<std::size_t, Sizes> count{};

    Shelves() = default;
    Shelves(const Shelves&) = delete;
    Shelves& operator=(const Shelves&) = delete;
    ~Shelves();
};

// Plain, so that it can be read while the thread's shelves are being taken down, and after.
thread_local bool shelvesGone = false;
thread_local Shelves shelves;

Shelves::~Shelves() {
    // Set first, so that destructors running later on this thread use the heap.
    shelvesGone = true;
    for (std::size_t index = 0; index < Sizes; ++index) {
        while (Free* block = first[index]) {
            first[index] = block->next;
            ::operator delete(block, SizeAt(index));
        }
        count[index] = 0;
    }
}

}  // namespace

void* Take(std::size_t size) {
    if (!Kept || size == 0 || size > Largest) {
        return ::operator new(size);
    }
    const std::size_t index = IndexOf(size);
    if (shelvesGone) {
        return ::operator new(SizeAt(index));
    }
    Shelves& mine = shelves;
    if (Free* block = mine.first[index]) {
        mine.first[index] = block->next;
        --mine.count[index];
        return block;
    }
    return ::operator new(SizeAt(index));
}

void Give(void* block, std::size_t size) {
    if (!block) {
        return;
    }
    if (!Kept || size == 0 || size > Largest) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t index = IndexOf(size);
    if (shelvesGone) {
        ::operator delete(block, SizeAt(index));
        return;
    }
    Shelves& mine = shelves;
    // At most 4096 blocks of 16 bytes are kept, or 256 of 256.
    if ((mine.count[index] + 1) * SizeAt(index) > KeptBytes) {
        ::operator delete(block, SizeAt(index));
        return;
    }
    auto* free = ::new (block) Free{mine.first[index]};
    mine.first[index] = free;
    ++mine.count[index];
}

std::size_t KeptOf(std::size_t size) {
    if (size == 0 || size > Largest || shelvesGone) {
        return 0;
    }
    return shelves.count[IndexOf(size)];
}

}  // namespace r47::SmallBlocks
