#include "base/arena.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/test.h"

namespace r47 {
namespace {

auto Address(const void* at) { return reinterpret_cast<std::uintptr_t>(at); }

TEST(Arena, HandsOutSlotsOfEachSizeInTheOrderAsked) {
    Arena arena;
    const List<std::size_t> sizes = {24, 280, 208, 1, 48, 512};
    List<void*> slots;
    for (const std::size_t bytes : sizes) {
        slots.Add(arena.Allocate(bytes));
    }
    for (int i = 0; i < slots.Count(); ++i) {
        EXPECT_EQ(Address(slots[i]) % 16, 0U) << i;
        if (i > 0) {
            // Each right after the one before, rounded up to 16 bytes.
            EXPECT_EQ(Address(slots[i]) - Address(slots[i - 1]),
                      (std::max<std::size_t>(sizes[i - 1], 16) + 15) / 16 * 16)
                << i;
        }
    }
    EXPECT_EQ(Address(slots[0]) / Arena::BlockBytes, Address(slots.Last()) / Arena::BlockBytes);
    EXPECT_EQ(arena.Blocks(), 1);
    EXPECT_EQ(arena.Live(), sizes.Count());
    for (int i = 0; i < slots.Count(); ++i) {
        arena.Free(slots[i], sizes[i]);
    }
    EXPECT_EQ(arena.Live(), 0);
}

TEST(Arena, GivesAFreedSlotAgainOnlyToItsOwnSize) {
    Arena arena;
    void* node = arena.Allocate(280);
    void* lifetime = arena.Allocate(24);
    arena.Free(node, 280);
    EXPECT_NE(arena.Allocate(24), node);
    EXPECT_EQ(arena.Allocate(281), node);
    arena.Free(lifetime, 24);
    EXPECT_EQ(arena.Allocate(17), lifetime);
    EXPECT_EQ(arena.Live(), 3);
}

TEST(Arena, LargerObjectsComeFromTheHeap) {
    Arena arena;
    void* large = arena.Allocate(Arena::MostBytes + 1);
    std::memset(large, 7, Arena::MostBytes + 1);
    EXPECT_EQ(arena.Blocks(), 0);
    EXPECT_EQ(arena.Live(), 0);
    arena.Free(large, Arena::MostBytes + 1);
    arena.Free(nullptr, 24);
}

TEST(Arena, TrimGivesBackEmptyBlocksAndHandsOutTheRestLowestFirst) {
    Arena arena;
    constexpr std::size_t Bytes = 512;
    List<void*> slots;
    while (arena.Blocks() < 4) {
        slots.Add(arena.Allocate(Bytes));
    }
    const auto blockOf = [](void* at) { return Address(at) / Arena::BlockBytes; };
    const std::uintptr_t first = blockOf(slots[0]);
    const std::uintptr_t second = blockOf(slots[slots.Count() / 2]);
    ASSERT_NE(first, second);
    // The second block empties; of the first, a few go, the last made first.
    std::vector<void*> freed;
    for (int i = slots.Count() - 1; i >= 0; --i) {
        if (blockOf(slots[i]) == second || (blockOf(slots[i]) == first && i % 100 == 3)) {
            arena.Free(slots[i], Bytes);
            if (blockOf(slots[i]) == first) {
                freed.push_back(slots[i]);
            }
            slots.RemoveAt(i);
        }
    }
    const std::int64_t live = arena.Live();
    arena.Trim();
    EXPECT_EQ(arena.Blocks(), 3);
    EXPECT_EQ(arena.Live(), live);
    std::ranges::sort(freed);
    for (void* expected : freed) {
        EXPECT_EQ(arena.Allocate(Bytes), expected);
    }
    // Then on where the last block left off.
    EXPECT_NE(blockOf(arena.Allocate(Bytes)), second);
    // Whatever stays in use is untouched by all that: each slot still holds what was written.
    for (void* slot : slots) {
        std::memset(slot, 1, Bytes);
    }
}

// Whether the system was asked to back the mapping that holds `at` with huge pages.
bool AskedForHugePages(const void* at) {
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2 &&
            line.find(' ') > line.find('-')) {
            inside = start <= Address(at) && Address(at) < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

TEST(Arena, ItsFirstBlockIsAskedForHugePagesOnlyOnceASecondComes) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        GTEST_SKIP() << "the system has no huge pages to give";
    }
    Arena arena;
    void* first = arena.Allocate(512);
    // What start-up fills: its pages are faulted small, with no compaction for a huge one.
    EXPECT_FALSE(AskedForHugePages(first));
    void* later = first;
    while (arena.Blocks() < 2) {
        later = arena.Allocate(512);
    }
    EXPECT_TRUE(AskedForHugePages(first));
    EXPECT_TRUE(AskedForHugePages(later));
    while (arena.Blocks() < 3) {
        later = arena.Allocate(512);
    }
    EXPECT_TRUE(AskedForHugePages(later));
}

TEST(Arena, AListKeptThereStaysThereWhileItFitsAndGivesBackWhatItTook) {
    const std::int64_t before = Arena::LiveShared();
    // Pooled only under a sanitizer-free build; there the slots are counted.
    const auto taken = [&] { return Arena::Pooled() ? Arena::LiveShared() - before : 1; };
    {
        List<std::string> names;
        names.ReserveInArena(2);
        EXPECT_TRUE(names.IsInArena());
        EXPECT_EQ(taken(), 1);
        // Room for 8 strings of 32 bytes and the count fits a slot of 512; room for 16 does not.
        for (int i = 0; i < 8; ++i) {
            names.Add(Format("a name long enough to leave the string's own room {0}", i));
        }
        EXPECT_TRUE(names.IsInArena());
        EXPECT_EQ(taken(), 1);
        // A loop that changes it sees it as it was, and the change stays in the arena.
        int seen = 0;
        for (const std::string& name : names) {
            if (seen++ == 0) {
                names.RemoveAt(0);
            }
            EXPECT_FALSE(name.empty());
        }
        EXPECT_EQ(seen, 8);
        EXPECT_TRUE(names.IsInArena());
        const List<std::string> copy = names;
        EXPECT_FALSE(copy.IsInArena());
        EXPECT_EQ(copy, names);
        // Past a slot it goes to the heap and stays there.
        for (int i = 0; i < 20; ++i) {
            names.Add("more");
        }
        EXPECT_FALSE(names.IsInArena());
        EXPECT_EQ(taken(), Arena::Pooled() ? 0 : 1);
        EXPECT_EQ(names[0], copy[0]);
        EXPECT_EQ(names[6], copy[6]);
        EXPECT_EQ(names.Count(), 27);
    }
    EXPECT_EQ(Arena::LiveShared(), before);
}

TEST(Arena, ThreadsShareIt) {
    Arena arena;
    const auto work = [&] {
        for (int round = 0; round < 20'000; ++round) {
            const std::size_t bytes = 24 + round % 5 * 16;
            void* a = arena.Allocate(bytes);
            void* b = arena.Allocate(bytes);
            std::memset(a, 1, bytes);
            arena.Free(a, bytes);
            arena.Free(b, bytes);
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(arena.Live(), 0);
}
TEST(Arena, AChildForkedWhileAnotherThreadUsesItCanUseItToo) {
    if (!Arena::Pooled()) {
        GTEST_SKIP() << "under the sanitizers it is not used";
    }
    // Made before the thread starts, as the process's first node makes it.
    Arena::Give(Arena::Take(24), 24);
    std::atomic<bool> done = false;
    std::thread other([&] {
        while (!done.load()) {
            Arena::Give(Arena::Take(24), 24);
        }
    });
    bool hung = false;
    for (int fork = 0; fork < 50 && !hung; ++fork) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Arena::Give(Arena::Take(24), 24);
            _exit(0);
        }
        int status = -1;
        const auto start = std::chrono::steady_clock::now();
        while (!hung && waitpid(child, &status, WNOHANG) == 0) {
            hung = std::chrono::steady_clock::now() - start > std::chrono::seconds(10);
            std::this_thread::yield();
        }
        if (hung) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    EXPECT_FALSE(hung) << "a child waited for the arena";
    done = true;
    other.join();
}

}  // namespace
}  // namespace r47
