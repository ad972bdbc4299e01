/*
 * Checks a store of small memory blocks that a thread keeps for reuse, sorted by size in steps.
 * Blocks come from Take and go back through Give with the same size, and KeptOf tells how many the
 * calling thread holds for that size's step. The store outlives a single test, so a test that
 * counts blocks drains it first. The last test watches the reuse from outside, through boxed
 * values made by Share.
 */
#include "base/small_blocks.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "base/ref.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Empties the calling thread's store. One size stands for its whole step, and the blocks go
// straight to the heap, because Give would only keep them again.
void DrainAll() {
    for (std::size_t size = SmallBlocks::Step; size <= SmallBlocks::Largest;
         size += SmallBlocks::Step) {
        std::vector<void*> taken;
        while (SmallBlocks::KeptOf(size) > 0) {
            taken.push_back(SmallBlocks::Take(size));
        }
        for (void* block : taken) {
            ::operator delete(block, size);
        }
    }
}

TEST(SmallBlocks, ABlockGivenBackIsTakenAgainForASizeOfItsStepAndNotForAnother) {
    DrainAll();
    void* first = SmallBlocks::Take(33);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0U);
    SmallBlocks::Give(first, 33);
    if (!SmallBlocks::Kept) {
        EXPECT_EQ(SmallBlocks::KeptOf(33), 0U);
        GTEST_SKIP() << "a sanitizer's build keeps no blocks";
    }
    // 33 and 48 share the step of 48 bytes; 49 is of the next.
    EXPECT_EQ(SmallBlocks::KeptOf(48), 1U);
    // Asked for while the first block is kept, so a store that mixed up its steps would hand that
    // block out here.
    void* other = SmallBlocks::Take(49);
    EXPECT_NE(other, first);
    void* again = SmallBlocks::Take(48);
    EXPECT_EQ(again, first);
    EXPECT_EQ(SmallBlocks::KeptOf(48), 0U);
    SmallBlocks::Give(again, 48);
    SmallBlocks::Give(other, 49);
    // Beyond the largest size nothing is kept.
    SmallBlocks::Give(SmallBlocks::Take(SmallBlocks::Largest + 1), SmallBlocks::Largest + 1);
    EXPECT_EQ(SmallBlocks::KeptOf(SmallBlocks::Largest + 1), 0U);
    DrainAll();
}

TEST(SmallBlocks, AThreadKeepsNoMoreOfASizeThanItsShareAndTheRestGoesToTheHeap) {
    if (!SmallBlocks::Kept) {
        GTEST_SKIP() << "a sanitizer's build keeps no blocks";
    }
    DrainAll();
    constexpr std::size_t Size = 112;
    // The whole blocks that fit in the share; the division drops a remainder too small for one
    // more.
    constexpr std::size_t Most = SmallBlocks::KeptBytes / Size;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < Most + 50; ++i) {
        blocks.push_back(SmallBlocks::Take(Size));
    }
    // The first blocks given back fill the share, and the last 50 find it full.
    for (void* block : blocks) {
        SmallBlocks::Give(block, Size);
    }
    EXPECT_EQ(SmallBlocks::KeptOf(Size), Most);
    // What one thread gives back, that thread keeps, and the other takes from the heap.
    std::size_t keptThere = 0;
    std::size_t keptThereAfter = 0;
    std::thread([&] {
        keptThere = SmallBlocks::KeptOf(Size);
        SmallBlocks::Give(SmallBlocks::Take(Size), Size);
        keptThereAfter = SmallBlocks::KeptOf(Size);
    }).join();
    EXPECT_EQ(keptThere, 0U);
    EXPECT_EQ(keptThereAfter, 1U);
    EXPECT_EQ(SmallBlocks::KeptOf(Size), Most);
    DrainAll();
}

struct Pair {
    std::int64_t a = 0;
    std::int64_t b = 0;
};

TEST(SmallBlocks, BoxedValuesFreedAreMadeAgainInTheSameMemory) {
    if (!SmallBlocks::Kept) {
        GTEST_SKIP() << "a sanitizer's build keeps no blocks";
    }
    DrainAll();
    // Addresses only, for comparison once their objects are gone; nothing is read through them.
    std::vector<const void*> freed;
    {
        std::vector<Ref<Pair>> pairs;
        for (int i = 0; i < 20; ++i) {
            pairs.push_back(Share(Pair{.a = i, .b = -i}));
            freed.push_back(pairs.back().Get());
        }
    }
    // Holding the new values keeps two of them from using one block in turn, so 20 reuses mean
    // that 20 different freed blocks came back.
    std::vector<Ref<Pair>> again;
    int reused = 0;
    for (int i = 0; i < 20; ++i) {
        again.push_back(Share(Pair{.a = 100 + i, .b = i}));
        reused += std::ranges::find(freed, again.back().Get()) != freed.end() ? 1 : 0;
        EXPECT_EQ(again.back()->a, 100 + i);
    }
    EXPECT_EQ(reused, 20);
}

}  // namespace
}  // namespace r47
