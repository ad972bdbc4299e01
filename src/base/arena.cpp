#include "base/arena.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <ranges>
#include <thread>
#include <utility>
#include <vector>

namespace r47 {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

constexpr std::size_t SlotBytes(std::size_t bytes) {
    return (std::max(bytes, Arena::Step) + Arena::Step - 1) / Arena::Step * Arena::Step;
}

constexpr int ClassOf(std::size_t bytes) {
    return static_cast<int>(SlotBytes(bytes) / Arena::Step) - 1;
}

// Whole huge pages, aligned to one, that the system is asked to back with huge pages where `huge`.
void* MapHugePages(std::size_t bytes, bool huge = true) {
    constexpr std::size_t Page = Arena::BlockBytes;
    // A page more, so that an aligned run lies within it; the rest is given back at once.
    void* mapped =
        mmap(nullptr, bytes + Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + Page - 1) & ~(Page - 1);
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    if (const std::uintptr_t after = start + Page - aligned) {
        munmap(reinterpret_cast<void*>(aligned + bytes), after);
    }
    auto* at = reinterpret_cast<void*>(aligned);
    if (huge) {
        madvise(at, bytes, MADV_HUGEPAGE);
    }
    return at;
}

std::size_t WholePages(std::size_t bytes) {
    return (bytes + Arena::BlockBytes - 1) / Arena::BlockBytes * Arena::BlockBytes;
}

}  // namespace

// Stands at the start of its block, before the slots.
struct alignas(64) Arena::Block {
    Block* next = nullptr;
    std::int64_t live = 0;
    // Mapped in small pages, until the next block comes.
    bool small = false;
};

struct Arena::Slot {
    Slot* next;
};

class Arena::Lock {
public:
    explicit Lock(const Arena& arena) : arena_(arena) { arena_.Acquire(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { arena_.locked_.store(false, std::memory_order_release); }

private:
    const Arena& arena_;
};

void Arena::Acquire() const {
    while (locked_.exchange(true, std::memory_order_acquire)) {
        while (locked_.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
    }
}

Arena::~Arena() {
    while (blocks_) {
        munmap(std::exchange(blocks_, blocks_->next), BlockBytes);
    }
}

Arena::Block* Arena::BlockOf(const void* at) {
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(at) & ~(BlockBytes - 1));
}

Arena::Block* Arena::NewBlock() {
    // An arena's first block is mapped in small pages. Start-up fills a few hundred kilobytes of
    // it, a fault for each small page touched, where the first touch of a huge page can have the
    // system compact memory for milliseconds first. Once a second block is needed, the first is
    // asked for huge pages too, and the system's background collapse gives it one.
    const bool first = !blocks_;
    for (Block* block = blocks_; block; block = block->next) {
        if (std::exchange(block->small, false)) {
            madvise(block, BlockBytes, MADV_HUGEPAGE);
        }
    }
    auto* block =
        new (MapHugePages(BlockBytes, !first)) Block{.next = blocks_, .live = 0, .small = first};
    blocks_ = block;
    return block;
}

void* Arena::Allocate(std::size_t bytes) {
    if (bytes > MostBytes) {
        return ::operator new(bytes);
    }
    const int kind = ClassOf(bytes);
    const Lock lock(*this);
    if (Slot* slot = free_[kind]) {
        free_[kind] = slot->next;
        ++BlockOf(slot)->live;
        return slot;
    }
    const std::size_t size = SlotBytes(bytes);
    if (!current_ || static_cast<std::size_t>(end_ - cursor_) < size) {
        current_ = NewBlock();
        cursor_ = reinterpret_cast<char*>(current_) + sizeof(Block);
        end_ = reinterpret_cast<char*>(current_) + BlockBytes;
    }
    void* at = cursor_;
    cursor_ += size;
    ++current_->live;
    return at;
}

void Arena::Free(void* at, std::size_t bytes) {
    if (!at) {
        return;
    }
    if (bytes > MostBytes) {
        ::operator delete(at);
        return;
    }
    const int kind = ClassOf(bytes);
    const Lock lock(*this);
    auto* slot = static_cast<Slot*>(at);
    slot->next = free_[kind];
    free_[kind] = slot;
    --BlockOf(slot)->live;
}

void Arena::Trim() {
    const Lock lock(*this);
    // The block being filled stays, emptied if nothing lives in it.
    if (current_ && current_->live == 0) {
        cursor_ = reinterpret_cast<char*>(current_) + sizeof(Block);
    }
    std::vector<Slot*> kept;
    for (Slot*& first : free_) {
        kept.clear();
        for (Slot* slot = first; slot; slot = slot->next) {
            if (BlockOf(slot)->live > 0) {
                kept.push_back(slot);
            }
        }
        std::ranges::sort(kept);
        first = nullptr;
        for (Slot* slot : std::views::reverse(kept)) {
            slot->next = first;
            first = slot;
        }
    }
    for (Block** link = &blocks_; *link;) {
        Block* block = *link;
        if (block->live == 0 && block != current_) {
            *link = block->next;
            munmap(block, BlockBytes);
        } else {
            link = &block->next;
        }
    }
}

int Arena::Blocks() const {
    const Lock lock(*this);
    int count = 0;
    for (const Block* block = blocks_; block; block = block->next) {
        ++count;
    }
    return count;
}

std::int64_t Arena::Live() const {
    const Lock lock(*this);
    std::int64_t live = 0;
    for (const Block* block = blocks_; block; block = block->next) {
        live += block->live;
    }
    return live;
}

Arena& Arena::Shared() {
    // Never destroyed, since objects may be freed as the process ends.
    static Arena* const arena = [] {
        auto* made = new Arena;
        pthread_atfork(&HoldForFork, &EndFork, &EndFork);
        return made;
    }();
    return *arena;
}

void Arena::HoldForFork() { Shared().Acquire(); }

void Arena::EndFork() { Shared().locked_.store(false, std::memory_order_release); }

void* Arena::Take(std::size_t bytes) {
    return Sanitized ? ::operator new(bytes) : Shared().Allocate(bytes);
}

void Arena::Give(void* at, std::size_t bytes) {
    if (Sanitized) {
        ::operator delete(at);
    } else {
        Shared().Free(at, bytes);
    }
}

bool Arena::Pooled() { return !Sanitized; }

std::int64_t Arena::LiveShared() { return Sanitized ? 0 : Shared().Live(); }

void* Arena::TakeLarge(std::size_t bytes) {
    return Sanitized || bytes < LargeBytes ? ::operator new(bytes)
                                           : MapHugePages(WholePages(bytes));
}

void Arena::GiveLarge(void* at, std::size_t bytes) {
    if (Sanitized || bytes < LargeBytes) {
        ::operator delete(at);
    } else if (at) {
        munmap(at, WholePages(bytes));
    }
}

void Arena::TrimShared() {
    if (!Sanitized) {
        Shared().Trim();
    }
}

}  // namespace r47
